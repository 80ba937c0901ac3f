/*
 * Counts the characters of UTF-8 text and words the messages that mention such counts, in Russian
 * or English. quoted and longLineMessage take their counts through characters, which picks the
 * noun's form, and through grouped, which spaces the digits.
 */
#include "network/text_measure.h"

namespace korvel {

namespace {

// Continuation bytes have the top bits 10, that is 0x80 to 0xBF.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string grouped(std::size_t n, Language language) {
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where a multiple of three digits remains: 1234567 gets one before the 2
        // and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += language == Language::english ? ',' : ' ';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += continues(c) ? 0 : 1;
    return count;
}

std::string characters(std::size_t count, Language language) {
    if (language == Language::english)
        return grouped(count, language) + (count == 1 ? " character" : " characters");
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* word = "знаков";
    // 11 to 14 keep the plural whatever their last digit, so 111 differs from 21 and 101.
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) word = "знак";
        if (last >= 2 && last <= 4) word = "знака";
    }
    return grouped(count, language) + " " + word;
}

std::string quoted(std::string_view text, Language language) {
    const char* open = say(language, "«", "\"");
    const char* close = say(language, "»", "\"");
    std::size_t cut = 0;
    std::size_t kept = 0;
    // Steps by whole characters, so that the cut never splits one.
    while (cut < text.size() && kept < maxQuotedCharacters) {
        ++kept;
        ++cut;
        while (cut < text.size() && continues(text[cut])) ++cut;
    }
    if (cut == text.size()) return open + visible(text) + close;
    return open + visible(text.substr(0, cut)) + "…" + close + " (" +
           characters(characterCount(text), language) + ")";
}

std::string longLineMessage(std::size_t line, std::size_t count, Language language) {
    return say(language, "Строка ", "Line ") + std::to_string(line) +
           say(language, " длиннее ", " is longer than ") + grouped(maxLineCharacters, language) +
           say(language, " знаков (", " characters (") + characters(count, language) + ").";
}

}  // namespace korvel
