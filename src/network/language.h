// The two languages the program writes in. Russian is the program's own and
// the default everywhere; English is chosen by whoever calls (korvel-cli from
// its option and the locale, the window from its menu), and handed down as a
// value, so that one process can write a report in one language and its
// messages in the other.
//
// Both forms of a text stand side by side where the text is made, rather than
// in a catalogue: most texts are put together from pieces and numbers, and the
// same code runs in the browser, where no message catalogue is at hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel {

enum class Language { russian, english };

// The form of a text in `language`.
constexpr const char* say(Language language, const char* russian, const char* english) {
    return language == Language::english ? english : russian;
}

// Text as a message shows it: each control byte (ESC, NUL, DEL...) as \xHH, so
// that a file's bytes cannot move the terminal's cursor or cut the message.
inline std::string visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        constexpr const char* digits = "0123456789ABCDEF";
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

// A name as a message quotes it whole: «name», or "name" in English.
inline std::string inQuotes(Language language, std::string_view text) {
    return say(language, "«", "\"") + visible(text) + say(language, "»", "\"");
}

// "ru" or "en", as the command line and the settings name them.
constexpr const char* codeOfLanguage(Language language) {
    return language == Language::english ? "en" : "ru";
}

inline std::optional<Language> languageNamed(std::string_view code) {
    if (code == "ru") return Language::russian;
    if (code == "en") return Language::english;
    return std::nullopt;
}

// The language of messages for a locale name as LC_ALL, LC_MESSAGES or LANG
// give it ("en_US.UTF-8", "ru_RU.UTF-8", "C"): Russian for a Russian locale
// and for none chosen ("", "C", "POSIX"), English for any other language.
inline Language languageOfLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C." ||
        locale.substr(0, 2) == "ru")
        return Language::russian;
    return Language::english;
}

}  // namespace korvel
