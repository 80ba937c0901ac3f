#include "lp/certificate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "lp/linear_program.h"

#ifndef __EMSCRIPTEN__
#include <gmp.h>
#endif

namespace korvel::lp {

#ifdef __EMSCRIPTEN__

// The page has no GMP: its verdict solves the LP, as it always has.
template <typename Real>
Certificate certify(const Network<Real>&, const Solution<Real>&, const NodeTable<Real>*,
                    const CertificateTolerances&) {
    return {};
}

#else

namespace {

// A finite nonzero x as m 2^e with m odd (|m| below 2^53), from its bits.
void split(double x, std::uint64_t& mantissa, long& exponent, bool& negative) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    negative = (bits >> 63) != 0;
    const auto field = static_cast<long>((bits >> 52) & 0x7ff);
    mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (field != 0) mantissa |= std::uint64_t{1} << 52;  // normal: the hidden bit
    exponent = (field != 0 ? field : 1) - 1075;
    const int zeros = __builtin_ctzll(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
}

// m 2^e, exactly: every finite float and double, and every sum and product of them.
class Dyadic {
  public:
    Dyadic() { mpz_init(m_); }
    ~Dyadic() { mpz_clear(m_); }
    Dyadic(const Dyadic& other) : e_(other.e_) { mpz_init_set(m_, other.m_); }
    Dyadic& operator=(const Dyadic& other) {
        mpz_set(m_, other.m_);
        e_ = other.e_;
        return *this;
    }
    explicit Dyadic(double x) : Dyadic() { set(x); }

    // x must be finite. The mantissa's trailing zeros go into the exponent, so
    // that 1, 0.5 and 1000 are one-word integers.
    void set(double x) {
        if (x == 0) {
            mpz_set_ui(m_, 0);
            e_ = 0;
            return;
        }
        std::uint64_t mantissa = 0;
        bool negative = false;
        split(x, mantissa, e_, negative);
        mpz_set_ui(m_, mantissa);
        if (negative) mpz_neg(m_, m_);
    }

    static void clearOverflow() {}
    static bool overflowed() { return false; }

    int sign() const { return mpz_sgn(m_); }
    bool zero() const { return sign() == 0; }

    void toRational(mpq_ptr into) const {
        mpq_set_z(into, m_);
        if (e_ > 0) mpq_mul_2exp(into, into, static_cast<mp_bitcnt_t>(e_));
        if (e_ < 0) mpq_div_2exp(into, into, static_cast<mp_bitcnt_t>(-e_));
    }

    // The nearest double below in magnitude, for the figures.
    double rounded() const {
        if (zero()) return 0;
        long exponent = 0;
        const double fraction = mpz_get_d_2exp(&exponent, m_);
        return std::ldexp(fraction, static_cast<int>(exponent + e_));
    }

    // r = a b
    static void mul(Dyadic& r, const Dyadic& a, const Dyadic& b) {
        mpz_mul(r.m_, a.m_, b.m_);
        r.e_ = a.e_ + b.e_;
    }
    // r = a + b (negated: a - b); `spare` holds the aligned term. r may be a or b.
    static void add(Dyadic& r, const Dyadic& a, const Dyadic& b, Dyadic& spare,
                    bool negated = false) {
        if (b.zero()) {
            if (&r != &a) r = a;
            return;
        }
        if (a.zero()) {
            if (negated)
                mpz_neg(r.m_, b.m_);
            else if (&r != &b)
                mpz_set(r.m_, b.m_);
            r.e_ = b.e_;
            return;
        }
        // The term of the larger exponent is shifted onto the smaller one.
        const bool aLow = a.e_ <= b.e_;
        const Dyadic& low = aLow ? a : b;
        const Dyadic& high = aLow ? b : a;
        mpz_mul_2exp(spare.m_, high.m_, static_cast<mp_bitcnt_t>(high.e_ - low.e_));
        const long e = low.e_;
        if (!negated)
            mpz_add(r.m_, low.m_, spare.m_);
        else if (aLow)
            mpz_sub(r.m_, low.m_, spare.m_);
        else
            mpz_sub(r.m_, spare.m_, low.m_);
        r.e_ = e;
    }

  private:
    mpz_t m_;
    long e_ = 0;
};

// m 2^e with |m| below 2^256, on the stack: the bounds' sums without an
// allocation wherever the numbers span less than some 200 binary orders,
// which is nearly always. A result that would not fit raises a flag, and the
// sums are then taken again in Dyadic.
__extension__ typedef unsigned __int128 Word2;  // two limbs, for a product or a carry

class Fixed {
  public:
    static constexpr int limbs = 4;
    using Limbs = std::array<std::uint64_t, limbs>;

    static void clearOverflow() { overflow() = false; }
    static bool overflowed() { return overflow(); }

    // x must be finite; the mantissa's trailing zeros go into the exponent.
    void set(double x) {
        m_ = {};
        negative_ = x < 0;
        e_ = 0;
        if (x == 0) return;
        split(x, m_[0], e_, negative_);
    }

    int sign() const { return zero() ? 0 : negative_ ? -1 : 1; }
    bool zero() const { return (m_[0] | m_[1] | m_[2] | m_[3]) == 0; }

    void toRational(mpq_ptr into) const {
        mpz_import(mpq_numref(into), limbs, -1, sizeof(std::uint64_t), 0, 0, m_.data());
        if (negative_) mpz_neg(mpq_numref(into), mpq_numref(into));
        mpz_set_ui(mpq_denref(into), 1);
        if (e_ > 0) mpq_mul_2exp(into, into, static_cast<mp_bitcnt_t>(e_));
        if (e_ < 0) mpq_div_2exp(into, into, static_cast<mp_bitcnt_t>(-e_));
    }

