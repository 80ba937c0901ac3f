// The number form as the report wrote it before its writer was specialised:
// kept unchanged as the reference the quick writer is compared with, digit for digit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "network/extended.h"

namespace korvel::reference {

std::string fixed(Ext value, int precision, int decimals, std::string_view separator = ".");
void appendFixed(std::string& out, Ext value, int precision, int decimals,
                 std::string_view separator = ".");
char* writeFixed(char* out, float value, int precision, int decimals, std::string_view separator);
char* writeFixed(char* out, double value, int precision, int decimals, std::string_view separator);
char* writeFixedRow(char* out, const float* values, std::size_t count, int precision, int decimals,
                    std::string_view separator);
char* writeFixedRow(char* out, const double* values, std::size_t count, int precision, int decimals,
                    std::string_view separator);

namespace referenceDetail {
std::string fixedByDigits(Ext value, int precision, int decimals, std::string_view separator = ".");
char* decimalDigits(char* out, SoftExtended value);
}  // namespace referenceDetail

}  // namespace korvel::reference
