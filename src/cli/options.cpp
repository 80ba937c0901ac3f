#include "cli/options.h"

#include <charconv>
#include <regex>

namespace korvel::cli {

namespace {

std::string joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
    return out;
}

// CLI11's own messages are English; each kind of error gets its Russian words.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
    // By the exit code: some errors carry the program's name in place of their kind's.
    const auto is = [&](CLI::ExitCodes code) {
        return error.get_exit_code() == static_cast<int>(code);
    };
    const std::string what = error.what();
    std::string message;
    if (is(CLI::ExitCodes::ValidationError)) {
        message = what;  // "--steps: ..." from the validators below
    } else if (is(CLI::ExitCodes::ExtrasError)) {
        message = "Лишние аргументы: " + joined(app->remaining(), " ");
    } else if (is(CLI::ExitCodes::RequiredError)) {
        message = what.starts_with("FILE") ? "Не указан файл сети FILE («-» — стандартный ввод)"
                                           : "Не задан обязательный аргумент: " + what;
    } else if (std::smatch option; is(CLI::ExitCodes::ArgumentMismatch) &&
                                   std::regex_search(what, option, std::regex("--[a-z-]+"))) {
        message = option.str() + ": нужно ровно одно значение";
    } else {
        message = "Неверная командная строка: " + what;
    }
    return message + "\nСправка: " + app->get_name() + " --help\n";
}

}  // namespace

void speakRussian(CLI::App& app) {
    app.option_defaults()->group("Параметры");
    app.set_help_flag("-h,--help", "показать эту справку и выйти");
    const auto formatter = app.get_formatter();
    formatter->label("Usage", "Запуск");
    formatter->label("OPTIONS", "ПАРАМЕТРЫ");
    formatter->label("Positionals", "Аргументы");
    // Padding counts bytes, so a Russian word there would misalign the column:
    // a required argument says so in its description instead.
    formatter->label("REQUIRED", "");
    formatter->column_width(30);
    app.failure_message(failureMessage);
}

CLI::Validator wholeNumber(long long low, long long high) {
    const std::string range =
        "целое число от " + std::to_string(low) + " до " + std::to_string(high);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
            const char* last = text.data() + text.size();
            const auto [end, error] = std::from_chars(first, last, value);
            if (first != last && error == std::errc() && end == last && value >= low &&
                value <= high)
                return "";
            return "нужно " + range + ", а задано «" + text + "»";
        },
        "");
}

CLI::Validator fileName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "нужно имя файла, а задана пустая строка" : "";
        },
        "");
}

CLI::Validator oneOf(const std::vector<std::string>& words) {
    return CLI::Validator(
        [words](std::string& text) -> std::string {
            for (const std::string& word : words)
                if (text == word) return "";
            return "допустимо " + joined(words, " или ") + ", а задано «" + text + "»";
        },
        "");
}

}  // namespace korvel::cli
