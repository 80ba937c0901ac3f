#include "lp/linear_program.h"

#include <glpk.h>
#include <locale.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "network/system_error.h"

namespace korvel::lp {

namespace {

// GLPK ends the process on an error of its own (a scale factor it cannot
// take, a failed assertion): its error hook leaves by longjmp instead, and the
// environment, every problem of this thread with it, is freed, as GLPK asks
// after such an error. A problem made before that is gone and not deleted.
thread_local unsigned glpkEnvironment = 0;        // environments freed after an error
thread_local std::jmp_buf* glpkEscape = nullptr;  // where an error of GLPK's returns to

struct ProblemDeleter {
    unsigned environment = glpkEnvironment;
    void operator()(glp_prob* lp) const {
        if (environment == glpkEnvironment) glp_delete_prob(lp);
    }
};
using Problem = std::unique_ptr<glp_prob, ProblemDeleter>;

// How the tables stored the network's numbers: one unit in the last place of
// each is what the optimum's sensitivity is measured against.
enum class Storage { single, precise };

template <typename Real>
constexpr Storage storageOf() {
    return sizeof(Real) == sizeof(float) ? Storage::single : Storage::precise;
}

// Arc j's numbers as GLPK takes them: doubles, exactly as the tables store them.
template <typename Real>
double capacityOf(const Network<Real>& net, int j) {
    return static_cast<double>(net.arcCapacity[j]);
}
template <typename Real>
double priceOf(const Network<Real>& net, int j) {
    return static_cast<double>(net.arcPrice[j]);
}
template <typename Real>
double gainOf(const Network<Real>& net, int j) {
    return static_cast<double>(net.arcGain[j]);
}

// The first arc with a negative capacity, 0 when there is none: the bounds
// 0 <= x <= c would be empty, and the method itself leaves such arcs unjudged.
template <typename Real>
int negativeCapacityArc(const Network<Real>& net) {
    for (int j = 1; j <= net.arcCount; ++j)
        if (capacityOf(net, j) < 0) return j;
    return 0;
}

std::string negativeCapacityReason(int arc, Language language = Language::russian) {
    return say(language, "У дуги ", "Arc ") + std::to_string(arc) +
           say(language, " отрицательная пропускная способность — такая сеть не оценивается.",
               " has a negative capacity: such a network is not judged.");
}

// Why the LP gives no optimum, in both languages.
void giveReason(Optimum& result, const std::string& russian, const std::string& english) {
    result.reason = russian;
    result.reasonEnglish = english;
}

// Row of node v: nodes in order, the sink left out (its net inflow is free).
template <typename Real>
int rowOf(const Network<Real>& net, int v) {
    return v < net.sink ? v + 1 : v;
}

// The most each node (0..m-1) can pass on at the given upper bounds of the
// arcs (1..n), whatever else holds: what its arcs out carry, and what a loop
// of a gain below 1 or an arc in of a negative gain takes away. Infinite
// where the sum overflows.
template <typename Real>
std::vector<Ext> passOn(const Network<Real>& net, const std::vector<double>& upper) {
    std::vector<Ext> most(static_cast<std::size_t>(net.nodeCount), 0);
    for (int j = 1; j <= net.arcCount; ++j) {
        const Ext c = static_cast<Ext>(upper[static_cast<std::size_t>(j)]);
        const Ext k = static_cast<Ext>(gainOf(net, j));
        const auto from = static_cast<std::size_t>(net.arcFrom[j]);
        const auto to = static_cast<std::size_t>(net.arcTo[j]);
        if (from == to) {
            most[from] += larger(Ext{0}, Ext{1} - k) * c;
        } else {
            most[from] += c;
            most[to] += larger(Ext{0}, -k) * c;
        }
    }
    return most;
}

// Each arc's upper bound: its capacity, or less where its head, an inner
// node, cannot pass that much on: an arc of 3e38 into a node whose arcs out
// carry 2.7 can carry no more than 2.7 over its gain, and so on back along a
// chain of such arcs. GLPK's float simplex, given 3e38 beside 16, lost 0.046
// of a most input of 16.046. The bound set is twice the implied one and 1
// more, so no flow can reach it: the LP is the same, no arc ever stands at
// such a bound, and an optimum fixed at its flows (keepMostInput) stays
// feasible, whatever the rounding of the implied bound.
template <typename Real>
std::vector<double> arcBounds(const Network<Real>& net) {
    std::vector<double> upper(static_cast<std::size_t>(net.arcCount) + 1, 0.0);
    for (int j = 1; j <= net.arcCount; ++j)
        upper[static_cast<std::size_t>(j)] = std::fmax(0.0, capacityOf(net, j));
    // A round tightens the arcs into nodes whose arcs out were tightened in the
    // round before; a chain of huge capacities needs a round a link.
    constexpr int rounds = 64;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<Ext> most = passOn(net, upper);
        bool tightened = false;
        for (int j = 1; j <= net.arcCount; ++j) {
            const int v = net.arcTo[j];
            const Ext k = static_cast<Ext>(gainOf(net, j));
            if (v == net.arcFrom[j] || v == net.source || v == net.sink || !(k > 0)) continue;
            const Ext bound = Ext{2} * most[static_cast<std::size_t>(v)] / k + Ext{1};
            if (isFinite(bound) && bound < static_cast<Ext>(upper[static_cast<std::size_t>(j)])) {
                upper[static_cast<std::size_t>(j)] = static_cast<double>(bound);
                tightened = true;
            }
        }
        if (!tightened) break;
    }
    return upper;
}

// Each arc's bounds: 0 and its capacity, or the given upper bounds (1..n).
template <typename Real>
void boundArcs(glp_prob* lp, const Network<Real>& net, const std::vector<double>* upper = nullptr) {
    for (int j = 1; j <= net.arcCount; ++j) {
        const double capacity =
            upper != nullptr ? (*upper)[static_cast<std::size_t>(j)] : capacityOf(net, j);
        if (capacity > 0)
            glp_set_col_bnds(lp, j, GLP_DB, 0, capacity);
        else
            glp_set_col_bnds(lp, j, GLP_FX, 0, 0);
    }
}

// Rows "n<v>" with their bounds left free, columns "x<j>" within their
// capacities, the coefficients of each node's net outflow, no objective yet.
template <typename Real>
Problem build(const Network<Real>& net) {
    Problem lp(glp_create_prob());
    glp_set_prob_name(lp.get(), "korvel");
    glp_set_obj_name(lp.get(), "cost");
    if (net.nodeCount > 1) glp_add_rows(lp.get(), net.nodeCount - 1);
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink)
            glp_set_row_name(lp.get(), rowOf(net, v), ("n" + std::to_string(v)).c_str());