    // r = a b
    static void mul(Fixed& r, const Fixed& a, const Fixed& b) {
        if (a.zero() || b.zero()) {
            r.set(0);
            return;
        }
        if (a.single() && b.single()) {  // the common case: one product of two words
            r.store(static_cast<Word2>(a.m_[0]) * b.m_[0]);
            r.negative_ = a.negative_ != b.negative_;
            r.e_ = a.e_ + b.e_;
            return;
        }
        std::array<std::uint64_t, std::size_t{2} * limbs> wide{};
        const int used = b.used();
        for (int i = 0; i < a.used(); ++i) {
            if (a.m_[i] == 0) continue;
            Word2 carry = 0;
            for (int j = 0; j < used; ++j) {
                const Word2 t = static_cast<Word2>(a.m_[i]) * b.m_[j] + wide[i + j] + carry;
                wide[i + j] = static_cast<std::uint64_t>(t);
                carry = t >> 64;
            }
            wide[i + used] = static_cast<std::uint64_t>(carry);
        }
        for (int i = limbs; i < 2 * limbs; ++i)
            if (wide[i] != 0) overflow() = true;
        std::copy_n(wide.begin(), limbs, r.m_.begin());
        r.negative_ = a.negative_ != b.negative_;
        r.e_ = a.e_ + b.e_;
    }

    // r = a + b (negated: a - b). r may be a or b; the spare is not needed.
    static void add(Fixed& r, const Fixed& a, const Fixed& b, Fixed& /*spare*/,
                    bool negated = false) {
        const bool bNegative = b.negative_ != negated;
        if (b.zero()) {
            r = a;
            return;
        }
        if (a.zero()) {
            r = b;
            r.negative_ = bNegative;
            return;
        }
        // The term of the larger exponent is shifted onto the smaller one.
        const bool aLow = a.e_ <= b.e_;
        const long e = aLow ? a.e_ : b.e_;
        const long shift = (aLow ? b.e_ : a.e_) - e;
        if (a.single() && b.single() && shift < 64) {  // two words at most, in one
            const Word2 low = aLow ? a.m_[0] : b.m_[0];
            const Word2 high = static_cast<Word2>(aLow ? b.m_[0] : a.m_[0]) << shift;
            const Word2 x = aLow ? low : high, y = aLow ? high : low;
            const bool aNegative = a.negative_;
            r.e_ = e;
            if (aNegative == bNegative) {
                r.store(x + y);
                r.negative_ = aNegative;
            } else {
                r.store(x >= y ? x - y : y - x);
                r.negative_ = x >= y ? aNegative : bNegative;
                if (x == y) r.negative_ = false;
            }
            return;
        }
        Limbs x = a.m_, y = b.m_;
        shiftUp(aLow ? y : x, shift);
        r.e_ = e;
        if (a.negative_ == bNegative) {
            r.negative_ = a.negative_;
            Word2 carry = 0;
            for (int i = 0; i < limbs; ++i) {
                carry += static_cast<Word2>(x[i]) + y[i];
                r.m_[i] = static_cast<std::uint64_t>(carry);
                carry >>= 64;
            }
            if (carry != 0) overflow() = true;
            return;
        }
        // Opposite signs: the smaller magnitude from the larger.
        const bool xLarger = !less(x, y);
        const Limbs& big = xLarger ? x : y;
        const Limbs& small = xLarger ? y : x;
        r.negative_ = xLarger ? a.negative_ : bNegative;
        std::uint64_t borrow = 0;
        for (int i = 0; i < limbs; ++i) {
            const std::uint64_t s = small[i] + borrow;
            const std::uint64_t next = (s < borrow || big[i] < s) ? 1 : 0;
            r.m_[i] = big[i] - s;
            borrow = next;
        }
        if (r.zero()) r.negative_ = false;
    }

  private:
    bool single() const { return (m_[1] | m_[2] | m_[3]) == 0; }
    void store(Word2 v) {
        m_ = {static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64), 0, 0};
    }
    int used() const {
        int top = limbs;
        while (top > 0 && m_[top - 1] == 0) --top;
        return top;
    }
    static bool& overflow() {
        thread_local bool flag = false;
        return flag;
    }
    static bool less(const Limbs& x, const Limbs& y) {
        for (int i = limbs; i-- > 0;)
            if (x[i] != y[i]) return x[i] < y[i];
        return false;
    }
    // m <<= shift, raising the flag where a bit would be lost.
    static void shiftUp(Limbs& m, long shift) {
        if (shift == 0) return;
        int top = limbs;
        while (top > 0 && m[top - 1] == 0) --top;
        const long bits = top == 0 ? 0 : 64L * (top - 1) + 64 - __builtin_clzll(m[top - 1]);
        if (bits + shift > 64L * limbs) {
            overflow() = true;
            return;
        }
        const auto words = static_cast<int>(shift / 64);
        const auto rest = static_cast<int>(shift % 64);
        for (int i = limbs; i-- > 0;) {
            std::uint64_t v = i - words >= 0 ? m[i - words] << rest : 0;
            if (rest != 0 && i - words - 1 >= 0) v |= m[i - words - 1] >> (64 - rest);
            m[i] = v;
        }
    }

