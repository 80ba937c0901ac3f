// The picture as a new user first sees it, on a 1600×1000 screen (the test's
// offscreen screen): the window at its opening size, a small network fitted to
// its pane with every text it shows readable and the source's and sink's
// badges in sight; large networks fewer texts rather than smaller ones, and
// only the label tree and the path in the tree view.
#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <set>

#include "app/pass_model.h"
#include "gui/network_view.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

struct PictureWindow : Window {
    PictureWindow() { action("showPicture")->setChecked(true); }
    NetworkView* view() { return child<NetworkView>(form, "networkView"); }
    void open(const QString& path) {
        Window::open(path);
        QVERIFY(view()->waitForLayout());
    }
    // The texts of a group ("arc-3", "node-5") in the scene.
    std::vector<QGraphicsSimpleTextItem*> texts(const QString& group = {}) {
        std::vector<QGraphicsSimpleTextItem*> out;
        for (QGraphicsItem* item : view()->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                if (group.isEmpty() || item->data(0).toString() == group) out.push_back(text);
        return out;
    }
    // The size a text shows on screen, in pixels.
    double shownSize(const QGraphicsSimpleTextItem* text) {
        return text->font().pixelSize() * view()->zoom();
    }
    QRect onScreen(const QGraphicsItem* item) {
        return view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    }
    std::set<QString> groupsShown() {
        std::set<QString> ids;
        for (QGraphicsItem* item : view()->scene()->items())
            if (item->isVisible()) ids.insert(item->data(0).toString());
        return ids;
    }
};

QString six() { return QStringLiteral(KORVEL_DOCS "/six-nodes.txt"); }

}  // namespace

class PictureFitTest : public QObject {
    Q_OBJECT

  private slots:
    void aSmallNetworkIsReadableAtTheOpeningSize();
    void theLayoutTurnsWithThePane();
    void zoomedOutTextsGiveWayAndComeBackUnderTheMouse();
    void treeViewShowsOnlyTheLabelTreeAndThePath();
};

void PictureFitTest::aSmallNetworkIsReadableAtTheOpeningSize() {
    PictureWindow w;
    const QSize screen = w.form.screen()->availableGeometry().size();
    QCOMPARE(screen, QSize(1600, 1000));
    QVERIFY(w.form.width() >= 1300);
    QVERIFY(w.form.height() >= 800);
    w.open(six());
    w.runToEnd();
    w.button("checkButton")->click();
    QVERIFY(w.view()->waitForLayout());

    // Fitted, and every text shown is at least 9 px on screen; the arcs' labels
    // and the nodes' potentials are among them, none left out.
    QVERIFY(w.view()->zoom() >= 0.9);
    int shown = 0;
    for (QGraphicsSimpleTextItem* text : w.texts()) {
        if (!text->isVisible()) continue;
        ++shown;
        QVERIFY2(w.shownSize(text) >= NetworkView::readablePixels - 1e-6, qPrintable(text->text()));
    }
    for (int j = 1; j <= 9; ++j)
        for (QGraphicsSimpleTextItem* text : w.texts(QStringLiteral("arc-%1").arg(j)))
            QVERIFY2(text->isVisible(), qPrintable(text->text()));
    QVERIFY(shown >= 9 * 2 + 6 * 2);

    // The badges of the source's and the sink's imbalance stand inside the pane.
    const QRect pane = w.view()->viewport()->rect();
    for (const QString& node : {QStringLiteral("node-0"), QStringLiteral("node-5")}) {
        bool badge = false;
        for (QGraphicsSimpleTextItem* text : w.texts(node)) {
            QVERIFY2(pane.contains(w.onScreen(text)), qPrintable(text->text()));
            badge = badge || (text->isVisible() && text->text().startsWith(QStringLiteral("Δ")));
        }
        QVERIFY2(badge, qPrintable(node));
    }

    // The splitter's handle is wide enough to find and drawn apart from the panes.
    auto* splitter = child<QSplitter>(w.form, "pictureSplitter");
    QVERIFY(splitter->handleWidth() >= 5);
    QVERIFY(splitter->handle(1)->isVisible());
    const QImage grip = splitter->handle(1)->grab().toImage();
    const QColor middle = grip.pixelColor(grip.width() / 2, grip.height() / 2);
    QVERIFY(middle != w.form.palette().color(QPalette::Window));
}

// A tall pane shows the network down, a wide one across: each at the larger scale.
void PictureFitTest::theLayoutTurnsWithThePane() {
    PictureWindow w;
    w.open(six());
    auto* splitter = child<QSplitter>(w.form, "pictureSplitter");
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    struct Case {
        int picture;
        int height;
        bool down;
    };
    for (const Case c : {Case{420, 900, true}, Case{total - 200, 420, false}}) {
        w.form.resize(w.form.width(), c.height);
        splitter->setSizes({total - c.picture, c.picture});
        QTRY_COMPARE(w.view()->downwards(), c.down);
        QVERIFY(w.view()->waitForLayout());
        QVERIFY(!w.texts().empty());
    }
}

