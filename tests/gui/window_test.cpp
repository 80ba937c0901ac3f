// The window drives the same commands as the program core, and shows what they did.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "gui/status_line.h"
#include "window_fixture.h"

using namespace fixture;

// Drives the main window through its buttons, menu actions, dialogs, keys and drops, and compares
// what it shows with a run of the program core over the same file. Each test builds its own
// window, so no report, counter or precision choice passes between tests. The usual path is to
// open a file, press Continue some number of times, then read the report, the iteration and status
// labels and the state of the run. Long runs advance while events are processed, so those tests
// wait for a condition instead of expecting a press to finish. Helpers shared by the tests come
// from the fixture namespace.
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initialStates();
    // Qt Test calls a slot named with the suffix _data before the test of the same name, and runs
    // that test once per row of the table. The pair must keep matching names.
    void clickThroughMatchesCore_data();
    void clickThroughMatchesCore();
    void checkButtonComesWithSecondStep();
    void clearEmptiesAndStops();
    void typedNetworkIsReadByRepeat();
    void repeatAfterIterationsStartsOver();
    void openDialogStartAndCancel();
    void rejectedAndUnreadableFiles();
    void stoppedRunResumesToSameText();
    void commandsStopARun_data();
    void commandsStopARun();
    void warningAfterNonOptimalEnd();
    void saveAsWritesUtf8();
    void droppedFileIsOpened();
    void otherFormsOpenAsANewNetworkText();
    void aCsvListWithoutItsEndsAsksForThem();
    void commandLineFileOpensAfterActivation();
    void activationOnlyOnFirstShow();
    void exitClosesWindow();
};

