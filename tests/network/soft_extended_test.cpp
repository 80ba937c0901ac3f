// The extended format on integers against the x87 itself, bit for bit: every
// operation over millions of operand pairs of every kind (any encoding,
// subnormals, infinities and NaNs among them; exponents near and far; next
// neighbours; the ends of the range; floats and doubles as the method casts
// them), and the decimal digits the number form takes from a value against
// printf's and to_chars'. KORVEL_SOFT_EXT_PAIRS=n sets the pairs per kind (default 1.5 million).
#include "network/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "network/extended.h"
#include "report/number_format.h"

static_assert(LDBL_MANT_DIG == 64, "the proof needs the x87's long double");

namespace korvel {
namespace {

long long pairsPerKind() {
    const char* text = std::getenv("KORVEL_SOFT_EXT_PAIRS");
    return text != nullptr ? std::atoll(text) : 1'500'000;
}

std::string show(SoftExtended x) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signExponent(),
                  static_cast<unsigned long long>(x.mantissa()));
    return text;
}

bool same(SoftExtended a, SoftExtended b) {
    return a.signExponent() == b.signExponent() && a.mantissa() == b.mantissa();
}

// Operands of one kind; each call gives the next. Only the encodings the x87
// makes itself: the leading bit set exactly when the exponent is not zero.
struct Operands {
    std::mt19937_64 random{20261216};
    static SoftExtended make(bool negative, int exponent, std::uint64_t mantissa) {
        if (exponent <= 0) {
            exponent = 0;
            mantissa &= ~(1ull << 63);
        } else {
            if (exponent > 0x7FFF) exponent = 0x7FFF;
            mantissa |= 1ull << 63;
        }
        return SoftExtended::fromBits(
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), mantissa);
    }
    SoftExtended any() {
        const std::uint64_t bits = random();
        return make((bits & 1) != 0, static_cast<int>((bits >> 1) & 0x7FFF), random());
    }
    // An exponent within `spread` of `centre` (biased), a mantissa of any bits
    // or with long runs of ones or zeros, where rounding carries.
    SoftExtended near(int centre, int spread) {
        const std::uint64_t bits = random();
        const int exponent =
            centre + static_cast<int>(bits % static_cast<std::uint64_t>(2 * spread + 1)) - spread;
        std::uint64_t mantissa = random();
        switch ((bits >> 32) & 3) {
            case 0:
                mantissa |= ~0ull >> ((bits >> 40) & 63);
                break;
            case 1:
                mantissa &= ~0ull << ((bits >> 40) & 63);
                break;
            default:
                break;
        }
        return make((bits >> 63) != 0, exponent, mantissa);
    }
    SoftExtended anyFloat() {
        return SoftExtended(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    }
    SoftExtended anyDouble() { return SoftExtended(std::bit_cast<double>(random())); }
    // The values the method holds: floats and doubles near 1 and near each other.
    SoftExtended stored(int spread) {
        const std::uint64_t bits = random();
        const double value = std::ldexp(
            1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
            static_cast<int>(bits % static_cast<std::uint64_t>(2 * spread + 1)) - spread);
        const double signedValue = (bits >> 63) != 0 ? -value : value;
        return (bits >> 62) & 1 ? SoftExtended(static_cast<float>(signedValue))
                                : SoftExtended(signedValue);
    }
    // The next encoding up or down, in magnitude.
    SoftExtended neighbour(SoftExtended x) {
        long double native = static_cast<long double>(x);
        const long double target =
            (random() & 1) != 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
        return SoftExtended(std::nextafter(native, std::signbit(native) ? -target : target));
    }
};

constexpr int bias = 16383;

struct Mismatches {
    long long count = 0;
    void check(bool ok, const char* what, SoftExtended a, SoftExtended b) {
        if (!ok && ++count <= 8) ADD_FAILURE() << what << " of " << show(a) << " and " << show(b);
    }
};

