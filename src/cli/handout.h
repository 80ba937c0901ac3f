// korvel-cli's handout of a run: the document made from the network text read,
// with its pictures, written as HTML or, for a name ending in .pdf, as PDF.
#pragma once

#include <string>

#include "app/handout.h"

namespace korvel::cli {

// Whether the name asks for PDF: it ends in ".pdf", in any case.
bool namesPdf(const std::string& path);

// Makes the handout of `networkText` to the order and writes it to `path`;
// false with the reason (in the language) when the run is refused or the file
// cannot be written.
bool writeHandout(const std::string& networkText, const HandoutOrder& order,
                  const std::string& path, std::string& message, Language language);

}  // namespace korvel::cli