// Checks the window before any file is opened: captions, enabled states, default mode, shortcuts
// and an empty report. The captions are compared literally, so a changed wording has to be changed
// here too.
void WindowTest::initialStates() {
    Window w;
    QCOMPARE(w.form.objectName(), QStringLiteral("mainWindow"));
    QCOMPARE(w.title(), QStringLiteral("Korvel"));
    // The original window's client area at least; more of a larger screen.
    QVERIFY(w.form.centralWidget()->width() >= 1039 && w.form.centralWidget()->height() >= 483);

    const struct {
        const char* name;
        const char* caption;
        bool enabled;
    } buttons[] = {{"clearButton", "Очистить", true},
                   {"continueButton", "Продолжить", true},
                   {"repeatButton", "Повторить", true},
                   {"checkButton", "Пров-ка опт", false}};
    // The captions are narrow literals in a UTF-8 source, hence fromUtf8. Of the four buttons only
    // checkButton starts disabled, as there is no computation to check yet.
    for (const auto& b : buttons) {
        QCOMPARE(w.button(b.name)->text(), QString::fromUtf8(b.caption));
        QCOMPARE(w.button(b.name)->isEnabled(), b.enabled);
    }
    QCOMPARE(w.label("iterationCaption")->text(), QStringLiteral("Итерация"));
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
    QCOMPARE(w.label("statusLabel")->text(), QString());

    auto* group = child<QGroupBox>(w.form, "modeGroup");
    QCOMPARE(group->title(), QStringLiteral("Режим работы"));
    const auto radios = group->findChildren<QRadioButton*>();
    // The size is checked before the indexing below. The order matters as well: the first button
    // must be the step mode, which is the one checked at start.
    QCOMPARE(radios.size(), 2);
    QCOMPARE(radios[0]->text(), QStringLiteral("Пошагово"));
    QCOMPARE(radios[1]->text(), QStringLiteral("До конца"));
    QVERIFY(radios[0]->isChecked());
    auto* results = child<QCheckBox>(w.form, "intermediateCheck");
    QCOMPARE(results->text(), QStringLiteral("Вывод промеж. рез-тов"));
    QVERIFY(results->isChecked());

    QPlainTextEdit* memo = w.memo();
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QCOMPARE(child<QMenuBar>(w.form, "menuBar"), w.form.menuBar());
    QCOMPARE(child<QMenu>(w.form, "fileMenu")->title(), QStringLiteral("Файл"));
    QCOMPARE(child<QAction>(w.form, "openAction")->text(), QStringLiteral("Открыть"));
    QCOMPARE(child<QAction>(w.form, "exitAction")->text(), QStringLiteral("Выход"));
    QCOMPARE(child<QAction>(w.form, "openAction")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(child<QAction>(w.form, "saveAsAction")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QCOMPARE(child<QAction>(w.form, "exitAction")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    auto* precise = child<QAction>(w.form, "doublePrecisionAction");
    QCOMPARE(precise->text(), QStringLiteral("Двойная точность"));
    QVERIFY(precise->isCheckable() && !precise->isChecked());
    QVERIFY(child<StatusLine>(w.form, "statusMessage")->text().isEmpty());
    // The offer to repeat in double precision is hidden, not just disabled;
    // warningAfterNonOptimalEnd brings it up.
    QVERIFY(!w.button("repeatPreciseButton")->isVisible());

    // Continue right after start does nothing visible.
    w.press();
    // No network has been read, so the press must add no line, and the counter below must stay at
    // 0.
    QVERIFY(memo->toPlainText().isEmpty());
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
}

// Crosses the files with both run modes and both settings of the intermediate results. One file
// gives four rows: for example.txt they are "example.txt step all", "example.txt step quiet",
// "example.txt to-end all" and "example.txt to-end quiet".
void WindowTest::clickThroughMatchesCore_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("results");
    QStringList files;
    // A new .txt file in the samples folder becomes a test case by itself, with no change here.
    for (const QFileInfo& f : QDir(samples).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        files << f.absoluteFilePath();
    files << testData + QStringLiteral("/nonoptimal.txt");
    for (const QString& file : files)
        for (korvel::RunMode mode : {korvel::RunMode::step, korvel::RunMode::toEnd})
            for (bool results : {true, false})
                QTest::addRow("%s %s %s", qPrintable(QFileInfo(file).fileName()),
                              mode == korvel::RunMode::step ? "step" : "to-end",
                              results ? "all" : "quiet")
                    << file << static_cast<int>(mode) << results;
}

// Plays a whole session in the window and the same session in the core, then requires identical
// text. The number of presses is counted here and handed to coreRun, so both sides do the same
// work.
void WindowTest::clickThroughMatchesCore() {
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(bool, results);

    Window w;
    // Set before the first press, so that it holds for the whole run.
    w.form.setPassesPerSlice(3);
    child<QCheckBox>(w.form, "intermediateCheck")->setChecked(results);
    w.setMode(static_cast<korvel::RunMode>(mode));
    w.open(file);
    QVERIFY(w.messages.isEmpty());
    int presses = 0;
    // Step by step until the end, and one press more, which adds nothing.
    do {
        w.press();
        // Processes events while it waits, which is what lets a run to the end go on. Computing is
        // looked at only once the run has halted.
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.running(), 20000);
        ++presses;
    } while (w.form.program().computing() && presses < 10000);
    // The extra press is counted too. If computing ends with the third press, the loop leaves
    // presses at 3 and coreRun is given 4, so an extra line written by either side alone would
    // show up as a difference.
    w.press();
    ++presses;
    w.button("checkButton")->click();

    // The last argument is true because checkButton was clicked just above; the tests that don't
    // click it pass false.
    const auto expected = coreRun(file, static_cast<korvel::RunMode>(mode), results, presses, true);
    QVERIFY(w.lines() == expected);
    QVERIFY(w.shown() == expected);
    QCOMPARE(w.label("iterationLabel")->text(), QString::number(w.form.program().iteration()));
    QCOMPARE(w.label("statusLabel")->text(), QString::fromStdString(w.form.program().status()));
    // The comparison above would also pass if window and core agreed on some status of an
    // unfinished run. This limits it to the three that may stand at the end.
    QVERIFY(w.label("statusLabel")->text() == QStringLiteral("Ресурс исчерпан") ||
            w.label("statusLabel")->text() == QStringLiteral("Расчет закончен") ||
            w.label("statusLabel")->text() == QStringLiteral("Расчет остановлен"));
}

// One iteration is not enough for the optimality check: the button stays disabled at 1 and is
// enabled at 2.
void WindowTest::checkButtonComesWithSecondStep() {
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
    w.press();
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("1"));
    QVERIFY(!w.button("checkButton")->isEnabled());
    w.press();
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("2"));
    // characterCount includes the closing paragraph separator, so the last cursor position is one
    // less: a text of two characters counts 3 and ends at position 2.
    QVERIFY(w.button("checkButton")->isEnabled());
    // The press scrolls to the end of the report.
    QCOMPARE(w.memo()->textCursor().position(), w.memo()->document()->characterCount() - 1);
}

