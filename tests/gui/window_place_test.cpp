// The window keeps the user's place: keys and focus, an undo history of the
// user's own typing, a refused line shown where it is, controls that stay put,
// the file in the title, saving beside it, and what is remembered between runs.
#include <sys/stat.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>

#include "gui/network_view.h"
#include "gui/qt_translations.h"
#include "gui/status_line.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// Drives a real main window through the fixture: a test opens a network, presses buttons and keys
// found by object name, and compares what the widgets and the text box then hold. The tests of the
// window each build their own Window, which forgets earlier settings unless told to keep them, so
// they do not lean on one another. Only the test of remembered settings opens several windows in
// turn and keeps what the one before left. The helpers below give the tests positions, typing and
// undo in one common form.
const QString example = samples + QStringLiteral("/example.txt");

// Every control of the left column and the text box, by name.
const char* const placedControls[] = {"clearButton",    "continueButton", "repeatButton",
                                      "checkButton",    "statusLabel",    "iterationCaption",
                                      "iterationLabel", "modeGroup",      "intermediateCheck",
                                      "precisionLabel", "reportEdit"};

// Asks for plain QWidget so that one lookup serves labels, buttons, the group box and the text box
// alike. A name that does not exist ends the program in child(), so the result is never null.
QWidget* control(Window& w, const char* name) { return child<QWidget>(w.form, name); }

// Where every control stands within the window.
QList<QRect> places(Window& w) {
    // The list follows the order of placedControls, so two calls can be compared element by
    // element and a single moved or resized control makes them differ.
    QList<QRect> out;
    for (const char* name : placedControls) {
        QWidget* c = control(w, name);
        // A widget's own position is relative to its parent and would hide a move of the container
        // around it; mapping to the window shows that too.
        out << QRect(c->mapTo(&w.form, QPoint(0, 0)), c->size());
    }
    return out;
}

StatusLine* statusLine(Window& w) { return child<StatusLine>(w.form, "statusMessage"); }

// Sends key events rather than setting the text, because setPlainText would clear the undo history
// that the tests look at. Keys are sent as Latin-1 characters, so the text must keep to those.
void type(Window& w, const QString& text) {
    w.memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.memo(), text);
}

// Extra presses do no harm: with an empty history Ctrl+Z changes nothing, so callers ask for more
// steps than they need.
void undo(Window& w, int times) {
    for (int i = 0; i < times; ++i) QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
}

}  // namespace

class WindowPlaceTest : public QObject {
    Q_OBJECT

  private slots:
    void keysAreShownAndPressTheCommands();
    void focusStaysWithTheText();
    // Qt Test pairs a test with its table by name alone: the slot with the _data suffix fills the
    // rows, then the test runs once for each row. Rename both together.
    void undoTakesBackOnlyTyping_data();
    void undoTakesBackOnlyTyping();
    void refusedTextIsShownWhereItIs_data();
    void refusedTextIsShownWhereItIs();
    void checkIsOffAfterARefusedText();
    void controlsKeepTheirPlaces();
    void smallWindowKeepsEveryControl();
    void linesBreakOnlyBetweenWords();
    void titleNamesTheFileAndTypedChanges();
    void saveAsSuggestsTheOpenedFilesName();
    void saveAsRefusesDevicesAndPipes();
    void exitAsksOnlyForTypedChanges();
    void windowIsRememberedBetweenRuns();
    void qtSpeaksRussian();
};