    Limbs m_{};
    bool negative_ = false;
    long e_ = 0;
};

// A rational number, for the witness flow: a flow through arcs of gain k
// divides by k.
class Rational {
  public:
    Rational() { mpq_init(q_); }
    ~Rational() { mpq_clear(q_); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
    Rational(Rational&& other) noexcept {
        mpq_init(q_);
        mpq_swap(q_, other.q_);
    }

    mpq_ptr get() { return q_; }
    mpq_srcptr get() const { return q_; }
    // Exactly: a double is m 2^e, its mantissa odd once the trailing zeros are
    // in the exponent, and so already in lowest terms.
    void set(double x) {
        mpz_set_ui(mpq_denref(q_), 1);
        if (x == 0) {
            mpz_set_ui(mpq_numref(q_), 0);
            return;
        }
        std::uint64_t mantissa = 0;
        long e = 0;
        bool negative = false;
        split(x, mantissa, e, negative);
        mpz_set_ui(mpq_numref(q_), mantissa);
        if (negative) mpz_neg(mpq_numref(q_), mpq_numref(q_));
        if (e > 0) mpz_mul_2exp(mpq_numref(q_), mpq_numref(q_), static_cast<mp_bitcnt_t>(e));
        if (e < 0) mpz_mul_2exp(mpq_denref(q_), mpq_denref(q_), static_cast<mp_bitcnt_t>(-e));
    }
    int sign() const { return mpq_sgn(q_); }

  private:
    mpq_t q_;
};

// r -= a b
void subtractProduct(mpq_ptr r, mpq_srcptr a, mpq_srcptr b, mpq_ptr spare) {
    mpq_mul(spare, a, b);
    mpq_sub(r, r, spare);
}

// Whether a flow of the network (exact, arcs 1..n) has the most input, by the
// multipliers of the source's tree: the nodes order[2..end) of the first
// group, each reached from its parent by the arc parent[].
template <typename Real>
bool isMost(const Network<Real>& net, const std::vector<int>& order, std::size_t end,
            const std::vector<int>& parent, const std::vector<Rational>& gain,
            const std::vector<Rational>& flow, mpq_srcptr input) {
    const auto nodes = static_cast<std::size_t>(net.nodeCount);
    std::vector<Rational> mu(nodes);
    std::vector<char> inTree(nodes, 0);
    inTree[static_cast<std::size_t>(net.source)] = 1;
    mpq_set_ui(mu[static_cast<std::size_t>(net.source)].get(), 1, 1);
    for (std::size_t i = 2; i < end; ++i) {
        const int w = order[i];
        const int j = parent[static_cast<std::size_t>(w)];
        const int u = net.arcFrom[j] == w ? net.arcTo[j] : net.arcFrom[j];
        if (inTree[static_cast<std::size_t>(u)] == 0) continue;
        inTree[static_cast<std::size_t>(w)] = 1;
        const auto k = static_cast<std::size_t>(j);
        mpq_ptr m = mu[static_cast<std::size_t>(w)].get();
        if (net.arcTo[j] == w) {  // forward: mu(w) = mu(u) / k
            if (gain[k].sign() == 0) return false;
            mpq_div(m, mu[static_cast<std::size_t>(u)].get(), gain[k].get());
        } else {  // backward: mu(w) = k mu(u)
            mpq_mul(m, mu[static_cast<std::size_t>(u)].get(), gain[k].get());
        }
    }
    Rational g, product, capacity, most;
    for (int j = 1; j <= net.arcCount; ++j) {
        const auto from = static_cast<std::size_t>(net.arcFrom[j]);
        const auto to = static_cast<std::size_t>(net.arcTo[j]);
        if (inTree[from] == 0 && inTree[to] == 0) continue;
        const auto k = static_cast<std::size_t>(j);
        mpq_mul(product.get(), gain[k].get(), mu[to].get());
        mpq_sub(g.get(), mu[from].get(), product.get());
        if (g.sign() > 0) {
            capacity.set(static_cast<double>(net.arcCapacity[j]));
            mpq_mul(product.get(), capacity.get(), g.get());
            mpq_add(most.get(), most.get(), product.get());
        }
        // A flow short of its bound on the side its g asks for leaves room.
        if (g.sign() > 0 && mpq_cmp(flow[k].get(), capacity.get()) != 0) return false;
        if (g.sign() < 0 && flow[k].sign() != 0) return false;
    }
    return mpq_equal(most.get(), input) != 0;
}

// A flow that is exactly one of the network's, near the method's: every arc the
// method holds at a bound (within the flow tolerance) at that bound, the others
// solved from the balances, the source's net outflow exactly the method's
// input. The arcs strictly within their bounds part the nodes into groups; a
// group spanning the sink is solved on a tree of them towards the sink, which
// takes what arrives; any other on a tree and one arc closing a cycle, whose
// gain settles its flow. The arcs beyond that keep the method's flows. False
// where a group has neither, the solved flows leave their bounds, or a gain of 0
// leaves a flow undetermined: no witness, and the LP is asked.
//
// The source's net outflow is held at `target`, or without one left to the
// solve as the sink's is (a tree may end at either); `input` is what the flow
// takes in.
//
// With the source free, `pinned` says whether that input is the most: with
// multipliers mu along the source's own tree (its 1, g_j = 0 on the tree's
// arcs, 0 off it), every arc of g_j > 0 full and every one of g_j < 0 empty,
// the flow's input is sum c_j max(0, g_j), which bounds every flow's.
// The witness's rationals, kept from one solve to the next on a thread: each
// holds the limbs it grew, so a solve allocates only where a number outgrows them.
struct Workspace {
    std::vector<Rational> rhs, rate, flow, slope, balance;
    std::vector<Rational> gain;  // the network's, set once a certificate
};

Workspace& space() {
    thread_local Workspace kept;
    return kept;
}

// The network's gains, once for all the witnesses of a certificate.
template <typename Real>
void takeArcs(const Network<Real>& net) {
    Workspace& w = space();
    const auto arcs = static_cast<std::size_t>(net.arcCount) + 1;
    if (w.gain.size() < arcs) w.gain.resize(arcs);
    for (int j = 1; j <= net.arcCount; ++j)
        w.gain[static_cast<std::size_t>(j)].set(static_cast<double>(net.arcGain[j]));
}

// The first `size` of `values`, each 0.
std::vector<Rational>& zeroed(std::vector<Rational>& values, std::size_t size) {
    if (values.size() < size) values.resize(size);
    for (std::size_t i = 0; i < size; ++i) mpq_set_ui(values[i].get(), 0, 1);
    return values;
}

template <typename Real>
class WitnessSolve {
    const Network<Real>& net_;
    const Solution<Real>& sol_;