// Clear must drop the computation along with the text. Otherwise the press after it would carry on
// from iteration 2 and write into the empty box.
void WindowTest::clearEmptiesAndStops() {
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    w.press();
    w.press();
    w.button("clearButton")->click();
    QVERIFY(w.memo()->toPlainText().isEmpty());
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
    QCOMPARE(w.label("statusLabel")->text(), QString());
    QVERIFY(!w.button("checkButton")->isEnabled());
    w.press();  // nothing until a network is read again
    QVERIFY(w.memo()->toPlainText().isEmpty());
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
}

// Enters a network by hand, with no file involved: two nodes, one arc, source 0, sink 1, resource
// 4, then an arc from 0 to 1 with capacity 5, price 1 and gain 1. Repeat has to take its input
// from the box.
void WindowTest::typedNetworkIsReadByRepeat() {
    Window w;
    w.memo()->setFocus();
    QTest::keyClicks(w.memo(), QStringLiteral("2 1 0 1 4"));
    QTest::keyClick(w.memo(), Qt::Key_Return);
    QTest::keyClicks(w.memo(), QStringLiteral("0 1 5 1 1"));
    w.button("repeatButton")->click();
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
    w.press();
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("1"));
    QCOMPARE(w.lines().at(0), std::string("2 1 0 1 4"));
    QCOMPARE(w.lines().at(1), std::string("0 1 5 1 1"));
    // The two typed lines stay at the top and the report of the first iteration follows them.
    QVERIFY(w.lines().size() > 2);
}

void WindowTest::repeatAfterIterationsStartsOver() {
    const QString file = samples + QStringLiteral("/example.txt");
    Window w;
    w.open(file);
    // A copy taken before the first press, so it holds the network alone, without report lines.
    const auto network = w.lines();
    for (int i = 0; i < 3; ++i) w.press();
    QVERIFY(w.lines().size() > network.size());
    w.button("repeatButton")->click();
    // Repeat cuts the report off again and leaves just the network, both in the lines and in what
    // is shown.
    QVERIFY(w.lines() == network);
    QVERIFY(w.shown() == network);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
    w.press();
    // One press after Repeat must equal one press on a freshly read file; any state left over from
    // the three earlier iterations would make the texts differ.
    QVERIFY(w.lines() == coreRun(file, korvel::RunMode::step, true, 1, false));
}

// Follows the start path given to the open dialog. Before a file has been opened it is the example
// file; afterwards it is the folder of the last opened file.
void WindowTest::openDialogStartAndCancel() {
    QTemporaryDir dir;
    const QString other = writeFile(dir, "other.txt", "2 1 0 1 4\n0 1 5 1 1\n");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());  // the samples' folder, wherever the program was started

    Window w;
    w.open(QString());  // Cancel
    // The working directory is the temporary folder by now, so a start path derived from it would
    // fail here.
    QCOMPARE(w.starts.value(0), samples + QStringLiteral("/example.txt"));
    QVERIFY(w.memo()->toPlainText().isEmpty());

    w.open(samples + QStringLiteral("/example.txt"));
    w.press();
    // Typed text exists only in the box, so a Cancel that reloaded the file or rebuilt the report
    // would lose it.
    QTest::keyClicks(w.memo(), QStringLiteral("typed"));
    const QString before = w.memo()->toPlainText();
    w.open(QString());  // Cancel keeps the report and what was typed
    QCOMPARE(w.memo()->toPlainText(), before);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("1"));
    QVERIFY(w.messages.isEmpty());

    w.open(other);
    w.open(QString());
    QCOMPARE(w.starts.last(), dir.path());  // the last directory is remembered
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(previous);
}

