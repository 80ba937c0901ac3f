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
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <set>

#include "gui/main_window.h"
#include "picture/short_number.h"

namespace {

// The build supplies the directory as a string literal; the tests append "/name.txt" to it.
const QString samples = QStringLiteral(KORVEL_SAMPLES);

// Finds a descendant by object name and type. A missing one ends the whole program through qFatal,
// so callers use the result without a null check.
template <typename T>
T* child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no child %s", name);
    return found;
}

// A shown main window whose file dialogs and message box are replaced by lambdas, so no test
// blocks on a modal window. The lambdas read `chosen` and `saveAs` at the moment of the call, so a
// test sets them before it triggers an action. They capture `this`, so the object must stay where
// it was made.
struct Window {
    TForm1 form;
    QString chosen;
    QString saveAs;
    QStringList messages;

    Window() {
        form.chooseOpenFile = [this](QWidget*, const QString&) { return chosen; };
        form.chooseSaveFile = [this](QWidget*, const QString&) { return saveAs; };
        form.showMessage = [this](QWidget*, const QString& text) { messages << text; };
        form.show();
        child<QAction>(form, "showPicture")->setChecked(true);
    }
    NetworkView* view() { return child<NetworkView>(form, "networkView"); }
    // Opens a network and waits until its picture is drawn.
    void open(const QString& path) {
        // Set before the trigger, because the action asks for the path while it runs.
        chosen = path;
        child<QAction>(form, "N3")->trigger();
        QVERIFY(view()->waitForLayout());
        // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
        // test goes on.
        QVERIFY(sceneIds().count(QStringLiteral("node-0")));
    }
    void press() { child<QPushButton>(form, "Button2")->click(); }
    QString lastPathLine() {
        const QStringList lines = child<QPlainTextEdit>(form, "Memo1")->toPlainText().split(u'\n');
        // Searches from the end, so the newest path wins. The heading is looked for one line above
        // `i`, which is why the loop stops before 0; with no heading the result is empty.
        for (qsizetype i = lines.size() - 1; i > 0; --i)
            if (lines[i - 1] == QStringLiteral("Увеличивающий поток путь (target<-Arc<-source)"))
                return lines[i];
        return {};
    }
    // The ids of the groups that have items in the view's scene.
    std::set<QString> sceneIds() {
        std::set<QString> ids;
        // An item with no id in data(0) adds an empty string to the set, which no lookup here asks
        // for.
        for (QGraphicsItem* item : view()->scene()->items()) ids.insert(item->data(0).toString());
        return ids;
    }
    QString caption() { return QString::fromStdString(view()->picture().caption); }
};

}  // namespace

// Qt Test runs each private slot as a test of its own. Each one makes its own Window, so no
// network, zoom or setting passes from one test to the next.
class NetworkViewTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsEveryNodeAndArcAfterOpen();
    void followsEveryCommand();
    void showsTheFinalStateOfARunToTheEnd();
    void hiddenViewCatchesUpWhenShown();
    void wheelZoomsAndFitShowsTheWhole();
    void exportsPngAndSvg();
    void laysOutOffTheWindowThreadAndDropsAnUnwantedLayout();
    void aPassUpdatesTheItemsInPlace();
    void showsWhyALayoutFailed();
    void exportsALargeNetworkAtASensibleSize();
};

void NetworkViewTest::drawsEveryNodeAndArcAfterOpen() {
    Window w;
    QVERIFY(w.view()->isVisible());
    w.open(samples + QStringLiteral("/cycle.txt"));
    const std::set<QString> ids = w.sceneIds();
    for (int v = 0; v < 4; ++v)
        QVERIFY2(ids.count(QStringLiteral("node-%1").arg(v)), qPrintable(QString::number(v)));
    // Arcs are numbered from 1 and nodes from 0: the four of each in this sample are node-0 to
    // node-3 and arc-1 to arc-4.
    for (int j = 1; j <= 4; ++j) QVERIFY(ids.count(QStringLiteral("arc-%1").arg(j)));
    QVERIFY(w.view()->picture().path.empty());

    // The legend is no part of the zoomed scene: it stands above the picture at its own size.
    QVERIFY(!ids.count(QStringLiteral("legend")));
    QWidget* legend = w.view()->legend();
    QVERIFY(legend->isVisible());
    QVERIFY(legend->height() > 20);
    QVERIFY(legend->geometry().bottom() < w.view()->viewport()->geometry().top());
    const QSize size = legend->size();
    // Zooming the scene fourfold must leave the legend's widget size as it was.
    w.view()->zoomBy(4);
    QCOMPARE(legend->size(), size);
}

