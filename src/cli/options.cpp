/*
 * Words a CLI11 app's help and failures in Russian or English and builds the validators that check
 * option values. speak stores a callback in the app; when parsing fails, the callback hands the
 * error to failureMessage, which chooses the wording by exit code. A validator returns an empty
 * string to accept a value and a complaint to refuse it; that complaint comes back as the text of
 * a ValidationError and is printed unchanged. The callbacks capture what they need by value,
 * because they run after the functions that made them have returned.
 */
#include "cli/options.h"

#include <charconv>
#include <cstdlib>
#include <regex>

namespace korvel::cli {

namespace {

// The separator is added only once out holds something, so "a" and "b" joined by ", " give "a, b",
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
    return out;
}

// CLI11's own messages are terse; each kind of error gets words of its own.
std::string failureMessage(const CLI::App* app, const CLI::Error& error, Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    // By the exit code: some errors carry the program's name in place of their kind's.
    const auto is = [&](CLI::ExitCodes code) {
        return error.get_exit_code() == static_cast<int>(code);
    };
    const std::string what = error.what();
    std::string message;
    if (is(CLI::ExitCodes::ValidationError)) {
        message = what;  // "--steps: ..." from the validators below
    } else if (is(CLI::ExitCodes::ExtrasError)) {
        message = t("Лишние аргументы: ", "Unexpected arguments: ") + joined(app->remaining(), " ");
    } else if (is(CLI::ExitCodes::RequiredError)) {
        // CLI11 starts this text with the name of the missing argument, so the prefix tells the
        // positional FILE from the others, whose text is appended as it came.
        message =
            what.starts_with("FILE")
                ? t("Не указан файл сети FILE («-» — стандартный ввод)",
                    "The network file FILE is missing (\"-\" for standard input)")
                : t("Не задан обязательный аргумент: ", "A required argument is missing: ") + what;
    } else if (std::smatch option; is(CLI::ExitCodes::ArgumentMismatch) &&
                                   std::regex_search(what, option, std::regex("--[a-z-]+"))) {
        // Only the option's name is kept from CLI11's text: one that starts with "--steps:" yields
        // "--steps". The match points into what, which must therefore stay a named string. A
        // mismatch that mentions no long option falls to the branch below.
        message = option.str() + t(": нужно ровно одно значение", ": needs exactly one value");
    } else {
        message = t("Неверная командная строка: ", "Invalid command line: ") + what;
    }
    return message + t("\nСправка: ", "\nHelp: ") + app->get_name() + " --help\n";
}

}  // namespace

Language messageLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as not set: with LC_ALL empty and
        // LANG=en_US.UTF-8, LANG decides. The first non-empty one ends the search.
        if (value != nullptr && *value != '\0') return languageOfLocale(value);
    }
    return Language::russian;
}

void speak(CLI::App& app, Language language) {
    app.option_defaults()->group(say(language, "Параметры", "Options"));
    app.set_help_flag("-h,--help",
                      say(language, "показать эту справку и выйти", "show this help and exit"));
    // The formatter is shared with the app, so labels changed through this pointer appear in the
    // app's own help.
    const auto formatter = app.get_formatter();
    formatter->label("Usage", say(language, "Запуск", "Usage"));
    formatter->label("OPTIONS", say(language, "ПАРАМЕТРЫ", "OPTIONS"));
    formatter->label("Positionals", say(language, "Аргументы", "Arguments"));
    // Padding counts bytes, so a Russian word there would misalign the column:
    // a required argument says so in its description instead, in both languages.
    formatter->label("REQUIRED", "");
    formatter->column_width(30);
    app.failure_message([language](const CLI::App* failed, const CLI::Error& error) {
        return failureMessage(failed, error, language);
    });
}

CLI::Validator wholeNumber(long long low, long long high, Language language) {
    const std::string range = say(language, "целое число от ", "a whole number from ") +
                              std::to_string(low) + say(language, " до ", " to ") +
                              std::to_string(high);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            // from_chars accepts a minus sign but not a plus, so one leading plus is stepped over
            // and "+5" reads as 5.
            const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
            const char* last = text.data() + text.size();
            const auto [end, error] = std::from_chars(first, last, value);
            // All conditions must hold: "12x" stops before last, a number too big for long long
            // sets error, and a lone "+" leaves nothing to read. Both bounds are themselves
            // accepted.
            if (first != last && error == std::errc() && end == last && value >= low &&
                value <= high)
                return "";
            return say(language, "нужно ", "needs ") + range +
                   say(language, ", а задано ", ", and the value is ") + inQuotes(language, text);
        },
        "");
}

// Only emptiness is checked here; a name that cannot be opened still passes, and so does "-".
CLI::Validator fileName(Language language) {
    return CLI::Validator(
        [language](std::string& text) -> std::string {
            return text.empty() ? say(language, "нужно имя файла, а задана пустая строка",
                                      "needs a file name, and the value is an empty string")
                                : "";
        },
        "");
}

// The comparison is exact, including case. The words are copied into the validator, so the
// caller's vector need not outlive this call.
CLI::Validator oneOf(const std::vector<std::string>& words, Language language) {
    return CLI::Validator(
        [words, language](std::string& text) -> std::string {
            for (const std::string& word : words)
                if (text == word) return "";
            return say(language, "допустимо ", "takes ") +
                   joined(words, say(language, " или ", " or ")) +
                   say(language, ", а задано ", ", and the value is ") + inQuotes(language, text);
        },
        "");
}

}  // namespace korvel::cli
