// korvel-screenshot NETWORK PICTURE: opens NETWORK in the window, runs it step
// by step to the end, presses the check and saves the window as PICTURE.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>

#include "gui/main_window.h"

namespace {

void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: korvel-screenshot NETWORK PICTURE\n";
        return 2;
    }
    const QString network = args[1];
    const QString picture = args[2];

    TForm1 window;
    QString problem;
    window.chooseOpenFile = [&](QWidget*, const QString&) { return network; };
    window.showMessage = [&](QWidget*, const QString& text) { problem = text; };
    window.show();
    settle(300);

    window.findChild<QAction*>(QStringLiteral("N3"))->trigger();
    auto* next = window.findChild<QPushButton*>(QStringLiteral("Button2"));
    for (int press = 0; press < 10000 && window.program().computing(); ++press) next->click();
    window.findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        return 1;
    }
    settle(300);

    if (!window.grab().save(picture)) {
        QTextStream(stderr) << "cannot write " << picture << '\n';
        return 1;
    }
    return 0;
}