void WindowPlaceTest::keysAreShownAndPressTheCommands() {
    Window w;
    // Shortcuts reach only the active window, so the key presses below would be lost without this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    const struct {
        const char* action;
        const char* key;
        const char* button;
    } keys[] = {{"continueAction", "F8", "continueButton"},
                {"repeatAction", "F5", "repeatButton"},
                {"checkAction", "F9", "checkButton"},
                {"stopAction", "Esc", nullptr}};
    auto* menu = child<QMenu>(w.form, "computationMenu");
    for (const auto& k : keys) {
        QAction* action = w.action(k.action);
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(k.key)));
        QVERIFY2(menu->actions().contains(action), k.action);
        // Esc has no button of its own in the table, hence the null; its hint appears on the
        // Continue button during a run and is checked at the end.
        if (k.button != nullptr)
            QVERIFY2(w.button(k.button)->toolTip().contains(QString::fromLatin1(k.key)), k.button);
    }
    QCOMPARE(w.action("continueAction")->text(), QStringLiteral("Продолжить"));

    w.open(example);
    // The key goes to the text box and not to a button, which shows that the shortcut works while
    // the user is in the text.
    QTest::keyClick(w.memo(), Qt::Key_F8);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("1"));
    QVERIFY(!w.action("checkAction")->isEnabled());  // it follows the button
    QTest::keyClick(w.memo(), Qt::Key_F8);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("2"));
    QVERIFY(w.action("checkAction")->isEnabled());
    const auto before = w.lines().size();
    QTest::keyClick(w.memo(), Qt::Key_F9);
    QVERIFY(w.lines().size() > before);
    QVERIFY(w.memo()->toPlainText().contains(QStringLiteral("Опт-cть в дугах:")));
    QTest::keyClick(w.memo(), Qt::Key_F5);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
    // Zero presses in coreRun means the network was only opened, so F5 must bring the box back to
    // exactly that state, with both earlier steps and the verdict gone.
    QVERIFY(w.lines() == coreRun(example, korvel::RunMode::step, true, 0, false));

    // Esc stops a run and the button tells it while the run goes.
    w.form.setPassesPerSlice(1);
    w.open(testData + QStringLiteral("/large.txt"));
    w.setMode(korvel::RunMode::toEnd);
    QTest::keyClick(w.memo(), Qt::Key_F8);
    // One pass per slice on a large network leaves the run unfinished when the key press returns;
    // a run that ended at once would fail here, and Esc would have nothing to stop.
    QVERIFY(w.form.running());
    QVERIFY(w.button("continueButton")->toolTip().contains(QStringLiteral("Esc")));
    QTest::keyClick(w.memo(), Qt::Key_Escape);
    QVERIFY(!w.form.running());
    QVERIFY(w.button("continueButton")->toolTip().contains(QStringLiteral("F8")));
}

void WindowPlaceTest::focusStaysWithTheText() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QCOMPARE(QApplication::focusWidget(), w.memo());  // at start

    w.button("checkButton")->setFocus();
    w.open(example);
    QCOMPARE(QApplication::focusWidget(), w.memo());

    // click() does not move the focus, so it is put on a button by hand first. If neither Continue
    // nor Repeat handed it back, it would still be there at the check.
    w.button("clearButton")->setFocus();
    w.press();
    w.button("repeatButton")->click();
    QCOMPARE(QApplication::focusWidget(), w.memo());

    // Tab goes on to the buttons instead of into the text.
    const QString text = w.memo()->toPlainText();
    QTest::keyClick(w.memo(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.button("clearButton"));
    QCOMPARE(w.memo()->toPlainText(), text);
}

void WindowPlaceTest::undoTakesBackOnlyTyping_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("presses");
    // A C string streamed into a row is stored as a QString, which is the type that the column
    // declares and QFETCH asks for.
    for (const char* change : {"open", "repeat", "clear", "continue", "check"})
        QTest::newRow(change) << change << 2;
    // Repeat then only reads the box: the typed text stays, and so must the fresh start.
    QTest::newRow("repeat before any report") << QStringLiteral("repeat") << 0;
}

// Whatever the user typed before the program changed the box, undo goes back no
// further than that change; what is typed after it is undone as usual.
void WindowPlaceTest::undoTakesBackOnlyTyping() {
    QFETCH(QString, change);
    QFETCH(int, presses);
    Window w;
    w.open(samples + QStringLiteral("/series.txt"));
    for (int i = 0; i < presses; ++i) w.press();
    type(w, QStringLiteral("typed before"));
    QTest::keyClick(w.memo(),
                    Qt::Key_Return);  // a whole line: nothing left for the program to mend

    if (change == QStringLiteral("open"))
        w.open(example);
    else if (change == QStringLiteral("repeat"))
        w.button("repeatButton")->click();
    else if (change == QStringLiteral("clear"))
        w.button("clearButton")->click();
    else if (change == QStringLiteral("continue"))
        w.press();
    else
        w.button("checkButton")->click();
    // Taken after the command, so the test does not care what each command does with the typed
    // line; it asks only that undo cannot go behind this point.
    const QString afterChange = w.memo()->toPlainText();
    QVERIFY(!w.memo()->document()->isUndoAvailable());

    undo(w, 5);
    QCOMPARE(w.memo()->toPlainText(), afterChange);

    type(w, QStringLiteral("x y"));
    // Makes sure that the keys reached the box; otherwise the last comparison would hold without
    // any undo.
    QVERIFY(w.memo()->toPlainText() != afterChange);
    // Three keys make at most three undo steps, so five presses would run past the command's
    // change if the history still reached behind it.
    undo(w, 5);
    QCOMPARE(w.memo()->toPlainText(), afterChange);
}

