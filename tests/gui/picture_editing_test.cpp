// Building the network on the picture: the preview of the text as typed with
// the refused cells marked, nodes and arcs added and deleted on the picture as
// edits of the text (undone by the text box), and nodes placed by hand.
#include "gui/picture_editing.h"

#include <QGraphicsItem>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

#include "app/network_preview.h"
#include "app/network_text.h"
#include "gui/network_editor.h"
#include "gui/network_view.h"
#include "network/network_reader.h"
#include "picture/drawing.h"
#include "window_fixture.h"

using fixture::Window;
namespace pic = korvel::picture;

namespace {

struct Canvas : Window {
    NetworkView& view() { return *find<NetworkView>("networkView"); }
    NetworkEditor& editor() { return *form.networkEditor(); }
    QString text() { return memo()->toPlainText(); }
    void typeText(const QString& whole) {
        QTextCursor cursor(memo()->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(whole);
        QCoreApplication::processEvents();
    }
    // The preview of what was typed, without its wait.
    void previewed() {
        form.pictureEditing()->previewNow();
        QVERIFY(view().waitForLayout());
    }
    const pic::Group* group(const std::string& id) {
        for (const pic::Group& g : view().drawing().groups)
            if (g.id == id) return &g;
        return nullptr;
    }
    bool marked(const std::string& id) {
        const pic::Group* g = group(id);
        if (g == nullptr) return false;
        for (const pic::Shape& shape : g->shapes) {
            if (const auto* path = std::get_if<pic::PathShape>(&shape))
                if (path->style.stroke == pic::warningColour && !path->style.dash.empty())
                    return true;
            if (const auto* ellipse = std::get_if<pic::EllipseShape>(&shape))
                if (ellipse->style.stroke == pic::warningColour) return true;
        }
        return false;
    }
    QPoint onNode(int node) {
        const std::optional<QPointF> centre = view().nodeCentre(node);
        if (!centre) qFatal("node %d not drawn", node);
        return view().mapFromScene(*centre);
    }
    // A point of the viewport where arc `arc` is the topmost item.
    QPoint onArc(int arc) {
        const QString id = QStringLiteral("arc-%1").arg(arc);
        for (QGraphicsItem* item : view().scene()->items()) {
            if (item->data(0).toString() != id) continue;
            const QPoint point = view().mapFromScene(item->sceneBoundingRect().center());
            const QGraphicsItem* top = view().itemAt(point);
            if (top != nullptr && top->data(0).toString() == id) return point;
        }
        qFatal("arc %d not under the mouse anywhere", arc);
    }
    void drag(int from, QPoint to, Qt::KeyboardModifiers keys = {}) {
        QWidget* port = view().viewport();
        const QPoint start = onNode(from);
        QTest::mousePress(port, Qt::LeftButton, keys, start);
        QTest::mouseMove(port, (start + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, keys, to);
    }
    pic::Point shownCentre(int node) { return view().picture().layout->nodes[node].centre; }
};

const QString triangle = QStringLiteral("3 2 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n");

}  // namespace

class PictureEditingTest : public QObject {
    Q_OBJECT