    if (net.arcCount > 0) glp_add_cols(lp.get(), net.arcCount);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    const auto entry = [&](int v, int col, double value) {
        if (v == net.sink || value == 0) return;
        ia.push_back(rowOf(net, v));
        ja.push_back(col);
        ar.push_back(value);
    };
    for (int j = 1; j <= net.arcCount; ++j) {
        glp_set_col_name(lp.get(), j, ("x" + std::to_string(j)).c_str());
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (from == to) {
            entry(from, j, 1 - gainOf(net, j));
        } else {
            entry(from, j, 1);
            entry(to, j, -gainOf(net, j));
        }
    }
    glp_load_matrix(lp.get(), static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    boundArcs(lp.get(), net);
    return lp;
}

template <typename Real>
void holdNetOutflow(glp_prob* lp, const Network<Real>& net, int v, double value) {
    glp_set_row_bnds(lp, rowOf(net, v), GLP_FX, value, value);
}

template <typename Real>
void balanceInnerNodes(glp_prob* lp, const Network<Real>& net) {
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.source && v != net.sink) holdNetOutflow(lp, net, v, 0);
}

template <typename Real>
void minimiseCost(glp_prob* lp, const Network<Real>& net) {
    glp_set_obj_dir(lp, GLP_MIN);
    for (int j = 1; j <= net.arcCount; ++j) glp_set_obj_coef(lp, j, priceOf(net, j));
}

// The source's net outflow, at most the resource, as the objective to raise.
// A resource at or above what the source can send bounds nothing, and a bound of
// 1e17 beside capacities of 5 misleads GLPK's float simplex into a most input
// of 0 or 2^47: the row is then left free, the same LP exactly.
template <typename Real>
void maximiseInput(glp_prob* lp, const Network<Real>& net, const std::vector<double>& upper) {
    const double resource = static_cast<double>(net.resource);
    const Ext reach = passOn(net, upper)[static_cast<std::size_t>(net.source)];
    if (isFinite(reach) && static_cast<Ext>(resource) >= reach)
        glp_set_row_bnds(lp, rowOf(net, net.source), GLP_FR, 0, 0);
    else
        glp_set_row_bnds(lp, rowOf(net, net.source), GLP_UP, 0, resource);
    glp_set_obj_dir(lp, GLP_MAX);
    for (int j = 1; j <= net.arcCount; ++j) {
        double coefficient = 0;
        if (net.arcFrom[j] == net.source) coefficient += 1;
        if (net.arcTo[j] == net.source) coefficient -= gainOf(net, j);
        glp_set_obj_coef(lp, j, coefficient);
    }
}

// The thread's locale with "C" numbers while GLPK writes or reads numbers with
// printf and strtod: a user's locale may have a decimal comma. Only this thread
// switches, so nothing else running at the time sees it.
class CNumbers {
  public:
    CNumbers() : previous_(uselocale(cLocale())) {}
    ~CNumbers() { uselocale(previous_); }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

  private:
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

// What GLPK still says with its output off, its words before an error, is
// dropped: standard output carries the report, JSON or a trace, and the
// verdict gives the reason in the user's language.
int glpkSilenced(void* /*info*/, const char* /*text*/) { return 1; }

// Terminal output off while GLPK works; whatever the caller had set comes back.
class QuietGlpk {
  public:
    QuietGlpk() : previous_((glp_term_hook(glpkSilenced, nullptr), glp_term_out(GLP_OFF))) {}
    ~QuietGlpk() { glp_term_out(previous_); }
    QuietGlpk(const QuietGlpk&) = delete;
    QuietGlpk& operator=(const QuietGlpk&) = delete;