void WindowPlaceTest::refusedTextIsShownWhereItIs_data() {
    QTest::addColumn<QString>("text");
    // Counted from 0, like the block numbers of the text box.
    QTest::addColumn<int>("line");
    // Four numbers where the headers of the other rows have five.
    QTest::newRow("header") << QStringLiteral("3 1 0 2\n0 1 1 1 1\n") << 0;
    QTest::newRow("arc line") << QStringLiteral("3 3 0 2 1\n0 1 8 2 0.9\n1 x 1 1 1\n0 2 1 1 1\n")
                              << 2;
    QTest::newRow("last arc line") << QStringLiteral("3 2 0 2 1\n0 1 8 2 0.9\n1 2 1 -1 1\n") << 2;
    // The header asks for three arcs and two follow, so the place to show is index 3, the empty
    // block after the last line break.
    QTest::newRow("too few lines") << QStringLiteral("3 3 0 2 1\n0 1 8 2 0.9\n1 2 1 1 1\n") << 3;
}

void WindowPlaceTest::refusedTextIsShownWhereItIs() {
    QFETCH(QString, text);
    QFETCH(int, line);
    Window w;
    w.memo()->setPlainText(text);
    w.memo()->moveCursor(QTextCursor::Start);
    w.button("repeatButton")->click();  // Repeat reads the typed text

    QCOMPARE(w.messages.size(), 1);
    const QString message = w.messages.front();
    // The message counts lines from 1 and the table from 0: index 2 is announced as "Строка 3".
    QVERIFY2(message.startsWith(QStringLiteral("Строка %1").arg(line + 1)), qPrintable(message));
    QCOMPARE(w.memo()->textCursor().blockNumber(), line);
    const auto marks = w.memo()->extraSelections();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.front().cursor.blockNumber(), line);
    QCOMPARE(statusLine(w)->text(), message);
    QCOMPARE(w.memo()->toPlainText(), text);  // nothing of the text changes

    // It stays through what is no command, and goes with the next command.
    w.action("doublePrecisionAction")->toggle();
    // The same wording as the collected message, so the reason can still be read after the message
    // has been dismissed.
    QCOMPARE(statusLine(w)->text(), message);
    w.press();  // nothing read: Continue says so instead
    QVERIFY(statusLine(w)->text().startsWith(QStringLiteral("Сеть не прочитана")));
    QVERIFY(w.memo()->extraSelections().isEmpty());
}

void WindowPlaceTest::checkIsOffAfterARefusedText() {
    QTemporaryDir dir;
    const QString refused = writeFile(dir, "refused.txt", "3 1 0 2 10\n0 1 8 2 x\n");
    Window w;
    w.open(example);
    // Two steps bring this network to the point where Check is enabled, as the test of the keys
    // also relies on.
    w.press();
    w.press();
    QVERIFY(w.button("checkButton")->isEnabled());

    w.open(refused);
    QVERIFY(!w.button("checkButton")->isEnabled());
    QVERIFY(!w.action("checkAction")->isEnabled());
    const QString text = w.memo()->toPlainText();
    // The menu action and the key are tried separately, since either could reach the command while
    // the button is off.
    w.action("checkAction")->trigger();
    QTest::keyClick(w.memo(), Qt::Key_F9);
    QCOMPARE(w.memo()->toPlainText(), text);  // no verdict on the old flows

    // A refused Repeat changes nothing: the run it leaves may still be checked.
    w.open(example);
    w.press();
    w.press();
    // The header promises one arc and no line follows, so Repeat refuses the text. Unlike a
    // refused Open, this leaves Check enabled.
    w.memo()->setPlainText(QStringLiteral("3 1 0 2 10\n"));
    w.button("repeatButton")->click();
    QVERIFY(w.button("checkButton")->isEnabled());
}

