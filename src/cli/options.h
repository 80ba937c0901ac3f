// korvel-cli's command line in the program's language: the help, the values
// each option accepts, and what is said of a command line that cannot be used.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace korvel::cli {

// Russian headings, help flag and failure messages for `app`; call it before
// adding the options, whose group it names.
void speakRussian(CLI::App& app);

// A whole number from `low` to `high`; any other text is refused with a
// message naming the range.
CLI::Validator wholeNumber(long long low, long long high);

// A file name: an empty one would be taken for the option not given.
CLI::Validator fileName();

// One of `words`.
CLI::Validator oneOf(const std::vector<std::string>& words);

}  // namespace korvel::cli
