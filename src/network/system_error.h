// The system's reasons for a failed open, read or write, in the language of
// the message around them: a Russian message should not have "No such file or
// directory" in the middle of it, nor an English one the C library's text in
// a third language. Shared by the window and korvel-cli.
#pragma once

#include <string>
#include <string_view>

#include "network/language.h"

namespace korvel {

// The meaning of an errno value: in the language for the common ones (no such
// file, permission denied, no space left, is a directory, and a few more), the
// system's own text for the rest.
std::string systemErrorText(int error, Language language = Language::russian);

// The same for a text that some library made of an errno value with strerror
// (Qt's errorString does): a text it knows is given in the language, any other as it is.
std::string systemErrorText(std::string_view systemText, Language language = Language::russian);

}  // namespace korvel
