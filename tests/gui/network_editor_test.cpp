// The network table in the window: in step with the text box both ways, each
// cell checked as typed, arcs added, deleted and moved, undo shared with the
// text box, and "Новая сеть".
#include "gui/network_editor.h"

#include <QAbstractItemModel>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

#include "app/network_text.h"
#include "gui/network_view.h"
#include "network/network_reader.h"
#include "window_fixture.h"

using fixture::Window;

namespace {

// The spacing is uneven on purpose: three spaces and trailing words in the header, a tab before a
// note, two spaces in the second arc and a line after the last arc. A rewritten line can thus be
// told from one left alone. The header gives m = 3, n = 3, S = 0, T = 2 and R = 10.
const QString example = QStringLiteral(
    "3 3 0 2 10   m n S T R\n0 1 8 2 0.9\tfirst arc\n1  2 6 1.5 0.8\n0 2 3 5 1\nnote\n");

struct Editor : Window {
    NetworkEditor& editor() { return *form.networkEditor(); }
    QAbstractItemModel& arcs() { return *editor().arcView()->model(); }
    QAbstractItemModel& header() { return *editor().headerView()->model(); }
    // The role selects what is read: the shown text by default, or the tooltip, which holds the
    // refusal. A cell without a value for that role gives an empty string.
    QString cell(QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role).toString();
    }
    QString text() { return memo()->toPlainText(); }
    // Typed into the text box as the user types, one undo step.
    void typeText(const QString& whole) {
        // Inserting over a selection replaces the whole text as one undo step, whereas
        // setPlainText would clear the undo history that later tests rely on. The events are then
        // processed so that the table has caught up before the caller looks at it.
        QTextCursor cursor(memo()->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(whole);
        QCoreApplication::processEvents();
    }
    // A cell's editor opened and typed into, not yet committed.
    QLineEdit* typeInto(QTableView* view, int row, int column, const QString& typed) {
        // The view opens its editor on the current cell, and the editor is then found by its
        // object name. It stays open on return, so a caller can check what is said while typing
        // and then commit with Return.
        view->setCurrentIndex(view->model()->index(row, column));
        view->edit(view->currentIndex());
        auto* line = view->findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        // QVERIFY cannot be used in a function that returns a value, so a missing editor ends the
        // program here.
        if (line == nullptr) qFatal("no cell editor");
        line->selectAll();
        // Typing an empty string would send no key at all and leave the old value, so the selected
        // text is deleted with Backspace instead.
        if (typed.isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            QTest::keyClicks(line, typed);
        return line;
    }
};

}  // namespace

class NetworkEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void textEditsReachTheTable();
    void tableEditsRewriteTheirLines_data();
    void tableEditsRewriteTheirLines();
    void cellsSayTheReadersWordsAsTyped();
    void nodeBeyondMRaisesMInOneStep();
    void undoIsTheTextBoxs();
    void newNetworkAsksOverTypedChanges();
    void doubleClickOnAnArcOfThePictureOpensItsRow();
};

void NetworkEditorTest::textEditsReachTheTable() {
    Editor w;
    w.typeText(example);
    QCOMPARE(w.arcs().rowCount(), 3);
    QCOMPARE(w.cell(w.header(), 0, 4), QStringLiteral("10"));
    QCOMPARE(w.cell(w.arcs(), 2, 3), QStringLiteral("5"));
    // The header now counts two arcs, so the table shrinks from three rows to two. The cell with
    // the comma keeps its text as typed and is marked rather than corrected.
    w.typeText(QStringLiteral("3 2 0 2 10\n0 1 8 2 0,9\n1 2 6 1.5 0.8\n"));
    QCOMPARE(w.arcs().rowCount(), 2);
    QCOMPARE(w.cell(w.arcs(), 0, 4), QStringLiteral("0,9"));
    QCOMPARE(w.cell(w.arcs(), 0, 4, Qt::ToolTipRole),
             QStringLiteral("Строка 2, поле 5 (k — коэффициент передачи): «0,9» — не число. "
                            "Дробную часть отделяйте точкой, а не запятой."));
    QVERIFY(w.arcs().data(w.arcs().index(0, 4), Qt::BackgroundRole).isValid());
    // Only the refused cell is coloured, not its neighbour in the same row.
    QVERIFY(!w.arcs().data(w.arcs().index(0, 3), Qt::BackgroundRole).isValid());
    // Checked in the precision the text will be read in: beyond float, a number in double.
    w.typeText(QStringLiteral("3 1 0 2 1e39\n0 1 8 2 0.9\n"));
    // 1e39 is above the largest float, about 3.4e38, but well within double. Switching the
    // precision must check the cells again without any change to the text.
    QVERIFY(!w.cell(w.header(), 0, 4, Qt::ToolTipRole).isEmpty());
    w.action("doublePrecisionAction")->trigger();
    QVERIFY(w.cell(w.header(), 0, 4, Qt::ToolTipRole).isEmpty());
    w.action("doublePrecisionAction")->trigger();
}

