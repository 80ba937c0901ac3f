// The results table saved as CSV whatever is showing and whatever the
// locale, and the picture that stays still while the network is drawn on it.
// Run under a real X server as well as offscreen, with a Russian locale, whose
// decimal mark is a comma.
#include <QApplication>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "app/network_preview.h"
#include "app/network_text.h"
#include "gui/network_view.h"
#include "gui/picture_editing.h"
#include "gui/results_table.h"
#include "window_fixture.h"

using fixture::Window;

namespace {

// The window with a network read and its picture on view.
struct Picture : Window {
    explicit Picture(const char* sample = "example.txt") {
        action("showPicture")->setChecked(true);
        find<QTabWidget>("pictureTabs")->setCurrentIndex(0);
        if (sample != nullptr) {
            open(fixture::samples + u'/' + QString::fromLatin1(sample));
            settle();
        }
    }
    NetworkView& view() { return *find<NetworkView>("networkView"); }
    // The preview of an edit, laid out and drawn.
    void settle() {
        form.pictureEditing()->previewNow();
        QVERIFY(view().waitForLayout());
    }
    std::map<int, QPointF> centres() {
        std::map<int, QPointF> out;
        for (int v = 0; v < 100; ++v)
            if (const std::optional<QPointF> c = view().nodeCentre(v)) out[v] = *c;
        return out;
    }
    QPoint onNode(int node) { return view().mapFromScene(*view().nodeCentre(node)); }
    // Shift-dragged from one node to another: an arc between them.
    void drawArc(int from, int to) {
        QWidget* port = view().viewport();
        const QPoint start = onNode(from);
        const QPoint end = onNode(to);
        QTest::mousePress(port, Qt::LeftButton, Qt::ShiftModifier, start);
        QTest::mouseMove(port, (start + end) / 2);
        QTest::mouseMove(port, end);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::ShiftModifier, end);
    }
    // Where a group's items stand on the screen, all together.
    QRect onScreen(const QString& group) {
        QRectF scene;
        for (QGraphicsItem* item : view().scene()->items())
            if (item->data(0).toString() == group) scene |= item->sceneBoundingRect();
        return view().mapFromScene(scene).boundingRect();
    }
    // Every text of a group as it stands on the screen.
    std::vector<QRect> textsOnScreen(const QString& group) {
        std::vector<QRect> out;
        for (QGraphicsItem* item : view().scene()->items(Qt::AscendingOrder))
            if (item->data(0).toString() == group &&
                qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item) != nullptr && item->isVisible())
                out.push_back(view().mapFromScene(item->sceneBoundingRect()).boundingRect());
        return out;
    }
};

// Every node of `before` where it was, to the pixel.
void sameCentres(const std::map<int, QPointF>& before, const std::map<int, QPointF>& after) {
    for (const auto& [node, centre] : before) {
        QVERIFY2(after.count(node) != 0, qPrintable(QString::number(node)));
        const QPointF moved = after.at(node) - centre;
        QVERIFY2(
            std::abs(moved.x()) < 0.5 && std::abs(moved.y()) < 0.5,
            qPrintable(
                QStringLiteral("node %1 moved by %2, %3").arg(node).arg(moved.x()).arg(moved.y())));
    }
}

// A CSV line split into its fields, quotes undone.
QStringList csvFields(const QString& line) {
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.back() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace

class DrawingAndCsvTest : public QObject {
    Q_OBJECT

  private slots:
    void csvHoldsTheWholePassWithPoints();
    void addingANodeMovesNoOtherNode_data();
    void addingANodeMovesNoOtherNode();
    void addingArcsMovesNoNode();
    void insertOnAnEmptyPictureStartsANetwork();
    void anEditKeepsTheViewWhereItWas_data();
    void anEditKeepsTheViewWhereItWas();
};

void DrawingAndCsvTest::csvHoldsTheWholePassWithPoints() {
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QTemporaryDir dir;
    Window w;
    w.open(fixture::samples + QStringLiteral("/example.txt"));
    w.runToEnd();
    auto* table = w.form.findChild<ResultsTable*>();
    auto* tabs = w.find<QTabWidget>("pictureTabs");
    QVERIFY(tabs->currentWidget() != table);
    w.saveAs = dir.filePath(QStringLiteral("table.csv"));
    w.action("saveTableCsvAction")->trigger();
    QVERIFY(!table->isVisible());  // saving did not need the table shown
    QFile file(w.saveAs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList blocks = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 2);
    const QStringList arcs = blocks[0].split(u'\n', Qt::SkipEmptyParts);
    const QStringList nodes = blocks[1].split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(csvFields(arcs[0]), ResultsTable::arcHeaders());
    QCOMPARE(csvFields(nodes[0]), ResultsTable::nodeHeaders());
    // Every arc and every node, each its whole row: the table's cells as it shows them
    // under the locale, with the point for the comma, and no field split apart.
    QCOMPARE(arcs.size(), 1 + 3);
    QCOMPARE(nodes.size(), 1 + 3);
    for (int j = 1; j <= 3; ++j) {
        QStringList shown = table->arcRow(j);
        QVERIFY(shown.join(QString()).contains(u','));  // the table itself speaks Russian
        shown.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
        QCOMPARE(csvFields(arcs[j]), shown);
    }
    for (int v = 0; v < 3; ++v) {
        const QStringList fields = csvFields(nodes[v + 1]);
        QCOMPARE(fields.size(), ResultsTable::nodeHeaders().size());
        QVERIFY(fields[0].startsWith(QString::number(v)));
        QVERIFY2(!nodes[v + 1].contains(u'"'), qPrintable(nodes[v + 1]));
        QVERIFY(fields[1].contains(u'.'));  // the potential, a fraction
    }
}

void DrawingAndCsvTest::addingANodeMovesNoOtherNode_data() {
    QTest::addColumn<bool>("atPoint");
    QTest::newRow("from the menu") << false;
    QTest::newRow("under the mouse") << true;
}

void DrawingAndCsvTest::addingANodeMovesNoOtherNode() {
    QFETCH(bool, atPoint);
    Picture w;
    for (int added = 0; added < 3; ++added) {
        const std::map<int, QPointF> before = w.centres();
        QCOMPARE(before.size(), std::size_t(3 + added));
        const int node = 3 + added;
        if (atPoint) {
            // Free spots to the right of the source.
            const QPoint beside[] = {{100, 0}, {200, 0}, {150, 90}};
            emit w.view().addNodeRequested(w.onNode(0) + beside[added], true);
        } else {
            w.view().addNodeAction()->trigger();
        }
        w.settle();
        QCOMPARE(w.view().preview()->nodeCount(), node + 1);
        const std::map<int, QPointF> after = w.centres();
        sameCentres(before, after);
        // The new node stands apart from every other.
        QVERIFY(after.count(node) != 0);
        for (const auto& [v, centre] : before)
            QVERIFY(QLineF(centre, after.at(node)).length() > korvel::picture::nodeHeight);
    }
    // "Расположить заново" lays it all out anew.
    const std::map<int, QPointF> held = w.centres();
    w.view().relayoutAction()->trigger();
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.centres() != held);
}

