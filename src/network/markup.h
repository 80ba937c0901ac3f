// Text put into an SVG or HTML document.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// The markup characters (& < > ") as entities; the control characters XML 1.0
// does not allow (all but the tab and the line end) left out.
std::string markupEscaped(std::string_view text);

}  // namespace korvel