// Two failures with different results. A file that can't be read leaves text and counter alone;
// one that is read but refused is shown as it stands, with the computation reset.
void WindowTest::rejectedAndUnreadableFiles() {
    QTemporaryDir dir;
    // The header names node 7 as the sink, but three nodes are numbered 0 to 2, so the network is
    // refused while its text is readable.
    const QByteArray rejected = "3 3 0 7 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n";
    const QString rejectedFile = writeFile(dir, "rejected.txt", rejected);

    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    w.press();
    w.press();
    const QString before = w.memo()->toPlainText();

    w.open(dir.filePath(QStringLiteral("missing.txt")));
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages[0].contains(QStringLiteral("missing.txt")));
    // Nothing was read, so the report of the two iterations is still there and the counter below
    // stays at 2.
    QCOMPARE(w.memo()->toPlainText(), before);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("2"));

    w.open(rejectedFile);
    QCOMPARE(w.messages.size(), 2);
    QVERIFY(!w.messages[1].isEmpty());
    // The refused text is in the box, where it can be corrected and read again with Repeat.
    QCOMPARE(w.memo()->toPlainText(), QString::fromUtf8(rejected));
    QCOMPARE(w.label("statusLabel")->text(), QString());
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
    w.press();  // the computation stands until a network is read
    QCOMPARE(w.memo()->toPlainText(), QString::fromUtf8(rejected));

    // Repeat shows the reader's message the same way.
    w.button("repeatButton")->click();
    QCOMPARE(w.messages.size(), 3);
    // Repeat read the same text from the box, so the message must be the same as when the file was
    // opened.
    QCOMPARE(w.messages[2], w.messages[1]);
}

// Interrupts a run twice, once by Escape and once by the button, and requires the final report to
// equal that of an uninterrupted run.
void WindowTest::stoppedRunResumesToSameText() {
    const QString file = testData + QStringLiteral("/large.txt");
    Window w;
    // Qt matches keyboard shortcuts in the active window, so the window has to be active before
    // Escape is sent.
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    // One pass per slice keeps the run going long enough to be caught at iteration 3 and stopped
    // before it ends.
    w.form.setPassesPerSlice(1);
    w.open(file);
    w.setMode(korvel::RunMode::toEnd);

    w.press();
    QVERIFY(w.form.running());
    QCOMPARE(w.button("continueButton")->text(), QStringLiteral("Стоп"));
    w.waitForIteration(3);
    QCOMPARE(w.label("iterationLabel")->text(),
             QStringLiteral("3"));  // the counter rises during the run
    QTest::keyClick(&w.form, Qt::Key_Escape);
    // Checked with no wait: the key press itself must end the run.
    QVERIFY(!w.form.running());
    QCOMPARE(w.button("continueButton")->text(), QStringLiteral("Продолжить"));
    const int stoppedAt = w.form.program().iteration();
    // Processes events for 50 ms. A slice still queued after the stop would run now and raise the
    // iteration.
    QTest::qWait(50);
    QCOMPARE(w.form.program().iteration(), stoppedAt);  // it really stopped
    // A stopped run is not a finished one: computing stays true, which is what allows the next
    // press to resume.
    QVERIFY(w.form.program().computing());
    QVERIFY(w.shown() == w.lines());

    w.press();  // resume, and stop with the button this time
    // Waiting beyond the old stop proves that the run moved on: stopped at 3, it must reach 5.
    w.waitForIteration(stoppedAt + 2);
    w.press();
    QVERIFY(!w.form.running());
    QVERIFY(w.form.program().computing());

    w.press();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form.running(), 20000);
    QVERIFY(!w.form.program().computing());
    // The window had four presses, but the core is given one, because stopping and resuming must
    // leave no trace in the report.
    const auto expected = coreRun(file, korvel::RunMode::toEnd, true, 1, false);
    QVERIFY(w.lines() == expected);
    QVERIFY(w.shown() == expected);
}

