#include "picture/machine_number.h"

#include <charconv>

namespace korvel::picture {

std::string machineNumber(double value, int decimals) {
    char buffer[400];  // the longest double in fixed form with a few decimals
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace korvel::picture
