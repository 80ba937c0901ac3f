// Labelling's products and differences without the extended step against the
// extended forms they replace, bit for bit, over many millions of operand pairs:
// any bit pattern (subnormals, infinities and NaNs among them), operands a few
// binary places apart (where a difference cancels), and operands close to 1 and
// to each other, as gains and labels are.
#include "flow/stored_arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace korvel {
namespace {

bool sameValue(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Operand pairs of one kind; each call gives the next.
struct Pairs {
    std::mt19937_64 random{20261216};
    float any() { return std::bit_cast<float>(static_cast<std::uint32_t>(random())); }
    // A float whose exponent lies within `spread` binary places of 2^centre.
    float near(int centre, int spread) {
        const std::uint64_t bits = random();
        const int exponent = centre + static_cast<int>(bits % (2 * spread + 1)) - spread;
        const float fraction = 1.0f + static_cast<float>((bits >> 8) & 0x7fffff) * 0x1p-23f;
        const float value = std::ldexp(fraction, exponent);
        return (bits >> 63) != 0 ? -value : value;
    }
};

TEST(StoredArithmetic, FloatProductAndDifferenceRoundAsTheExtendedOnes) {
    Pairs pairs;
    long long wrong = 0;
    const auto compare = [&](float a, float b) {
        const float extendedProduct = static_cast<float>(static_cast<Ext>(a) * static_cast<Ext>(b));
        const float extendedDifference =
            static_cast<float>(static_cast<Ext>(a) - static_cast<Ext>(b));
        const bool extendedNegative = static_cast<Ext>(a) * static_cast<Ext>(b) < 0;
        if (!sameValue(product(a, b), extendedProduct) ||
            !sameValue(difference(a, b), extendedDifference) ||
            negativeProduct(a, b) != extendedNegative) {
            if (++wrong <= 5) ADD_FAILURE() << std::hexfloat << a << " and " << b;
        }
    };
    constexpr int perKind = 16'000'000;
    for (int i = 0; i < perKind; ++i) compare(pairs.any(), pairs.any());
    // Exponents far apart and close: the difference's rounding cases.
    for (int i = 0; i < perKind; ++i) compare(pairs.near(0, 60), pairs.near(0, 60));
    for (int i = 0; i < perKind; ++i) compare(pairs.near(0, 2), pairs.near(0, 2));
    // Next to each other, and at the ends of the range.
    for (int i = 0; i < perKind; ++i) {
        const float a = pairs.any();
        compare(a, std::nextafter(a, pairs.any()));
        compare(pairs.near(-126, 24), pairs.near(-126, 24));
        compare(pairs.near(127, 2), pairs.near(0, 3));
    }
    EXPECT_EQ(wrong, 0);
}

TEST(StoredArithmetic, DoubleSignOfAProductAsTheExtendedOne) {
    std::mt19937_64 random(20261217);
    long long wrong = 0;
    for (int i = 0; i < 16'000'000; ++i) {
        const double a = std::bit_cast<double>(random());
        const double b =
            i % 2 ? std::bit_cast<double>(random()) : std::nextafter(a, 0.0) * 0x1p-1000;
        if (negativeProduct(a, b) != (static_cast<Ext>(a) * static_cast<Ext>(b) < 0) &&
            ++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << a << " and " << b;
    }
    for (const double tiny : {0x1p-1074, -0x1p-1074, 0.0, -0.0, HUGE_VAL, -HUGE_VAL, std::nan("")})
        for (const double other :
             {0x1p-1074, -0x1p-1074, 0x1p1023, -0x1p1023, 0.0, -0.0, std::nan("")})
            EXPECT_EQ(negativeProduct(tiny, other),
                      static_cast<Ext>(tiny) * static_cast<Ext>(other) < 0);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace korvel