  public:
    enum : signed char { fixed, free, tree, cycle };

    WitnessSolve(const Network<Real>& net, const Solution<Real>& sol, mpq_srcptr target,
                 double tolerance)
        : net_(net),
          sol_(sol),
          rhs(zeroed(space().rhs, nodes())),
          rate(zeroed(space().rate, nodes())),
          flow(zeroed(space().flow, arcs())),
          slope(zeroed(space().slope, arcs())),
          balance(zeroed(space().balance, nodes())),
          gain(space().gain),
          kind(arcs(), fixed),
          parent(nodes(), -1) {
        mpq_set_ui(one_.get(), 1, 1);
        if (target != nullptr) mpq_set(rhs[static_cast<std::size_t>(net.source)].get(), target);
        snap(tolerance);
        order.reserve(nodes());
    }

    // One group of nodes from its roots: a tree of free arcs, then its flows.
    bool group(std::initializer_list<int> roots);

    // The flow within its bounds and every balance exact, checked as they are
    // stated, whatever the solve did; its cost and input, of the flow scaled by
    // `share` (at least 1 - 1e-9) where it passed a bound by a rounding. False
    // where it fails.
    bool check(mpq_ptr cost, mpq_ptr input, mpq_ptr share);

    std::vector<Rational>&rhs, &rate, &flow, &slope, &balance;
    const std::vector<Rational>& gain;
    std::vector<signed char> kind;
    std::vector<int> parent, order;

  private:
    std::size_t nodes() const { return static_cast<std::size_t>(net_.nodeCount); }
    std::size_t arcs() const { return static_cast<std::size_t>(net_.arcCount) + 1; }

    // a_vj: what a unit of arc j takes out of node v.
    void coefficient(int j, int v, mpq_ptr into) const {
        const auto k = static_cast<std::size_t>(j);
        if (net_.arcFrom[j] == net_.arcTo[j])
            mpq_sub(into, one_.get(), gain[k].get());
        else if (net_.arcFrom[j] == v)
            mpq_set(into, one_.get());
        else
            mpq_neg(into, gain[k].get());
    }
    // side(v) -= a_vj amount at both ends of arc j.
    void takeOut(int j, mpq_srcptr amount, std::vector<Rational>& side) {
        const int ends[2] = {net_.arcFrom[j], net_.arcTo[j]};
        for (int e = 0; e < (ends[0] == ends[1] ? 1 : 2); ++e)
            subtractTimes(j, ends[e], side[static_cast<std::size_t>(ends[e])].get(), amount);
    }
    // The coefficient a_vj where it is 1 or -1 (the arc's tail; its head at a
    // gain of 1), else 0: those need no product.
    int unitCoefficient(int j, int v) const {
        if (net_.arcFrom[j] == net_.arcTo[j]) return 0;
        if (net_.arcFrom[j] == v) return 1;
        return mpq_cmp_ui(gain[static_cast<std::size_t>(j)].get(), 1, 1) == 0 ? -1 : 0;
    }
    // r -= a_vj amount
    void subtractTimes(int j, int v, mpq_ptr r, mpq_srcptr amount) {
        const int unit = unitCoefficient(j, v);
        if (unit == 1) {
            mpq_sub(r, r, amount);
        } else if (unit == -1) {
            mpq_add(r, r, amount);
        } else {
            coefficient(j, v, a_.get());
            subtractProduct(r, a_.get(), amount, spare_.get());
        }
    }
    // The arcs within `tolerance` of a bound held there, the free ones listed at their nodes.
    void snap(double tolerance);
    void solveTree(std::size_t inner);

