// Pieces of C++20's library that the libc++ of Debian's emscripten (3.1.6) lacks,
// forced into every C++ source of the page's build so the core's sources stay as
// they are. Each does what the standard says, on musl's correctly rounded
// strtof/strtod and exact printf.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
template <typename T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
#endif

#if !defined(__cpp_lib_bit_cast)
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace korvel_compat {

// from_chars's general format: [-]digits[.digits][(e|E)[+|-]digits], at least one
// digit in the mantissa, no sign "+", no spaces, no hexadecimal. Parsed straight
// to the target type (strtof for a float: no double rounding).
template <typename Real>
from_chars_result parseReal(const char* first, const char* last, Real& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool digits = false, nonZero = false;
    for (; p != last && *p >= '0' && *p <= '9'; ++p) digits = true, nonZero |= *p != '0';
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && *p >= '0' && *p <= '9'; ++p) digits = true, nonZero |= *p != '0';
    }
    if (!digits) return {first, errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && *q >= '0' && *q <= '9') {
            while (q != last && *q >= '0' && *q <= '9') ++q;
            p = q;
        }
    }
    const size_t length = static_cast<size_t>(p - first);
    char small[128];
    unique_ptr<char[]> large;
    char* text = small;
    if (length >= sizeof small) {
        large.reset(new char[length + 1]);
        text = large.get();
    }
    memcpy(text, first, length);
    text[length] = '\0';
    Real parsed;
    if constexpr (is_same_v<Real, float>)
        parsed = strtof(text, nullptr);
    else
        parsed = strtod(text, nullptr);
    // Out of range: too large for the type, or a nonzero number that rounds to zero.
    if (isinf(parsed) || (parsed == 0 && nonZero)) return {p, errc::result_out_of_range};
    value = parsed;
    return {p, errc{}};
}

}  // namespace korvel_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return korvel_compat::parseReal(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return korvel_compat::parseReal(first, last, value);
}

// The scientific form with a given precision: printf's %.*e, exact in musl.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    char buffer[512];
    const char* form = format == chars_format::scientific ? "%.*e"
                       : format == chars_format::fixed    ? "%.*f"
                                                          : "%.*g";
    const int length = snprintf(buffer, sizeof buffer, form, precision, value);
    if (length < 0 || length >= static_cast<int>(sizeof buffer) || length > last - first)
        return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc{}};
}

}  // namespace std