// Each row runs one table edit on the example and gives the whole text expected afterwards. Rows
// count arcs from zero, with -1 for the header. Lines that the edit does not touch must keep their
// spacing exactly, while a rewritten line has its fields joined by single spaces.
void NetworkEditorTest::tableEditsRewriteTheirLines_data() {
    QTest::addColumn<int>("kind");  // 0 cell, 1 add, 2 delete, 3 up, 4 down
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    const QString tail = QStringLiteral("note\n");
    // Row 1, column 2 is the 6 in "1  2 6 1.5 0.8". The line becomes "1 2 10 1.5 0.8" and loses
    // its double space, while the header keeps its three spaces.
    QTest::newRow("capacity") << 0 << 1 << 2 << "10"
                              << "3 3 0 2 10   m n S T R\n0 1 8 2 0.9\tfirst arc\n1 2 10 1.5 0.8\n"
                                 "0 2 3 5 1\n" +
                                     tail;
    QTest::newRow("resource") << 0 << -1 << 4 << "20"
                              << "3 3 0 2 20 m n S T R\n0 1 8 2 0.9\tfirst arc\n1  2 6 1.5 0.8\n"
                                 "0 2 3 5 1\n" +
                                     tail;
    // The count n goes from 3 to 4, so the header is rewritten as well and its three spaces shrink
    // to one. The new line "0 2 1 0 1" goes in after the chosen arc, and its ends 0 and 2 are the
    // header's S and T.
    QTest::newRow("add after the first") << 1 << 0 << 0 << ""
                                         << "3 4 0 2 10 m n S T R\n0 1 8 2 0.9\tfirst arc\n"
                                            "0 2 1 0 1\n1  2 6 1.5 0.8\n0 2 3 5 1\n" +
                                                tail;
    // Here n drops from 3 to 2, and the lines of the two remaining arcs are left as they were.
    QTest::newRow("delete the second") << 2 << 1 << 0 << ""
                                       << "3 2 0 2 10 m n S T R\n0 1 8 2 0.9\tfirst arc\n"
                                          "0 2 3 5 1\n" +
                                              tail;
    // A move leaves n alone, so the header is untouched, but both lines that change places are
    // rewritten. The note travels with its arc, and the tab before it becomes a space.
    QTest::newRow("first down, note kept") << 4 << 0 << 0 << ""
                                           << "3 3 0 2 10   m n S T R\n1 2 6 1.5 0.8\n"
                                              "0 1 8 2 0.9 first arc\n0 2 3 5 1\n" +
                                                  tail;
    QTest::newRow("last up") << 3 << 2 << 0 << ""
                             << "3 3 0 2 10   m n S T R\n0 1 8 2 0.9\tfirst arc\n0 2 3 5 1\n"
                                "1 2 6 1.5 0.8\n" +
                                    tail;
}

void NetworkEditorTest::tableEditsRewriteTheirLines() {
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, result);
    Editor w;
    w.typeText(example);
    if (kind == 0) {
        // The header model has a single row, so -1 picks the model and is then raised to row 0.
        QAbstractItemModel& model = row < 0 ? w.header() : w.arcs();
        QVERIFY(model.setData(model.index(std::max(row, 0), column), value));
    } else {
        // The actions work on the current arc, so it is chosen first. Arcs are numbered from one
        // here, so row 0 is arc 1.
        w.editor().chooseArc(row + 1);
        w.editor().arcView()->setFocus();
        // Indexed by kind; the empty first entry stands for the cell edits, which use no action,
        // and keeps the others in step.
        const char* names[] = {"", "addArcAction", "deleteArcAction", "moveArcUpAction",
                               "moveArcDownAction"};
        w.find<QAction>(names[kind])->trigger();
    }
    QCOMPARE(w.text(), result);
    // The table follows at once: the rows and n.
    QCOMPARE(w.cell(w.header(), 0, 1).toInt(), w.arcs().rowCount());
}

