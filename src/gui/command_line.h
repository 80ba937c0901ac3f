// The window's command line: korvel [FILE], --help and --version. Read before
// the window's application object exists, so that help and version need no
// display; their texts are in the language installed (useLanguage) under a
// plain QCoreApplication.
#pragma once

#include <string>
#include <vector>

namespace korvel {

struct CommandLine {
    enum class Action { open, help, version, refuse };
    Action action = Action::open;
    std::string file;     // open: the network file, empty for none
    std::string problem;  // refuse: what is wrong, in the language installed
};

// `args` without the program's name. Help and version win over everything
// else, so that they work whatever the toolkit's own options around them.
CommandLine readCommandLine(const std::vector<std::string>& args);

std::string helpText();
std::string versionText();

}  // namespace korvel
