// korvel-picture-screenshot NETWORK PRESSES PICTURE [WIDTH HEIGHT]: opens NETWORK
// in the window, presses Continue PRESSES times in step mode and saves the
// window, with the network picture beside the text box, as PICTURE.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTextStream>

#include "gui/main_window.h"
#include "gui/network_view.h"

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
    if (args.size() != 4 && args.size() != 6) {
        QTextStream(stderr)
            << "usage: korvel-picture-screenshot NETWORK PRESSES PICTURE [WIDTH HEIGHT]\n";
        return 2;
    }
    TForm1 window;
    QString problem;
    window.chooseOpenFile = [&](QWidget*, const QString&) { return args[1]; };
    window.showMessage = [&](QWidget*, const QString& text) { problem = text; };
    if (args.size() == 6) window.resize(args[4].toInt(), args[5].toInt());
    window.show();
    settle(300);

    window.findChild<QAction*>(QStringLiteral("showPicture"))->setChecked(true);
    // The text box narrow enough to read its lines, the picture gets the rest.
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("pictureSplitter"));
    splitter->setSizes({430, splitter->width() - 430});
    window.findChild<QAction*>(QStringLiteral("N3"))->trigger();
    auto* next = window.findChild<QPushButton*>(QStringLiteral("Button2"));
    const int presses = args[2].toInt();
    for (int press = 0; press < presses && window.program().computing(); ++press) next->click();
    window.findChild<NetworkView*>()->redrawNow();
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        return 1;
    }
    settle(300);
    if (!window.grab().save(args[3])) {
        QTextStream(stderr) << "cannot write " << args[3] << '\n';
        return 1;
    }
    return 0;
}