  private slots:
    void previewMarksRefusedCells_data();
    void previewMarksRefusedCells();
    void previewFollowsEditsUntilRead();
    void nodesAndArcsDrawnOnThePictureAreTextEdits();
    void handPlacesOutliveEditsAndRuns();
};

void PictureEditingTest::previewMarksRefusedCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marked");  // groups marked, each with its words
    QTest::newRow("reads") << triangle << QStringList{};
    QTest::newRow("comma decimal") << QStringLiteral("3 2 0 2 10\n0 1 8,5 2 1\n1 2 6 1 1\n")
                                   << QStringList{QStringLiteral("arc-1")};
    QTest::newRow("gain of 0") << QStringLiteral("3 2 0 2 10\n0 1 8 2 1\n1 2 6 1 0\n")
                               << QStringList{QStringLiteral("arc-2")};
    QTest::newRow("node beyond m")
        << QStringLiteral("3 2 0 2 10\n0 1 8 2 1\n1 4 6 1 1\n")
        << QStringList{QStringLiteral("arc-2"), QStringLiteral("node-4")};
    QTest::newRow("end not a node") << QStringLiteral("3 2 0 2 10\n0 1 8 2 1\n1 ? 6 1 1\n")
                                    << QStringList{QStringLiteral("arc-2")};
}

void PictureEditingTest::previewMarksRefusedCells() {
    QFETCH(QString, text);
    QFETCH(QStringList, marked);
    Canvas w;
    w.typeText(text);
    w.previewed();
    QVERIFY(w.view().preview() != nullptr);
    const korvel::NetworkText typed(korvel::splitLines(text.toStdString()));
    for (const pic::Group& g : w.view().drawing().groups) {
        if (g.kind != "arc" && g.kind != "node") continue;
        const bool wanted = marked.contains(QString::fromStdString(g.id));
        QCOMPARE(w.marked(g.id), wanted && !g.shapes.empty());
        if (!wanted) continue;
        // The tooltip is the reader's words for the first refused cell of the line naming
        // it (a node: the last arc's head, in the table's one such case).
        std::string said;
        if (g.kind == "node") said = typed.refusal(typed.rows(), 1);
        for (int f = 0; f < korvel::NetworkText::fieldCount && said.empty(); ++f)
            said = typed.refusal(std::stoi(g.id.substr(4)), f);
        QCOMPARE(g.title, said);
    }
    // The caption says how many lines are wrong and what the first is.
    const std::string caption = w.view().picture().caption;
    QCOMPARE(caption.find("F5") != std::string::npos, marked.isEmpty());
}

void PictureEditingTest::previewFollowsEditsUntilRead() {
    Canvas w;
    w.open(fixture::samples + QStringLiteral("/example.txt"));
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.view().preview() == nullptr);
    // An edit of the table: a moment later the picture shows it, not yet read.
    QVERIFY(w.editor().setCell(1, 2, QStringLiteral("99")));
    QVERIFY(w.view().preview() == nullptr);
    QTRY_VERIFY(w.view().preview() != nullptr);
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.group("arc-1")->title.find("99") != std::string::npos);
    // Repeat reads it: the program's picture again, of the same network.
    w.action("repeatAction")->trigger();
    QVERIFY(w.view().preview() == nullptr);
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.group("arc-1")->title.find("99") != std::string::npos);
    // The report written under the network brings no preview back.
    w.setMode(korvel::RunMode::step);
    w.press();
    w.form.pictureEditing()->previewNow();
    QVERIFY(w.view().preview() == nullptr);
    // A text Repeat refuses stays previewed with its marks.
    QVERIFY(w.editor().setCell(2, 4, QStringLiteral("0")));
    w.previewed();
    w.action("repeatAction")->trigger();
    QVERIFY(w.form.program().textEdited());
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.view().preview() != nullptr);
    QVERIFY(w.marked("arc-2"));
}