void WindowTest::commandsStopARun_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << QStringLiteral("open");
    QTest::newRow("repeat") << QStringLiteral("repeat");
    QTest::newRow("clear") << QStringLiteral("clear");
}

// Open, Repeat and Clear are given in the middle of a run. Each must end it at once and leave the
// counter at 0.
void WindowTest::commandsStopARun() {
    QFETCH(QString, command);
    const QString file = testData + QStringLiteral("/large.txt");
    Window w;
    w.form.setPassesPerSlice(1);
    w.open(file);
    w.setMode(korvel::RunMode::toEnd);
    w.press();
    w.waitForIteration(2);
    QVERIFY(w.form.running());

    // The last branch takes whatever is neither open nor repeat, so a new row in the table needs a
    // branch of its own.
    if (command == QStringLiteral("open"))
        w.open(file);
    else if (command == QStringLiteral("repeat"))
        w.button("repeatButton")->click();
    else
        w.button("clearButton")->click();
    QVERIFY(!w.form.running());
    QCOMPARE(w.button("continueButton")->text(), QStringLiteral("Продолжить"));
    // Gives a leftover slice the chance to run; it would lift the counter from 0.
    QTest::qWait(30);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
}

// Takes a network whose single precision run ends short of the optimum, checks the warning, then
// repeats it in double precision. The example file comes first to show that a run judged optimal
// gives no warning.
void WindowTest::warningAfterNonOptimalEnd() {
    Window w;
    auto* warning = child<StatusLine>(w.form, "statusMessage");
    auto* again = child<QPushButton>(w.form, "repeatPreciseButton");
    auto* precisionLabel = child<QLabel>(w.form, "precisionLabel");

    w.open(samples + QStringLiteral("/example.txt"));
    w.runToEnd();
    // Shows that the end was judged, so the empty warning below comes from the verdict and not
    // from the lack of one.
    QVERIFY(w.form.program().verdict().has_value());
    QVERIFY(warning->text().isEmpty());
    QVERIFY(!again->isVisible());

    w.open(testData + QStringLiteral("/nonoptimal.txt"));
    const auto linesBefore = w.lines().size();
    w.setMode(korvel::RunMode::step);
    w.press();
    QVERIFY(warning->text().isEmpty());  // not before the end
    w.runToEnd();
    QVERIFY(!warning->text().isEmpty());
    // The warning must name the arc concerned and point to the button that checks it.
    QVERIFY(warning->text().contains(QStringLiteral("дуги 7 8 12")));
    QVERIFY(warning->text().contains(QStringLiteral("«Пров-ка опт»")));
    QVERIFY(again->isVisible());
    QVERIFY(precisionLabel->text().contains(QStringLiteral("одинарная")));
    for (const auto& line : w.lines())  // the warning is no line of the report
        QVERIFY(line.find("не оптимально") == std::string::npos);
    QVERIFY(w.lines().size() > linesBefore);

    // No wait follows, so the click must return with the precision switched, the network read
    // again and the run finished.
    again->click();  // double precision, read again and run to the end
    QVERIFY(child<QAction>(w.form, "doublePrecisionAction")->isChecked());
    QVERIFY(w.form.program().precision() == korvel::Precision::precise);
    QVERIFY(precisionLabel->text().contains(QStringLiteral("двойная")));
    QVERIFY(!w.form.program().computing());
    QVERIFY(w.form.program().verdict()->optimal());
    QVERIFY(!again->isVisible());
    QVERIFY(warning->text().isEmpty());

    // Switching back takes effect at the next read only.
    child<QAction>(w.form, "doublePrecisionAction")->setChecked(false);
    // The label follows the menu choice at once, while the program keeps the precision its network
    // was read with. The two differ until Repeat reads the network again.
    QVERIFY(w.form.program().precision() == korvel::Precision::precise);
    QVERIFY(precisionLabel->text().contains(QStringLiteral("одинарная")));
    w.button("repeatButton")->click();
    QVERIFY(w.form.program().precision() == korvel::Precision::single);
}