    std::vector<int> first_, at_;
    Rational spare_, one_, t_, a_;
};

template <typename Real>
void WitnessSolve<Real>::snap(double tolerance) {
    std::vector<int> degree(nodes() + 1, 0);
    for (int j = 1; j <= net_.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double x = static_cast<double>(sol_.arcFlow[j]);
        const double c = static_cast<double>(net_.arcCapacity[j]);
        // A negative tolerance is relative: that share of max(1, c).
        const double near = tolerance >= 0 ? tolerance : -tolerance * std::fmax(1.0, c);
        if (c <= 0 || x <= near)
            flow[k].set(0);
        else if (c - x <= near)
            flow[k].set(c);
        else
            kind[k] = free;
        if (kind[k] == free) {
            ++degree[static_cast<std::size_t>(net_.arcFrom[j])];
            ++degree[static_cast<std::size_t>(net_.arcTo[j])];
        } else if (flow[k].sign() != 0) {
            takeOut(j, flow[k].get(), rhs);
        }
    }
    // The free arcs at each node, in the order of the arcs.
    first_.assign(nodes() + 1, 0);
    at_.assign(static_cast<std::size_t>(2 * net_.arcCount) + 1, 0);
    for (std::size_t v = 0; v < nodes(); ++v) first_[v + 1] = first_[v] + degree[v];
    std::vector<int> fill(first_.begin(), first_.end() - 1);
    for (int j = 1; j <= net_.arcCount; ++j) {
        if (kind[static_cast<std::size_t>(j)] != free) continue;
        at_[static_cast<std::size_t>(fill[static_cast<std::size_t>(net_.arcFrom[j])]++)] = j;
        if (net_.arcTo[j] != net_.arcFrom[j])
            at_[static_cast<std::size_t>(fill[static_cast<std::size_t>(net_.arcTo[j])]++)] = j;
    }
}

// From the leaves in: each node's balance gives its tree arc's flow, a + b t.
template <typename Real>
void WitnessSolve<Real>::solveTree(std::size_t inner) {
    for (std::size_t i = order.size(); i-- > inner;) {
        const int v = order[i];
        const int j = parent[static_cast<std::size_t>(v)];
        const auto k = static_cast<std::size_t>(j);
        const auto at = static_cast<std::size_t>(v);
        const int unit = unitCoefficient(j, v);
        if (unit == 1) {
            mpq_set(flow[k].get(), rhs[at].get());
            mpq_set(slope[k].get(), rate[at].get());
        } else if (unit == -1) {
            mpq_neg(flow[k].get(), rhs[at].get());
            mpq_neg(slope[k].get(), rate[at].get());
        } else {
            coefficient(j, v, a_.get());
            if (a_.sign() == 0) {  // a gain of 0 into v: the arc's flow is undetermined
                kind[k] = fixed;
                continue;
            }
            mpq_div(flow[k].get(), rhs[at].get(), a_.get());
            mpq_div(slope[k].get(), rate[at].get(), a_.get());
        }
        const int u = net_.arcFrom[j] == v ? net_.arcTo[j] : net_.arcFrom[j];
        subtractTimes(j, u, rhs[static_cast<std::size_t>(u)].get(), flow[k].get());
        subtractTimes(j, u, rate[static_cast<std::size_t>(u)].get(), slope[k].get());
    }
}

template <typename Real>
bool WitnessSolve<Real>::group(std::initializer_list<int> roots) {
    const std::size_t begin = order.size();
    for (int root : roots) {
        parent[static_cast<std::size_t>(root)] = 0;
        order.push_back(root);
    }
    const std::size_t inner = order.size();
    const int root = order[begin];
    const bool absorbs = root == net_.sink;  // the sink's group: its roots' balances are free
    int closing = 0;
    for (std::size_t i = begin; i < order.size(); ++i) {
        const int v = order[i];
        for (int e = first_[static_cast<std::size_t>(v)];
             e < first_[static_cast<std::size_t>(v) + 1]; ++e) {
            const int j = at_[static_cast<std::size_t>(e)];
            const auto k = static_cast<std::size_t>(j);
            if (kind[k] != free) continue;
            const int w = net_.arcFrom[j] == v ? net_.arcTo[j] : net_.arcFrom[j];
            if (parent[static_cast<std::size_t>(w)] < 0) {
                kind[k] = tree;
                parent[static_cast<std::size_t>(w)] = j;
                order.push_back(w);
            } else if (closing == 0 && !absorbs) {
                kind[k] = cycle;  // its flow t: every other of the group is a + b t
                closing = j;
                takeOut(j, one_.get(), rate);
            } else {
                kind[k] = fixed;  // held at the method's flow
                flow[k].set(static_cast<double>(sol_.arcFlow[j]));
                takeOut(j, flow[k].get(), rhs);
            }
        }
    }
    solveTree(inner);
    for (std::size_t i = inner; i < order.size(); ++i)
        if (kind[static_cast<std::size_t>(parent[static_cast<std::size_t>(order[i])])] != tree)
            return false;
    // The root's balance: the sink's is free; another's settles t, or must hold.
    const auto r = static_cast<std::size_t>(root);
    if (absorbs) return true;
    if (closing == 0) return rhs[r].sign() == 0;
    if (rate[r].sign() == 0) return false;
    // What is left of the root's balance, rhs + rate t, is 0.
    mpq_div(t_.get(), rhs[r].get(), rate[r].get());
    mpq_neg(t_.get(), t_.get());
    mpq_set(flow[static_cast<std::size_t>(closing)].get(), t_.get());
    for (std::size_t i = inner; i < order.size(); ++i) {
        const auto k = static_cast<std::size_t>(parent[static_cast<std::size_t>(order[i])]);
        mpq_mul(spare_.get(), slope[k].get(), t_.get());
        mpq_add(flow[k].get(), flow[k].get(), spare_.get());
    }
    return true;
}

template <typename Real>
bool WitnessSolve<Real>::check(mpq_ptr cost, mpq_ptr input, mpq_ptr share) {
    Rational capacity, price, resource, ratio;
    mpq_set_ui(cost, 0, 1);
    mpq_set_ui(share, 1, 1);
    for (int j = 1; j <= net_.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j);
        capacity.set(static_cast<double>(net_.arcCapacity[j]));
        const int c = capacity.sign();
        if (flow[k].sign() < 0 || (c <= 0 && flow[k].sign() != 0)) return false;
        if (flow[k].sign() == 0) continue;
        if (mpq_cmp(flow[k].get(), capacity.get()) > 0) {
            mpq_div(ratio.get(), capacity.get(), flow[k].get());
            if (mpq_cmp(ratio.get(), share) < 0) mpq_set(share, ratio.get());
        }
        mpq_neg(spare_.get(), flow[k].get());
        takeOut(j, spare_.get(), balance);
        price.set(static_cast<double>(net_.arcPrice[j]));
        mpq_mul(spare_.get(), price.get(), flow[k].get());
        mpq_add(cost, cost, spare_.get());
    }
    mpq_set(input, balance[static_cast<std::size_t>(net_.source)].get());
    for (int v = 0; v < net_.nodeCount; ++v) {
        const auto k = static_cast<std::size_t>(v);
        if (v != net_.sink && v != net_.source && balance[k].sign() != 0) return false;
    }
    // At most the resource, as every flow of the network.
    resource.set(static_cast<double>(net_.resource));
    if (mpq_cmp(input, resource.get()) > 0) {
        mpq_div(ratio.get(), resource.get(), input);
        if (mpq_cmp(ratio.get(), share) < 0) mpq_set(share, ratio.get());
    }
    // A rounding beyond a bound: the flow scaled down by that share, which
    // keeps every balance (a share of a flow is a flow).
    mpq_set_d(ratio.get(), 1 - 1e-9);
    if (mpq_cmp(share, ratio.get()) < 0) return false;
    mpq_mul(cost, cost, share);
    mpq_mul(input, input, share);
    return true;
}

template <typename Real>
bool witnessAt(const Network<Real>& net, const Solution<Real>& sol, mpq_srcptr target,
               double tolerance, mpq_ptr cost, mpq_ptr input, bool* pinned) {
    const bool sourceFree = target == nullptr;
    WitnessSolve<Real> w(net, sol, target, tolerance);
    if (!(sourceFree ? w.group({net.sink, net.source}) : w.group({net.sink}))) return false;
    const std::size_t firstGroup = w.order.size();
    for (int v = 0; v < net.nodeCount; ++v)
        if (w.parent[static_cast<std::size_t>(v)] < 0 && !w.group({v})) return false;
    Rational share, resource;
    if (!w.check(cost, input, share.get())) return false;
    if (!sourceFree) return mpq_equal(input, target) != 0;
    // The most: the cut closes on it, or the resource itself is reached.
    resource.set(static_cast<double>(net.resource));
    if (pinned != nullptr)
        *pinned = mpq_equal(input, resource.get()) != 0 ||
                  (mpq_cmp_ui(share.get(), 1, 1) == 0 &&
                   isMost(net, w.order, firstGroup, w.parent, w.gain, w.flow, input));
    return true;
}

// The arcs the method holds at a bound by its flow tolerance first; where that
// leaves a group of nodes unbalanced by what the held flows lost (a tree of
// flows of 1e-6 carried on by gains), those within 1e-9 of it, then only the
// arcs exactly at a bound.
template <typename Real>
bool witnessCost(const Network<Real>& net, const Solution<Real>& sol, mpq_srcptr target,
                 mpq_ptr cost, mpq_ptr input, bool* pinned = nullptr) {
    for (const double tolerance : {static_cast<double>(flowTolerance<Real>), -1e-9, 0.0})
        if (witnessAt(net, sol, target, tolerance, cost, input, pinned)) return true;
    return false;
}

void leastScale(mpq_srcptr low, mpq_srcptr high, mpq_ptr into) {
    mpq_set_ui(into, 1, 1);
    if (mpq_cmp(low, into) > 0) {
        mpq_set(into, low);
    } else if (mpq_cmp_si(high, -1, 1) < 0) {
        mpq_neg(into, high);
    }
}

// Whether a - b <= tolerance * scale, exactly.
bool within(mpq_srcptr a, mpq_srcptr b, double tolerance, mpq_srcptr scale) {
    Rational gap, allowed;
    mpq_sub(gap.get(), a, b);
    allowed.set(tolerance);
    mpq_mul(allowed.get(), allowed.get(), scale);
    return mpq_cmp(gap.get(), allowed.get()) <= 0;
}

template <typename Real>
bool allFinite(const Network<Real>& net, const Solution<Real>& sol, const NodeTable<Real>* rates) {
    bool finite =
        std::isfinite(net.resource) && std::isfinite(sol.inputFlow) && std::isfinite(sol.totalCost);
    for (int j = 1; j <= net.arcCount && finite; ++j)
        finite = std::isfinite(net.arcPrice[j]) && std::isfinite(net.arcGain[j]) &&
                 std::isfinite(net.arcCapacity[j]) && std::isfinite(sol.arcFlow[j]);
    for (int v = 0; v < net.nodeCount && finite; ++v)
        finite =
            std::isfinite(sol.nodePotential[v]) && (rates == nullptr || std::isfinite((*rates)[v]));
    return finite;
}

// The bounds' sums over the arcs, exactly, and the drifts beside them.
struct Bounds {
    Rational lower;  // sum of c_j min(0, d_j)
    Rational cut;    // sum of c_j max(0, g_j)
    Ext costDrift = 0, inputDrift = 0;
};

// The sums of the bounds in `Number`: false where one did not fit it.
template <typename Number, typename Real>
bool exactSums(const Network<Real>& net, const Solution<Real>& sol, const NodeTable<Real>* rates,
               bool stepped, const std::vector<double>& upper, Bounds& b) {
    const auto nodes = static_cast<std::size_t>(net.nodeCount);
    Number::clearOverflow();
    // The potentials and the multipliers, the sink's 0; without rates the source alone.
    std::vector<Number> pi(nodes), mu(nodes);
    for (int v = 0; v < net.nodeCount; ++v) {
        if (v == net.sink) continue;
        const auto k = static_cast<std::size_t>(v);
        pi[k].set(static_cast<double>(sol.nodePotential[v]));
        if (stepped) mu[k].set(static_cast<double>((*rates)[v]));
    }
    if (!stepped) mu[static_cast<std::size_t>(net.source)].set(1.0);
    Number lower, cut, capacity, gain, d, g, product, spare;
    for (int j = 1; j <= net.arcCount; ++j) {
        const auto from = static_cast<std::size_t>(net.arcFrom[j]);
        const auto to = static_cast<std::size_t>(net.arcTo[j]);
        const bool unit = net.arcGain[j] == 1;  // k v is v: no product
        gain.set(static_cast<double>(net.arcGain[j]));
        capacity.set(upper[static_cast<std::size_t>(j)]);
        // d = p - pi(from) + k pi(to)
        d.set(static_cast<double>(net.arcPrice[j]));
        if (unit)
            product = pi[to];
        else
            Number::mul(product, gain, pi[to]);
        Number::add(d, d, product, spare);
        Number::add(d, d, pi[from], spare, true);
        if (d.sign() < 0) {
            Number::mul(product, capacity, d);
            Number::add(lower, lower, product, spare);
        }
        // g = mu(from) - k mu(to)
        if (!mu[from].zero() || !mu[to].zero()) {
            if (unit)
                product = mu[to];
            else
                Number::mul(product, gain, mu[to]);
            Number::add(g, mu[from], product, spare, true);
            if (g.sign() > 0) {
                Number::mul(product, capacity, g);
                Number::add(cut, cut, product, spare);
            }
        }
        if (Number::overflowed()) return false;
    }
    lower.toRational(b.lower.get());
    cut.toRational(b.cut.get());
    return true;
}

template <typename Real>
Bounds sumBounds(const Network<Real>& net, const Solution<Real>& sol, const NodeTable<Real>* rates,
                 bool stepped) {
    // The LP's own bounds: a capacity of 1e9 into a node that passes on 20 is one of 41.
    const std::vector<double> upper = arcUpperBounds(net);
    Bounds b;
    if (!exactSums<Fixed>(net, sol, rates, stepped, upper, b))
        exactSums<Dyadic>(net, sol, rates, stepped, upper, b);
    const auto potential = [&](int v) {
        return v == net.sink ? Ext{0} : static_cast<Ext>(sol.nodePotential[v]);
    };
    const auto rate = [&](int v) {
        if (v == net.sink) return Ext{0};
        if (!stepped) return v == net.source ? Ext{1} : Ext{0};
        return static_cast<Ext>((*rates)[v]);
    };
    for (int j = 1; j <= net.arcCount; ++j) {
        const double k = static_cast<double>(net.arcGain[j]);
        const double c = upper[static_cast<std::size_t>(j)];
        // The drifts as the LP's own, from this flow and these duals.
        const Ext x = magnitude(static_cast<Ext>(sol.arcFlow[j]));
        const auto error = [](double v) { return static_cast<Ext>(numberErrorOf<Real>(v)); };
        const Ext kError = error(k);
        const Ext reduced =
            static_cast<Ext>(net.arcPrice[j]) -
            (potential(net.arcFrom[j]) - static_cast<Ext>(k) * potential(net.arcTo[j]));
        const Ext rise = rate(net.arcFrom[j]) - static_cast<Ext>(k) * rate(net.arcTo[j]);
        if (x != 0) {
            b.costDrift += x * magnitude(potential(net.arcTo[j])) * kError +
                           x * error(static_cast<double>(net.arcPrice[j]));
            b.inputDrift += x * magnitude(rate(net.arcTo[j])) * kError;
        }
        if (reduced < 0) b.costDrift += -reduced * error(c);
        if (rise > 0) b.inputDrift += rise * error(c);
    }
    return b;
}

}  // namespace

