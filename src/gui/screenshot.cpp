// korvel-screenshot [--tree] NETWORK PICTURE [PRESSES [WIDTH HEIGHT [PASS]]]: opens NETWORK
// in the window, presses Continue in step mode PRESSES times (without PRESSES:
// to the end, then the check) and saves the window as PICTURE. With a size, the
// window takes it and the network picture gets all but a readable text box.
// With PASS, that pass is chosen in the timeline and the results table shown.
// With --tree, the picture shows only the label tree and the path.
// Options before NETWORK: --explanation-tab shows PASS's explanation instead
// of the table; --plot FILE saves the run's plot beside the
// timeline as well; --help-page FILE opens the help (F1) and saves it too;
// --practice ANSWERS.jsonl turns practice on and, before each press, types the
// file's answer to the coming pass (korvel-cli --practice's lines) into the panel;
// --exercise-dialog FILE saves "Новое упражнение…"'s dialog as it opens.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/network_view.h"
#include "gui/pass_timeline.h"
#include "gui/practice_panel.h"
#include "gui/qt_translations.h"
#include "gui/run_plot.h"
#include "gui/window_settings.h"

namespace {

void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The lines of an answer file by the iteration each answers.
QMap<int, QJsonObject> readAnswers(const QString& path) {
    QMap<int, QJsonObject> answers;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return answers;
    int next = 1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject answer = QJsonDocument::fromJson(line).object();
        if (answer.isEmpty()) continue;
        next = answer.value(QStringLiteral("iteration")).toInt(next);
        answers[next++] = answer;
    }
    return answers;
}

void typeAnswer(PracticePanel& panel, const QJsonObject& answer) {
    const auto text = [](const QJsonValue& value) {
        return value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString();
    };
    for (auto entry = answer.begin(); entry != answer.end(); ++entry) {
        QWidget* field = panel.field(entry.key().toStdString());
        QStringList items;
        if (entry->isArray())
            for (const auto& item : entry->toArray()) items << text(item);
        else
            items << text(*entry);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText(items.join(u' '));
        if (auto* choice = qobject_cast<QComboBox*>(field))
            choice->setCurrentIndex(std::max(0, choice->findData(items.join(QString()))));
    }
}

}  // namespace

// The dialog of "Новое упражнение…" as it opens over the window, then cancelled.
bool saveExerciseDialog(MainWindow& window, const QString& file) {
    bool saved = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        // The screen: the dialog over the window, as a user sees it (under xvfb,
        // no frames); offscreen only the dialog itself.
        QScreen* screen = dialog->screen();
        const QPixmap shot =
            QGuiApplication::platformName() == QStringLiteral("offscreen")
                ? dialog->grab()
                : screen->grabWindow(0, window.x(), window.y(), window.width(), window.height());
        saved = shot.save(file);
        dialog->reject();
    });
    window.chooseExercise(&window);
    return saved;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The window as a new user first sees it, whatever this user's window
    // remembers, in the language of the system (LANG=en_US.UTF-8 for English).
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    korvel::useLanguage(korvel::startingLanguage());
    QStringList args = QApplication::arguments();
    bool tree = false, explanationTab = false;
    QString plotFile, helpFile, exerciseFile;
    QMap<int, QJsonObject> answers;
    while (args.size() > 1 && args[1].startsWith(QStringLiteral("--"))) {
        const QString option = args.takeAt(1);
        if (option == QStringLiteral("--tree"))
            tree = true;
        else if (option == QStringLiteral("--explanation-tab"))
            explanationTab = true;
        else if (option == QStringLiteral("--plot") && args.size() > 1)
            plotFile = args.takeAt(1);
        else if (option == QStringLiteral("--help-page") && args.size() > 1)
            helpFile = args.takeAt(1);
        else if (option == QStringLiteral("--exercise-dialog") && args.size() > 1)
            exerciseFile = args.takeAt(1);
        else if (option == QStringLiteral("--practice") && args.size() > 1)
            answers = readAnswers(args.takeAt(1));
    }
    if (args.size() != 3 && args.size() != 4 && args.size() != 6 && args.size() != 7) {
        QTextStream(stderr) << "usage: korvel-screenshot [--tree] NETWORK PICTURE [PRESSES [WIDTH "
                               "HEIGHT [PASS]]]\n";
        return 2;
    }
    QString network = args[1];
    const QString picture = args[2];
    const bool toTheEnd = args.size() == 3;

    MainWindow window;
    QString problem;
    window.chooseOpenFile = [&](QWidget*, const QString&) { return network; };
    window.showMessage = [&](QWidget*, const QString& text) { problem = text; };
    if (args.size() >= 6) window.resize(args[4].toInt(), args[5].toInt());
    window.show();
    settle(300);

    if (args.size() >= 6) {
        window.findChild<QAction*>(QStringLiteral("showPicture"))->setChecked(true);
        auto* splitter = window.findChild<QSplitter*>(QStringLiteral("pictureSplitter"));
        splitter->setSizes({430, splitter->width() - 430});
    }
    if (tree) window.findChild<QAction*>(QStringLiteral("treeView"))->setChecked(true);
    window.findChild<QAction*>(QStringLiteral("openAction"))->trigger();
    auto* next = window.findChild<QPushButton*>(QStringLiteral("continueButton"));
    const int presses = toTheEnd ? 10000 : args[3].toInt();
    if (!answers.isEmpty()) window.findChild<QAction*>(QStringLiteral("practiceAction"))->trigger();
    for (int press = 0; press < presses && window.program().computing(); ++press) {
        const int coming = window.program().iteration() + 1;
        if (answers.contains(coming)) typeAnswer(*window.practicePanel(), answers[coming]);
        next->click();
    }
    if (toTheEnd) window.findChild<QPushButton*>(QStringLiteral("checkButton"))->click();
    if (args.size() == 7) {
        // As a click on the pass's row: the table and the report show that pass.
        window.findChild<QTabWidget*>(QStringLiteral("pictureTabs"))
            ->setCurrentIndex(explanationTab ? 2 : 1);
        auto* panel = window.findChild<QSplitter*>(QStringLiteral("passPanel"));
        panel->setSizes({panel->width() - 250, 250});  // the list's lines whole
        window.findChild<PassTimeline*>()->setCurrentRow(args[6].toInt());
    }
    if (!window.findChild<NetworkView*>()->waitForLayout()) {
        QTextStream(stderr) << "the network picture was not laid out in time\n";
        return 1;
    }
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        return 1;
    }
    settle(300);

    if (!window.grab().save(picture)) {
        QTextStream(stderr) << "cannot write " << picture << '\n';
        return 1;
    }
    if (!plotFile.isEmpty() && !window.findChild<RunPlot*>()->grab().save(plotFile)) {
        QTextStream(stderr) << "cannot write " << plotFile << '\n';
        return 1;
    }
    if (!exerciseFile.isEmpty() && !saveExerciseDialog(window, exerciseFile)) {
        QTextStream(stderr) << "cannot write " << exerciseFile << '\n';
        return 1;
    }
    if (!helpFile.isEmpty()) {
        window.showHelp();
        settle(500);
        if (!window.findChild<HelpWindow*>()->grab().save(helpFile)) {
            QTextStream(stderr) << "cannot write " << helpFile << '\n';
            return 1;
        }
    }
    return 0;
}
