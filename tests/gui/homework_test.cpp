// An evening of homework in the window: what a new user meets when nothing is
// read, when typed work is cleared, when saving, choosing a pass, copying the
// table, comparing with the LP and working by the keyboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/comparison.h"
#include "gui/compare_dialog.h"
#include "gui/control_column.h"
#include "gui/pass_timeline.h"
#include "gui/results_table.h"
#include "gui/status_line.h"
#include "gui/table_copy.h"
#include "window_fixture.h"

using fixture::child;
using fixture::coreRun;
using fixture::Remembered;
using fixture::samples;
using fixture::writeFile;

namespace {

// Active, as a window on screen is: shortcuts and focus need it.
struct Window : fixture::Window {
    // qFatal ends the whole test program here, so no test goes on to send keys to a window that
    // would not get them. The default forgets what earlier windows remembered;
    // recentFilesAreRememberedAndOpen passes keep for its second window.
    explicit Window(Remembered remembered = Remembered::forget) : fixture::Window(remembered) {
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form)) qFatal("the window did not become active");
    }
    void openSample(const char* name) { open(samples + u'/' + QString::fromLatin1(name)); }
    // Hides the fixture's press, so the call inside must be qualified: a bare press() would mean
    // press(1) of this struct and recurse without end.
    void press(int times = 1) {
        for (int i = 0; i < times; ++i) fixture::Window::press();
    }
    // The text of the "statusMessage" line, which is not the "statusLabel" that some tests read
    // through label().
    QString status() { return find<StatusLine>("statusMessage")->text(); }
    PassTimeline* timeline() { return form.findChild<PassTimeline*>(); }
    ResultsTable* table() { return form.findChild<ResultsTable*>(); }
    QLabel* passOnView() { return label("passOnViewLabel"); }
    // Sends real key events, so the text goes through the editor's undo history and modified mark
    // as a user's typing does. setPlainText would reset that history, and the Ctrl+Z tests would
    // have nothing to undo.
    void type(const QString& text) {
        memo()->setFocus();
        QTest::keyClicks(memo(), text);
    }
};

// A file that cannot be opened reads as empty text, the same as an empty file, so comparing two
// texts does not alone prove that anything was written.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

const QString notRead =
    QStringLiteral("Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст");

}  // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data is not a test but
// fills the table of rows for the slot of the same name. The tests build their own windows, so no
// window's state passes from one test to the next.
class HomeworkTest : public QObject {
    Q_OBJECT

  private slots:
    void continueWithNothingReadSaysWhatToDo_data();
    void continueWithNothingReadSaysWhatToDo();
    void clearIsUndoneByOneCtrlZ();
    void clearAfterTypingIsUndoneAfterTheTyping();
    void exitQuestionOffersSave();
    void saveWritesInPlaceOrAsks();
    void recentFilesAreRememberedAndOpen();
    void saveAsStartsInDocumentsWithTheFilesName();
    void passOnViewIsNamedAndOneKeyReturns();
    void comparisonMidRunComparesTheCostOfTheFlows();
    void tableCopiesTheChosenRowsWithHeaders();
    void csvHasPointsWhateverTheSeparator();
    void repeatInDoubleRunsAndKeepsTheSingleReport();
    void modeAndPrecisionKeys();
    void mainKeysActFromTheComparison();
    void tabGoesStraightDownTheColumn();
    void openingSizeUsesTheScreen_data();
    void openingSizeUsesTheScreen();
    void timelineHasAHeadingAndWholeEntries();
};

// The number picks the preparation in the test below: 0 matches neither branch there and leaves
// the new window's box as it is.
void HomeworkTest::continueWithNothingReadSaysWhatToDo_data() {
    QTest::addColumn<int>("situation");
    QTest::newRow("empty box") << 0;
    QTest::newRow("network typed, not read") << 1;
    QTest::newRow("after Clear") << 2;
}