// Each refusal of the reader, typed into its cell, is said there before
// anything is read, in the words the reader would use.
void NetworkEditorTest::cellsSayTheReadersWordsAsTyped() {
    Editor w;
    w.typeText(example);
    // The cases cover text that is no number, values beyond float, and numbers that break a rule
    // of the network. With m = 3 the nodes are 0 to 2, so 3 is refused as S and 7 as the end of an
    // arc, and 0 is refused as T because S is already 0.
    const struct {
        int row;  // -1 the header
        int column;
        const char* typed;
    } cases[] = {{0, 2, "10,5"}, {0, 1, "x"},     {-1, 0, "3.0"},  {0, 0, "12abc"},
                 {-1, 4, "nan"}, {0, 2, "inf"},   {-1, 4, "1e39"}, {-1, 0, "51"},
                 {-1, 2, "3"},   {-1, 3, "0"},    {0, 1, "7"},     {0, 3, "-2"},
                 {0, 4, "0e5"},  {0, 4, "1.2.3"}, {-1, 4, "-0.5"}, {0, 2, ""}};
    // The 7 typed as an arc's end would otherwise raise the question of a larger m. Answering no
    // keeps m at 3, so the refusal remains to be checked.
    w.editor().askRaiseNodes = [](QWidget*, int, int) { return false; };
    for (const auto& c : cases) {
        QTableView* view = c.row < 0 ? w.editor().headerView() : w.editor().arcView();
        QLineEdit* line =
            w.typeInto(view, std::max(c.row, 0), c.column, QString::fromUtf8(c.typed));
        // What the reader says of the text with that field typed in.
        const korvel::NetworkText text(korvel::splitLines(example.toStdString()));
        // Row 0 of the text is the header, so arc row 0 of the table is text row 1.
        const int textRow = c.row < 0 ? 0 : c.row + 1;
        std::vector<std::string> lines = korvel::splitLines(example.toStdString());
        // The edit is applied to a separate copy of the lines and read by the real reader, which
        // gives the expected words independently of the window.
        korvel::applyEdit(lines, text.setCell(textRow, c.column, c.typed));
        korvel::MemoryTextBox box;
        for (const std::string& l : lines) box.add(l);
        korvel::Network<float> net;
        // The empty field cannot be tried by reading an edited text, so its refusal is asked of
        // NetworkText directly.
        const std::string reader = *c.typed == '\0' ? text.refusal(textRow, c.column, "")
                                                    : korvel::readNetwork(box, net).message;
        // Without this, a value the reader accepts would let the comparisons below pass on two
        // empty strings.
        QVERIFY2(!reader.empty(), c.typed);
        // The editor is still open here, so the refusal must appear in all three places before the
        // value is committed.
        QCOMPARE(line->property("refusal").toString(), QString::fromStdString(reader));
        QCOMPARE(line->toolTip(), QString::fromStdString(reader));
        QCOMPARE(w.editor().message()->text(), QString::fromStdString(reader));
        // Committed, the text holds what was typed and the cell stays marked; an
        // empty cell is not taken, since the fields after it would move.
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits in a queued call
        QAbstractItemModel& model = *view->model();
        // After an empty entry the old valid value is still in the cell, so no refusal is expected
        // there.
        const std::string marked = *c.typed == '\0' ? std::string() : reader;
        QCOMPARE(model.data(model.index(std::max(c.row, 0), c.column), Qt::ToolTipRole).toString(),
                 QString::fromStdString(marked));
        // The committed value has changed the text, and the next case again takes the unchanged
        // example as its base.
        w.typeText(example);
    }
    QCOMPARE(w.text(), example);
}

void NetworkEditorTest::nodeBeyondMRaisesMInOneStep() {
    Editor w;
    w.typeText(example);
    QStringList asked;
    bool yes = true;
    // The stub records each question and reads the answer by reference, so changing yes later
    // changes what the next call gets.
    w.editor().askRaiseNodes = [&](QWidget*, int node, int nodes) {
        asked << QStringLiteral("%1 %2").arg(node).arg(nodes);
        return yes;
    };
    // setCell counts rows in the text, so row 2 is the second arc, "1  2 6 1.5 0.8", and column 1
    // is its end node. Nodes start at 0, so node 4 needs m = 5, which gives the question "4 5".
    QVERIFY(w.editor().setCell(2, 1, QStringLiteral("4")));
    QCOMPARE(asked, QStringList{QStringLiteral("4 5")});
    QVERIFY(
        w.text().startsWith(QStringLiteral("5 3 0 2 10 m n S T R\n0 1 8 2 0.9\tfirst arc\n1 4 6")));
    QVERIFY(!w.editor().text().anyRefusal());
    // The arc and the raised m in the header lie on two different lines, yet a single undo must
    // bring both back.
    w.memo()->undo();
    QCOMPARE(w.text(), example);
    yes = false;
    // Answering no does not cancel the edit: the 4 is still written and setCell still succeeds,
    // but m stays 3, its line is untouched and the cell remains refused.
    QVERIFY(w.editor().setCell(2, 1, QStringLiteral("4")));
    QVERIFY(w.text().startsWith(
        QStringLiteral("3 3 0 2 10   m n S T R\n0 1 8 2 0.9\tfirst arc\n1 4 6")));
    QVERIFY(w.editor().text().anyRefusal());
}