void DrawingAndCsvTest::addingArcsMovesNoNode() {
    Picture w;
    const std::map<int, QPointF> before = w.centres();
    const QString text = w.memo()->toPlainText();
    w.drawArc(2, 0);
    w.settle();
    QVERIFY(w.memo()->toPlainText() != text);  // the arc was made
    sameCentres(before, w.centres());
    w.drawArc(1, 0);
    w.settle();
    sameCentres(before, w.centres());
    // Read, and run on: the picture still holds.
    w.action("repeatAction")->trigger();
    w.runToEnd();
    QVERIFY(w.view().waitForLayout());
    sameCentres(before, w.centres());
}

void DrawingAndCsvTest::insertOnAnEmptyPictureStartsANetwork() {
    Picture w(nullptr);
    QVERIFY(!w.form.program().hasNetwork());
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QTest::mouseClick(w.view().viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(QApplication::focusWidget(), &w.view());
    QTest::keyClick(w.view().viewport(), Qt::Key_Insert);
    QCOMPARE(w.memo()->toPlainText(), QString::fromStdString(korvel::newNetworkText()));
    QVERIFY(w.form.program().hasNetwork());
    // Drawn on, the picture stays in front of the new network's table.
    QCOMPARE(w.find<QTabWidget>("pictureTabs")->currentIndex(), 0);
    QVERIFY(w.view().waitForLayout());
    QVERIFY(w.view().nodeCentre(1).has_value());
    // The menu's "Добавить узел" on an empty picture does the same after Clear.
    w.action("clearAction")->trigger();
    QVERIFY(!w.form.program().hasNetwork());
    w.view().addNodeAction()->trigger();
    QCOMPARE(w.memo()->toPlainText(), QString::fromStdString(korvel::newNetworkText()));
    QVERIFY(w.form.program().hasNetwork());
}

void DrawingAndCsvTest::anEditKeepsTheViewWhereItWas_data() {
    QTest::addColumn<double>("zoomed");
    QTest::newRow("fitted") << 1.0;
    QTest::newRow("zoomed in") << 2.0;
}

void DrawingAndCsvTest::anEditKeepsTheViewWhereItWas() {
    QFETCH(double, zoomed);
    Picture w;
    NetworkView& view = w.view();
    const int sink = 2;
    if (zoomed != 1.0) {
        view.zoomBy(zoomed);
        view.centerOn(*view.nodeCentre(sink));
    }
    const QRect pane = view.viewport()->rect();
    const QPoint sinkAt = w.onNode(sink);
    QVERIFY(pane.contains(sinkAt));
    const std::vector<QRect> label = w.textsOnScreen(QStringLiteral("arc-1"));
    QVERIFY(!label.empty());
    for (int edit = 0; edit < 3; ++edit) {
        if (edit == 1)
            w.drawArc(sink, 0);
        else
            view.addNodeAction()->trigger();
        w.settle();
        // The sink where it stood on the screen, its labels as large as they were.
        QCOMPARE(w.onNode(sink), sinkAt);
        QVERIFY(pane.contains(w.onScreen(QStringLiteral("node-%1").arg(sink))));
        const std::vector<QRect> now = w.textsOnScreen(QStringLiteral("arc-1"));
        QCOMPARE(now.size(), label.size());
        for (std::size_t k = 0; k < now.size(); ++k) QCOMPARE(now[k].height(), label[k].height());
    }
}

int main(int argc, char** argv) {
    // The user's locale writes a comma in numbers; a CSV never does.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QApplication app(argc, argv);
    DrawingAndCsvTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "drawing_and_csv_test.moc"