void NetworkViewTest::followsEveryCommand() {
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    // Each press is drawn, however soon after the one before it comes.
    bool sawPath = false;
    // The limit of 40 presses keeps a computation that never finishes from hanging the test.
    for (int press = 0; press < 40 && w.form.program().computing(); ++press) {
        w.press();
        const korvel::PassKind pass = w.form.program().lastPass();
        if (pass == korvel::PassKind::flowChange) {
            sawPath = true;
            // The redraw may come after the press has returned, so the check is retried while
            // events are processed. The caption must end with the same path line that the memo
            // shows last.
            QTRY_VERIFY(w.caption().endsWith(w.lastPathLine()));
        } else {
            QTRY_VERIFY(!w.view()->picture().caption.empty());
            // A pass that changes no flow still has a caption, but the path drawn by an earlier
            // pass must be gone.
            QTRY_VERIFY(w.view()->picture().path.empty());
        }
    }
    // Without this the test would also pass if no flow change ever came and the path branch never
    // ran.
    QVERIFY(sawPath);
    child<QPushButton>(w.form, "Button5")->click();
    QTRY_VERIFY(w.view()->picture().checked);
    QVERIFY(w.caption().contains(QStringLiteral("Проверка")));
    child<QPushButton>(w.form, "Button3")->click();  // Repeat
    // After Repeat the network stays, with its 3 nodes, while the caption and the checked mark are
    // cleared.
    QTRY_VERIFY(w.view()->picture().caption.empty());
    QVERIFY(!w.view()->picture().checked);
    QCOMPARE(w.view()->picture().nodes.size(), 3u);
    child<QPushButton>(w.form, "Button1")->click();  // Clear: no network to draw
    QTRY_VERIFY(w.view()->picture().nodes.empty());
    QVERIFY(!w.sceneIds().count(QStringLiteral("node-0")));
}

void NetworkViewTest::showsTheFinalStateOfARunToTheEnd() {
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    // The mode constant serves as an index into the group's buttons, so it relies on findChildren
    // giving them in the order of the modes.
    child<QGroupBox>(w.form, "RadioGroup1")
        ->findChildren<QRadioButton*>()
        .at(korvel::modeToEnd)
        ->click();
    w.press();
    // The run goes on after the press returns, so the snapshot is taken only once it has stopped;
    // an earlier one could hold potentials that are not final.
    QTRY_VERIFY(!w.form.running());
    const korvel::Snapshot end = w.form.program().snapshot();
    // The sizes are compared first, so that the loop below never indexes past the drawn nodes.
    QTRY_COMPARE(w.view()->picture().nodes.size(), end.nodePotential.size());
    for (std::size_t v = 0; v < end.nodePotential.size(); ++v)
        QTRY_COMPARE(w.view()->picture().nodes[v].potential,
                     korvel::picture::shortNumber(end.nodePotential[v]));
}

void NetworkViewTest::hiddenViewCatchesUpWhenShown() {
    Window w;
    QAction* show = child<QAction>(w.form, "showPicture");
    w.open(samples + QStringLiteral("/cycle.txt"));
    show->setChecked(false);
    QVERIFY(!w.view()->isVisible());
    w.press();
    // The press has computed, but a hidden view keeps its old picture, so there is still no path
    // in it.
    QVERIFY(w.view()->picture().path.empty());
    show->setChecked(true);
    QVERIFY(w.view()->isVisible());
    // Compared at once, without a retry: showing the view must bring the picture up to date before
    // setChecked returns.
    QCOMPARE(w.caption(), QStringLiteral("Поглощающий цикл: ") + w.lastPathLine());
}

