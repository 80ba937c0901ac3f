// Numbers as the picture writes them: three decimals at most, no trailing zeros.
#pragma once

#include <string>
#include <string_view>

#include "network/extended.h"

namespace korvel::picture {

std::string shortNumber(Ext value, std::string_view separator = ".");

}  // namespace korvel::picture