// Every operation of a pair on the x87 and on integers.
void compare(SoftExtended a, SoftExtended b, Mismatches& wrong) {
    const long double x = static_cast<long double>(a), y = static_cast<long double>(b);
    wrong.check(same(a + b, SoftExtended(x + y)), "sum", a, b);
    wrong.check(same(a - b, SoftExtended(x - y)), "difference", a, b);
    wrong.check(same(a * b, SoftExtended(x * y)), "product", a, b);
    wrong.check(same(a / b, SoftExtended(x / y)), "quotient", a, b);
    const unsigned soft =
        (a < b) | (a <= b) << 1 | (a == b) << 2 | (a > b) << 3 | (a >= b) << 4 | (a != b) << 5;
    const unsigned native =
        (x < y) | (x <= y) << 1 | (x == y) << 2 | (x > y) << 3 | (x >= y) << 4 | (x != y) << 5;
    wrong.check(soft == native, "comparison", a, b);
    // Of two NaNs fmaxl's choice is its own, and so is the sign of the larger of
    // two zeros (glibc's fmaxl and the compiler's inline one differ there).
    if (x == 0 && y == 0)
        wrong.check(larger(a, b) == SoftExtended(0.0L), "larger", a, b);
    else if (!(a.isNan() && b.isNan()))
        wrong.check(same(larger(a, b), SoftExtended(std::fmax(x, y))), "larger", a, b);
}

// One operand's own operations: negation, magnitude, the casts to the stored types.
void compareOne(SoftExtended a, Mismatches& wrong) {
    const long double x = static_cast<long double>(a);
    wrong.check(same(-a, SoftExtended(-x)), "negation", a, a);
    wrong.check(same(a.magnitude(), SoftExtended(std::fabs(x))), "magnitude", a, a);
    wrong.check(std::bit_cast<std::uint32_t>(static_cast<float>(a)) ==
                    std::bit_cast<std::uint32_t>(static_cast<float>(x)),
                "float", a, a);
    wrong.check(std::bit_cast<std::uint64_t>(static_cast<double>(a)) ==
                    std::bit_cast<std::uint64_t>(static_cast<double>(x)),
                "double", a, a);
    wrong.check(a.isNan() == std::isnan(x) && a.isInfinite() == std::isinf(x) &&
                    a.signBit() == std::signbit(x) && isFinite(a) == std::isfinite(x),
                "class", a, a);
}

TEST(SoftExtended, EveryOperationRoundsAsTheX87) {
    Operands ops;
    Mismatches wrong;
    const long long n = pairsPerKind();
    const auto both = [&](SoftExtended a, SoftExtended b) {
        compare(a, b, wrong);
        compareOne(a, wrong);
    };
    for (long long i = 0; i < n; ++i) both(ops.any(), ops.any());
    // Exponents near each other, where sums cancel, and far apart, where they stick.
    for (long long i = 0; i < n; ++i) both(ops.near(bias, 2), ops.near(bias, 2));
    for (long long i = 0; i < n; ++i) both(ops.near(bias, 140), ops.near(bias, 140));
    // Subnormal results and operands; overflow and the largest values.
    for (long long i = 0; i < n; ++i) {
        both(ops.near(1, 70), ops.near(1, 70));
        both(ops.near(bias / 2 + 1, 40), ops.near(bias / 2 + 1, 40));
        both(ops.near(0x7FFE, 3), ops.near(bias, 3));
        both(ops.near(bias, 80), ops.near(1, 80));
    }
    // Next neighbours, and NaNs and infinities against anything.
    for (long long i = 0; i < n; ++i) {
        const SoftExtended a = ops.near(bias, 30);
        both(a, ops.neighbour(a));
        both(ops.near(0x7FFF, 0), ops.any());
        both(ops.any(), ops.near(0x7FFF, 0));
    }
    // What the method does: floats and doubles of any bits, and near one.
    for (long long i = 0; i < n; ++i) {
        both(ops.anyFloat(), ops.anyFloat());
        both(ops.anyDouble(), ops.anyDouble());
        both(ops.stored(4), ops.stored(4));
        both(ops.stored(60), ops.stored(60));
    }
    EXPECT_EQ(wrong.count, 0);
}

TEST(SoftExtended, ConvertsFromStoredTypesAndIntegersAsTheX87) {
    Operands ops;
    Mismatches wrong;
    const long long n = pairsPerKind();
    for (long long i = 0; i < n; ++i) {
        const std::uint64_t bits = ops.random();
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        const double d = std::bit_cast<double>(bits);
        const auto integer = static_cast<std::int64_t>(bits) >> (bits & 63);
        wrong.check(same(SoftExtended(f), SoftExtended(static_cast<long double>(f))), "from float",
                    f, f);
        wrong.check(same(SoftExtended(d), SoftExtended(static_cast<long double>(d))), "from double",
                    d, d);
        wrong.check(same(SoftExtended(integer), SoftExtended(static_cast<long double>(integer))),
                    "from integer", d, d);
        wrong.check(same(SoftExtended(static_cast<int>(bits)),
                         SoftExtended(static_cast<long double>(static_cast<int>(bits)))),
                    "from int", d, d);
    }
    for (const auto value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
                             std::int64_t{0}, std::numeric_limits<std::int64_t>::max()})
        wrong.check(same(SoftExtended(value), SoftExtended(static_cast<long double>(value))),
                    "from integer", value, value);
    EXPECT_EQ(wrong.count, 0);
}

