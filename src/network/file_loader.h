// Reads a network file and turns its bytes into UTF-8 text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "network/language.h"
#include "network/outcome.h"

namespace korvel {

inline constexpr std::size_t maxFileSize = std::size_t{16} * 1024 * 1024;

struct LoadedFile : Outcome {
    std::string text;  // UTF-8, when ok
};

// A byte-order mark chooses UTF-8 or UTF-16 (LE/BE); otherwise valid UTF-8 is
// taken as it is and anything else as Windows-1251, the code page of older
// network files. A text with a line longer than maxLineCharacters is refused.
LoadedFile decodeText(std::string_view bytes, Language language = Language::russian);

// Reads a whole file ("-" is standard input) and decodes it; a refusal is
// told in the language.
LoadedFile loadFile(const std::string& path, Language language = Language::russian);

bool isValidUtf8(std::string_view bytes);

}  // namespace korvel