  private:
    int previous_;
};

enum class Outcome { optimal, infeasible, limit, failed, aborted };

// A call into GLPK that cannot end the process: false when GLPK stopped on an
// error, its environment then freed. The call owns nothing a longjmp would
// leak: GLPK's own memory goes with the environment.
template <typename Call>
bool withoutAbort(const Call& call) {
    std::jmp_buf escape;
    glpkEscape = &escape;
    // NOLINTNEXTLINE(cert-err52-cpp): GLPK is C and offers no other way out of an error
    glp_error_hook([](void* /*info*/) { std::longjmp(*glpkEscape, 1); }, nullptr);
    // NOLINTNEXTLINE(cert-err52-cpp)
    if (setjmp(escape) != 0) {
        glpkEscape = nullptr;
        glp_free_env();
        ++glpkEnvironment;
        return false;
    }
    call();
    glp_error_hook(nullptr, nullptr);
    glpkEscape = nullptr;
    return true;
}

// Whether a number of the problem is subnormal (a gain of 1e-310): GLPK's
// scaling takes it for 0 and fails, and the float simplex compares it with
// tolerances far above it; the exact simplex alone takes it as it is.
bool holdsSubnormal(glp_prob* lp) {
    const auto subnormal = [](double value) { return std::fpclassify(value) == FP_SUBNORMAL; };
    const int rows = glp_get_num_rows(lp);
    for (int i = 1; i <= rows; ++i)
        if (subnormal(glp_get_row_lb(lp, i)) || subnormal(glp_get_row_ub(lp, i))) return true;
    std::vector<int> index(static_cast<std::size_t>(rows) + 1);
    std::vector<double> value(index.size());
    for (int j = 1; j <= glp_get_num_cols(lp); ++j) {
        if (subnormal(glp_get_col_lb(lp, j)) || subnormal(glp_get_col_ub(lp, j)) ||
            subnormal(glp_get_obj_coef(lp, j)))
            return true;
        const int length = glp_get_mat_col(lp, j, index.data(), value.data());
        for (int k = 1; k <= length; ++k)
            if (subnormal(value[static_cast<std::size_t>(k)])) return true;
    }
    return false;
}

// Prices near 0 beside prices near 1e5, gains of 1000 beside 1e-45: the float
// simplex needs the rows and columns scaled; the exact one ignores the scaling.
// False when GLPK stopped on an error: the problem is then gone.
bool scale(glp_prob* lp) {
    const QuietGlpk quiet;
    return holdsSubnormal(lp) || withoutAbort([lp] { glp_scale_prob(lp, GLP_SF_AUTO); });
}

int iterationLimit(glp_prob* lp, const Limits& limits) {
    if (limits.iterations > 0) return limits.iterations;
    return 20 * (glp_get_num_rows(lp) + glp_get_num_cols(lp)) + 1000;
}

// Whether GLPK's float optimum is an optimum of the problem's own numbers, to
// 1e-9 of the terms of each row and column, checked in extended precision:
// every row's sum within its bounds, every flow within its own, and every
// reduced cost c_j - sum of a_ij y_i, recomputed from the rows' duals, of the
// sign its column's place asks (0 for a basic one, away from the bound for one
// held at it). A basic flow within 1e-12 of the largest counts as 0: the float
// simplex leaves a flow that should be 0 at 1e-15. A coefficient the float
// simplex took for 0 (a gain of 1e-45) leaves a residual as large as its row's
// terms, and fails.
bool floatOptimumHolds(glp_prob* lp) {
    const Ext relative = 1e-9;
    const int rows = glp_get_num_rows(lp);
    const int columns = glp_get_num_cols(lp);
    const Ext direction = glp_get_obj_dir(lp) == GLP_MAX ? -1 : 1;  // as if minimising
    // A reduced cost d of a variable in the given place, against its terms' scale.
    const auto signHolds = [&](int status, Ext d, Ext scale) {
        const Ext slack = relative * scale;
        switch (status) {
            case GLP_BS:
                return magnitude(d) <= slack;
            case GLP_NL:
                return direction * d >= -slack;
            case GLP_NU:
                return direction * d <= slack;
            case GLP_NS:
                return true;
            default:
                return false;  // a free variable: none here
        }
    };
    std::vector<Ext> sum(static_cast<std::size_t>(rows) + 1, 0), scale(sum.size(), 0),
        dual(sum.size(), 0);
    for (int i = 1; i <= rows; ++i) {
        dual[static_cast<std::size_t>(i)] = glp_get_row_dual(lp, i);
        if (!signHolds(glp_get_row_stat(lp, i), dual[static_cast<std::size_t>(i)],
                       magnitude(dual[static_cast<std::size_t>(i)])))
            return false;
    }
    std::vector<int> index(static_cast<std::size_t>(rows) + 1);
    std::vector<double> value(static_cast<std::size_t>(rows) + 1);
    Ext largest = 0;
    for (int j = 1; j <= columns; ++j)
        largest = larger(largest, std::fabs(glp_get_col_prim(lp, j)));
    for (int j = 1; j <= columns; ++j) {
        const Ext flow = glp_get_col_prim(lp, j);
        // A basic flow of 1e-12 of the largest is the float simplex's 0.
        const Ext x =
            glp_get_col_stat(lp, j) == GLP_BS && magnitude(flow) <= 1e-12 * largest ? 0 : flow;
        // Within its bounds exactly: a flow of -1.5e-9, carried on by gains of
        // 1000, once made a most input of 18.999 out of 0.999.
        const Ext lower = glp_get_col_lb(lp, j), upper = glp_get_col_ub(lp, j);
        if (!(x >= lower && x <= upper)) return false;
        const int status = glp_get_col_stat(lp, j);
        if ((status == GLP_NL || status == GLP_NS) && x != lower) return false;
        if (status == GLP_NU && x != upper) return false;
        const Ext cost = glp_get_obj_coef(lp, j);
        Ext d = cost, dScale = magnitude(cost);
        const int length = glp_get_mat_col(lp, j, index.data(), value.data());
        for (int k = 1; k <= length; ++k) {
            const auto i = static_cast<std::size_t>(index[static_cast<std::size_t>(k)]);
            const Ext a = value[static_cast<std::size_t>(k)];
            sum[i] += a * x;
            scale[i] = larger(scale[i], magnitude(a * x));
            d -= a * dual[i];
            dScale = larger(dScale, magnitude(a * dual[i]));
        }
        if (!signHolds(status, d, dScale)) return false;
    }
    for (int i = 1; i <= rows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int type = glp_get_row_type(lp, i);
        const Ext lower = glp_get_row_lb(lp, i), upper = glp_get_row_ub(lp, i);
        const Ext slack = relative * larger(scale[k], larger(magnitude(lower), magnitude(upper)));
        if ((type == GLP_FX || type == GLP_LO || type == GLP_DB) && sum[k] < lower - slack)
            return false;
        if ((type == GLP_FX || type == GLP_UP || type == GLP_DB) && sum[k] > upper + slack)
            return false;
    }
    return true;
}

// GLPK's float simplex on the scaled problem from the current basis (the dual
// simplex after a change of the right-hand side alone, which keeps that basis
// dual feasible); then, unless its optimum holds as it stands, its exact
// rational simplex from the basis that gave: it confirms an optimum in a pivot
// or two, or goes on to the true one where the float one was misled by rounding. Both stop at the
// limits: the float one can cycle on a degenerate problem, and the exact one is slow on a long way.
Outcome simplex(glp_prob* lp, bool dual, const Limits& limits) {
    const QuietGlpk quiet;  // the exact simplex talks whatever msg_lev says
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.it_lim = iterationLimit(lp, limits);
    parameters.tm_lim = limits.milliseconds;
    if (dual) parameters.meth = GLP_DUALP;
    // A subnormal number is the exact simplex's alone.
    int floating = GLP_EFAIL;
    if (!holdsSubnormal(lp)) {
        if (!withoutAbort([&] { floating = glp_simplex(lp, &parameters); }))
            return Outcome::aborted;
        // An optimum that holds for the exact numbers needs no exact simplex,
        // which costs five times the float one.
        if (floating == 0 && glp_get_status(lp) == GLP_OPT && floatOptimumHolds(lp))
            return Outcome::optimal;
    }
    // A limit leaves a valid basis to go on from; a singular one does not.
    if (floating != 0 && floating != GLP_EITLIM && floating != GLP_ETMLIM) glp_std_basis(lp);
    int exact = GLP_EFAIL;
    if (!withoutAbort([&] { exact = glp_exact(lp, &parameters); })) return Outcome::aborted;
    // A basis the float simplex took for regular may be singular in exact
    // arithmetic: the exact simplex then starts again from the slack basis.
    if (exact == GLP_ESING || exact == GLP_EBADB) {
        glp_std_basis(lp);
        if (!withoutAbort([&] { exact = glp_exact(lp, &parameters); })) return Outcome::aborted;
    }
    switch (exact) {
        case 0:
            break;
        case GLP_EITLIM:
        case GLP_ETMLIM:
            return Outcome::limit;
        default:
            return Outcome::failed;
    }
    switch (glp_get_status(lp)) {
        case GLP_OPT:
            return Outcome::optimal;
        case GLP_NOFEAS:
            return Outcome::infeasible;
        default:
            return Outcome::failed;
    }
}

std::string writeFailure(const std::string& path, int error, Language language) {
    return say(language, "Не удалось записать файл ", "Could not write the file ") +
           inQuotes(language, path) + ": " + systemErrorText(error, language) + ".";
}

// GLPK's text of the problem. GLPK does not notice a write that fails when its
// file is closed (a full disk), so it writes into memory and the file is
// written here, where every error is seen.
bool lpText(glp_prob* lp, bool mps, std::string& text, int& error) {
    const int fd = memfd_create("korvel-lp", MFD_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok;
    {
        const QuietGlpk quiet;
        const CNumbers numbers;
        errno = 0;
        const std::string name = "/proc/self/fd/" + std::to_string(fd);
        ok = (mps ? glp_write_mps(lp, GLP_MPS_FILE, nullptr, name.c_str())
                  : glp_write_lp(lp, nullptr, name.c_str())) == 0;
        error = errno != 0 ? errno : EIO;
    }
    char buffer[4096];
    for (off_t at = 0; ok;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got < 0) {
            error = errno;
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }
    close(fd);
    return ok;
}

// One unit in the last place of a number as the tables store it, and no less
// than 1e-10 of it: the exact simplex takes each number as a fraction within
// that of it.
double numberError(double value, Storage storage) {
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) return magnitude;
    const double ulp =
        storage == Storage::single
            ? static_cast<double>(std::nextafter(static_cast<float>(magnitude), HUGE_VALF)) -
                  magnitude
            : std::nextafter(magnitude, HUGE_VAL) - magnitude;
    return std::fmax(std::fabs(ulp), 1e-10 * magnitude);
}

// First-order movement of the optimal value of the solved LP when every
// number of the network moves by its error: with the rows' duals y (reduced
// cost d_j = c_j - sum of a_ij y_i), a flow x_j times the move of its price
// (when the objective is the cost) and of its gain, which enters the head's row
// as -k (a loop's as 1 - k) and, when the objective is the input, the objective
// of an arc into the source as -k too: dz/dk = x_j (y_head - [head is the
// source]); and the reduced cost of an arc held at its capacity times the move
// of the capacity.
template <typename Real>
Ext optimumDrift(glp_prob* lp, const Network<Real>& net, Storage storage, bool prices) {
    std::vector<Ext> dual(static_cast<std::size_t>(net.nodeCount), 0);
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink) dual[static_cast<std::size_t>(v)] = glp_get_row_dual(lp, rowOf(net, v));
    Ext drift = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const Ext x = std::fabs(glp_get_col_prim(lp, j));
        const Ext inObjective = !prices && net.arcTo[j] == net.source ? 1 : 0;
        // An arc without flow moves nothing by its gain or price, however large the
        // dual of its head (1e310 over a gain of 1e-310 is infinite: times 0, NaN).
        if (x != 0)
            drift += x * magnitude(dual[static_cast<std::size_t>(net.arcTo[j])] - inObjective) *
                     numberError(gainOf(net, j), storage);
        if (prices && x != 0) drift += x * numberError(priceOf(net, j), storage);
        if (glp_get_col_stat(lp, j) == GLP_NU)
            drift +=
                std::fabs(glp_get_col_dual(lp, j)) * numberError(glp_get_col_ub(lp, j), storage);
    }
    return drift;
}