// A table edit is one step of the text box's undo, taken back by Ctrl+Z in the
// table or in the box, and typing and table edits undo in the order made.
void NetworkEditorTest::undoIsTheTextBoxs() {
    Editor w;
    w.typeText(example);
    const QString typed = w.text();
    // Row 1, column 2 is the first arc's 8, which becomes 9. With the deletion of arc 3 after it,
    // there are two table edits to take back on top of the typed text.
    QVERIFY(w.editor().setCell(1, 2, QStringLiteral("9")));
    const QString afterCell = w.text();
    w.editor().chooseArc(3);
    QVERIFY(w.editor().deleteArc());
    QCOMPARE(w.arcs().rowCount(), 2);
    QTableView* table = w.editor().arcView();
    table->setFocus();
    // The key pressed in the table takes back the latest step, the deletion, and leaves the 9 in
    // place.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.text(), afterCell);
    QCOMPARE(w.arcs().rowCount(), 3);
    // Pressed in the text box, the same key takes back the cell edit made in the table, so the
    // first arc shows 8 again.
    QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(w.text(), typed);
    QCOMPARE(w.cell(w.arcs(), 0, 2), QStringLiteral("8"));
    // Redo from the table brings back the step that was undone in the text box, so both share one
    // history in this direction too.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.text(), afterCell);
    QCOMPARE(w.cell(w.arcs(), 0, 2), QStringLiteral("9"));
    QVERIFY(w.form.isWindowModified());
}

void NetworkEditorTest::newNetworkAsksOverTypedChanges() {
    Editor w;
    int asked = 0;
    MainWindow::Leave answer = MainWindow::Leave::cancel;
    // The stub counts the questions and returns whatever answer holds at that moment, so no dialog
    // opens and the test can change its reply between calls.
    w.form.askBeforeNew = [&](QWidget*) {
        ++asked;
        return answer;
    };
    // An empty window asks nothing.
    w.action("newAction")->trigger();
    QCOMPARE(asked, 0);
    QCOMPARE(w.text(), QString::fromStdString(korvel::newNetworkText()));
    // The new text has already been read as a network, without a separate press of Repeat, and it
    // does not count as a change to be saved.
    QVERIFY(w.form.program().hasNetwork());
    QCOMPARE(w.form.program().status(), std::string("Начало"));
    QCOMPARE(w.find<QTabWidget>("pictureTabs")->currentWidget(), &w.editor());
    QCOMPARE(w.arcs().rowCount(), 1);
    QVERIFY(!w.form.isWindowModified());

    w.typeText(example);
    w.action("newAction")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(w.text(), example);  // cancelled
    answer = MainWindow::Leave::discard;
    // The shortcut must take the same path as the menu entry, including the question. This time
    // the answer is to discard, so the typed text is replaced.
    QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(asked, 2);
    QCOMPARE(w.text(), QString::fromStdString(korvel::newNetworkText()));
}

void NetworkEditorTest::doubleClickOnAnArcOfThePictureOpensItsRow() {
    Editor w;
    w.open(fixture::samples + QStringLiteral("/example.txt"));
    auto* view = w.find<NetworkView>("networkView");
    w.find<QTabWidget>("pictureTabs")->setCurrentIndex(0);
    // The arcs can be looked for only once the layout is ready, because their places in the scene
    // come from it.
    QVERIFY(view->waitForLayout());
    // A point of the view on arc 2, as the picture names its items.
    QPoint onArc;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (item->data(0).toString() != QStringLiteral("arc-2")) continue;
        // The centre of an item's bounding rectangle need not lie on the item, for instance when a
        // line is curved or something covers it. The point is used only if the topmost item there
        // also belongs to arc 2.
        const QPoint point = view->mapFromScene(item->sceneBoundingRect().center());
        const QGraphicsItem* top = view->itemAt(point);
        if (top != nullptr && top->data(0).toString() == QStringLiteral("arc-2")) {
            onArc = point;
            break;
        }
    }
    // A null point means that the loop found no usable place on the arc.
    QVERIFY(!onArc.isNull());
    // The point is in viewport coordinates, and a scroll area receives its mouse events through
    // the viewport, so the click is sent there and not to the view itself.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onArc);
    QCOMPARE(w.find<QTabWidget>("pictureTabs")->currentWidget(), &w.editor());
    QCOMPARE(w.editor().currentArc(), 2);
}

QTEST_MAIN(NetworkEditorTest)
#include "network_editor_test.moc"
