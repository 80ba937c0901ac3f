#include "report/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// A value whose integer part leaves room for every decimal is cut at its last
// decimal alone, so it can be rounded as the integer value x 10^decimals. With at
// most 10 digits the product is exact or nearly, and rounding to 18 digits first
// moves it by under 1e-7: only within the margin kept around a half could that
// tip the result, and there the digits decide.
bool fixedByScaling(long double value, int precision, int decimals, std::string_view separator, std::string& out) {
    if (decimals < 1 || precision <= decimals || precision > 10) return false;
    const long double magnitude = std::fabs(value);
    if (!(magnitude < static_cast<long double>(powerOfTen[precision - decimals]))) return false;
    const long double scaled = magnitude * static_cast<long double>(powerOfTen[decimals]);
    std::uint64_t n = static_cast<std::uint64_t>(scaled);  // the whole part: scaled is not negative
    const long double fraction = scaled - static_cast<long double>(n);
    if (std::fabs(fraction - 0.5L) < 1e-6L) return false;
    if (fraction > 0.5L) ++n;

    // Written backwards from the last decimal.
    char text[48];
    char* p = text + sizeof text;
    for (int i = 0; i < decimals; ++i, n /= 10) *--p = static_cast<char>('0' + n % 10);
    const bool zero = n == 0 && std::all_of(p, text + sizeof text, [](char c) { return c == '0'; });
    p -= separator.size();
    std::copy(separator.begin(), separator.end(), p);
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (!zero && std::signbit(value)) *--p = '-';
    out.append(p, text + sizeof text);
    return true;
}

}  // namespace

void appendFixed(std::string& out, long double value, int precision, int decimals, std::string_view separator) {
    if (std::isnan(value)) {
        out += "NAN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
    } else if (value == 0 && decimals >= 0) {  // most of a report: no sign, only zeros
        out += '0';
        if (decimals > 0) out.append(separator).append(static_cast<std::size_t>(decimals), '0');
    } else if (!fixedByScaling(value, precision, decimals, separator, out)) {
        out += detail::fixedByDigits(value, precision, decimals, separator);
    }
}

std::string fixed(long double value, int precision, int decimals, std::string_view separator) {
    std::string out;
    appendFixed(out, value, precision, decimals, separator);
    return out;
}

namespace detail {

std::string fixedByDigits(long double value, int precision, int decimals, std::string_view separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const bool negative = std::signbit(value);

    // The magnitude's decimal digits, correctly rounded to 18 significant digits.
    char buffer[64];
    const long double magnitude = std::fabs(value);
    const double stored = static_cast<double>(magnitude);
    if (static_cast<long double>(stored) == magnitude) {
        // Every stored value is a float or a double: the shortest exact route.
        *std::to_chars(buffer, buffer + sizeof buffer - 1, stored, std::chars_format::scientific, 17).ptr = '\0';
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    }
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
            for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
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
        return position >= 0 && position < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(position)]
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

std::string integer(int value) { return std::to_string(value); }

}  // namespace korvel