// Only flows of the most input remain: by complementary slackness with the
// duals of that optimum, those are the flows that keep every arc of nonzero
// reduced cost at its bound, and the source's row at the resource where its
// dual is nonzero. Exact duals make this exact, where holding the input at a
// rounded I* could leave no flow at all.
template <typename Real>
void keepMostInput(glp_prob* lp, const Network<Real>& net) {
    // A float reduced cost below 1e-9 of its terms counts as 0: held at its
    // bound by a rounding, the arc could leave no cheapest flow at I*.
    std::vector<int> index(static_cast<std::size_t>(net.nodeCount) + 1);
    std::vector<double> value(index.size());
    for (int j = 1; j <= net.arcCount; ++j) {
        const int status = glp_get_col_stat(lp, j);
        Ext scale = std::fabs(glp_get_obj_coef(lp, j));
        const int length = glp_get_mat_col(lp, j, index.data(), value.data());
        for (int k = 1; k <= length; ++k)
            scale =
                larger(scale, magnitude(static_cast<Ext>(value[static_cast<std::size_t>(k)]) *
                                        glp_get_row_dual(lp, index[static_cast<std::size_t>(k)])));
        if ((status == GLP_NL || status == GLP_NU) &&
            std::fabs(glp_get_col_dual(lp, j)) > 1e-9 * scale) {
            const double at = glp_get_col_prim(lp, j);
            glp_set_col_bnds(lp, j, GLP_FX, at, at);
        }
    }
    const int row = rowOf(net, net.source);
    if (glp_get_row_stat(lp, row) == GLP_NU && std::fabs(glp_get_row_dual(lp, row)) > 1e-9)
        holdNetOutflow(lp, net, net.source, static_cast<double>(net.resource));
}

