// The system's reasons for a failed open, read or write, in the program's
// language: the messages around them are Russian, and the user should not meet
// "No such file or directory" in the middle of one. Shared by the window and
// korvel-cli.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// The meaning of an errno value: in Russian for the common ones (no such file,
// permission denied, no space left, is a directory, and a few more), the
// system's own text for the rest.
std::string systemErrorText(int error);

// The same for a text that some library made of an errno value with strerror
// (Qt's errorString does): a text it knows is given in Russian, any other as it is.
std::string systemErrorText(std::string_view systemText);

}  // namespace korvel
