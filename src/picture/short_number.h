// Numbers as the picture writes them: three decimals at most, no trailing zeros.
#pragma once

#include <string>
#include <string_view>

namespace korvel::picture {

std::string shortNumber(long double value, std::string_view separator = ".");

}  // namespace korvel::picture