// What a solve looks for, as the reasons name it.
struct Sought {
    const char* russian;
    const char* english;
};
constexpr Sought mostInput{"наибольший входной поток", "the most input flow"};
constexpr Sought cheapestAtMost{"наименьшую стоимость при наибольшем входном потоке",
                                "the least cost at the most input flow"};
constexpr Sought cheapestAtMethod{"наименьшую стоимость при входе метода",
                                  "the least cost at the method's input"};

void limitReason(Optimum& result, const Sought& what, glp_prob* lp, const Limits& limits) {
    const std::string iterations = std::to_string(iterationLimit(lp, limits));
    const std::string time = std::to_string(limits.milliseconds);
    giveReason(result,
               std::string("симплекс-метод GLPK не нашёл ") + what.russian +
                   " в пределах итераций (" + iterations + ") и времени (" + time + " мс)",
               std::string("GLPK's simplex method did not find ") + what.english +
                   " within its iterations (" + iterations + ") and time (" + time + " ms)");
}

void failureReason(Optimum& result, const Sought& what) {
    giveReason(result, std::string("симплекс-метод GLPK не нашёл ") + what.russian,
               std::string("GLPK's simplex method did not find ") + what.english);
}

void abortReason(Optimum& result, const Sought& what) {
    giveReason(result, std::string("GLPK остановился на собственной ошибке, ища ") + what.russian,
               std::string("GLPK stopped on an error of its own looking for ") + what.english);
}

}  // namespace

