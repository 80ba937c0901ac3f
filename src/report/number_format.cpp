#include "report/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvel {

namespace {

constexpr std::uint64_t powerOfTen[] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull};

// Two decimal digits at a time: "00" to "99".
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int digitCount(std::uint64_t n) {
    int count = 1;
    while (count < 19 && n >= powerOfTen[count]) ++count;
    return count;
}

// Exactly `count` digits of n (zeros in front), written backwards from `end`.
inline void writeDigits(char* end, std::uint64_t n, int count) {
    for (; count >= 2; count -= 2, n /= 100) {
        const char* pair = digitPairs + 2 * (n % 100);
        *--end = pair[1];
        *--end = pair[0];
    }
    if (count == 1) *--end = static_cast<char>('0' + n % 10);
}

char* writeText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

inline char* writeSeparator(char* out, std::string_view separator) {
    if (separator.size() == 1) {
        *out = separator[0];
        return out + 1;
    }
    return writeText(out, separator);
}

// The form's two numbers: fixed when the program is built (the report's forms,
// so that the arithmetic by them folds away) or given at the call.
template <int P, int D>
struct KnownForm {
    static constexpr int precision = P;
    static constexpr int decimals = D;
};
struct GivenForm {
    int precision;
    int decimals;
};

template <typename Form>
char* writeZero(char* out, Form form, std::string_view separator) {
    *out++ = '0';
    if (form.decimals <= 0) return out;
    out = writeSeparator(out, separator);
    for (int i = 0; i < form.decimals; ++i) *out++ = '0';
    return out;
}

// A stored value's magnitude as m x 2^e, m an integer.
template <typename Bits>
struct Binary {
    Bits m;
    int e;
};
inline Binary<std::uint32_t> binary(float value) {
    const auto bits = bitCast<std::uint32_t>(value);
    const std::uint32_t exponent = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    if (exponent == 0) return {fraction, -149};
    return {fraction | 0x800000u, static_cast<int>(exponent) - 150};
}
inline Binary<std::uint64_t> binary(double value) {
    const auto bits = bitCast<std::uint64_t>(value);
    const std::uint64_t exponent = (bits >> 52) & 0x7FFu;
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    if (exponent == 0) return {fraction, -1074};
    return {fraction | (1ull << 52), static_cast<int>(exponent) - 1075};
}

__extension__ typedef unsigned __int128 Wide;

// round(m x 2^e x 10^decimals), the scaled value below 10^precision; false when
// it lies so near a half that the 18 digits of the form may round it the other way.
// Wide enough for a float's m times 10^9 in 64 bits, a double's in 128.
template <typename Scaled, typename Bits>
bool roundScaled(Binary<Bits> b, std::uint64_t scale, std::uint64_t& n) {
    constexpr int width = static_cast<int>(sizeof(Scaled)) * 8;
    const Scaled scaled = static_cast<Scaled>(b.m) * scale;
    if (b.e >= 0) {
        n = static_cast<std::uint64_t>(scaled << b.e);
    } else if (b.e > -width) {
        const int k = -b.e;
        const Scaled half = static_cast<Scaled>(1) << (k - 1);
        const Scaled rest = scaled & ((half << 1) - 1);
        const Scaled off = rest > half ? rest - half : half - rest;
        if (off != 0 && off <= (half >> 23)) return false;
        n = static_cast<std::uint64_t>(scaled >> k) + (rest >= half ? 1 : 0);
    } else {
        n = 0;  // far below a unit of the last decimal
    }
    return true;
}

// A value whose integer part leaves room for every decimal is cut at its last
// decimal alone: rounded as the integer value x 10^decimals, found exactly from
// the value's binary form. The form takes the value's decimal digits to 18
// significant ones first; with at most 10 digits kept that moves it by under
// 6e-8 of a unit of the last decimal, so only a value that close to a half
// above or below needs the digits themselves, and a value exactly at a half
// rounds up either way. Returns the end, or nullptr when the digits must decide.
template <typename Real, typename Form>
char* writeScaled(char* out, Real value, Form form, std::string_view separator) {
    const int precision = form.precision;
    const int decimals = form.decimals;
    if (decimals < 1 || decimals > 9 || precision <= decimals || precision > 10) return nullptr;
    const Real magnitude = std::fabs(value);
    if (!(magnitude < static_cast<Real>(powerOfTen[precision - decimals])))
        return nullptr;  // NaN too
    std::uint64_t n = 0;
    const auto b = binary(magnitude);
    if constexpr (sizeof(Real) == sizeof(float)) {
        if (!roundScaled<std::uint64_t>(b, powerOfTen[decimals], n)) return nullptr;
    } else {
        if (!roundScaled<Wide>(b, powerOfTen[decimals], n)) return nullptr;
    }
    if (n == 0) return writeZero(out, form, separator);

    const std::uint64_t whole = n / powerOfTen[decimals];
    const int wholeDigits = digitCount(whole);
    if (std::signbit(value)) *out++ = '-';
    writeDigits(out + wholeDigits, whole, wholeDigits);
    out = writeSeparator(out + wholeDigits, separator);
    writeDigits(out + decimals, n % powerOfTen[decimals], decimals);
    return out + decimals;
}

