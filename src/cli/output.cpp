#include "cli/output.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "network/system_error.h"

namespace korvel::cli {

bool standardOutputWritten(std::string& message, Language language) {
    // The streams share stdout's buffer; a write that failed on the way (a
    // full disk, /dev/full) leaves the error flags set until the end, and the
    // reason in errno when nothing has been called since (a long help text
    // fills the buffer and fails before this flush).
    const int earlier = std::ferror(stdout) != 0 ? errno : 0;
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno != 0 ? errno : earlier;
    if (flushed && std::cout.good() && !std::ferror(stdout)) return true;
    message =
        say(language, "Не удалось записать стандартный вывод", "Could not write standard output");
    if (error != 0) message += std::string(": ") + systemErrorText(error, language);
    message += '.';
    return false;
}

int printOut(const std::string& text, Language language) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::string failure;
    if (standardOutputWritten(failure, language)) return 0;
    std::cerr << failure << '\n';
    return 4;
}

}  // namespace korvel::cli
