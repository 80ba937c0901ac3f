// The network picture in the window: drawn after every command, shown or
// hidden from the "Вид" menu, zoomed, fitted, exported.
#include "gui/network_view.h"

#include <QAction>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <set>

#include "picture/short_number.h"
#include "picture/svg_writer.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// The window with its picture shown; a network is drawn before open() returns.
struct PictureWindow : Window {
    // The picture is shown before any network opens. While it is hidden, commands leave the drawn
    // picture as it was, so tests of drawing would wait for nothing.
    PictureWindow() { action("showPicture")->setChecked(true); }
    NetworkView* view() { return child<NetworkView>(form, "networkView"); }
    // Hides the base open() and adds a wait, since layout runs off the window's thread and node
    // items appear only once it is done. Tests that need the layout still pending, or failing,
    // call w.Window::open() instead. A failed QVERIFY here returns from this helper only; the
    // calling test is marked failed but runs on.
    void open(const QString& path) {
        Window::open(path);
        QVERIFY(view()->waitForLayout());
        QVERIFY(sceneIds().count(QStringLiteral("node-0")));
    }
    QString lastPathLine() {
        const QStringList lines = memo()->toPlainText().split(u'\n');
        for (qsizetype i = lines.size() - 1; i > 0; --i)
            if (lines[i - 1] == QStringLiteral("Увеличивающий поток путь (target<-Arc<-source)"))
                return lines[i];
        return {};
    }
    // The ids of the groups that have items in the view's scene.
    std::set<QString> sceneIds() {
        std::set<QString> ids;
        // Each item carries its group's id under data key 0. The items of one group share an id
        // and the set merges them, so it tells which groups are present, not how many items they
        // have. An item without an id adds an empty string.
        for (QGraphicsItem* item : view()->scene()->items()) ids.insert(item->data(0).toString());
        return ids;
    }
    QString caption() { return QString::fromStdString(view()->picture().caption); }
};

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own PictureWindow, so zoom,
// visibility and the open network do not carry over to the next.
class NetworkViewTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsEveryNodeAndArcAfterOpen();
    void followsEveryCommand();
    void showsTheFinalStateOfARunToTheEnd();
    void hiddenViewCatchesUpWhenShown();
    void wheelZoomsAndFitShowsTheWhole();
    void exportsPngAndSvg();
    void captionSaysTheComputationEnded();
    void laysOutOffTheWindowThreadAndDropsAnUnwantedLayout();
    void aPassUpdatesTheItemsInPlace();
    void showsWhyALayoutFailed();
    void exportsALargeNetworkAtASensibleSize();
};

void NetworkViewTest::drawsEveryNodeAndArcAfterOpen() {
    PictureWindow w;
    QVERIFY(w.view()->isVisible());
    w.open(samples + QStringLiteral("/cycle.txt"));
    const std::set<QString> ids = w.sceneIds();
    // Nodes are numbered from 0 and arcs from 1, so the four of each in this sample are node-0 to
    // node-3 and arc-1 to arc-4.
    for (int v = 0; v < 4; ++v)
        QVERIFY2(ids.count(QStringLiteral("node-%1").arg(v)), qPrintable(QString::number(v)));
    for (int j = 1; j <= 4; ++j) QVERIFY(ids.count(QStringLiteral("arc-%1").arg(j)));
    QVERIFY(w.view()->picture().path.empty());

    // The legend is no part of the zoomed scene: it stands above the picture at its own size.
    QVERIFY(!ids.count(QStringLiteral("legend")));
    QWidget* legend = w.view()->legend();
    QVERIFY(legend->isVisible());
    QVERIFY(legend->height() > 20);
    QVERIFY(legend->geometry().bottom() < w.view()->viewport()->geometry().top());
    const QSize size = legend->size();
    w.view()->zoomBy(4);
    QCOMPARE(legend->size(), size);

    // A click on the legend folds its key away, leaving the caption, and gives
    // the picture the room; the menu item follows, and unfolds it again.
    QAction* key = w.action("showPictureKey");
    QVERIFY(key->isChecked());
    QTest::mouseClick(legend, Qt::LeftButton);
    QVERIFY(!w.view()->keyShown());
    QVERIFY(!key->isChecked());
    QVERIFY(legend->isVisible());
    QVERIFY(legend->height() > 10);
    QVERIFY(legend->height() < size.height() / 2);
    // QRect::bottom() is the last row inside the rectangle, so + 1 means the viewport starts on
    // the very next row: a legend at rows 0 to 19 puts it at 20, with neither gap nor overlap.
    QCOMPARE(w.view()->viewport()->geometry().top(), legend->geometry().bottom() + 1);
    QVERIFY(legend->toolTip().startsWith(w.caption()));
    key->trigger();
    QVERIFY(w.view()->keyShown());
    QCOMPARE(legend->size(), size);
}

