// Values that try the number form where it can go wrong, for the test and the
// benchmark that compare the report's writer with the reference: every edge of
// a form, and random values of every kind.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace korvel::fixed_values {

// The report's forms: fixed(P, D) as {P, D}.
inline constexpr int forms[][2] = {{8, 3}, {8, 5}, {7, 3}, {10, 3}};

template <typename Real>
void withNeighbours(std::vector<Real>& out, Real value, int steps = 3) {
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    Real up = value, down = value;
    out.push_back(value);
    for (int i = 0; i < steps; ++i) {
        up = std::nextafter(up, inf);
        down = std::nextafter(down, -inf);
        out.push_back(up);
        out.push_back(down);
    }
}

// The edges of fixed(P, D), both signs: zeros, subnormals, the rounding to zero,
// ties at the last decimal, carries into a new digit (9.9995), the last values
// of the fixed form and the first of the scientific one, the largest values,
// infinities and NaN.
template <typename Real>
std::vector<Real> edges(int precision, int decimals) {
    using limits = std::numeric_limits<Real>;
    std::vector<Real> out;
    const long double unit = std::pow(10.0L, -decimals);
    withNeighbours(out, Real(0));
    withNeighbours(out, limits::denorm_min());
    withNeighbours(out, limits::min());
    withNeighbours(out, limits::max());
    out.push_back(limits::infinity());
    out.push_back(limits::quiet_NaN());
    out.push_back(-limits::quiet_NaN());
    withNeighbours(out, static_cast<Real>(unit / 2));  // the least value not written as zero
    withNeighbours(out, static_cast<Real>(unit));
    // Carries: 9.9995, 99.9995, ... up to the first value of the scientific form.
    for (int digits = 0; digits <= precision + 1; ++digits) {
        const long double power = std::pow(10.0L, digits);
        withNeighbours(out, static_cast<Real>(power - unit / 2), 4);
        withNeighbours(out, static_cast<Real>(power), 2);
        withNeighbours(out, static_cast<Real>(power - unit), 2);
    }
    // Ties exactly at a half of the last decimal: odd / 2^(D + 1), and the same
    // ties scaled by powers of two, which keep them ties.
    for (std::uint32_t odd = 1; odd < 4000; odd += 2) {
        const Real tie = std::ldexp(static_cast<Real>(odd), -(decimals + 1));
        withNeighbours(out, tie, 1);
        for (int shift = 1; shift < 12; shift += 5) out.push_back(std::ldexp(tie, shift));
    }
    // Values a double rounds near a half: k + 1/2 units, give or take a trifle.
    for (long double k = 1; k < 1e9L; k = k * 7 + 3) {
        const long double half = (k + 0.5L) * unit;
        for (long double trifle : {0.0L, 1e-7L, -1e-7L, 1e-12L, -1e-12L})
            withNeighbours(out, static_cast<Real>(half + trifle * unit), 1);
    }
    const std::size_t positive = out.size();
    for (std::size_t i = 0; i < positive; ++i) out.push_back(-out[i]);
    return out;
}

// Random values of every kind, drawn in turn: any bit pattern (NaNs and
// infinities among them), any value the fixed form holds, a decimal at the
// form's cut give or take a few units in the last place, and small integers.
template <typename Real>
class RandomValues {
  public:
    explicit RandomValues(std::uint64_t seed) : random_(seed) {}

    Real next(int precision, int decimals) {
        using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
        constexpr int mantissa = std::numeric_limits<Real>::digits;
        const std::uint64_t bits = random_();
        const bool negative = (bits >> 63) != 0;
        Real value = 0;
        switch (kind_++ % 4) {
            case 0: {
                const auto pattern = static_cast<Bits>(bits);
                std::memcpy(&value, &pattern, sizeof value);
                return value;
            }
            case 1: {
                const auto m = static_cast<Real>(bits % (std::uint64_t{1} << mantissa));
                const int top = static_cast<int>(std::log2(std::pow(10.0, precision - decimals)));
                const int exponent = static_cast<int>((bits >> 53) % 64) - 60 + top - mantissa + 4;
                value = std::ldexp(m, exponent);
                break;
            }
            case 2: {
                const long double scale = std::pow(10.0L, decimals + 1);
                const long double limit = std::pow(10.0L, precision + 1);
                const auto k = static_cast<long double>(bits % static_cast<std::uint64_t>(limit));
                value = static_cast<Real>((k + 0.5L * static_cast<long double>((bits >> 40) % 3)) /
                                          scale);
                const int steps = static_cast<int>((bits >> 44) % 7) - 3;
                for (int i = 0; i < std::abs(steps); ++i)
                    value = std::nextafter(value, steps > 0 ? Real(1e30) : Real(-1e30));
                break;
            }
            default:
                value = static_cast<Real>(bits % 2000);
                break;
        }
        return negative ? -value : value;
    }

    // A value the fixed form writes, drawn from the kinds but the bit patterns.
    Real nextWritten(int precision, int decimals) {
        const auto limit = static_cast<Real>(std::pow(10.0L, precision - decimals));
        for (;;) {
            if (kind_ % 4 == 0) ++kind_;
            const Real value = next(precision, decimals);
            if (std::fabs(value) < limit) return value;
        }
    }

  private:
    std::mt19937_64 random_;
    unsigned kind_ = 0;
};

}  // namespace korvel::fixed_values
