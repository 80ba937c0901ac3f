// What is on screen is what runs, and nothing typed or computed is lost: the
// window driven by its keys, its report held against korvel-cli's for the same
// text and presses.
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "gui/pass_timeline.h"
#include "gui/status_line.h"
#include "window_fixture.h"

using fixture::child;
using fixture::Window;

namespace {

const QString example = fixture::samples + QStringLiteral("/example.txt");
const QString large = fixture::samples + QStringLiteral("/large.txt");

// korvel-cli's report of a file: one press with --steps 1, a run to the end without.
std::vector<std::string> cliReport(const QString& file, const QStringList& options) {
    QProcess cli;
    cli.start(QStringLiteral(KORVEL_CLI), options + QStringList{file});
    if (!cli.waitForFinished(60000)) qFatal("korvel-cli did not finish");
    return korvel::splitLines(cli.readAllStandardOutput().toStdString());
}

// Puts `text` in place of a line of the box as typing would.
void retypeLine(Window& w, int line, const QString& text) {
    QTextCursor cursor(w.memo()->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    w.memo()->setTextCursor(cursor);
    w.memo()->setFocus();
    QTest::keyClicks(w.memo(), text);
}

// The window as the user has it: active, so that its keys reach it.
void activate(Window& w) {
    w.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&w.form)) qFatal("the window did not become active");
}

QString statusLine(Window& w) { return child<StatusLine>(w.form, "statusMessage")->text(); }

int totalsLines(const std::vector<std::string>& lines) {
    int count = 0;
    for (const std::string& line : lines) count += line.starts_with("Итог:  ") ? 1 : 0;
    return count;
}

}  // namespace

class OnScreenTest : public QObject {
    Q_OBJECT

  private slots:
    // The box edited after passes: F8 reads it first and computes it, in one
    // press as in a run to the end.
    void editedTextIsComputedOnContinue() {
        QTemporaryDir dir;
        const QByteArray editedText = "3 3 0 2 10\n0 1 8 2 0.5\n1 2 6 1.5 0.8\n0 2 3 5 1\n";
        const QString edited = fixture::writeFile(dir, "edited.txt", editedText);
        for (const bool toEnd : {false, true}) {
            Window w;
            activate(w);
            w.open(example);
            w.press();
            w.press();
            retypeLine(w, 1, QStringLiteral("0 1 8 2 0.5"));
            if (toEnd) w.setMode(korvel::RunMode::toEnd);
            w.memo()->setFocus();
            QTest::keyClick(w.memo(), Qt::Key_F8);
            QTRY_VERIFY_WITH_TIMEOUT(!w.form.running(), 20000);
            QCOMPARE(w.shown(),
                     cliReport(edited, toEnd ? QStringList{} : QStringList{"--steps", "1"}));
            QVERIFY2(statusLine(w).startsWith(
                         QStringLiteral("Текст сети изменён — сеть прочитана заново")),
                     qPrintable(statusLine(w)));
            // The picture, the table and the timeline are the edited network's.
            QCOMPARE(w.form.program().latestPass(), w.form.program().iteration());
            w.form.program().visitTables([](const auto& tables) {
                QCOMPARE(static_cast<double>(tables.network.arcGain[1]), 0.5);
            });
        }
    }

    // Typing into the network while a run to the end goes on stops the run
    // before another pass runs on the network no longer shown.
    void editDuringARunStopsIt() {
        Window w;
        activate(w);
        w.form.setPassesPerSlice(1);
        w.open(large);
        w.setMode(korvel::RunMode::toEnd);
        w.press();
        QVERIFY(w.form.running());
        retypeLine(w, 1, QStringLiteral("8 15 11.38 14.44 1.5"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.running(), 5000);
        QVERIFY(w.form.program().computing());  // stopped, not ended
        QVERIFY2(statusLine(w).contains(QStringLiteral("расчет остановлен")),
                 qPrintable(statusLine(w)));
        // The next press reads the edited network and starts it over.
        w.press();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.running(), 20000);
        w.form.program().visitTables([](const auto& tables) {
            QCOMPARE(static_cast<float>(tables.network.arcGain[1]), 1.5f);
        });
        QVERIFY(!w.form.program().computing());
    }

