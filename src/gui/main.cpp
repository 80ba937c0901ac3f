// korvel: the window.
#include <QApplication>
#include <QFile>
#include <iostream>
#include <string>
#include <vector>

#include "gui/command_line.h"
#include "gui/main_window.h"
#include "gui/qt_translations.h"
#include "gui/window_settings.h"

namespace {

// Begins at 1, because element 0 is the program's name.
std::vector<std::string> arguments(const QStringList& list) {
    std::vector<std::string> out;
    for (qsizetype i = 1; i < list.size(); ++i) out.push_back(list[i].toStdString());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version before the application object, which needs a display.
    std::vector<std::string> raw(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Only help and version are acted on here. A refusal waits for the second reading, since the
    // toolkit's own options are still in this list and could be taken for mistakes.
    const korvel::CommandLine early = korvel::readCommandLine(raw);
    if (early.action == korvel::CommandLine::Action::help) {
        const QCoreApplication core(argc, argv);  // for the translations: no display
        // The language must be set before helpText() is called, so that the text comes out
        // translated.
        korvel::useLanguage(korvel::startingLanguage());
        std::cout << korvel::helpText();
        return 0;
    }
    if (early.action == korvel::CommandLine::Action::version) {
        std::cout << korvel::versionText();
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    // Comes before the window is built, because its captions are translated as the widgets are
    // constructed.
    korvel::useLanguage(korvel::startingLanguage());

    // The toolkit has taken its own options (-platform, -style…) out by now.
    const korvel::CommandLine line = korvel::readCommandLine(arguments(QApplication::arguments()));
    // A refused command line ends with exit code 2 and a message on the error stream, before any
    // window exists.
    if (line.action == korvel::CommandLine::Action::refuse) {
        std::cerr
            << "korvel: " << line.problem << ".\n"
            << QCoreApplication::translate("CommandLine", "Справка: korvel --help").toStdString()
            << '\n';
        return 2;
    }

    MainWindow window;
    // The file is handed over before show(), to be opened once the window is on view.
    if (!line.file.empty()) window.openWhenShown(QString::fromStdString(line.file));
    window.show();
    return app.exec();
}