// The basis of a flow: each arc strictly within its bounds basic, the others
// at the bound they stand at. The basic arcs part the nodes into groups; each
// group needs as many basic variables as it has rows (the sink has none): a
// tree of arcs needs one row more (a node's row basic, the source's where its
// input is below the resource), one closing a cycle none. A group with more
// basic arcs than rows gives no basis. False, the statuses undefined, when
// the flow gives no regular basis.
template <typename Real>
bool startFrom(glp_prob* lp, const Network<Real>& net, const std::vector<double>& flow) {
    const auto nodes = static_cast<std::size_t>(net.nodeCount);
    std::vector<int> group(nodes);
    for (std::size_t v = 0; v < nodes; ++v) group[v] = static_cast<int>(v);
    const auto find = [&](int v) {
        while (group[static_cast<std::size_t>(v)] != v)
            v = group[static_cast<std::size_t>(v)] =
                group[static_cast<std::size_t>(group[static_cast<std::size_t>(v)])];
        return v;
    };
    std::vector<int> basics(nodes, 0);  // per group root: basic arcs, then basic rows
    Ext input = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const double x = flow[static_cast<std::size_t>(j - 1)];
        const double capacity = glp_get_col_type(lp, j) == GLP_DB ? glp_get_col_ub(lp, j) : 0.0;
        const double slack = 1e-9 * std::fmax(1.0, capacity);
        if (net.arcFrom[j] == net.source) input += x;
        if (net.arcTo[j] == net.source) input -= static_cast<Ext>(gainOf(net, j)) * x;
        if (capacity <= 0 || glp_get_col_type(lp, j) == GLP_FX) {
            glp_set_col_stat(lp, j, GLP_NS);
        } else if (x <= slack) {
            glp_set_col_stat(lp, j, GLP_NL);
        } else if (x >= capacity - slack) {
            glp_set_col_stat(lp, j, GLP_NU);
        } else {
            glp_set_col_stat(lp, j, GLP_BS);
            const int a = find(net.arcFrom[j]);
            const int b = find(net.arcTo[j]);
            if (a != b) {
                group[static_cast<std::size_t>(a)] = b;
                basics[static_cast<std::size_t>(b)] += basics[static_cast<std::size_t>(a)];
            }
            ++basics[static_cast<std::size_t>(b)];
        }
    }
    std::vector<int> rows(nodes, 0);
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink) ++rows[static_cast<std::size_t>(find(v))];
    const double resource = static_cast<double>(net.resource);
    const bool sourceBelow =
        glp_get_row_type(lp, rowOf(net, net.source)) == GLP_FR ||
        static_cast<double>(input) < resource - 1e-9 * std::fmax(1.0, resource);
    for (int v = 0; v < net.nodeCount; ++v) {
        if (v == net.sink) continue;
        const auto root = static_cast<std::size_t>(find(v));
        const bool preferred = v == net.source && sourceBelow;
        // The source's row is the group's first choice; another node's only where the source is
        // elsewhere.
        const bool sourceHere = find(net.source) == static_cast<int>(root) && sourceBelow;
        const bool basic = basics[root] < rows[root] && (preferred || !sourceHere);
        const int row = rowOf(net, v);
        const int type = glp_get_row_type(lp, row);
        glp_set_row_stat(lp, row,
                         basic            ? GLP_BS
                         : type == GLP_UP ? GLP_NU
                         : type == GLP_FR ? GLP_NF
                                          : GLP_NS);
        if (basic) ++basics[root];
    }
    for (std::size_t v = 0; v < nodes; ++v)
        if (find(static_cast<int>(v)) == static_cast<int>(v) && basics[v] != rows[v]) return false;
    return glp_warm_up(lp) == 0;
}