void NetworkViewTest::followsEveryCommand() {
    PictureWindow w;
    w.open(samples + QStringLiteral("/example.txt"));
    // Each press is drawn, however soon after the one before it comes.
    bool sawPath = false;
    // The bound of 40 keeps a computation that never finishes from hanging the test.
    for (int press = 0; press < 40 && w.form.program().computing(); ++press) {
        w.press();
        const korvel::PassKind pass = w.form.program().lastPass();
        if (pass == korvel::PassKind::path || pass == korvel::PassKind::cycle) {
            sawPath = true;
            QTRY_VERIFY(w.caption().endsWith(w.lastPathLine()));
        } else {
            // After a path pass the old caption already satisfies this wait. It is the empty path
            // on the next line that shows the old picture has been replaced.
            QTRY_VERIFY(!w.view()->picture().caption.empty());
            QTRY_VERIFY(w.view()->picture().path.empty());
        }
    }
    QVERIFY(sawPath);
    child<QPushButton>(w.form, "checkButton")->click();
    QTRY_VERIFY(w.view()->picture().checked);
    QVERIFY(w.caption().contains(QStringLiteral("Проверка")));
    child<QPushButton>(w.form, "repeatButton")->click();  // Repeat
    // Repeat goes back to the state before the first pass: caption and check mark are gone, but
    // the three nodes remain, unlike after Clear.
    QTRY_VERIFY(w.view()->picture().caption.empty());
    QVERIFY(!w.view()->picture().checked);
    QCOMPARE(w.view()->picture().nodes.size(), 3u);
    child<QPushButton>(w.form, "clearButton")->click();  // Clear: no network to draw
    QTRY_VERIFY(w.view()->picture().nodes.empty());
    QVERIFY(!w.sceneIds().count(QStringLiteral("node-0")));
}

void NetworkViewTest::showsTheFinalStateOfARunToTheEnd() {
    PictureWindow w;
    w.open(samples + QStringLiteral("/example.txt"));
    // The button is picked by position, so the radio buttons must stand in the group in the order
    // of the RunMode values.
    child<QGroupBox>(w.form, "modeGroup")
        ->findChildren<QRadioButton*>()
        .at(static_cast<int>(korvel::RunMode::toEnd))
        ->click();
    w.press();
    // The run may still be going when press() returns. The snapshot has to be taken after it
    // stops, or it could hold potentials of a middle pass.
    QTRY_VERIFY(!w.form.running());
    const korvel::Snapshot end = w.form.program().snapshot();
    // Sizes are compared first so that the loop below cannot index past the drawn nodes.
    QTRY_COMPARE(w.view()->picture().nodes.size(), end.nodePotential.size());
    for (std::size_t v = 0; v < end.nodePotential.size(); ++v)
        QTRY_COMPARE(w.view()->picture().nodes[v].potential,
                     korvel::picture::shortNumber(end.nodePotential[v]));
}

void NetworkViewTest::hiddenViewCatchesUpWhenShown() {
    PictureWindow w;
    QAction* show = child<QAction>(w.form, "showPicture");
    w.open(samples + QStringLiteral("/cycle.txt"));
    show->setChecked(false);
    QVERIFY(!w.view()->isVisible());
    w.press();
    // The pass has found a cycle, yet the hidden picture still has no path: drawing is put off,
    // not done out of sight.
    QVERIFY(w.view()->picture().path.empty());
    show->setChecked(true);
    QVERIFY(w.view()->isVisible());
    // A plain QCOMPARE, with no retry: showing the view must bring it up to date at once.
    QCOMPARE(w.caption(), QStringLiteral("Поглощающий цикл: ") + w.lastPathLine());
}

void NetworkViewTest::wheelZoomsAndFitShowsTheWhole() {
    PictureWindow w;
    w.open(samples + QStringLiteral("/example.txt"));
    NetworkView* view = w.view();
    view->fitToWindow();
    // The scene rectangle in viewport pixels. The check below allows one pixel on each side for
    // rounding to whole pixels.
    const QRect whole = view->mapFromScene(view->sceneRect()).boundingRect();
    QVERIFY2(view->viewport()->rect().adjusted(-1, -1, 1, 1).contains(whole),
             "the fitted picture lies in the view");

    const double fitted = view->zoom();
    const QPointF centre = view->viewport()->rect().center();
    // An angle delta of 240 is two notches of an ordinary wheel, at 120 each. The event goes to
    // the viewport, which is the widget that receives the mouse in a scroll area.
    QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    QVERIFY(view->zoom() > fitted * 1.2);
    // The user's zoom stays through the next command.
    w.press();
    // Waits for the redraw first; checked earlier, the zoom would be unchanged simply because
    // nothing had been drawn yet.
    QTRY_VERIFY(!w.view()->picture().caption.empty());
    QVERIFY(view->zoom() > fitted * 1.2);
    child<QAction>(w.form, "fitPicture")->trigger();
    QCOMPARE(view->zoom(), fitted);
}

