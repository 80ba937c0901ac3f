// How numbers are written into the text box.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// A real in the fixed-point form: at most `precision` significant digits and
// exactly `decimals` decimals, or the scientific form when the integer part
// needs more digits than `precision`.
std::string fixed(long double value, int precision, int decimals, std::string_view separator = ".");
// The same, appended to `out`.
void appendFixed(std::string& out, long double value, int precision, int decimals, std::string_view separator = ".");

namespace detail {
// The same form by the decimal digits alone: the reference for the quick route.
std::string fixedByDigits(long double value, int precision, int decimals, std::string_view separator = ".");
}  // namespace detail

// An integer in plain decimal.
std::string integer(int value);

}  // namespace korvel