// The flow's basis in place of the current one, which stays where the flow gives none.
template <typename Real>
void startAgain(glp_prob* lp, const Network<Real>& net, const std::vector<double>& flow) {
    const int rows = glp_get_num_rows(lp);
    const int columns = glp_get_num_cols(lp);
    std::vector<int> rowStatus(static_cast<std::size_t>(rows) + 1),
        columnStatus(static_cast<std::size_t>(columns) + 1);
    for (int i = 1; i <= rows; ++i)
        rowStatus[static_cast<std::size_t>(i)] = glp_get_row_stat(lp, i);
    for (int j = 1; j <= columns; ++j)
        columnStatus[static_cast<std::size_t>(j)] = glp_get_col_stat(lp, j);
    if (startFrom(lp, net, flow)) return;
    for (int i = 1; i <= rows; ++i) glp_set_row_stat(lp, i, rowStatus[static_cast<std::size_t>(i)]);
    for (int j = 1; j <= columns; ++j)
        glp_set_col_stat(lp, j, columnStatus[static_cast<std::size_t>(j)]);
    glp_warm_up(lp);
}

// The cheapest flow at the most input, as the simplex left it.
template <typename Real>
void readCheapestFlow(glp_prob* lp, const Network<Real>& net, Optimum& result) {
    result.solved = true;
    result.totalCost = glp_get_obj_val(lp);
    Ext outflow = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const double x = glp_get_col_prim(lp, j);
        result.arcFlow.push_back(x);
        if (net.arcTo[j] == net.sink)
            outflow += static_cast<Ext>(gainOf(net, j)) * static_cast<Ext>(x);
        if (net.arcFrom[j] == net.sink) outflow -= static_cast<Ext>(x);
    }
    result.outputFlow = static_cast<double>(outflow);
    for (int v = 0; v < net.nodeCount; ++v)
        result.nodeDual.push_back(v == net.sink ? 0.0 : glp_get_row_dual(lp, rowOf(net, v)));
}

template <typename Real>
void findCostAtMethodInput(glp_prob* lp, const Network<Real>& net, double methodInput,
                           const Limits& limits, const std::vector<double>& upper,
                           Optimum& result) {
    const Storage storage = storageOf<Real>();
    // The least cost at the method's input: the arcs get their bounds back and
    // only the source's row moves, so the dual simplex goes on from the last
    // basis. An input at the most, or above it within the method's rounding, is
    // the most, whose least cost is C*. There the input is held a shade (1e-9
    // of I*) below the most all the same, for the row's dual: how fast the
    // least cost falls below I* (a steep fall makes C* ill-conditioned); and
    // the exact simplex reads each number within 1e-10 of it, which could put
    // a bound at the most itself just above it.
    const double input = result.inputFlow;
    if (!(methodInput <= input + inputSlack * std::fmax(1.0, std::fabs(input)))) return;
    const double shade = 1e-9 * std::fabs(input);
    const double target = std::fmin(methodInput, input - shade);
    const bool atMost = methodInput > target;
    boundArcs(lp, net, &upper);
    holdNetOutflow(lp, net, net.source, target);
    switch (simplex(lp, true, limits)) {
        case Outcome::optimal:
            // At the most, the fall over the shade itself too: at a breakpoint of
            // the least cost the row's dual may give the gentler side's slope.
            result.costAtInput = atMost ? result.totalCost : glp_get_obj_val(lp);
            result.costDrift = static_cast<double>(
                optimumDrift(lp, net, storage, true) +
                (atMost ? std::fmax(std::fabs(glp_get_row_dual(lp, rowOf(net, net.source))) * shade,
                                    std::fabs(result.totalCost - glp_get_obj_val(lp)))
                        : 0));
            break;
        case Outcome::infeasible:
            if (atMost)
                result.costAtInput =
                    result.totalCost;  // the shade itself has no flow: I* is the only input
            break;                     // otherwise no flow has that input
        case Outcome::limit:
            result.costAtInputUnknown = true;
            limitReason(result, cheapestAtMethod, lp, limits);
            break;
        case Outcome::failed:
            result.costAtInputUnknown = true;
            failureReason(result, cheapestAtMethod);
            break;
        case Outcome::aborted:
            result.costAtInputUnknown = true;
            abortReason(result, cheapestAtMethod);
            break;
    }
}