// Where the comparison holds the method's cost, and the least cost there
// between `least` and `paid`: at the most input where the method's is within a
// shade (1e-9) of it, otherwise at the method's input. A witness at U proves U
// the most; a flow of the network with more input than the method's, scaled
// down, is one at its input.
template <typename Real>
class Comparison {
  public:
    Comparison(const Network<Real>& net, const Solution<Real>& sol,
               const CertificateTolerances& tolerances, Bounds& bounds)
        : net_(net), sol_(sol), tolerances_(tolerances), b_(bounds) {
        input.set(static_cast<double>(sol.inputFlow));
        mpq_set_ui(one_.get(), 1, 1);
        mpq_set_d(shade_.get(), 1e-9);
        source_.set(static_cast<double>(sol.nodePotential[net.source]));
        mpq_set(lower_.get(), bounds.lower.get());
        // U: the cut, or the resource where that is less.
        mpq_set(most.get(), bounds.cut.get());
        spare_.set(static_cast<double>(net.resource));
        if (mpq_cmp(spare_.get(), most.get()) < 0) {
            mpq_set(most.get(), spare_.get());
            bounds.inputDrift =
                static_cast<Ext>(numberErrorOf<Real>(static_cast<double>(net.resource)));
        }
        mpq_set(scale.get(), mpq_cmp(input.get(), one_.get()) > 0 ? input.get() : one_.get());
        inputCloses = within(most.get(), input.get(), tolerances.input, scale.get());
    }

