// korvel: the window.
#include <QApplication>
#include <QCommandLineParser>

#include "gui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Least-cost flow in networks with gains by Jewell's primal-dual method."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("network file to open"));
    parser.process(app);

    TForm1 window;
    if (!parser.positionalArguments().isEmpty())
        window.openWhenShown(parser.positionalArguments().front());
    window.show();
    return app.exec();
}