void PictureEditingTest::nodesAndArcsDrawnOnThePictureAreTextEdits() {
    Canvas w;
    w.action("newAction")->trigger();
    const QString start = w.text();
    QCOMPARE(start, QString::fromStdString(korvel::newNetworkText()));
    // Ctrl+N shows the table: the picture is the first tab.
    w.find<QTabWidget>("pictureTabs")->setCurrentIndex(0);
    QVERIFY(w.view().waitForLayout());
    // "Добавить узел" raises m; the new node is drawn at once.
    w.view().addNodeAction()->trigger();
    QCOMPARE(w.text(), QStringLiteral("3 1 0 1 10\n0 1 10 1 1\n"));
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.view().nodeCentre(2).has_value());
    // Dragged with Shift from node 0 to node 2: a new last arc of one unit at no cost, its
    // row chosen in the table; without Shift the drag would move the node.
    w.drag(0, w.onNode(2), Qt::ShiftModifier);
    QCOMPARE(w.text(), QStringLiteral("3 2 0 1 10\n0 1 10 1 1\n0 2 1 0 1\n"));
    QCOMPARE(w.editor().currentArc(), 2);
    QVERIFY(w.view().handPlaces().empty());
    // Dropped anywhere but on another node, no arc.
    w.drag(2, w.onNode(2), Qt::ShiftModifier);
    QCOMPARE(w.text(), QStringLiteral("3 2 0 1 10\n0 1 10 1 1\n0 2 1 0 1\n"));
    w.previewed();
    // A click chooses arc 1, Del deletes it as the table's Delete does.
    QTest::mouseClick(w.view().viewport(), Qt::LeftButton, {}, w.onArc(1));
    QCOMPARE(w.view().chosenArc(), 1);
    QCOMPARE(w.editor().currentArc(), 1);
    QTest::keyClick(w.view().viewport(), Qt::Key_Delete);
    QCOMPARE(w.text(), QStringLiteral("3 1 0 1 10\n0 2 1 0 1\n"));
    QCOMPARE(w.view().chosenArc(), 0);
    // Each was one step of the text box's undo.
    for (const QString& before : {QStringLiteral("3 2 0 1 10\n0 1 10 1 1\n0 2 1 0 1\n"),
                                  QStringLiteral("3 1 0 1 10\n0 1 10 1 1\n"), start}) {
        QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.text(), before);
    }
    QTest::keyClick(w.memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.text(), QStringLiteral("3 1 0 1 10\n0 1 10 1 1\n"));
    w.previewed();
    QCOMPARE(w.view().preview()->nodeCount(), 3);
}

void PictureEditingTest::handPlacesOutliveEditsAndRuns() {
    Canvas w;
    w.typeText(triangle);
    w.previewed();
    const pic::Point dot = w.shownCentre(1);
    // Dragged by the mouse: node 1 goes where it is dropped and stays there.
    w.drag(1, w.onNode(1) + QPoint(0, 60));
    QCOMPARE(w.view().handPlaces().size(), std::size_t(1));
    const pic::Point placed = w.view().handPlaces().at(1);
    QVERIFY(placed.y > dot.y);
    QCOMPARE(w.shownCentre(1), placed);
    // The arcs at it follow it.
    const pic::ArcPlace& arc = w.view().picture().layout->arcs[0];
    QVERIFY(std::abs(arc.tip.y - placed.y) < pic::nodeHeight);
    // An edit lays the network out anew: the node placed by hand keeps its place.
    QVERIFY(w.editor().setCell(0, 0, QStringLiteral("4")));
    w.previewed();
    QCOMPARE(w.shownCentre(1), placed);
    // Read and run to the end: still there.
    w.action("repeatAction")->trigger();
    w.runToEnd();
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.form.program().iteration() > 0);
    QCOMPARE(w.shownCentre(1), placed);
    // "Расположить заново": dot's places again.
    w.view().relayoutAction()->trigger();
    QVERIFY(w.view().handPlaces().empty());
    QVERIFY(w.view().waitForLayout());
    QVERIFY(!(w.shownCentre(1) == placed));
    // Another network opened, or a new one, starts from dot's places too.
    for (const char* action : {"openAction", "newAction"}) {
        w.drag(1, w.onNode(1) + QPoint(0, 40));
        QVERIFY(!w.view().handPlaces().empty());
        w.chosen = fixture::samples + QStringLiteral("/example.txt");
        w.form.askBeforeNew = [](QWidget*) { return MainWindow::Leave::discard; };
        w.action(action)->trigger();
        QVERIFY2(w.view().handPlaces().empty(), action);
        QVERIFY(w.view().waitForLayout());
    }
}

QTEST_MAIN(PictureEditingTest)
#include "picture_editing_test.moc"