    // Finds where the comparison holds the cost and bounds it there.
    void locate();

    Rational input, most, least, paid, taken, scale;
    bool inputCloses = false;
    bool known = false;    // least and paid bound the least cost the comparison holds
    bool bounded = false;  // only least, past the classic limits

  private:
    // L(I') = pi(source) I' + sum u_j min(0, d_j), the least cost at I' from below.
    void bound(mpq_srcptr at, mpq_ptr into) {
        mpq_mul(into, source_.get(), at);
        mpq_add(into, into, lower_.get());
    }
    bool atMost(mpq_srcptr top);
    bool scaledDown();
    // An input above the most by no more than the slack counts as the most.
    bool possible(mpq_srcptr top) {
        mpq_abs(scale.get(), top);
        if (mpq_cmp(scale.get(), one_.get()) < 0) mpq_set(scale.get(), one_.get());
        return within(input.get(), top, tolerances_.inputSlack, scale.get());
    }

    const Network<Real>& net_;
    const Solution<Real>& sol_;
    const CertificateTolerances& tolerances_;
    Bounds& b_;
    Rational one_, shade_, source_, lower_, spare_, below_;
};

// At the most: its least cost C*, and how far that lies from the least cost a
// shade below, which counts as a drift, as the LP counts it.
template <typename Real>
bool Comparison<Real>::atMost(mpq_srcptr top) {
    mpq_abs(below_.get(), top);
    mpq_mul(below_.get(), below_.get(), shade_.get());
    mpq_sub(below_.get(), top, below_.get());
    if (mpq_cmp(input.get(), below_.get()) <= 0) return false;
    bound(top, least.get());
    Rational nearBound, scaled;
    bound(below_.get(), nearBound.get());
    mpq_sub(spare_.get(), one_.get(), shade_.get());
    mpq_mul(scaled.get(), paid.get(), spare_.get());
    mpq_sub(spare_.get(), paid.get(), nearBound.get());
    mpq_sub(scaled.get(), scaled.get(), least.get());
    b_.costDrift += static_cast<Ext>(
        std::fmax(std::fabs(mpq_get_d(spare_.get())), std::fabs(mpq_get_d(scaled.get()))));
    return true;
}