void NetworkViewTest::exportsPngAndSvg() {
    PictureWindow w;
    QTemporaryDir dir;
    // Under a locale with a decimal comma the view shows commas, the SVG file a point.
    w.view()->setDecimalSeparator(QStringLiteral(","));
    w.open(samples + QStringLiteral("/cycle.txt"));
    w.press();
    QTRY_VERIFY(!w.view()->picture().path.empty());

    w.saveAs = dir.filePath(QStringLiteral("cycle"));  // the suffix is added
    child<QAction>(w.form, "exportPng")->trigger();
    QImage image(dir.filePath(QStringLiteral("cycle.png")));
    // The image has two pixels to a drawing unit, rounded: a height of 150.3 gives 301.
    QVERIFY(!image.isNull());
    // As wide as the drawing, or as its caption where the pass named before it is wider.
    QCOMPARE(image.height(), qRound(w.view()->drawing().height * 2));
    QVERIFY(image.width() >= qRound(w.view()->drawing().width * 2));

    w.saveAs = dir.filePath(QStringLiteral("cycle.svg"));
    child<QAction>(w.form, "exportSvg")->trigger();
    QFile file(w.saveAs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The view's own drawing must match this first, otherwise finding no match in the file would
    // prove nothing. Coordinate pairs written as 3,4 would match as well, so the file must not
    // contain those either.
    const QRegularExpression decimalComma(QStringLiteral("[0-9],[0-9]"));
    QVERIFY(
        QString::fromStdString(korvel::picture::svgOf(w.view()->drawing())).contains(decimalComma));
    const QString svg = QString::fromUtf8(file.readAll());
    QVERIFY2(!svg.contains(decimalComma), qPrintable(svg));
    QVERIFY(svg.contains(QStringLiteral("0.5")));
    // readAll() left the position at the end, and the XML reader starts from the current one.
    file.seek(0);
    QXmlStreamReader xml(&file);
    std::set<QString> ids;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("g"))
            ids.insert(xml.attributes().value(QStringLiteral("id")).toString());
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    for (int v = 0; v < 4; ++v) QVERIFY(ids.count(QStringLiteral("node-%1").arg(v)));
    QVERIFY(w.messages.isEmpty());

    // The directory does not exist, so the file cannot be written, and the user must be told
    // exactly once.
    w.saveAs = dir.filePath(QStringLiteral("missing/cycle.svg"));
    child<QAction>(w.form, "exportSvg")->trigger();
    QCOMPARE(w.messages.size(), 1);
}

// The sink cannot be reached: the last pass is a potentials change that finds no step.
void NetworkViewTest::captionSaysTheComputationEnded() {
    QTemporaryDir dir;
    // Three nodes and a single arc from 0 to 1, so nothing leads to node 2.
    const QString file = writeFile(dir, "unreachable.txt", "3 1 0 2 5\n0 1 4 1 1\n");
    PictureWindow w;
    w.open(file);
    for (int press = 0; press < 20 && w.form.program().computing(); ++press) w.press();
    QVERIFY(!w.form.program().computing());
    QCOMPARE(w.label("statusLabel")->text(), QStringLiteral("Расчет закончен"));
    QVERIFY(w.form.program().lastPass() == korvel::PassKind::end);
    QTRY_COMPARE(w.caption(), QStringLiteral("Шага нет: расчет закончен"));
}

void NetworkViewTest::laysOutOffTheWindowThreadAndDropsAnUnwantedLayout() {
    PictureWindow w;
    w.Window::open(samples + QStringLiteral("/large.txt"));
    w.view()->redrawNow();  // not later, as a redraw soon after the one before would be
    // The drawing has returned with the layout still under way (its result comes
    // through the event loop), and the view shows a placeholder meanwhile.
    QVERIFY(w.view()->layoutPending());
    QVERIFY(!w.sceneIds().count(QStringLiteral("node-0")));
    // Another network before the first is laid out: the first one's layout is dropped.
    w.Window::open(samples + QStringLiteral("/cycle.txt"));
    QVERIFY(w.view()->waitForLayout());
    // Both the picture and the layout inside it must belong to the second network. The larger
    // first one would show up as extra nodes, or as node-4 and arc-5, the first ids beyond this
    // sample's.
    QCOMPARE(w.view()->picture().nodes.size(), 4u);
    QCOMPARE(w.view()->picture().layout->nodes.size(), 4u);
    const std::set<QString> ids = w.sceneIds();
    QVERIFY(ids.count(QStringLiteral("node-3")));
    QVERIFY(!ids.count(QStringLiteral("node-4")));
    QVERIFY(!ids.count(QStringLiteral("arc-5")));
}