void WindowPlaceTest::controlsKeepTheirPlaces() {
    Window w;
    // The reference is taken before any network is opened; each later state is compared with it,
    // not with the state before, so small shifts cannot add up unseen.
    const QList<QRect> start = places(w);
    for (const char* name : placedControls) QVERIFY2(control(w, name)->isVisible(), name);

    w.open(testData + QStringLiteral("/nonoptimal.txt"));
    QCOMPARE(places(w), start);
    w.runToEnd();  // the longest status, a two-digit counter and the red warning
    QVERIFY(!statusLine(w)->text().isEmpty());
    // This button is not among the placed controls, but its appearance must not push any of them
    // aside.
    QVERIFY(w.button("repeatPreciseButton")->isVisible());
    QCOMPARE(places(w), start);
    w.action("doublePrecisionAction")->setChecked(true);  // the longest precision line
    QCOMPARE(places(w), start);

    w.form.setPassesPerSlice(1);
    w.open(testData + QStringLiteral("/large.txt"));
    // The mode is still "to the end" from runToEnd, and with one pass per slice the run goes on
    // after the press, which turns Continue into Stop.
    w.press();
    QCOMPARE(w.button("continueButton")->text(), QStringLiteral("Стоп"));
    QCOMPARE(places(w), start);
    // The same button now stops the run.
    w.press();
    w.button("clearButton")->click();
    QCOMPARE(places(w), start);

    // Every status fits its label.
    QLabel* status = w.label("statusLabel");
    // A label that keeps its place could still cut its text short, so the width of each status is
    // measured in the label's own font.
    for (const char* text : {korvel::statusStart, korvel::statusResourceUsed,
                             korvel::statusFinished, korvel::statusStopped})
        QVERIFY2(
            status->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) <= status->width(),
            text);
}

void WindowPlaceTest::smallWindowKeepsEveryControl() {
    Window w;
    w.open(example);
    // Qt raises a request below the window's minimum size to that minimum, so the controls are
    // looked at in the smallest window that the user can make.
    w.form.resize(500, 300);
    // A new window is wider than this, its central widget being at least 1039 across, so a width
    // of 1000 or less shows that the resize has arrived.
    QTRY_VERIFY(w.form.width() <= 1000);  // the resize is done
    QCoreApplication::processEvents();
    const QRect inside = w.form.rect();
    for (const char* name : placedControls) {
        QWidget* c = control(w, name);
        const QRect at(c->mapTo(&w.form, QPoint(0, 0)), c->size());
        // isVisible() stays true for a widget that is covered or clipped away; an empty visible
        // region gives that away.
        QVERIFY2(c->isVisible() && !c->visibleRegion().isEmpty(), name);
        QVERIFY2(inside.contains(at), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                     .arg(QString::fromLatin1(name))
                                                     .arg(at.x())
                                                     .arg(at.y())
                                                     .arg(at.width())
                                                     .arg(at.height())
                                                     .arg(inside.width())
                                                     .arg(inside.height())));
    }
    // The radio buttons are nested in the group box, whose own rectangle says nothing about
    // whether they are cut off inside it.
    for (QRadioButton* radio : child<QGroupBox>(w.form, "modeGroup")->findChildren<QRadioButton*>())
        QVERIFY(!radio->visibleRegion().isEmpty());
    QVERIFY(w.form.menuBar()->isVisible());
    // Small enough for a small laptop's screen.
    QVERIFY(w.form.minimumWidth() <= 800 && w.form.minimumHeight() <= 560);
}

void WindowPlaceTest::linesBreakOnlyBetweenWords() {
    Window w;
    QCOMPARE(w.memo()->wordWrapMode(), QTextOption::WordWrap);
    QString line = QStringLiteral("Опт-cть в дугах:  ");
    // Gives "+-100  -0.500" up to "+-179  -79.500": words with signs, hyphens and points inside,
    // where a line must not break.
    for (int j = 0; j < 80; ++j) line += QStringLiteral("+-%1  -%2.500  ").arg(100 + j).arg(j);
    line += QStringLiteral("(2)<2<(1)<1<(0)<-3<-12");
    w.memo()->setPlainText(line);
    w.memo()->resize(260, 300);
    QCoreApplication::processEvents();
    const QTextBlock block = w.memo()->document()->firstBlock();
    QTextLayout* layout = block.layout();
    // Without enough wrapped lines the loop below would prove little or nothing.
    QVERIFY(layout->lineCount() > 5);
    // Starts at the second line, since the first begins at position 0 and has no character before
    // it.
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int at = layout->lineAt(i).textStart();
        // The character before a line's start must be the space that ended the previous word; on
        // failure, up to eight characters on each side of the break are printed.
        QVERIFY2(line.at(at - 1) == u' ', qPrintable(line.mid(at - 8, 16)));
    }
}