// Below it: a witness of `taken` at least the method's input, scaled down to it.
template <typename Real>
bool Comparison<Real>::scaledDown() {
    bound(input.get(), least.get());
    if (mpq_equal(input.get(), taken.get()) != 0) return true;
    if (input.sign() < 0 || taken.sign() <= 0) return false;
    mpq_mul(paid.get(), paid.get(), input.get());
    mpq_div(paid.get(), paid.get(), taken.get());
    return true;
}

template <typename Real>
void Comparison<Real>::locate() {
    bool pinned = false;
    const bool free = witnessCost(net_, sol_, nullptr, paid.get(), taken.get(), &pinned);
    if (free && pinned) {
        // The witness has the most input: the input is judged by it.
        mpq_abs(scale.get(), taken.get());
        if (mpq_cmp(scale.get(), one_.get()) < 0) mpq_set(scale.get(), one_.get());
        inputCloses = within(taken.get(), input.get(), tolerances_.input, scale.get());
        mpq_set(most.get(), taken.get());
        known = (atMost(taken.get()) || scaledDown()) && possible(taken.get());
    } else if (Rational atU, atUTaken;
               witnessCost(net_, sol_, most.get(), atU.get(), atUTaken.get())) {
        mpq_set(paid.get(), atU.get());
        mpq_set(taken.get(), atUTaken.get());
        known = (atMost(most.get()) || scaledDown()) && possible(most.get());
    } else if (free && input.sign() >= 0) {
        // Beyond a shade above the method's input: the comparison holds the cost at it.
        mpq_sub(spare_.get(), one_.get(), shade_.get());
        mpq_mul(spare_.get(), spare_.get(), taken.get());
        known = mpq_cmp(spare_.get(), input.get()) > 0 && scaledDown();
        // Past the classic limits, where the LP's exact simplex runs out of time
        // on thousands of rows, the potentials' bound judges the least cost alone
        // (from both sides, within the tolerance), as the verdict's LP path does
        // there; the witness still puts the input within the slack of a flow's.
        if (!known && !withinClassicLimits(net_) && possible(taken.get())) {
            bound(input.get(), least.get());
            bounded = true;
        }
    }
}

template <typename Real>
Certificate certify(const Network<Real>& net, const Solution<Real>& sol,
                    const NodeTable<Real>* rates, const CertificateTolerances& tolerances) {
    Certificate cert;
    if (!allFinite(net, sol, rates) || !(net.resource >= 0) || net.source == net.sink) return cert;
    cert.exact = true;
    const bool stepped = rates != nullptr && (*rates)[net.source] == 1;
    Bounds b = sumBounds(net, sol, rates, stepped);
    Comparison<Real> at(net, sol, tolerances, b);
    takeArcs(net);
    at.locate();
    cert.mostInput = mpq_get_d(at.most.get());
    cert.inputDrift = static_cast<double>(b.inputDrift);
    cert.witnessed = at.known;
    cert.bounded = at.bounded;

    Rational cost;
    cost.set(static_cast<double>(sol.totalCost));
    bool costCloses = false;
    if (at.known) {
        leastScale(at.least.get(), at.paid.get(), at.scale.get());
        costCloses = within(cost.get(), at.least.get(), tolerances.cost, at.scale.get()) &&
                     within(at.paid.get(), cost.get(), tolerances.cost, at.scale.get());
        cert.flowCost = mpq_get_d(at.paid.get());
    } else if (at.bounded) {
        leastScale(at.least.get(), at.least.get(), at.scale.get());
        costCloses = within(cost.get(), at.least.get(), tolerances.cost, at.scale.get()) &&
                     within(at.least.get(), cost.get(), tolerances.cost, at.scale.get());
    }
    if (at.known || at.bounded) cert.leastCost = mpq_get_d(at.least.get());
    cert.costDrift = static_cast<double>(b.costDrift);
    // Half the tolerance: the LP's own drifts come from its bases, which may
    // differ from these duals where the optimum is degenerate.
    const bool steady =
        b.inputDrift <= static_cast<Ext>(0.5 * tolerances.input) *
                            larger(Ext{1}, magnitude(static_cast<Ext>(cert.mostInput))) &&
        b.costDrift <= static_cast<Ext>(0.5 * tolerances.cost) *
                           larger(Ext{1}, magnitude(static_cast<Ext>(cert.leastCost)));
    cert.closes = at.inputCloses && costCloses && steady;
    return cert;
}

#endif

template Certificate certify(const Network<float>&, const Solution<float>&, const NodeTable<float>*,
                             const CertificateTolerances&);
template Certificate certify(const Network<double>&, const Solution<double>&,
                             const NodeTable<double>*, const CertificateTolerances&);

}  // namespace korvel::lp
