// The picture's words (legend, captions, tooltips) are written in Russian. A
// front that speaks another language sets a translator once, before it draws,
// and every word passes through it as it is written; without one the words
// stay as written, so the terminal's SVG and the page read as before. The calls
// are named `translate` so that Qt's lupdate finds the words for the window's
// catalogue.
#pragma once

#include <initializer_list>
#include <string>

namespace korvel::picture {

using Translator = std::string (*)(const char* context, const char* text);

void setTranslator(Translator translator);

// The text in the front's language; `context` groups it in the catalogue.
std::string translate(const char* context, const char* text);

// The pattern with %1, %2… replaced by the arguments, wherever the
// (translated) pattern puts them.
std::string substitute(const std::string& pattern, std::initializer_list<std::string> arguments);

}  // namespace korvel::picture
