/*
 * Passes words through an optional translator and fills numbered places in a pattern. The
 * translator is one pointer shared by the whole process.
 */
#include "picture/words.h"

#include <atomic>

namespace korvel::picture {

namespace {

// Set once at start; the layout's worker threads read it too.
std::atomic<Translator> current{nullptr};

}  // namespace

void setTranslator(Translator translator) { current.store(translator); }

std::string translate(const char* context, const char* text) {
    // Loaded once, so the pointer tested is the pointer called.
    const Translator translator = current.load();
    return translator != nullptr ? translator(context, text) : std::string(text);
}

std::string substitute(const std::string& pattern, std::initializer_list<std::string> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        // Only one digit counts: "%12" is argument 1 followed by "2". With two arguments "%3"
        // stays as written, and inserted text is not scanned again.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            out += *(arguments.begin() + index);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace korvel::picture