// Four decimal digits of every number below 10^4, the first in the lowest byte,
// and how many of them are zeros in front (also as bits, 8 a digit).
struct FourDigits {
    std::uint32_t text[10000];
    std::uint8_t zeros[10000];
    std::uint8_t zeroBits[10000];
};
constexpr FourDigits makeFourDigits() {
    FourDigits table{};
    for (std::uint32_t n = 0; n < 10000; ++n) {
        const std::uint32_t digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        std::uint32_t text = 0;
        for (int i = 3; i >= 0; --i) text = text << 8 | ('0' + digits[i]);
        table.text[n] = text;
        std::uint8_t zeros = 0;
        while (zeros < 4 && digits[zeros] == 0) ++zeros;
        table.zeros[n] = zeros;
        table.zeroBits[n] = static_cast<std::uint8_t>(8 * zeros);
    }
    return table;
}
constexpr FourDigits fourDigits = makeFourDigits();

inline void storeEight(char* out, std::uint64_t bytes) { std::memcpy(out, &bytes, sizeof bytes); }

// 1 when the value's sign bit is set.
inline std::uint32_t negative(float value) { return bitCast<std::uint32_t>(value) >> 31; }
inline std::uint64_t negative(double value) { return bitCast<std::uint64_t>(value) >> 63; }

// Eight digits and more (below 10^10): the first one or two, then the eight.
template <int D, typename Real>
char* writeLong(char* out, Real value, std::int64_t n, char separator) {
    constexpr int whole = 8 - D;
    const auto top = static_cast<std::uint64_t>(n) / 100000000;
    const auto eight = static_cast<std::uint64_t>(n) % 100000000;
    const std::uint64_t text = fourDigits.text[eight / 10000] |
                               static_cast<std::uint64_t>(fourDigits.text[eight % 10000]) << 32;
    *out = '-';
    out += negative(value);
    const char* pair = digitPairs + 2 * top;
    if (top >= 10) *out++ = pair[0];
    *out++ = pair[1];
    storeEight(out, text);
    out += whole;
    *out = separator;
    storeEight(out + 1, text >> (8 * whole));
    return out + 1 + D;
}

