// korvel-cli's command line in the language of its messages: the help, the
// values each option accepts, and what is said of a command line that cannot
// be used.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "network/language.h"

namespace korvel::cli {

// The language of korvel-cli's messages from the environment, as the C
// library would choose a message catalogue: LC_ALL, then LC_MESSAGES, then
// LANG, the first one set. Russian for a Russian locale and for none chosen.
Language messageLanguage();

// Headings, help flag and failure messages for `app` in the language; call it
// before adding the options, whose group it names.
void speak(CLI::App& app, Language language);

// A whole number from `low` to `high`; any other text is refused with a
// message naming the range.
CLI::Validator wholeNumber(long long low, long long high, Language language);

// A file name: an empty one would be taken for the option not given.
CLI::Validator fileName(Language language);

// One of `words`.
CLI::Validator oneOf(const std::vector<std::string>& words, Language language);

}  // namespace korvel::cli