// The edges by name, so that a failure says which.
TEST(SoftExtended, EdgesOfTheRange) {
    const long double cases[] = {
        0.0L,
        -0.0L,
        1.0L,
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::min() - std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::signaling_NaN(),
        static_cast<long double>(FLT_MAX),
        static_cast<long double>(FLT_TRUE_MIN),
        static_cast<long double>(DBL_MAX),
        static_cast<long double>(DBL_TRUE_MIN),
        0x1.fffffep127L + 0x1p103L,  // rounds to float's infinity
        0x1p-150L,                   // half the least float: a tie to zero
        0x1.8p-150L,
        0x1p-1075L,
        0x1.00000000000008p0L,  // a double's tie, to even
        0x1.00000000000018p0L};
    Mismatches wrong;
    for (const long double x : cases) {
        for (const long double y : cases) {
            compare(SoftExtended(x), SoftExtended(y), wrong);
            compare(SoftExtended(-x), SoftExtended(y), wrong);
        }
        compareOne(SoftExtended(x), wrong);
        compareOne(SoftExtended(-x), wrong);
    }
    EXPECT_EQ(wrong.count, 0);
}

// The 18 digits the number form takes of a value that is no double, against printf's.
std::string printfDigits(long double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", x);
    std::string digits;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    return digits + "e" + std::to_string(std::atoi(p + 1));
}

std::string ownDigits(SoftExtended x) {
    char text[64];
    *detail::decimalDigits(text, x) = '\0';
    return text;
}

TEST(SoftExtended, DecimalDigitsAsPrintf) {
    Operands ops;
    long long wrong = 0;
    const auto check = [&](SoftExtended x) {
        x = x.magnitude();
        if (x.isNan() || x.isInfinite() || x.isZero()) return;
        const std::string expected = printfDigits(static_cast<long double>(x));
        const std::string got = ownDigits(x);
        if (got != expected && ++wrong <= 8)
            ADD_FAILURE() << show(x) << ": " << got << " for " << expected;
    };
    const long long n = pairsPerKind() / 10;
    for (long long i = 0; i < n; ++i) {
        check(ops.near(bias, 80));
        // Integers of 19 digits that end in 5, and such over powers of two: ties at the 18th digit.
        const std::uint64_t tie =
            (ops.random() % 1'744'674'407'370'955'161ull + 100'000'000'000'000'000ull) * 10 + 5;
        check(SoftExtended(tie));
        check(SoftExtended(tie) / SoftExtended(1ll << (ops.random() % 40)));
        check(SoftExtended(tie - 10) + SoftExtended(0.5));
    }
    // Floats and doubles, which the native form writes with to_chars.
    for (long long i = 0; i < n; ++i) {
        const std::uint64_t bits = ops.random();
        const double d =
            i % 2 == 0
                ? std::bit_cast<double>(bits)
                : static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        if (!std::isfinite(d) || d == 0) continue;
        char text[64];
        *std::to_chars(text, text + sizeof text, std::fabs(d), std::chars_format::scientific, 17)
             .ptr = '\0';
        const std::string expected = printfDigits(std::fabs(static_cast<long double>(d)));
        std::string fromToChars;
        const char* p = text;
        for (; *p != 'e'; ++p)
            if (*p != '.') fromToChars += *p;
        fromToChars += "e" + std::to_string(std::atoi(p + 1));
        const std::string got = ownDigits(SoftExtended(std::fabs(d)));
        if ((got != fromToChars || got != expected) && ++wrong <= 8)
            ADD_FAILURE() << d << ": " << got << " for " << fromToChars;
    }
    // Across the whole range, more slowly.
    for (long long i = 0; i < n / 100; ++i) check(ops.any());
    for (const long double x :
         {std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
          std::numeric_limits<long double>::denorm_min(), 9.999999999999999995L, 1e18L,
          999999999999999999.5L, 0.1L})
        check(SoftExtended(x));
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace korvel