void NetworkViewTest::wheelZoomsAndFitShowsTheWhole() {
    Window w;
    w.open(samples + QStringLiteral("/example.txt"));
    NetworkView* view = w.view();
    view->fitToWindow();
    const QRect whole = view->mapFromScene(view->sceneRect()).boundingRect();
    // One pixel of slack on each side allows for the rounding of scene coordinates to whole
    // pixels.
    QVERIFY2(view->viewport()->rect().adjusted(-1, -1, 1, 1).contains(whole),
             "the fitted picture lies in the view");

    const double fitted = view->zoom();
    const QPointF centre = view->viewport()->rect().center();
    // An angle of 240 is two notches of an ordinary wheel, at 120 each. The event goes to the
    // viewport, where a scroll area receives its wheel input.
    QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    QVERIFY(view->zoom() > fitted * 1.2);
    // The user's zoom stays through the next command.
    w.press();
    // Waits for the redraw first; checked earlier, the zoom would still be untouched even if
    // drawing reset it.
    QTRY_VERIFY(!w.view()->picture().caption.empty());
    QVERIFY(view->zoom() > fitted * 1.2);
    child<QAction>(w.form, "fitPicture")->trigger();
    QCOMPARE(view->zoom(), fitted);
}

void NetworkViewTest::exportsPngAndSvg() {
    Window w;
    QTemporaryDir dir;
    w.open(samples + QStringLiteral("/cycle.txt"));
    w.press();
    // The export must show the cycle, so the test waits until the path has reached the picture.
    QTRY_VERIFY(!w.view()->picture().path.empty());

    w.saveAs = dir.filePath(QStringLiteral("cycle"));  // the suffix is added
    child<QAction>(w.form, "exportPng")->trigger();
    QImage image(dir.filePath(QStringLiteral("cycle.png")));
    QVERIFY(!image.isNull());
    // A small picture is written at two pixels per unit of the drawing, so a width of 300 would
    // give 600 pixels.
    QCOMPARE(image.width(), qRound(w.view()->drawing().width * 2));

    w.saveAs = dir.filePath(QStringLiteral("cycle.svg"));
    child<QAction>(w.form, "exportSvg")->trigger();
    QFile file(w.saveAs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::set<QString> ids;
    // The loop also ends at malformed XML, since atEnd() is true after an error; hasError() below
    // tells the two apart.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("g"))
            ids.insert(xml.attributes().value(QStringLiteral("id")).toString());
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    for (int v = 0; v < 4; ++v) QVERIFY(ids.count(QStringLiteral("node-%1").arg(v)));
    QVERIFY(w.messages.isEmpty());

    // The directory does not exist, so the save fails and must give exactly one message. The check
    // above has shown that the two good exports gave none.
    w.saveAs = dir.filePath(QStringLiteral("missing/cycle.svg"));
    child<QAction>(w.form, "exportSvg")->trigger();
    QCOMPARE(w.messages.size(), 1);
}

void NetworkViewTest::laysOutOffTheWindowThreadAndDropsAnUnwantedLayout() {
    Window w;
    // Window::open is not used here, because it would wait for the layout that this test needs to
    // find unfinished.
    w.chosen = samples + QStringLiteral("/large.txt");
    child<QAction>(w.form, "N3")->trigger();
    w.view()->redrawNow();  // not later, as a redraw soon after the one before would be
    // The drawing has returned with the layout still under way (its result comes
    // through the event loop), and the view shows a placeholder meanwhile.
    QVERIFY(w.view()->layoutPending());
    QVERIFY(!w.sceneIds().count(QStringLiteral("node-0")));
    // Another network before the first is laid out: the first one's layout is dropped.
    w.chosen = samples + QStringLiteral("/cycle.txt");
    child<QAction>(w.form, "N3")->trigger();
    // Waits for the second layout alone. The sample has 4 nodes and 4 arcs, so a node-4 or an
    // arc-5 in the scene could only come from the dropped large network.
    QVERIFY(w.view()->waitForLayout());
    QCOMPARE(w.view()->picture().nodes.size(), 4u);
    QCOMPARE(w.view()->picture().layout->nodes.size(), 4u);
    const std::set<QString> ids = w.sceneIds();
    QVERIFY(ids.count(QStringLiteral("node-3")));
    QVERIFY(!ids.count(QStringLiteral("node-4")));
    QVERIFY(!ids.count(QStringLiteral("arc-5")));
}

void NetworkViewTest::aPassUpdatesTheItemsInPlace() {
    Window w;
    w.open(samples + QStringLiteral("/large.txt"));
    // Gathers the items of one group by address, so that equal sets before and after a pass mean
    // the same objects were kept and not made anew.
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
        // Sorted, because the items come in order of address, which says nothing about their order
        // in the picture.
        out.sort();
        return out;
    };
    const std::set<QGraphicsItem*> before = itemsOf(QStringLiteral("node-13"));
    const QStringList textsBefore = texts(QStringLiteral("node-13"));
    QVERIFY(!before.empty());
    // Until the potentials change, then once more.
    for (int press = 0; press < 10 && w.form.program().lastPass() != korvel::PassKind::potentialsChange; ++press)
        w.press();
    // Tells whether the loop ended at the wanted pass or merely ran out of its 10 presses.
    QCOMPARE(w.form.program().lastPass(), korvel::PassKind::potentialsChange);
    w.view()->redrawNow();
    // Both halves are needed: the same items prove that nothing was rebuilt, and the changed texts
    // prove that the redraw did take place.
    QCOMPARE(itemsOf(QStringLiteral("node-13")), before);
    QVERIFY(texts(QStringLiteral("node-13")) != textsBefore);
    const korvel::picture::PictureNode& source = w.view()->picture().nodes[13];
    QVERIFY(texts(QStringLiteral("node-13")).contains(QStringLiteral("π ") + QString::fromStdString(source.potential)));
}

