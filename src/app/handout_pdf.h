// The handout's files: its HTML document as it is, or turned into PDF pages by
// WeasyPrint, run as a program: it lays out the print stylesheet (@page, the
// monospace blocks) and keeps the inline SVG pictures as vectors, with no
// browser. Nothing of it is loaded until a PDF is asked for.
#pragma once

#include <string>

#include "network/language.h"

namespace korvel {

// The program that writes the PDF: $KORVEL_WEASYPRINT where set, else "weasyprint".
std::string pdfWriterProgram();

// Writes `html` to `path` as it is; false with the reason, in the language, when it cannot.
bool writeHandoutHtml(const std::string& html, const std::string& path, std::string& message,
                      Language language = Language::russian);

// Writes `html` to `path` as PDF; false with the reason, in the language, when it cannot.
bool writeHandoutPdf(const std::string& html, const std::string& path, std::string& message,
                     Language language = Language::russian);

}  // namespace korvel