// In all three situations Continue has no network to work on: it must give the hint and move the
// focus to Repeat, and leave the box and the counter alone.
void HomeworkTest::continueWithNothingReadSaysWhatToDo() {
    QFETCH(int, situation);
    Window w;
    // Puts the text in the box without reading it, so the program still has no network although a
    // valid one is on view.
    if (situation == 1)
        w.memo()->setPlainText(
            QStringLiteral("3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n"));
    if (situation == 2) {
        w.openSample("example.txt");
        w.press(2);
        w.button("clearButton")->click();
    }
    // Taken after the preparation and before Continue, so the comparison below shows that Continue
    // itself adds nothing to the box.
    const QString text = w.memo()->toPlainText();
    w.action("continueAction")->trigger();
    QCOMPARE(w.status(), notRead);
    QCOMPARE(QApplication::focusWidget(), w.button("repeatButton"));
    QCOMPARE(w.memo()->toPlainText(), text);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("0"));
    // The hint belongs in the status line alone; nothing may reach the fixture's list of messages.
    QVERIFY(w.messages.isEmpty());
    // Repeat reads the text, and the hint goes with the next command.
    if (situation == 1) {
        w.button("repeatButton")->click();
        w.press();
        QCOMPARE(w.status(), QString());
        QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("1"));
    }
}

// One Ctrl+Z brings back the box, the counter, the status, the check button,
// the file and Back, and Continue goes on as if Clear had not come.
void HomeworkTest::clearIsUndoneByOneCtrlZ() {
    const QString file = samples + QStringLiteral("/example.txt");
    Window w;
    w.open(file);
    // Three passes give the box, the counter and the check button a state that differs from a
    // freshly opened file, so a Ctrl+Z that merely reopened the file would fail the comparisons
    // below.
    w.press(3);
    const auto lines = w.lines();
    const QString title = w.title();
    const QString status = w.label("statusLabel")->text();
    QVERIFY(w.button("checkButton")->isEnabled());

    w.button("clearButton")->click();
    QVERIFY(w.lines().empty());
    QVERIFY(!w.button("checkButton")->isEnabled());
    QVERIFY(w.action("undoClearAction")->isEnabled());
    // Clicking Clear may leave the focus elsewhere; the key has to arrive in the report's box,
    // where a user would press it.
    w.memo()->setFocus();
    QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(w.lines(), lines);
    QCOMPARE(w.shown(), lines);
    QCOMPARE(w.title(), title);
    QCOMPARE(w.label("iterationLabel")->text(), QStringLiteral("3"));
    QCOMPARE(w.label("statusLabel")->text(), status);
    QVERIFY(w.button("checkButton")->isEnabled());
    QVERIFY(w.button("backButton")->isEnabled());
    QVERIFY(!w.action("undoClearAction")->isEnabled());
    // The text alone could come back without the run behind it. One more press after the three
    // must therefore give the same lines as four presses in a run that never met Clear.
    w.press();
    QCOMPARE(w.lines(), coreRun(file, korvel::RunMode::step, true, 4, false));

    // A second Ctrl+Z brings back nothing more; a command after Clear ends the undo.
    QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.lines(), coreRun(file, korvel::RunMode::step, true, 4, false));
    // Opening a file is the command that ends the undo here: the cleared state no longer belongs
    // to what is in the box.
    w.button("clearButton")->click();
    w.open(file);
    QVERIFY(!w.action("undoClearAction")->isEnabled());
}

// Typing after Clear is undone first, then Clear; typed work comes back as typed.
void HomeworkTest::clearAfterTypingIsUndoneAfterTheTyping() {
    Window w;
    // The title follows the work through the whole test: "Korvel*" once typed, "Korvel" after
    // Clear, and "Korvel*" again when the second Ctrl+Z brings the unsaved text back.
    w.type(QStringLiteral("3 3 0 2 10"));
    QCOMPARE(w.title(), QStringLiteral("Korvel*"));
    w.button("clearButton")->click();
    QCOMPARE(w.title(), QStringLiteral("Korvel"));
    w.type(QStringLiteral("x"));
    // Takes away only the "x" typed after Clear and leaves the box empty; the next Ctrl+Z is the
    // one that undoes Clear.
    QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.memo()->toPlainText(), QString());
    QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.lines(), std::vector<std::string>{"3 3 0 2 10"});
    QCOMPARE(w.title(), QStringLiteral("Korvel*"));
}