void NetworkViewTest::aPassUpdatesTheItemsInPlace() {
    PictureWindow w;
    w.open(samples + QStringLiteral("/large.txt"));
    // Collects the item pointers themselves, so comparing two results tells whether the same
    // objects are still in the scene, not merely equal ones.
    const auto itemsOf = [&](const QString& id) {
        std::set<QGraphicsItem*> items;
        for (QGraphicsItem* item : w.view()->scene()->items())
            if (item->data(0).toString() == id) items.insert(item);
        return items;
    };
    const auto texts = [&](const QString& id) {
        QStringList out;
        for (QGraphicsItem* item : itemsOf(id))
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) out << text->text();
        // The set is ordered by address, which says nothing about the texts; sorting makes two
        // lists comparable.
        out.sort();
        return out;
    };
    const std::set<QGraphicsItem*> before = itemsOf(QStringLiteral("node-13"));
    const QStringList textsBefore = texts(QStringLiteral("node-13"));
    QVERIFY(!before.empty());
    // Until the potentials change, then once more.
    for (int press = 0;
         press < 10 && w.form.program().lastPass() != korvel::PassKind::potentialsStep; ++press)
        w.press();
    // The loop also ends after ten presses, so this makes sure that it was a change of potentials
    // that stopped it.
    QCOMPARE(w.form.program().lastPass(), korvel::PassKind::potentialsStep);
    w.view()->redrawNow();
    // Equal pointers with different texts, checked next, mean the items were updated rather than
    // deleted and built again.
    QCOMPARE(itemsOf(QStringLiteral("node-13")), before);
    QVERIFY(texts(QStringLiteral("node-13")) != textsBefore);
    const korvel::picture::PictureNode& source = w.view()->picture().nodes[13];
    QVERIFY(texts(QStringLiteral("node-13"))
                .contains(QStringLiteral("π ") + QString::fromStdString(source.potential)));
}

void NetworkViewTest::showsWhyALayoutFailed() {
    PictureWindow w;
    korvel::picture::LayoutSettings settings;
    settings.engine = "no-such-engine";
    // Set before the network opens, so that its first layout already uses the unknown engine.
    w.view()->setLayoutSettings(settings);
    w.Window::open(samples + QStringLiteral("/cycle.txt"));
    // The wait also succeeds when the layout fails; the failure is reported through
    // layoutMessage().
    QVERIFY(w.view()->waitForLayout());
    const QString message = w.view()->layoutMessage();
    QVERIFY2(message.contains(QStringLiteral("Graphviz")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("no-such-engine")), qPrintable(message));
    const std::set<QString> ids = w.sceneIds();
    QVERIFY(ids.count(QStringLiteral("message")));
    QVERIFY(!ids.count(QStringLiteral("node-0")));
    bool shown = false;
    for (QGraphicsItem* item : w.view()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            shown |= text->text() == message;
    QVERIFY(shown);

    // With the engine restored, the same network is drawn.
    w.view()->setLayoutSettings({});
    w.view()->redrawNow();
    QVERIFY(w.view()->waitForLayout());
    QVERIFY(w.view()->layoutMessage().isEmpty());
    QVERIFY(w.sceneIds().count(QStringLiteral("node-0")));
}

void NetworkViewTest::exportsALargeNetworkAtASensibleSize() {
    PictureWindow w;
    QTemporaryDir dir;
    w.open(samples + QStringLiteral("/large.txt"));
    w.saveAs = dir.filePath(QStringLiteral("large.png"));
    child<QAction>(w.form, "exportPng")->trigger();
    QImage image(w.saveAs);
    QVERIFY(!image.isNull());
    // The longer side must come out between 3900 and 4000 pixels, so the image is neither huge nor
    // needlessly small.
    QVERIFY(std::max(image.width(), image.height()) <= 4000);
    QVERIFY(std::max(image.width(), image.height()) >= 3900);
    const double ratio = w.view()->drawing().width / w.view()->drawing().height;
    // Both sides must be scaled alike, within one percent: a drawing of ratio 1.5 may give 1.485
    // to 1.515. The cast avoids integer division.
    QVERIFY(std::abs(double(image.width()) / image.height() - ratio) < 0.01 * ratio);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(NetworkViewTest)
#include "network_view_test.moc"