// The report's own forms with a one-character separator: the value scaled by
// 10^D and rounded in a double, its eight digits from two table entries, and
// each piece stored whole, bytes beyond the number's end included (they lie
// within the room fixedRoom promises and are overwritten or cut off after).
//
// A float's m x 2^e times 10^D (D <= 8) is exact in a double, and so is the sum
// with one half, so that the rounding is exact. The 18 digits of the form never
// move such a value across a half: for D <= 10 they change it by at most
// 0.5 x 2^(e+24) x 10^(D-17) units of the last decimal, less than 2^e, the
// smallest distance of a multiple of 2^e from a half that it does not hit.
// A double's product is rounded (by at most 2^-20 below 10^10, and its sum with
// a half as much), and its 18 digits may move it by 5e-11: one within 2^-16 of a
// half goes to the exact route instead.
// Returns the end, or nullptr when the exact route must write the value.
template <int P, int D, typename Real>
char* writeQuick(char* out, Real value, char separator) {
    constexpr int whole = 8 - D;  // of the eight digits, those before the separator
    static_assert(D >= 1 && D <= 7 && P > D && (P > 8 || P - D <= whole));
    static_assert(whole + 10 <= static_cast<int>(fixedRoom(P, D)) + 1, "stores beyond the room");
    static_assert(std::endian::native == std::endian::little, "digits stored by the word");
    const Real magnitude = std::fabs(value);
    if (!(magnitude < static_cast<Real>(powerOfTen[P - D]))) return nullptr;  // NaN too
    const double scaled = static_cast<double>(magnitude) * static_cast<double>(powerOfTen[D]);
    std::int64_t n = 0;
    if constexpr (sizeof(Real) == sizeof(float)) {
        // The sum is exact, and so its floor the rounding half up that the form asks.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        n = static_cast<std::int64_t>(scaled + 0.5);
    } else {
        constexpr double guard = 0x1p-16;
        n = static_cast<std::int64_t>(scaled + (0.5 - guard));
        if (n != static_cast<std::int64_t>(scaled + (0.5 + guard))) return nullptr;
    }
    // Below 10^(P-D) a float has at most P digits at D decimals; a double may round
    // up to 10^P, a ninth or eleventh digit: the exact route's.
    constexpr bool mayBeLong = P > 8 || sizeof(Real) != sizeof(float);
    if (mayBeLong && n >= 100000000) {
        if constexpr (P > 8)
            if (n < static_cast<std::int64_t>(powerOfTen[P]))
                return writeLong<D>(out, value, n, separator);
        return nullptr;
    }
    if (n == 0) {
        const char separatorText[] = {separator};
        return writeZero(out, KnownForm<P, D>{}, std::string_view(separatorText, 1));
    }

    const auto eight = static_cast<std::uint64_t>(n);
    const std::uint64_t high = eight * 0xD1B71759u >> 45;  // eight / 10^4, for eight < 2^32
    const std::uint64_t low = eight - high * 10000;
    const std::uint64_t text =
        fourDigits.text[high] | static_cast<std::uint64_t>(fourDigits.text[low]) << 32;
    std::size_t zeros = fourDigits.zeros[high];
    unsigned zeroBits = fourDigits.zeroBits[high];
    if constexpr (whole <= 4) {  // the units digit stays
        zeros = std::min<std::size_t>(zeros, whole - 1);
        zeroBits = std::min<unsigned>(zeroBits, 8 * (whole - 1));
    }
    *out = '-';
    out += negative(value);
    storeEight(out, text >> zeroBits);
    out += whole;
    out -= zeros;
    *out = separator;
    storeEight(out + 1, text >> (8 * whole));
    return out + 1 + D;
}

template <typename Real, typename Form>
char* writeStored(char* out, Real value, Form form, std::string_view separator) {
    if (value == 0 && form.decimals >= 0)
        return writeZero(out, form, separator);  // most of a report
    if (char* end = writeScaled(out, value, form, separator)) return end;
    if (std::isnan(value)) return writeText(out, "NAN");
    if (std::isinf(value)) return writeText(out, value < 0 ? "-INF" : "INF");
    return writeText(out, detail::fixedByDigits(value, form.precision, form.decimals, separator));
}

// A report's form with a one-character separator: the quick route first.
template <typename Real, int P, int D>
char* writeStored(char* out, Real value, KnownForm<P, D> form, char separator) {
    if (char* end = writeQuick<P, D>(out, value, separator)) return end;
    const char separatorText[] = {separator};
    return writeStored(out, value, form, std::string_view(separatorText, 1));
}

template <typename Real, typename Form, typename Separator>
char* writeRow(char* out, const Real* values, std::size_t count, Form form, Separator separator) {
    for (std::size_t i = 0; i < count; ++i) {
        out = writeStored(out, values[i], form, separator);
        *out++ = ' ';
    }
    return out;
}

template <typename Real, typename Separator>
char* writeKnown(char* out, const Real* values, std::size_t count, int precision, int decimals,
                 Separator separator) {
    switch (precision * 16 + decimals) {
        case 8 * 16 + 3:
            return writeRow(out, values, count, KnownForm<8, 3>{}, separator);
        case 8 * 16 + 5:
            return writeRow(out, values, count, KnownForm<8, 5>{}, separator);
        case 7 * 16 + 3:
            return writeRow(out, values, count, KnownForm<7, 3>{}, separator);
        case 10 * 16 + 3:
            return writeRow(out, values, count, KnownForm<10, 3>{}, separator);
        default:
            return nullptr;
    }
}

// The report's forms by their own code, any other by the general one.
template <typename Real>
char* writeAny(char* out, const Real* values, std::size_t count, int precision, int decimals,
               std::string_view separator) {
    char* end = separator.size() == 1
                    ? writeKnown(out, values, count, precision, decimals, separator[0])
                    : writeKnown(out, values, count, precision, decimals, separator);
    return end != nullptr ? end
                          : writeRow(out, values, count, GivenForm{precision, decimals}, separator);
}

}  // namespace