void WindowTest::saveAsWritesUtf8() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.txt"));
    Window w;
    // Replaces the file dialog. The lambda holds target by reference, so target has to outlive the
    // window; being declared first, it does.
    w.form.chooseSaveFile = [&](QWidget*, const QString&) { return target; };
    w.open(samples + QStringLiteral("/example.txt"));
    w.press();
    child<QAction>(w.form, "saveAsAction")->trigger();
    QFile saved(target);
    // Opened without the text flag, so line endings are compared as they were written.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(QString::fromUtf8(bytes), w.memo()->toPlainText());
    // With ASCII alone the comparison above could not tell UTF-8 from other encodings; this makes
    // sure that the report holds Cyrillic text.
    QVERIFY(bytes.contains("Метки-дуги"));

    // A file that cannot be written leaves a message and no file.
    const QString bad = dir.filePath(QStringLiteral("no/such/dir/report.txt"));
    w.form.chooseSaveFile = [&](QWidget*, const QString&) { return bad; };
    child<QAction>(w.form, "saveAsAction")->trigger();
    // Exactly one message in total, so the successful save before it gave none.
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(!QFile::exists(bad));
}

// Sends the drag and drop events directly, with no mouse. They go to the viewport because that is
// the widget of a scroll area that receives them.
void WindowTest::droppedFileIsOpened() {
    const QString file = samples + QStringLiteral("/example.txt");
    Window w;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = w.memo()->viewport()->rect().center();
    // The events keep only a pointer to the data, so it must live until both are delivered. A drop
    // counts only where the enter event was accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.memo()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.memo()->viewport(), &drop);
    // Zero presses: the dropped file is read and shown, but nothing is computed yet.
    QVERIFY(w.lines() == coreRun(file, korvel::RunMode::step, true, 0, false));
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
}

// A CSV list opens as the network text it stands for, a new text to save: Save
// must not write the network text over the analyst's CSV. A refused one leaves
// the box as it was.
void WindowTest::otherFormsOpenAsANewNetworkText() {
    QTemporaryDir dir;
    const QString csv = writeFile(dir, "plants.csv",
                                  "# source=Plant sink=Town resource=10\n"
                                  "from,to,capacity,price,gain\n"
                                  "Plant,Hub,8,2,0.9\nHub,Town,6,1.5,0.8\nPlant,Town,3,5,1\n");
    Window w;
    w.open(csv);
    QVERIFY(w.messages.isEmpty());
    // Plant, Hub and Town become nodes 0, 1 and 2, so "Hub,Town,6,1.5,0.8" turns into "1 2 6 1.5
    // 0.8". The header holds 3 nodes, 3 arcs, source 0, sink 2 and resource 10; the names survive
    // in the last line.
    const std::vector<std::string> expected{"3 3 0 2 10", "0 1 8 2 0.9", "1 2 6 1.5 0.8",
                                            "0 2 3 5 1", "# nodes: \"Plant\" \"Hub\" \"Town\""};
    QVERIFY(w.lines() == expected);
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
    QVERIFY(!w.form.windowTitle().contains(QStringLiteral("plants")));

    const QString bad = writeFile(dir, "bad.csv", "from,to,capacity,price,gain\na,b,1,-1,1\n");
    w.open(bad);
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].contains(QStringLiteral("Строка 2, поле «price»")),
             qPrintable(w.messages[0]));
    QVERIFY(w.lines() == expected);
}