void WindowPlaceTest::titleNamesTheFileAndTypedChanges() {
    QTemporaryDir dir;
    const QString network = writeFile(dir, "сеть.txt", "2 1 0 1 4\n0 1 5 1 1\n");
    Window w;
    // title() resolves Qt's [*] placeholder through the modified flag, so one string checks both
    // the file name and the mark of typed changes.
    QCOMPARE(w.title(), QStringLiteral("Korvel"));
    w.open(network);
    QCOMPARE(w.title(), QStringLiteral("Korvel — сеть.txt"));
    w.press();  // the program's own writing is no typed change
    QCOMPARE(w.title(), QStringLiteral("Korvel — сеть.txt"));
    type(w, QStringLiteral("note"));
    QCOMPARE(w.title(), QStringLiteral("Korvel — сеть.txt*"));
    w.button("repeatButton")->click();  // read again, still not saved
    QCOMPARE(w.title(), QStringLiteral("Korvel — сеть.txt*"));

    w.saveAs = dir.filePath(QStringLiteral("отчет.txt"));
    w.action("saveAsAction")->trigger();
    // Saving does two things at once: the title takes the new name and loses the star.
    QCOMPARE(w.title(), QStringLiteral("Korvel — отчет.txt"));

    w.open(dir.filePath(QStringLiteral("missing.txt")));  // not read: the text and its name stay
    QCOMPARE(w.title(), QStringLiteral("Korvel — отчет.txt"));
    w.button("clearButton")->click();
    QCOMPARE(w.title(), QStringLiteral("Korvel"));
}

void WindowPlaceTest::saveAsSuggestsTheOpenedFilesName() {
    QTemporaryDir dir;
    const QString network = writeFile(dir, "net.txt", "2 1 0 1 4\n0 1 5 1 1\n");
    Window w;
    w.open(network);
    // saveAs is still empty, and the empty answer stands for a cancelled dialog; the suggested
    // name has been recorded by then.
    w.action("saveAsAction")->trigger();  // Cancel
    QCOMPARE(QFileInfo(w.saveStarts.last()).fileName(), QStringLiteral("net.txt"));
    w.press();
    w.action("saveAsAction")->trigger();
    // One step has put a report into the box, so the suggestion changes from net.txt to a name
    // that would not overwrite the network.
    QCOMPARE(QFileInfo(w.saveStarts.last()).fileName(), QStringLiteral("net-отчет.txt"));
    QVERIFY(w.messages.isEmpty());
}

void WindowPlaceTest::saveAsRefusesDevicesAndPipes() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Opening a pipe for writing can wait for a reader that never comes, so a save that did not
    // look at the kind of file first could hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));

    Window w;
    w.open(example);
    w.press();
    for (const QString& target : {pipe, folder, QStringLiteral("/dev/null")}) {
        // Cleared for each target, so that the count of one below belongs to this refusal alone.
        w.messages.clear();
        w.saveAs = target;
        w.action("saveAsAction")->trigger();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.front().contains(QStringLiteral("не обычный файл")),
                 qPrintable(target));
        // Also catches a save that puts a new file in the target's place instead of writing into
        // it.
        QVERIFY(!std::filesystem::is_regular_file(
            QFile::encodeName(target).toStdString()));  // still what it was
    }
    // Asked separately because the check above would also hold for a path that has vanished.
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
    // A refused save must not give the window the refused name.
    QVERIFY(w.title().endsWith(QStringLiteral("example.txt")));

    // The picture's export refuses them the same way.
    const QString picturePipe = dir.filePath(QStringLiteral("picture.svg"));
    QCOMPARE(::mkfifo(QFile::encodeName(picturePipe).constData(), 0600), 0);
    w.messages.clear();
    w.saveAs = picturePipe;
    w.action("exportSvg")->trigger();
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages.front().contains(QStringLiteral("не обычный файл")));
}