void HomeworkTest::exitQuestionOffersSave() {
    QTemporaryDir dir;
    {
        Window w;
        w.type(QStringLiteral("3 3 0 2 10"));
        // A prepared answer takes the place of the question, so no modal box stops the test; the
        // real question is tried at the end.
        w.answer = MainWindow::Leave::save;
        w.saveAs.clear();  // Cancel in the save dialog: the window stays
        w.action("exitAction")->trigger();
        QVERIFY(w.form.isVisible());
        // One save dialog was asked for, so the window stayed because that dialog was cancelled
        // and not because the exit did nothing.
        QCOMPARE(w.saveStarts.size(), 1);
        w.saveAs = dir.filePath(QStringLiteral("typed.txt"));
        w.action("exitAction")->trigger();
        QVERIFY(!w.form.isVisible());
        QCOMPARE(readAll(w.saveAs), QStringLiteral("3 3 0 2 10"));
    }
    // The real question has the three answers, Cancel (Qt's own text) the default.
    MainWindow form;
    QStringList captions;
    // askBeforeLeaving blocks until its box is closed, so the timer has to be set before the call.
    // It fires inside the box's own event loop, where the box is the active modal widget and can
    // be read and closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Cancel's caption is Qt's own and changes with the language, so it is left out; a fixed
        // entry is added below only if Cancel is the default button.
        for (QAbstractButton* b : box->buttons())
            if (box->standardButton(b) != QMessageBox::Cancel) captions << b->text();
        if (box->defaultButton() == box->button(QMessageBox::Cancel))
            captions << QStringLiteral("Cancel default");
        // Closes the box as Escape would, which lets the blocked call return; the answer must then
        // be Leave::cancel.
        box->reject();
    });
    QCOMPARE(form.askBeforeLeaving(&form), MainWindow::Leave::cancel);
    // The order of buttons in a message box depends on the platform, so the captions are compared
    // sorted: Latin letters come before Cyrillic ones, and "В" before "С".
    captions.sort();
    QCOMPARE(captions,
             (QStringList{QStringLiteral("Cancel default"), QStringLiteral("Выйти без сохранения"),
                          QStringLiteral("Сохранить…")}));
}

