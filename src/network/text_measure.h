// Lengths of text in characters and how a long piece of it is quoted in a
// message, for the loader and the reader alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "network/language.h"

namespace korvel {

// Longer lines are refused: no network line needs them, and the window would
// lay out such a line for minutes.
inline constexpr std::size_t maxLineCharacters = 100000;
// Most characters of a field quoted in a message.
inline constexpr std::size_t maxQuotedCharacters = 40;

// Characters of UTF-8 text: every byte that does not continue a character.
std::size_t characterCount(std::string_view text);

// "41 знак", "10 000 000 знаков": digits grouped by three with a space; in
// English "41 characters", "10,000,000 characters".
std::string characters(std::size_t count, Language language = Language::russian);

// «text», or for a longer text its first characters: «7777…» (10 000 000 знаков);
// in English "text" and "7777…" (10,000,000 characters).
std::string quoted(std::string_view text, Language language = Language::russian);

// "Строка 5 длиннее 100 000 знаков (15 000 000 знаков)."; lines numbered from 1.
std::string longLineMessage(std::size_t line, std::size_t count,
                            Language language = Language::russian);

}  // namespace korvel
