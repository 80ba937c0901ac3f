/*
 * Checks the texts of the number form at three levels. A table pins exact strings for chosen
 * values, then pseudo-random values go through fixed and writeFixed and must match the
 * digit-by-digit route. Last, whole rows of floats and doubles are compared with the reference
 * writer on edge values and on random ones. Seeds are constants, so a failing value comes up again
 * on the next run. Comparing texts instead of numbers lets NaN match itself.
 */
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "report/fixed_reference.h"
#include "report/fixed_values.h"

namespace korvel {
namespace {

TEST(NumberFormat, FixedForms) {
    struct Case {
        long double value;
        int precision;
        int decimals;
        const char* text;
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    // Precision caps the significant digits and decimals sets how many places are printed, with
    // zeros filling the gap: 12345.678 at 7 digits rounds to 12345.68 and prints as 12345.680,
    // while 8 digits keep it whole. A value with more integer digits than the precision turns
    // scientific, as the nine of 123456789 do at 8. The exponent is padded to three digits in the
    // rows with 3 decimals but not in the one with 5.
    const Case cases[] = {
        {2, 8, 5, "2.00000"},
        {-0.9L, 8, 3, "-0.900"},
        {123456.789L, 8, 5, "123456.79000"},
        {12345.678L, 7, 3, "12345.680"},
        {12345.678L, 8, 3, "12345.678"},
        {123456789, 8, 3, "1.2345679E008"},
        {123456789, 8, 5, "1.2345679E8"},
        {100000000, 8, 3, "1E008"},
        {120000000, 8, 3, "1.2E008"},
        {99999999.6L, 8, 3, "1E008"},  // the carry makes a ninth integer digit
        {1e12L, 10, 3, "1E012"},
        {-123456789, 7, 3, "-1.234568E008"},
        {-0.0004L, 8, 3, "0.000"},  // shows as zero: no sign
        {-0.0L, 8, 3, "0.000"},
        {0, 8, 5, "0.00000"},
        {-1.25L, 8, 3, "-1.250"},
        {0.0005L, 8, 3, "0.001"},  // a first dropped digit of 5 rounds up
        {0.00049L, 8, 3, "0.000"},
        {9.9996L, 8, 3, "10.000"},
        {0.5L, 8, 0, "1"},
        {1.44000005722046L, 8, 3, "1.440"},
        {static_cast<long double>(2.0f / 3.0f), 8, 5, "0.66667"},
        {std::nanl(""), 8, 3, "NAN"},
        {inf, 8, 3, "INF"},
        {-inf, 10, 3, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixed(static_cast<Ext>(c.value), c.precision, c.decimals), c.text) << c.text;
}

TEST(NumberFormat, QuickRouteWritesTheSameDigits) {
    std::mt19937_64 random(7);
    const int forms[][2] = {{8, 5}, {8, 3}, {10, 3}, {7, 3}};
    for (int i = 0; i < 400000; ++i) {
        const std::uint64_t bits = random();
        long double value;
        // With a remainder of 1001234 this is 1001.234 + 0.0005 - 1000 = 1.2345, rounded to float
        // and then moved one float up or down, so it lands just beside the tie at the third
        // decimal.
        if (i % 3 == 0) {  // floats near the cut: n.nnn5 and its neighbours
            value = std::nextafter(static_cast<float>((bits % 2000001) / 1000.0L + 0.0005L - 1000),
                                   (bits >> 40) % 2 ? 1e9f : -1e9f);
        } else if (i % 3 == 1) {  // any float of a sensible size
            // A 24-bit integer fits a float exactly and the exponent runs from -50 to 9, so
            // magnitudes stay below 2^33, enough to reach the scientific form at 7 and 8 digits.
            value = std::ldexp(static_cast<float>(bits % (1u << 24)),
                               static_cast<int>((bits >> 32) % 60) - 50);
        } else {  // any double of a sensible size
            value = std::ldexp(static_cast<double>(bits % (1ull << 53)),
                               static_cast<int>((bits >> 56) % 90) - 90);
        }
        if ((bits >> 63) != 0) value = -value;
        for (const auto& form : forms) {
            const std::string digits =
                detail::fixedByDigits(static_cast<Ext>(value), form[0], form[1]);
            ASSERT_EQ(fixed(static_cast<Ext>(value), form[0], form[1]), digits)
                << static_cast<double>(value) << " in " << form[0] << "," << form[1];
            // The first two kinds are exactly floats, so the cast back loses nothing. A double
            // would be rounded by it and could rightly give other digits.
            if (i % 3 != 2) {  // a float: its own route too
                char text[64];
                ASSERT_EQ(std::string(text, writeFixed(text, static_cast<float>(value), form[0],
                                                       form[1], ".")),
                          digits)
                    << static_cast<double>(value) << " in " << form[0] << "," << form[1];
            }
        }
    }
}

// The report's writer against the reference, digit for digit: whole rows (each
// number stores bytes past its end that the next one overwrites), with every
// separator kind, never writing beyond the room it was given.
template <typename Real>
void expectSameAsReference(const std::vector<Real>& values, int precision, int decimals,
                           std::string_view separator) {
    const std::size_t room = fixedRoom(precision, decimals) + separator.size() + 1;
    // The 16 extra bytes hold a filler that no number text contains, so a store past the row's
    // room shows up in the last loop. Bytes between the end of the text and that room may be
    // overwritten freely.
    std::vector<char> mine(values.size() * room + 16, '\x7f');
    std::vector<char> theirs(values.size() * room);
    const char* end =
        writeFixedRow(mine.data(), values.data(), values.size(), precision, decimals, separator);
    const char* theirEnd = reference::writeFixedRow(theirs.data(), values.data(), values.size(),
                                                    precision, decimals, separator);
    const std::string_view a(mine.data(), static_cast<std::size_t>(end - mine.data()));
    const std::string_view b(theirs.data(), static_cast<std::size_t>(theirEnd - theirs.data()));
    // Rows are compared whole first, and single values are rewritten only after a mismatch, to
    // name the culprit in exact hexadecimal. If each value agrees alone, the fault lies in how the
    // row is joined, and FAIL reports that.
    if (a != b) {  // the first value that differs, with its texts
        for (const Real value : values) {
            char one[64], other[64];
            const std::string_view x(one, writeFixed(one, value, precision, decimals, separator));
            const std::string_view y(
                other, reference::writeFixed(other, value, precision, decimals, separator));
            ASSERT_EQ(x, y) << std::hexfloat << value << " in " << precision << "," << decimals;
        }
        FAIL() << "rows differ in " << precision << "," << decimals;
    }
    for (std::size_t i = values.size() * room; i < mine.size(); ++i)
        ASSERT_EQ(mine[i], '\x7f') << "written beyond the room in " << precision << "," << decimals;
}

template <typename Real>
void compareWithReference(std::uint64_t seed, int count) {
    for (const auto& form : fixed_values::forms) {
        const auto edges = fixed_values::edges<Real>(form[0], form[1]);
        // The last separator takes two bytes in UTF-8, which tries a writer that might assume one.
        for (std::string_view separator : {".", ",", "\u066b"})
            expectSameAsReference(edges, form[0], form[1], separator);
        // The form is mixed into the seed so each gets its own stream: 8,3 adds 131 and 8,5 adds
        // 133.
        fixed_values::RandomValues<Real> random(seed +
                                                static_cast<std::uint64_t>(form[0] * 16 + form[1]));
        std::vector<Real> row(1000);
        for (int done = 0; done < count; done += static_cast<int>(row.size())) {
            for (Real& value : row) value = random.next(form[0], form[1]);
            // Steps of 1000 make done divisible by 7 on every seventh row, so those use a comma
            // and the rest a point.
            expectSameAsReference(row, form[0], form[1], done % 7 == 0 ? "," : ".");
            // A fatal assertion leaves only the function it is in, so the loop has to stop itself
            // here.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// The count is per form, so four forms make eight million random values, in rows of 1000.
TEST(NumberFormat, FloatsAsTheReferenceWritesThem) { compareWithReference<float>(11, 2000000); }
TEST(NumberFormat, DoublesAsTheReferenceWritesThem) { compareWithReference<double>(12, 2000000); }

// The separator replaces the point in the fixed form, the scientific form and a plain zero alike.
TEST(NumberFormat, SeparatorIsAParameter) {
    EXPECT_EQ(fixed(static_cast<Ext>(-1.25L), 8, 3, ","), "-1,250");
    EXPECT_EQ(fixed(123456789, 8, 3, ","), "1,2345679E008");
    EXPECT_EQ(fixed(0, 7, 3, ","), "0,000");
}

TEST(NumberFormat, Integers) {
    EXPECT_EQ(integer(-1), "-1");
    EXPECT_EQ(integer(0), "0");
    EXPECT_EQ(integer(150), "150");
}

}  // namespace
}  // namespace korvel
