// What a command that the user's input can refuse returns: the loader, the
// reader, and the program's Open and Repeat.
#pragma once

#include <string>

namespace korvel {

struct Outcome {
    bool ok = false;
    std::string message;  // why not, in the language asked for, naming the line and the problem
    int line = -1;        // the text box line (0-based) that the message names, if one

    static Outcome success() { return {true, {}, -1}; }
    static Outcome refused(std::string why, int line = -1) { return {false, std::move(why), line}; }
};

}  // namespace korvel
