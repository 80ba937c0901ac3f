/*
 * Turns the arguments into a single outcome: open at most one file, show help or version, or
 * refuse with a message. One pass from left to right sorts each argument into option or file name,
 * and the checks after it decide between opening and refusing. Messages and help go through the
 * same translation lookup, so a translator must be installed before either is asked for.
 */
#include "gui/command_line.h"

#include <QCoreApplication>

namespace korvel {

namespace {

std::string translated(const char* text) {
    // The context string must match the one in the QT_TRANSLATE_NOOP marks below; with no match Qt
    // returns the source text.
    return QCoreApplication::translate("CommandLine", text).toStdString();
}

// %1 of a translated text replaced.
std::string translated(const char* text, const std::string& argument) {
    return QCoreApplication::translate("CommandLine", text)
        .arg(QString::fromStdString(argument))
        .toStdString();
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> files;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "-h" || arg == "--help")) {
            // Returning at once drops a problem already noted, so "--bad --help" still gives help.
            // After "--" the same word is taken as a file name.
            return {CommandLine::Action::help, {}, {}};
        } else if (options && (arg == "-v" || arg == "--version")) {
            return {CommandLine::Action::version, {}, {}};
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // The first unknown option is the one reported; the scan goes on because help or
            // version may still follow. A lone "-" counts as a file name.
            if (line.problem.empty())
                line.problem =
                    translated(QT_TRANSLATE_NOOP("CommandLine", "неизвестный параметр «%1»"), arg);
        } else {
            files.push_back(arg);
        }
    }
    // An unknown option takes precedence over this message.
    if (files.size() > 1 && line.problem.empty())
        line.problem = translated(
            QT_TRANSLATE_NOOP("CommandLine", "можно открыть только один файл, а названо %1"),
            std::to_string(files.size()));
    if (!line.problem.empty()) {
        line.action = CommandLine::Action::refuse;
        return line;
    }
    if (!files.empty()) line.file = files.front();
    return line;
}

std::string helpText() {
    return translated(
        QT_TRANSLATE_NOOP("CommandLine",
                          "Использование: korvel [--help | --version] [FILE]\n"
                          "\n"
                          "Korvel — оптимальный (наименьшей стоимости) поток в сети с усилениями\n"
                          "прямо-двойственным методом Джуэлла: по шагам или до конца, с отчетом\n"
                          "о каждой итерации и проверкой оптимальности.\n"
                          "\n"
                          "  FILE           файл сети, который откроется в окне (необязательно)\n"
                          "  -h, --help     показать эту справку и выйти\n"
                          "  -v, --version  показать версию и выйти\n"
                          "\n"
                          "Расчет без окна, в терминале: korvel-cli.\n"));
}

std::string versionText() { return std::string("korvel ") + KORVEL_VERSION + "\n"; }

}  // namespace korvel