    // A refused text, by Repeat or by Continue, changes nothing but the message;
    // the typing stays undoable.
    void refusedTextKeepsTheWork() {
        Window w;
        activate(w);
        w.open(example);
        for (int i = 0; i < 3; ++i) w.press();
        retypeLine(w, 0, QStringLiteral("3 5 0 2 10"));
        const std::vector<std::string> before = w.shown();
        for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F8}) {
            w.messages.clear();
            w.memo()->setFocus();
            QTest::keyClick(w.memo(), key);
            QCOMPARE(w.shown(), before);
            QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("3"));
            QCOMPARE(w.messages.size(), 1);
            QVERIFY2(w.messages.front().startsWith(QStringLiteral("Строка 5")),
                     qPrintable(w.messages.front()));
            QCOMPARE(w.memo()->textCursor().blockNumber(), 4);  // the line named
        }
        QVERIFY(w.memo()->document()->isUndoAvailable());
        w.memo()->undo();
        QCOMPARE(w.shown().front(), std::string("3 3 0 2 10"));
        w.press();
        QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("4"));
    }

    // A run's report is unsaved work: the title says so, and Exit, Open and
    // "Новая сеть" ask before they lose it.
    void unsavedReportIsAskedFor() {
        Window w;
        w.open(example);
        QCOMPARE(w.title(), QStringLiteral("Korvel — example.txt"));
        w.press();
        QCOMPARE(w.title(), QStringLiteral("Korvel — example.txt*"));
        w.answer = MainWindow::Leave::cancel;
        w.form.close();
        QCOMPARE(w.discardQuestions.size(), 1);
        QVERIFY(w.form.isVisible());
        w.action("newAction")->trigger();
        QCOMPARE(w.workQuestions.size(), 1);
        w.press();
        w.open(example);
        QCOMPARE(w.workQuestions.size(), 2);
        // Opened anew, the box is the file's: nothing to ask about.
        QCOMPARE(w.title(), QStringLiteral("Korvel — example.txt"));
        w.answer = MainWindow::Leave::discard;
        w.form.close();
        QCOMPARE(w.discardQuestions.size(), 1);
    }

    // Saved with its report and opened again, a run goes to one report, the one
    // korvel-cli gives for the network.
    void reopenedReportRunsAsTheNetwork() {
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("example-report.txt"));
        {
            Window w;
            w.open(example);
            w.runToEnd();
            w.saveAs = saved;
            w.action("saveAsAction")->trigger();
            QVERIFY(QFileInfo::exists(saved));
        }
        Window w;
        w.open(saved);
        QVERIFY2(statusLine(w).contains(QStringLiteral("убран из окна")),
                 qPrintable(statusLine(w)));
        QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
        QCOMPARE(w.find<PassTimeline>("passTimeline")->count(), 1);
        w.runToEnd();
        QCOMPARE(totalsLines(w.shown()), 1);
        QCOMPARE(w.shown(), cliReport(example, {}));
        // Saved in place and opened once more: the same again.
        w.action("saveAction")->trigger();
        w.open(saved);
        w.runToEnd();
        QCOMPARE(w.shown(), cliReport(example, {}));
    }

    // "Вернуться к этому проходу" from pass 22 to pass 3 leaves what 19 presses of Back leave.
    void backToAChosenPassInOneStep() {
        Window stepped;
        Window jumped;
        activate(jumped);
        for (Window* w : {&stepped, &jumped}) {
            w->open(large);
            for (int i = 0; i < 22; ++i) w->press();
        }
        for (int i = 0; i < 19; ++i) stepped.action("backAction")->trigger();
        auto* timeline = jumped.find<PassTimeline>("passTimeline");
        const auto enter = [&] {
            timeline->setFocus();
            QTest::keyClick(timeline, Qt::Key_Return);
        };
        const auto doubleClick = [&] {
            const QRect row = timeline->visualItemRect(timeline->currentItem());
            // As the system sends it: a click, then the double click.
            QTest::mouseClick(timeline->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(timeline->viewport(), Qt::LeftButton, {}, row.center());
        };
        const auto menu = [&] { timeline->backToPassAction()->trigger(); };
        for (const auto& how : {std::function<void()>(enter), std::function<void()>(doubleClick),
                                std::function<void()>(menu)}) {
            timeline->setCurrentRow(3);
            QVERIFY(timeline->backToPassAction()->isEnabled());
            how();
            QCOMPARE(jumped.shown(), stepped.shown());
            QCOMPARE(jumped.label("iterationLabel")->text(), QStringLiteral("3"));
            QCOMPARE(timeline->count(), 4);
            QVERIFY(!timeline->backToPassAction()->isEnabled());  // the latest pass now
            for (Window* w : {&stepped, &jumped})
                for (int i = 0; i < 5; ++i) w->press();
            QCOMPARE(jumped.shown(), stepped.shown());
            for (int i = 0; i < 5; ++i) stepped.action("backAction")->trigger();
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OnScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "on_screen_test.moc"