template <typename Real>
Optimum solve(const Network<Real>& net, double methodInput, const Limits& limits,
              const std::vector<double>* startFlow) {
    const Storage storage = storageOf<Real>();
    Optimum result;
    if (const int arc = negativeCapacityArc(net); arc != 0) {
        giveReason(result, negativeCapacityReason(arc),
                   negativeCapacityReason(arc, Language::english));
        return result;
    }
    result.judged = true;

    const Problem problem = build(net);
    glp_prob* lp = problem.get();
    const std::vector<double> upper = arcBounds(net);
    boundArcs(lp, net, &upper);
    balanceInnerNodes(lp, net);
    maximiseInput(lp, net, upper);
    if (!scale(lp)) {
        abortReason(result, mostInput);
        return result;
    }
    if (startFlow != nullptr && !startFrom(lp, net, *startFlow)) glp_std_basis(lp);
    switch (simplex(lp, false, limits)) {
        case Outcome::optimal:
            break;
        case Outcome::infeasible:
            giveReason(result, "нет потока, у которого вход из источника не больше ресурса",
                       "no flow takes at most the resource from the source");
            return result;
        case Outcome::limit:
            result.limitReached = true;
            limitReason(result, mostInput, lp, limits);
            return result;
        case Outcome::failed:
            failureReason(result, mostInput);
            return result;
        case Outcome::aborted:
            abortReason(result, mostInput);
            return result;
    }
    result.inputFlow = glp_get_row_prim(lp, rowOf(net, net.source));
    result.inputFound = true;
    result.inputDrift =
        static_cast<double>(optimumDrift(lp, net, storage, false) +
                            std::fabs(glp_get_row_dual(lp, rowOf(net, net.source))) *
                                numberError(static_cast<double>(net.resource), storage));

    // The cheapest flow with that input, from the basis that gave it: that basis
    // stays feasible, and the primal simplex only has to lower the cost.
    keepMostInput(lp, net);
    minimiseCost(lp, net);
    // The method's flow is the cheapest at that input: its basis again, where it gives one.
    if (startFlow != nullptr) startAgain(lp, net, *startFlow);
    switch (simplex(lp, false, limits)) {
        case Outcome::optimal:
            break;
        case Outcome::limit:
            result.limitReached = true;
            limitReason(result, cheapestAtMost, lp, limits);
            return result;
        case Outcome::aborted:
            abortReason(result, cheapestAtMost);
            return result;
        default:
            failureReason(result, cheapestAtMost);
            return result;
    }
    readCheapestFlow(lp, net, result);
    findCostAtMethodInput(lp, net, methodInput, limits, upper, result);
    return result;
}

template <typename Real>
std::optional<double> leastCostAt(const Network<Real>& net, const std::vector<double>& netOutflow) {
    if (negativeCapacityArc(net) != 0) return std::nullopt;
    const Problem problem = build(net);
    glp_prob* lp = problem.get();
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink) holdNetOutflow(lp, net, v, netOutflow[static_cast<std::size_t>(v)]);
    minimiseCost(lp, net);
    if (!scale(lp) || simplex(lp, false, Limits{}) != Outcome::optimal) return std::nullopt;
    return glp_get_obj_val(lp);
}

// As optimumDrift with the prices: a flow times the moves of its price and of
// its gain (times the dual of its head), and an arc whose negative reduced cost
// holds it at its capacity times the move of that capacity.
template <typename Real>
double costDriftAt(const Network<Real>& net, const std::vector<double>& flow,
                   const std::vector<double>& nodeDual) {
    const Storage storage = storageOf<Real>();
    Ext drift = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const Ext x = std::fabs(flow[static_cast<std::size_t>(j - 1)]);
        const Ext from = nodeDual[static_cast<std::size_t>(net.arcFrom[j])];
        const Ext to = nodeDual[static_cast<std::size_t>(net.arcTo[j])];
        if (x != 0)
            drift += x * magnitude(to) * numberError(gainOf(net, j), storage) +
                     x * numberError(priceOf(net, j), storage);
        const Ext reduced =
            static_cast<Ext>(priceOf(net, j)) - (from - static_cast<Ext>(gainOf(net, j)) * to);
        if (reduced < 0) drift += -reduced * numberError(capacityOf(net, j), storage);
    }
    return static_cast<double>(drift);
}

template <typename Real>
std::vector<double> arcUpperBounds(const Network<Real>& net) {
    return arcBounds(net);
}

template <typename Real>
double numberErrorOf(double value) {
    return numberError(value, storageOf<Real>());
}

template <typename Real>
bool writeCostLp(const Network<Real>& net, double methodInput, const std::string& path,
                 std::string& message, Language language, bool mps) {
    if (const int arc = negativeCapacityArc(net); arc != 0) {
        message = negativeCapacityReason(arc, language);
        return false;
    }
    const Problem problem = build(net);
    glp_prob* lp = problem.get();
    balanceInnerNodes(lp, net);
    holdNetOutflow(lp, net, net.source, methodInput);
    minimiseCost(lp, net);

    std::string text;
    int error = 0;
    if (!lpText(lp, mps, text, error)) {
        message = writeFailure(path, error, language);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        message = writeFailure(path, errno, language);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    error = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) message = writeFailure(path, error, language);
    return ok;
}

// The tables' two precisions.
template Optimum solve(const Network<float>&, double, const Limits&, const std::vector<double>*);
template Optimum solve(const Network<double>&, double, const Limits&, const std::vector<double>*);
template std::optional<double> leastCostAt(const Network<float>&, const std::vector<double>&);
template std::optional<double> leastCostAt(const Network<double>&, const std::vector<double>&);
template double costDriftAt(const Network<float>&, const std::vector<double>&,
                            const std::vector<double>&);
template double costDriftAt(const Network<double>&, const std::vector<double>&,
                            const std::vector<double>&);
template std::vector<double> arcUpperBounds(const Network<float>&);
template std::vector<double> arcUpperBounds(const Network<double>&);
template double numberErrorOf<float>(double);
template double numberErrorOf<double>(double);
template bool writeCostLp(const Network<float>&, double, const std::string&, std::string&, Language,
                          bool);
template bool writeCostLp(const Network<double>&, double, const std::string&, std::string&,
                          Language, bool);

}  // namespace korvel::lp
