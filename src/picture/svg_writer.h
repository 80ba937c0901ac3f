// The picture as an SVG document: plain text, no toolkit.
#pragma once

#include <string>

#include "network/language.h"
#include "picture/drawing.h"

namespace korvel::picture {

std::string svgOf(const Drawing& drawing);

// Writes the document to a file; false with a message (in the language) when it cannot.
bool writeSvg(const std::string& path, const Drawing& drawing, std::string& message,
              Language language = Language::russian);

}  // namespace korvel::picture