void NetworkViewTest::showsWhyALayoutFailed() {
    Window w;
    korvel::picture::LayoutSettings settings;
    settings.engine = "no-such-engine";
    w.view()->setLayoutSettings(settings);
    // Window::open would fail here, as it expects node-0 in the scene. waitForLayout returns true
    // for a failed layout too, since it has finished.
    w.chosen = samples + QStringLiteral("/cycle.txt");
    child<QAction>(w.form, "N3")->trigger();
    QVERIFY(w.view()->waitForLayout());
    const QString message = w.view()->layoutMessage();
    QVERIFY2(message.contains(QStringLiteral("Graphviz")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("no-such-engine")), qPrintable(message));
    const std::set<QString> ids = w.sceneIds();
    QVERIFY(ids.count(QStringLiteral("message")));
    QVERIFY(!ids.count(QStringLiteral("node-0")));
    bool shown = false;
    // One text item must hold the whole message, so the reason is readable in the picture's place
    // and not only through layoutMessage().
    for (QGraphicsItem* item : w.view()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) shown |= text->text() == message;
    QVERIFY(shown);

    // With the engine restored, the same network is drawn.
    w.view()->setLayoutSettings({});
    w.view()->redrawNow();
    QVERIFY(w.view()->waitForLayout());
    QVERIFY(w.view()->layoutMessage().isEmpty());
    QVERIFY(w.sceneIds().count(QStringLiteral("node-0")));
}

void NetworkViewTest::exportsALargeNetworkAtASensibleSize() {
    Window w;
    QTemporaryDir dir;
    w.open(samples + QStringLiteral("/large.txt"));
    w.saveAs = dir.filePath(QStringLiteral("large.png"));
    child<QAction>(w.form, "exportPng")->trigger();
    QImage image(w.saveAs);
    QVERIFY(!image.isNull());
    QVERIFY(std::max(image.width(), image.height()) <= 4000);
    // The lower bound shows that the longer side is scaled to about the limit of 4000 pixels, and
    // that the picture is not just small.
    QVERIFY(std::max(image.width(), image.height()) >= 3900);
    const double ratio = w.view()->drawing().width / w.view()->drawing().height;
    // Both sides must shrink alike, within one percent for rounding to whole pixels: a drawing
    // twice as wide as high may give a ratio between 1.98 and 2.02.
    QVERIFY(std::abs(double(image.width()) / image.height() - ratio) < 0.01 * ratio);
}

// Makes the application object that widgets need and runs the slots. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(NetworkViewTest)
#include "network_view_test.moc"
