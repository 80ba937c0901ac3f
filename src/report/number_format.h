// How numbers are written into the text box.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "network/extended.h"

namespace korvel {

// A real in the fixed-point form: at most `precision` significant digits and
// exactly `decimals` decimals, or the scientific form when the integer part
// needs more digits than `precision`.
std::string fixed(Ext value, int precision, int decimals, std::string_view separator = ".");
// The same, appended to `out`.
void appendFixed(std::string& out, Ext value, int precision, int decimals,
                 std::string_view separator = ".");

// The most characters that fixed(precision, decimals) writes, the separator's aside.
constexpr std::size_t fixedRoom(int precision, int decimals) {
    return static_cast<std::size_t>(precision + std::max(decimals, 5) + 3);
}
// The most characters of an integer.
inline constexpr std::size_t integerRoom = 11;

// fixed(precision, decimals) of a stored value, written at `out` (room for
// fixedRoom(precision, decimals) + separator.size() characters); returns the end.
char* writeFixed(char* out, float value, int precision, int decimals, std::string_view separator);
char* writeFixed(char* out, double value, int precision, int decimals, std::string_view separator);

// `count` values, each in fixed(precision, decimals) and followed by a blank,
// written at `out` (room for count x (fixedRoom + separator.size() + 1)).
char* writeFixedRow(char* out, const float* values, std::size_t count, int precision, int decimals,
                    std::string_view separator);
char* writeFixedRow(char* out, const double* values, std::size_t count, int precision, int decimals,
                    std::string_view separator);

// An integer in plain decimal, written at `out`; returns the end.
char* writeInteger(char* out, int value);

namespace detail {
// The same form by the decimal digits alone: the reference for the quick route.
std::string fixedByDigits(Ext value, int precision, int decimals, std::string_view separator = ".");
// The 18 significant decimal digits of a positive finite value, correctly
// rounded (ties to even, as printf's "%.17Le"), as "ddd...de<exponent>"
// (no point), found on integers; returns the end.
char* decimalDigits(char* out, SoftExtended value);
}  // namespace detail

// An integer in plain decimal.
std::string integer(int value);

}  // namespace korvel