// Follows Save through its cases in one window: a network alone goes back to its own file, a
// report asks for a new name, and once named the report is saved in place. The growing or
// unchanged size of saveStarts tells whether a name was asked for.
void HomeworkTest::saveWritesInPlaceOrAsks() {
    QTemporaryDir dir;
    const QString network =
        writeFile(dir, "mine.txt", "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n");
    Window w;
    QCOMPARE(w.action("saveAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(w.action("saveAsAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    w.open(network);
    // The added line makes the box differ from the file, so that the file read back afterwards
    // shows whether Save wrote it.
    w.memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(w.memo(), Qt::Key_Return);
    w.action("saveAction")->trigger();  // the network file, in place, without a question
    QVERIFY(w.saveStarts.isEmpty());
    QCOMPARE(readAll(network), w.memo()->toPlainText());
    // The file was written with 47 characters, so this rules out that the two texts above were
    // equal only because both were empty.
    QVERIFY(readAll(network).size() > 40);
    QVERIFY(!w.form.isWindowModified());
    QCOMPARE(w.title(), QStringLiteral("Korvel — mine.txt"));

    // With a report in the box, the network file is not overwritten: Save asks.
    w.button("repeatButton")->click();
    w.press();
    w.saveAs = dir.filePath(QStringLiteral("mine-report.txt"));
    w.action("saveAction")->trigger();
    QCOMPARE(w.saveStarts.size(), 1);
    // The name offered is the network's with "-отчет" before the extension, so accepting it
    // unchanged does not hit the network file.
    QVERIFY(w.saveStarts[0].endsWith(QStringLiteral("/mine-отчет.txt")));
    QVERIFY(!readAll(network).contains(QStringLiteral("Метки")));
    // The report's own file is then saved in place.
    w.press();
    // The pass just made changed the report after it was saved, so the file can match the box only
    // if this Save wrote it again; the count of dialogs stays at 1.
    w.action("saveAction")->trigger();
    QCOMPARE(w.saveStarts.size(), 1);
    QCOMPARE(readAll(w.saveAs), w.memo()->toPlainText());

    // A box opened from no file asks for a name.
    Window fresh;
    fresh.type(QStringLiteral("1"));
    fresh.action("saveAction")->trigger();
    QCOMPARE(fresh.saveStarts.size(), 1);
}

// Files are opened in the order a, b, a and the menu must read a, b: latest first, and a file
// opened twice is listed once.
void HomeworkTest::recentFilesAreRememberedAndOpen() {
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.txt", "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n");
    const QString b = writeFile(dir, "b.txt", "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n");
    {
        // The block closes and destroys the first window before the second is built, so the second
        // can know the files only from what was stored.
        Window w;
        QVERIFY(!w.find<QMenu>("recentMenu")->isEnabled());
        w.open(a);
        w.open(b);
        w.open(a);
        w.form.close();
    }
    // With the default, forget, the list would be dropped here and the menu would be empty.
    Window w(Remembered::keep);
    auto* recent = w.find<QMenu>("recentMenu");
    QStringList names;
    for (QAction* item : recent->actions()) names << item->text();
    QCOMPARE(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // Index 1 is b.txt by the order checked above. The title and "Начало" show that the file was
    // opened afresh, not only named.
    recent->actions()[1]->trigger();
    QCOMPARE(w.title(), QStringLiteral("Korvel — b.txt"));
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Начало"));
}

void HomeworkTest::saveAsStartsInDocumentsWithTheFilesName() {
    QTemporaryDir dir;
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    // The user's documents, or the home folder where there is no such folder.
    const QString documentsFolder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString documents =
        QFileInfo(documentsFolder).isDir() ? documentsFolder : QDir::homePath();
    w.action("saveAsAction")->trigger();
    QCOMPARE(w.saveStarts.last(), QDir(documents).filePath(QStringLiteral("example.txt")));
    w.press(3);
    w.action("exportPng")->trigger();
    // The picture's name is made of the file's base name and the pass on view: "example",
    // "-pass-3", ".png".
    QCOMPARE(w.saveStarts.last(), QDir(documents).filePath(QStringLiteral("example-pass-3.png")));
    // The folder of the last save comes next, for texts and pictures.
    w.saveAs = dir.filePath(QStringLiteral("r.txt"));
    w.action("saveAsAction")->trigger();
    // An empty path means the dialog is cancelled: the commands that follow record where they
    // would start but write nothing, so r.txt stays the last file saved and gives both the folder
    // and the base name "r".
    w.saveAs.clear();
    w.action("saveAsAction")->trigger();
    QCOMPARE(w.saveStarts.last(), dir.filePath(QStringLiteral("r.txt")));
    w.action("exportSvg")->trigger();
    QCOMPARE(w.saveStarts.last(), dir.filePath(QStringLiteral("r-pass-3.svg")));
}

// Checks the label that appears when an earlier pass is chosen, the names and captions of pictures
// exported meanwhile, and the return to the latest pass. The window is made wide so that there is
// room for the picture beside the report.
void HomeworkTest::passOnViewIsNamedAndOneKeyReturns() {
    Window w;
    w.form.resize(1400, 800);
    w.action("showPicture")->setChecked(true);
    w.openSample("series.txt");
    w.press(4);
    // isHidden asks about the label itself, while isVisible would also be false whenever a parent
    // is not shown.
    QVERIFY(w.passOnView()->isHidden());
    w.timeline()->setCurrentRow(2);  // as a click on the row
    QVERIFY(!w.passOnView()->isHidden());
    QCOMPARE(w.passOnView()->text(), QStringLiteral("показан проход 2 из 4"));
    // An exported picture is named by the pass it shows, in its file name and its caption.
    w.action("exportPng")->trigger();
    QVERIFY(w.saveStarts.last().endsWith(QStringLiteral("/series-pass-2.png")));
    QTemporaryDir dir;
    w.saveAs = dir.filePath(QStringLiteral("p.svg"));
    w.action("exportSvg")->trigger();
    QVERIFY(readAll(w.saveAs).contains(QStringLiteral("Проход 2. ")));
    QVERIFY(w.messages.isEmpty());

    QCOMPARE(w.action("showLatestAction")->shortcut(), QKeySequence(Qt::Key_F6));
    w.action("showLatestAction")->trigger();
    QVERIFY(w.passOnView()->isHidden());
    // -1 stands for no pass chosen, the view following the latest. Row 4 is then current: rows are
    // numbered from pass 0, so after four presses the last one is row 4.
    QCOMPARE(w.timeline()->chosenPass(), -1);
    QCOMPARE(w.timeline()->currentRow(), 4);
}

// Before the end the method's cost is that of the flows standing, and it
// matches the LP's at the same input where the flows do.
void HomeworkTest::comparisonMidRunComparesTheCostOfTheFlows() {
    Window w;
    w.openSample("example.txt");
    // Presses until some flow costs something, since a cost of 0 would make the comparison empty.
    // The bound of 20 passes ends the loop if no flow ever appears, and the check of totalCost
    // below then fails.
    while (korvel::costOfFlows(w.form.program()) == 0 && w.form.program().iteration() < 20)
        w.press();
    w.action("compareAction")->trigger();
    auto* dialog = w.form.findChild<CompareDialog*>();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->verdict()->text().contains(QStringLiteral("Расчет не закончен")));
    const korvel::Comparison c = korvel::compareWithLp(w.form.program());
    QVERIFY(c.totalCost > 0);
    QVERIFY(!c.ended);
    // The optimum is optional, so it is tested before solved is read; the next line relies on this
    // check, because QVERIFY leaves the test when it fails.
    QVERIFY(c.optimum && c.optimum->solved);
    QVERIFY(!korvel::differsFromLp(c.totalCost, c.optimum->costAtInput));
    // The two rows are compared with each other and not with a fixed colour: what is asked is that
    // they be marked alike.
    QCOMPARE(dialog->totals()->item(3, 1)->background(),
             dialog->totals()->item(2, 1)->background());
    dialog->close();
}

void HomeworkTest::tableCopiesTheChosenRowsWithHeaders() {
    Window w;
    w.action("showPicture")->setChecked(true);
    w.openSample("example.txt");
    w.press(3);
    w.find<QTabWidget>("pictureTabs")->setCurrentWidget(w.table());
    QTableView* arcs = w.table()->arcView();
    w.table()->arcRows();
    const QStringList headers = ResultsTable::arcHeaders();
    arcs->selectRow(0);
    // Select without Clear adds row 2 to row 0, where a second selectRow could replace it. The gap
    // between them shows that row 1 is not copied along.
    arcs->selectionModel()->select(arcs->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The text ends in a newline, whose empty last piece is skipped: one line of headers and two
    // of rows remain. View rows 0 and 2 are arcs 1 and 3, as arcRow counts from 1.
    QStringList lines = korvel::tabSeparatedRows(*arcs).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], headers.join(u'\t'));
    QCOMPARE(lines[1], w.table()->arcRow(1).join(u'\t'));
    QCOMPARE(lines[2], w.table()->arcRow(3).join(u'\t'));

    // Ctrl+A chooses every row; the context menu and Ctrl+C copy them.
    arcs->setFocus();
    QTest::keyClick(arcs, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(arcs, Qt::Key_C, Qt::ControlModifier);
    lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + w.table()->arcRows());
    QVERIFY(arcs->actions().contains(w.action("saveTableCsvAction")));
}

// The decimal comma becomes a point in cells that are numbers, so "6,667" is written 6.667 and
// needs no quotes. In a text cell the comma stays: a, "b" is put in quotes with its own quotes
// doubled, as CSV requires.
void HomeworkTest::csvHasPointsWhateverTheSeparator() {
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Дуга"), QStringLiteral("Поток"), QStringLiteral("Из → в")});
    const char* cells[2][3] = {{"1", "6,667", "0 → 1"}, {"2", "-0,500", "a, \"b\""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(cells[r][c])));
    // Declared after the model so that it is destroyed first; the model owns the items given to it
    // by setItem.
    QTableView view;
    view.setModel(&model);
    QCOMPARE(korvel::csvRows(view, QStringLiteral(",")),
             QStringLiteral("Дуга,Поток,Из → в\n1,6.667,0 → 1\n2,-0.500,\"a, \"\"b\"\"\"\n"));
}

// Runs the example in single precision, repeats it in double, and builds the whole expected box by
// hand: the network, the note, then each report under its heading.
void HomeworkTest::repeatInDoubleRunsAndKeepsTheSingleReport() {
    const QString file = samples + QStringLiteral("/example.txt");
    Window w;
    w.open(file);
    w.runToEnd();
    const auto single = w.lines();
    // The example's header line and its three arcs. Both reports are cut at this line, since the
    // network stands only once in the expected text.
    const int networkLines = 4;
    // A note typed below the report stays the user's: below the network, not in the old report.
    w.memo()->moveCursor(QTextCursor::End);
    w.type(QStringLiteral("note"));
    w.setMode(korvel::RunMode::step);  // the repeat runs to the end whatever the mode
    w.action("repeatPreciseAction")->trigger();
    QCOMPARE(w.form.program().precision(), korvel::Precision::precise);
    QVERIFY(!w.form.program().computing());
    QVERIFY(w.form.program().verdict().has_value());

    // The note moves from below the single report to just below the network, so it is put between
    // the two parts of the old box.
    std::vector<std::string> expected(single.begin(), single.begin() + networkLines);
    expected.push_back("note");
    expected.push_back("Расчет в одинарной точности:");
    expected.insert(expected.end(), single.begin() + networkLines, single.end());
    expected.push_back("Расчет в двойной точности:");
    w.form.findChild<QAction*>(QStringLiteral("doublePrecisionAction"))->setChecked(true);
    // The double report is computed apart from the window, by a program with a text box in memory
    // and controls fixed to run to the end, so one continuePress is enough. Precision and decimal
    // separator are set before the file is opened, and the separator is the system's so that
    // numbers are printed as in the window.
    korvel::MemoryTextBox box;
    korvel::FixedControls controls(true, korvel::RunMode::toEnd);
    korvel::Program precise(box, controls);
    precise.setPrecision(korvel::Precision::precise);
    precise.setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    precise.open(QFile::encodeName(file).toStdString());
    precise.continuePress();
    const auto doubleRun = box.lines();
    expected.insert(expected.end(), doubleRun.begin() + networkLines, doubleRun.end());
    QCOMPARE(w.lines(), expected);

    // Repeat takes both reports away as the program's own.
    w.button("repeatButton")->click();
    // Only the user's text is left: the four network lines and the note. Both headings must go
    // with their reports.
    std::vector<std::string> network(single.begin(), single.begin() + networkLines);
    network.push_back("note");
    QCOMPARE(w.lines(), network);
}

void HomeworkTest::modeAndPrecisionKeys() {
    Window w;
    const struct {
        const char* action;
        const char* key;
    } keys[] = {{"stepModeAction", "Ctrl+1"},
                {"toEndModeAction", "Ctrl+2"},
                {"doublePrecisionAction", "Ctrl+D"}};
    for (const auto& k : keys)
        QCOMPARE(w.action(k.action)->shortcut(), QKeySequence(QString::fromLatin1(k.key)));
    // The menu and the radio buttons show one mode and must agree whichever is used: here the menu
    // moves the column, and below the column moves the menu's mark.
    w.action("toEndModeAction")->trigger();
    QCOMPARE(w.form.findChild<ControlColumn*>()->mode(), korvel::RunMode::toEnd);
    w.setMode(korvel::RunMode::step);  // the radio button moves the menu's mark too
    QVERIFY(w.action("stepModeAction")->isChecked());
    QVERIFY(!w.action("toEndModeAction")->isChecked());
    w.action("doublePrecisionAction")->trigger();
    // Nothing is open in this window, so the precision asked for is checked, not the one a run
    // uses.
    QCOMPARE(w.form.program().requestedPrecision(), korvel::Precision::precise);
}

void HomeworkTest::mainKeysActFromTheComparison() {
    Window w;
    w.form.resize(1400, 800);
    w.action("showPicture")->setChecked(true);
    w.openSample("example.txt");
    w.action("compareAction")->trigger();
    auto* dialog = w.form.findChild<CompareDialog*>();
    QVERIFY(dialog != nullptr);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // The key goes to the dialog, yet the main window's program must take the step: F8 brings the
    // counter to 1 and Shift+F8 back to 0.
    QTest::keyClick(dialog, Qt::Key_F8);
    QCOMPARE(w.form.program().iteration(), 1);
    QTest::keyClick(dialog, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(w.form.program().iteration(), 0);
    // And it stands beside the report, not on it, with room for more than 7 arcs.
    const QRect report(w.memo()->mapToGlobal(QPoint(0, 0)), w.memo()->size());
    QVERIFY(!dialog->frameGeometry().intersects(report));
    dialog->close();
    // Deletion on close waits for the event loop, hence the retrying check. The old dialog must be
    // gone before the next findChild, which could otherwise return it in place of the new one.
    QTRY_VERIFY(w.form.findChildren<CompareDialog*>().isEmpty());  // deleted on close
    w.open(fixture::testData + QStringLiteral("/large.txt"));
    w.action("compareAction")->trigger();
    dialog = w.form.findChild<CompareDialog*>();
    QVERIFY(dialog != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    QTableWidget* arcs = dialog->arcs();
    QVERIFY(arcs->rowCount() > 7);
    // rowAt gives the row at the lowest visible pixel. Row 7 or later there means that more than
    // seven rows are in view from the top; a negative answer means that the rows end above the
    // bottom edge.
    QVERIFY(arcs->rowAt(arcs->viewport()->height() - 1) >= 7 ||
            arcs->rowAt(arcs->viewport()->height() - 1) < 0);
    dialog->close();
}

// Walks the focus chain from the report as Tab would and expects Back, Clear, Continue, Repeat
// with nothing else between them. Without the press above, Back would be disabled and passed over,
// and the walk would meet Clear first.
void HomeworkTest::tabGoesStraightDownTheColumn() {
    Window w;
    w.openSample("example.txt");
    w.press();  // Back enabled
    w.memo()->setFocus();
    const char* order[] = {"backButton", "clearButton", "continueButton", "repeatButton"};
    QWidget* at = w.memo();
    for (const char* name : order) {
        at = at->nextInFocusChain();
        // The chain also holds labels, hidden widgets and disabled ones, where Tab does not stop.
        // It is a ring, so the walk comes round again and does not run off an end.
        while (at->focusPolicy() == Qt::NoFocus || !at->isEnabled() || !at->isVisible())
            at = at->nextInFocusChain();
        QCOMPARE(at->objectName(), QString::fromLatin1(name));
    }
}

// The middle row is 85% of the screen each way: 1600 gives 1360 and 1000 gives 850. The same share
// of 1024×600 would be about 870×510, under the original size, which is kept; of 3840×2160 it
// would be 3264×1836, over the cap of 1800×1200.
void HomeworkTest::openingSizeUsesTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("opened");
    const QSize original(1039, 530);
    QTest::newRow("small screen: the original size") << QSize(1024, 600) << original;
    QTest::newRow("1600×1000") << QSize(1600, 1000) << QSize(1360, 850);
    QTest::newRow("4K: capped") << QSize(3840, 2160) << QSize(1800, 1200);
}

void HomeworkTest::openingSizeUsesTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QSize, opened);
    // openingSize is static and is given the screen's size, so large and small screens can be
    // tried without having them.
    QCOMPARE(MainWindow::openingSize(screen, QSize(1039, 530)), opened);
}

void HomeworkTest::timelineHasAHeadingAndWholeEntries() {
    Window w;
    w.openSample("series.txt");
    w.press(3);
    QCOMPARE(w.label("passTimelineHeading")->text(), QStringLiteral("Проходы"));
    // A row cut short in a narrow column can still be read in full through its tooltip, so each
    // row's tooltip must equal its text, the starting row 0 included.
    for (int row = 0; row < w.timeline()->count(); ++row)
        QCOMPARE(w.timeline()->item(row)->toolTip(), w.timeline()->item(row)->text());
}

// Supplies main, which builds the application and runs the slots. The .moc file is included after
// it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(HomeworkTest)
#include "homework_test.moc"
