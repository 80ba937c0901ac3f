#include "picture/short_number.h"

#include "report/number_format.h"

namespace korvel::picture {

std::string shortNumber(Ext value, std::string_view separator) {
    // The report's final form, so that the picture and the text agree digit for digit.
    std::string text = fixed(value, 7, 3, separator);
    if (text.find('E') != std::string::npos || text.find(separator) == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (text.size() >= separator.size() &&
        text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
        text.resize(text.size() - separator.size());
    return text;
}

}  // namespace korvel::picture