void WindowPlaceTest::exitAsksOnlyForTypedChanges() {
    {
        Window w;  // a report that the program wrote is no loss the user made
        w.open(example);
        w.press();
        w.action("exitAction")->trigger();
        QVERIFY(w.discardQuestions.isEmpty());
        QVERIFY(!w.form.isVisible());
    }
    {
        Window w;
        w.open(example);
        type(w, QStringLiteral("typed"));
        // The fixture reads the answer when the question is asked, so it can be changed between
        // two exits of the same window.
        w.answer = MainWindow::Leave::cancel;
        w.action("exitAction")->trigger();
        QCOMPARE(w.discardQuestions.size(), 1);
        QVERIFY(w.form.isVisible());  // kept at the user's word
        w.answer = MainWindow::Leave::discard;
        w.action("exitAction")->trigger();
        // The list keeps growing, so 2 means that the second exit asked again and did not reuse
        // the first answer.
        QCOMPARE(w.discardQuestions.size(), 2);
        QVERIFY(!w.form.isVisible());
    }
    {
        QTemporaryDir dir;
        Window w;  // typed, then saved
        w.open(example);
        type(w, QStringLiteral("typed"));
        w.saveAs = dir.filePath(QStringLiteral("saved.txt"));
        w.action("saveAsAction")->trigger();
        w.action("exitAction")->trigger();
        QVERIFY(w.discardQuestions.isEmpty());
        QVERIFY(!w.form.isVisible());
    }
}

void WindowPlaceTest::windowIsRememberedBetweenRuns() {
    QTemporaryDir dir;
    const QString network = writeFile(dir, "net.txt", "2 1 0 1 4\n0 1 5 1 1\n");
    QList<int> sizes;
    {
        Window w;
        w.form.resize(900, 640);
        w.action("showPicture")->setChecked(true);
        // The window system may apply the size later, so the test waits for it before dividing the
        // width.
        QTRY_COMPARE(w.form.size(), QSize(900, 640));
        auto* splitter = child<QSplitter>(w.form, "pictureSplitter");
        // The two parts and the handle add up to the full width; otherwise the splitter would
        // spread the difference and the left part would not stay at 250.
        splitter->setSizes({250, splitter->width() - 250 - splitter->handleWidth()});
        w.action("doublePrecisionAction")->setChecked(true);
        w.open(network);
        QCoreApplication::processEvents();
        // Read back rather than assumed, because the splitter may adjust the request to the
        // minimum sizes of its parts.
        sizes = splitter->sizes();
        w.form.close();
    }
    {
        Window w(Remembered::keep);
        QCOMPARE(w.form.size(), QSize(900, 640));
        QCOMPARE(child<QSplitter>(w.form, "pictureSplitter")->sizes(), sizes);
        QVERIFY(w.action("doublePrecisionAction")->isChecked());
        QVERIFY(w.form.program().requestedPrecision() == korvel::Precision::precise);
        QVERIFY(w.action("showPicture")->isChecked());
        // An empty path opens nothing, but the folder where the dialog started is recorded all the
        // same.
        w.open(QString());  // the open dialog starts in the last folder
        QCOMPARE(w.starts.last(), dir.path());
        QVERIFY(w.action("showPictureKey")->isChecked());
        // Both are switched off here so that the next window shows that "off" is remembered as
        // well, not just "on".
        w.action("showPicture")->setChecked(false);
        w.action("showPictureKey")->setChecked(false);
        w.form.close();
    }
    {
        Window w(Remembered::keep);
        QVERIFY(!w.action("showPicture")->isChecked());
        QVERIFY(!w.action("showPictureKey")->isChecked());
        // The view itself must follow the remembered choice, not only the tick in the menu.
        QVERIFY(!child<NetworkView>(w.form, "networkView")->keyShown());
    }
    // Built without Remembered::keep, so the settings left by the three windows above are cleared
    // first.
    Window fresh;  // and a new user's window is as it always was
    QVERIFY(!fresh.action("doublePrecisionAction")->isChecked());
    QVERIFY(fresh.action("showPictureKey")->isChecked());
    QVERIFY(fresh.form.centralWidget()->width() >= 1039 &&
            fresh.form.centralWidget()->height() >= 483);
}

void WindowPlaceTest::qtSpeaksRussian() {
    QVERIFY(korvel::useLanguage(korvel::Language::russian));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Korvel"), QStringLiteral("?"),
                    QMessageBox::Cancel | QMessageBox::Yes);
    // The box is never shown; its buttons have their captions from the start. The ampersand
    // marking the access key is removed before comparing.
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Да"));
    QFileDialog dialog;
    // A native dialog would have no Qt buttons to find among its children.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The accepting button is named for saving only in this mode; by default the dialog is one for
    // opening.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList captions;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) captions << b->text().remove(u'&');
    QVERIFY2(captions.contains(QStringLiteral("Сохранить")), qPrintable(captions.join(u'|')));
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