void PictureFitTest::zoomedOutTextsGiveWayAndComeBackUnderTheMouse() {
    PictureWindow w;
    w.open(QStringLiteral(KORVEL_TEST_DATA "/large.txt"));
    w.view()->zoomBy(0.5);
    for (QGraphicsSimpleTextItem* text : w.texts())
        if (text->isVisible())
            QVERIFY2(w.shownSize(text) >= NetworkView::readablePixels - 1e-6,
                     qPrintable(text->text()));
    // Far out, the arcs' labels are left out; the mouse on an arc's line brings its label back.
    w.view()->setTransform(QTransform::fromScale(0.5, 0.5));
    w.view()->zoomBy(1);
    for (QGraphicsSimpleTextItem* text : w.texts(QStringLiteral("arc-1")))
        QVERIFY(!text->isVisible());
    // A point on some arc's line where that arc is the topmost named item.
    QString arc;
    QPoint on;
    for (QGraphicsItem* item : w.view()->scene()->items()) {  // the topmost first
        const QString id = item->data(0).toString();
        auto* line = dynamic_cast<QGraphicsPathItem*>(item);
        if (line == nullptr || !id.startsWith(QStringLiteral("arc-")) || line->path().length() < 40)
            continue;
        const QPointF point = line->mapToScene(line->path().pointAtPercent(0.5));
        w.view()->centerOn(point);
        const QPoint at = w.view()->mapFromScene(point);
        const QList<QGraphicsItem*> near = w.view()->items(QRect(at - QPoint(3, 3), QSize(7, 7)));
        const auto top = std::find_if(near.begin(), near.end(), [](const QGraphicsItem* i) {
            return i->data(0).toString().contains(u'-');
        });
        if (top == near.end() || (*top)->data(0).toString() != id) continue;
        arc = id;
        on = at;
        break;
    }
    QVERIFY(!arc.isEmpty());
    QMouseEvent move(QEvent::MouseMove, on, w.view()->viewport()->mapToGlobal(on), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.view()->viewport(), &move);
    QVERIFY(!w.texts(arc).empty());
    for (QGraphicsSimpleTextItem* text : w.texts(arc))
        QVERIFY2(text->isVisible(), qPrintable(text->text()));
    // The mouse gone, they give way again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.view(), &leave);
    for (QGraphicsSimpleTextItem* text : w.texts(arc))
        QVERIFY2(!text->isVisible(), qPrintable(text->text()));
}

// Pass by pass, the tree view lays out and shows the arcs the pass's model names
// as the label tree's and the path's, with the nodes at their ends, and no other.
void PictureFitTest::treeViewShowsOnlyTheLabelTreeAndThePath() {
    QVERIFY(!NetworkView::opensInTreeView(NetworkView::treeViewNodes));
    QVERIFY(NetworkView::opensInTreeView(NetworkView::treeViewNodes + 1));
    PictureWindow w;
    w.open(QStringLiteral(KORVEL_TEST_DATA "/large.txt"));
    QAction* tree = w.action("treeView");
    QVERIFY(!tree->isChecked());
    tree->trigger();
    QVERIFY(w.view()->treeView());
    w.runToEnd();
    const korvel::Program& program = w.form.program();
    bool sawPath = false;
    for (int pass = program.firstPass(); pass <= program.latestPass(); ++pass) {
        const auto [arcs, nodes, path] = program.visitPassModel(pass, [](const auto& model) {
            std::set<QString> a, n;
            bool onPath = false;
            for (const auto& row : model.arcs)
                if (row.labelArc || row.onPath) {
                    a.insert(QStringLiteral("arc-%1").arg(row.arc));
                    n.insert(QStringLiteral("node-%1").arg(row.from));
                    n.insert(QStringLiteral("node-%1").arg(row.to));
                    onPath = onPath || row.onPath;
                }
            for (const auto& row : model.nodes)
                if (row.isSource || row.isSink) n.insert(QStringLiteral("node-%1").arg(row.node));
            return std::tuple{a, n, onPath};
        });
        // The first passes, and the first of a path and the last.
        if (pass > program.firstPass() + 2 && pass != program.latestPass() && (sawPath || !path))
            continue;
        sawPath = sawPath || path;
        w.view()->showPass(pass);
        QVERIFY(w.view()->waitForLayout());
        std::set<QString> shownArcs, shownNodes;
        for (const QString& id : w.groupsShown())
            if (id.startsWith(QStringLiteral("arc-")))
                shownArcs.insert(id);
            else if (id.startsWith(QStringLiteral("node-")))
                shownNodes.insert(id);
        QCOMPARE(shownArcs, arcs);
        QCOMPARE(shownNodes, nodes);
    }
    QVERIFY(sawPath);
    tree->trigger();
    QVERIFY(w.view()->waitForLayout());
    QVERIFY(w.groupsShown().count(QStringLiteral("arc-150")));
}

QTEST_MAIN(PictureFitTest)
#include "picture_fit_test.moc"