// A CSV list without its "# source=…" line: the window asks for the three in the
// core's words and reads the list with them; a wrong answer is refused by the
// question's field; Cancel leaves the box as it was.
void WindowTest::aCsvListWithoutItsEndsAsksForThem() {
    QTemporaryDir dir;
    const QString csv = writeFile(dir, "plants.csv",
                                  "from,to,capacity,price,gain\n"
                                  "Plant,Hub,8,2,0.9\nHub,Town,6,1.5,0.8\nPlant,Town,3,5,1\n");
    // Must be called before open, which does not return while the dialog is up. The zero timer
    // fires inside the dialog's own event loop, where the dialog is the active modal widget.
    const auto answer = [](const QString& source, const QString& sink, const QString& resource) {
        // Captured by value, because the arguments are gone by the time the timer fires.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Источник, сток и ресурс"));
            QVERIFY(dialog->findChild<QLabel*>()->text().contains(QStringLiteral("# source=")));
            // An empty source stands for Cancel.
            if (source.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("endsSource"))->setText(source);
            dialog->findChild<QLineEdit*>(QStringLiteral("endsSink"))->setText(sink);
            dialog->findChild<QLineEdit*>(QStringLiteral("endsResource"))->setText(resource);
            dialog->accept();
        });
    };
    Window w;
    answer({}, {}, {});
    w.open(csv);
    // Cancel is a choice and not an error, so it gives no message.
    QVERIFY(w.messages.isEmpty());
    QVERIFY(w.lines().empty());

    answer(QStringLiteral("Plant"), QStringLiteral("Town"), QStringLiteral("-1"));
    w.open(csv);
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].contains(QStringLiteral("«Ресурс»")), qPrintable(w.messages[0]));

    // The blanks around Plant must be dropped, or the name would match no node of the list.
    answer(QStringLiteral(" Plant "), QStringLiteral("Town"), QStringLiteral("10"));
    w.open(csv);
    // Still the one message from the refused answer; this read added none.
    QCOMPARE(w.messages.size(), 1);
    const std::vector<std::string> expected{"3 3 0 2 10", "0 1 8 2 0.9", "1 2 6 1.5 0.8",
                                            "0 2 3 5 1", "# nodes: \"Plant\" \"Hub\" \"Town\""};
    QVERIFY(w.lines() == expected);
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
}

// Builds MainWindow directly, since the path has to be handed over before the window is first
// shown.
void WindowTest::commandLineFileOpensAfterActivation() {
    const QString file = samples + QStringLiteral("/example.txt");
    freshSettings();
    MainWindow form;
    form.openWhenShown(file);
    form.show();
    // The file opens some time after show returns, so the status is polled while events are
    // processed.
    QTRY_COMPARE(form.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
                 QStringLiteral("Начало"));
    QVERIFY(korvel::splitLines(form.findChild<QPlainTextEdit*>(QStringLiteral("reportEdit"))
                                   ->toPlainText()
                                   .toStdString()) ==
            coreRun(file, korvel::RunMode::step, true, 0, false));
}

// What belongs to the first show must not happen again: a second one would otherwise reset the
// text or the counter.
void WindowTest::activationOnlyOnFirstShow() {
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    w.press();
    const QString before = w.memo()->toPlainText();
    w.form.hide();
    w.form.show();
    QCOMPARE(w.memo()->toPlainText(), before);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("1"));
}

void WindowTest::exitClosesWindow() {
    Window w;
    w.form.setPassesPerSlice(1);
    w.open(testData + QStringLiteral("/nonoptimal.txt"));
    w.setMode(korvel::RunMode::toEnd);
    w.press();
    // Makes sure that the exit really meets a run in progress.
    QVERIFY(w.form.running());
    child<QAction>(w.form, "exitAction")->trigger();  // at once, even during a run
    QVERIFY(!w.form.isVisible());
    // Hiding the window is not enough; the run has to end with it.
    QVERIFY(!w.form.running());
}

// Supplies main, which creates the application and runs the test slots. The generated .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