char* writeFixed(char* out, float value, int precision, int decimals, std::string_view separator) {
    return writeAny(out, &value, 1, precision, decimals, separator) - 1;
}

char* writeFixed(char* out, double value, int precision, int decimals, std::string_view separator) {
    return writeAny(out, &value, 1, precision, decimals, separator) - 1;
}

char* writeFixedRow(char* out, const float* values, std::size_t count, int precision, int decimals,
                    std::string_view separator) {
    return writeAny(out, values, count, precision, decimals, separator);
}

char* writeFixedRow(char* out, const double* values, std::size_t count, int precision, int decimals,
                    std::string_view separator) {
    return writeAny(out, values, count, precision, decimals, separator);
}

char* writeInteger(char* out, int value) {
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                  : static_cast<std::uint64_t>(value);
    if (value < 0) *out++ = '-';
    const int count = digitCount(magnitude);
    writeDigits(out + count, magnitude, count);
    return out + count;
}

void appendFixed(std::string& out, Ext value, int precision, int decimals,
                 std::string_view separator) {
    // Every value the program stores is a double or a float; any other takes the digits' route.
    const auto stored = static_cast<double>(value);
    char text[64];
    if ((static_cast<Ext>(stored) == value || isNan(value)) &&
        fixedRoom(precision, decimals) + separator.size() <= sizeof text)
        out.append(text, writeFixed(text, stored, precision, decimals, separator));
    else
        out += detail::fixedByDigits(value, precision, decimals, separator);
}

std::string fixed(Ext value, int precision, int decimals, std::string_view separator) {
    std::string out;
    appendFixed(out, value, precision, decimals, separator);
    return out;
}

namespace {

// A natural number of any size, for the digits of an extended value that is no
// double: its 32-bit words, the lowest first.
class Natural {
  public:
    explicit Natural(std::uint64_t n)
        : words_{static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(n >> 32)} {}

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& w : words_) {
            const std::uint64_t t = static_cast<std::uint64_t>(w) * factor + carry;
            w = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Divides in place; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (std::size_t i = words_.size(); i-- > 0;) {
            const std::uint64_t t = (rest << 32) | words_[i];
            words_[i] = static_cast<std::uint32_t>(t / divisor);
            rest = t % divisor;
        }
        return static_cast<std::uint32_t>(rest);
    }
    void shiftLeft(int bits) {
        words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int part = bits % 32;
        if (part == 0) return;
        std::uint32_t carry = 0;
        for (auto& w : words_) {
            const std::uint32_t next = w >> (32 - part);
            w = (w << part) | carry;
            carry = next;
        }
        if (carry != 0) words_.push_back(carry);
    }
    bool bit(int i) const {
        const auto word = static_cast<std::size_t>(i / 32);
        return word < words_.size() && ((words_[word] >> (i % 32)) & 1u) != 0;
    }
    // Whether any bit below bit i is set.
    bool anyBelow(int i) const {
        for (int w = 0; w < i / 32 && w < static_cast<int>(words_.size()); ++w)
            if (words_[static_cast<std::size_t>(w)] != 0) return true;
        const auto word = static_cast<std::size_t>(i / 32);
        return i % 32 != 0 && word < words_.size() && (words_[word] & ((1u << (i % 32)) - 1)) != 0;
    }
    void shiftRight(int bits) {
        const auto drop = std::min(static_cast<std::size_t>(bits / 32), words_.size());
        words_.erase(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(drop));
        const int part = bits % 32;
        if (part == 0) return;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const std::uint32_t high = i + 1 < words_.size() ? words_[i + 1] << (32 - part) : 0u;
            words_[i] = (words_[i] >> part) | high;
        }
    }
    // The value when it is below 2^64, else UINT64_MAX.
    std::uint64_t small() const {
        for (std::size_t i = 2; i < words_.size(); ++i)
            if (words_[i] != 0) return UINT64_MAX;
        const std::uint64_t low = words_.empty() ? 0 : words_[0];
        const std::uint64_t high = words_.size() < 2 ? 0 : words_[1];
        return (high << 32) | low;
    }

  private:
    std::vector<std::uint32_t> words_;
};

}  // namespace

namespace detail {

char* decimalDigits(char* out, SoftExtended value) {
    const std::uint64_t m = value.significand();
    const int e = value.exponent2();
    const int top = e + 63 - std::countl_zero(m);  // 2^top <= value < 2^(top + 1)
    int k = (top * 78913) >> 18;  // about floor(log10(2^top)): the decimal exponent or one less
    constexpr std::uint64_t low = powerOfTen[17], high = powerOfTen[18];
    for (;;) {
        // q = value x 10^(17 - k) cut to an integer; `half` and `below` tell what was cut.
        Natural x(m);
        bool half = false, below = false;
        const int s = 17 - k;
        for (int left = s; left > 0; left -= 9)
            x.multiply(static_cast<std::uint32_t>(powerOfTen[std::min(left, 9)]));
        if (e >= 0) {
            x.shiftLeft(e);
        } else {
            half = x.bit(-e - 1);
            below = x.anyBelow(-e - 1);
            x.shiftRight(-e);
        }
        if (s < 0) {
            bool sticky = half || below;  // all below the decimals cut next
            for (int left = -s; left > 0;) {
                const int chunk = left > 9 ? 9 : left;
                const std::uint32_t rest = x.divide(static_cast<std::uint32_t>(powerOfTen[chunk]));
                left -= chunk;
                if (left > 0) {
                    sticky = sticky || rest != 0;
                } else {
                    const auto halfWay = static_cast<std::uint32_t>(5 * powerOfTen[chunk - 1]);
                    half = rest >= halfWay;
                    below = rest > halfWay || sticky;
                }
            }
        }
        std::uint64_t q = x.small();
        if (q >= high) {
            ++k;
            continue;
        }
        if (q < low) {
            --k;
            continue;
        }
        if (half && (below || (q & 1) != 0)) ++q;
        if (q == high) {
            q = low;
            ++k;
        }
        writeDigits(out + 18, q, 18);
        out += 18;
        *out++ = 'e';
        return std::to_chars(out, out + 8, k).ptr;
    }
}

std::string fixedByDigits(Ext value, int precision, int decimals, std::string_view separator) {
    if (isNan(value)) return "NAN";
    if (isInfinite(value)) return value < 0 ? "-INF" : "INF";
    const bool negative = signBit(value);

    // The magnitude's decimal digits, correctly rounded to 18 significant digits.
    char buffer[64];
    const Ext absolute = magnitude(value);
#if KORVEL_EXT_IS_SOFT
    // On integers for every value: WebAssembly's C++ library writes no real with
    // to_chars, and its printf knows no x87 value.
    *detail::decimalDigits(buffer, absolute) = '\0';
#else
    const double stored = static_cast<double>(absolute);
    if (static_cast<Ext>(stored) == absolute) {
        // Every stored value is a float or a double: the shortest exact route.
        *std::to_chars(buffer, buffer + sizeof buffer - 1, stored, std::chars_format::scientific,
                       17)
             .ptr = '\0';
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17Le", absolute);
    }
#endif
    std::string digits;
    const char* p = buffer;
    // The radix character follows LC_NUMERIC: take the digits, whatever separates them.
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int intDigits = std::atoi(p + 1) + 1;  // digits before the decimal point

    // Cut to at most `precision` significant digits and `decimals` decimals.
    int keep = std::min(precision, intDigits + decimals);
    std::string kept;
    if (keep >= 0) {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
                kept[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++kept[static_cast<std::size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++intDigits;
            }
        }
    }
    if (kept.find_first_not_of('0') == std::string::npos) {
        std::string zero = "0";
        if (decimals > 0) zero.append(separator).append(static_cast<std::size_t>(decimals), '0');
        return zero;
    }

    std::string out = negative ? "-" : "";
    if (intDigits > precision) {
        kept.erase(kept.find_last_not_of('0') + 1);
        out += kept[0];
        if (kept.size() > 1) out.append(separator).append(kept, 1);
        std::string exponent = std::to_string(intDigits - 1);
        if (decimals <= 4 && static_cast<int>(exponent.size()) < decimals)
            exponent.insert(0, static_cast<std::size_t>(decimals) - exponent.size(), '0');
        return out + "E" + exponent;
    }
    const auto digitAt = [&](int position) {  // position 0 is the first digit of kept
        return position >= 0 && position < static_cast<int>(kept.size())
                   ? kept[static_cast<std::size_t>(position)]
                   : '0';
    };
    if (intDigits <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < intDigits; ++i) out += digitAt(i);
    }
    if (decimals > 0) {
        out.append(separator);
        for (int i = 0; i < decimals; ++i) out += digitAt(intDigits + i);
    }
    return out;
}

}  // namespace detail

std::string integer(int value) {
    char text[integerRoom];
    return std::string(text, writeInteger(text, value));
}

}  // namespace korvel
