// Back, the timeline of passes and the results table in the window.
#include "gui/pass_panel.h"

#include <QAction>
#include <QGraphicsPathItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include "gui/network_view.h"
#include "gui/pass_timeline.h"
#include "gui/results_table.h"
#include "window_fixture.h"

namespace {

using fixture::child;
using fixture::samples;

// A number as the window writes it: with the system's decimal separator.
QString dec(const char* text) {
    return QString::fromUtf8(text).replace(u'.', QLocale::system().decimalPoint());
}

std::vector<std::string> coreRun(const char* name, int presses) {
    return fixture::coreRun(samples + u'/' + QString::fromLatin1(name), korvel::RunMode::step, true,
                            presses, false);
}

// The window wide enough for the text box, the picture and the list of passes.
struct Window : fixture::Window {
    Window() {
        form.resize(1400, 800);
        action("showPicture")->setChecked(true);
    }
    void openSample(const char* name) { open(samples + u'/' + QString::fromLatin1(name)); }
    void press(int times = 1) {
        for (int i = 0; i < times; ++i) fixture::Window::press();
    }
    QString iteration() { return label("iterationLabel")->text(); }
    PassTimeline* timeline() { return form.findChild<PassTimeline*>(); }
    ResultsTable* table() { return form.findChild<ResultsTable*>(); }
    NetworkView* view() { return form.findChild<NetworkView*>(); }
    QTabWidget* tabs() { return find<QTabWidget>("pictureTabs"); }
    // The top line the text box shows.
    int topLine() { return memo()->cursorForPosition(QPoint(4, 4)).blockNumber(); }
    int firstLineOfPass(int pass) { return form.program().report().firstLineOf(pass); }
};

}  // namespace

class PassPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void backButtonAndShortcut();
    void timelineShowsAnEarlierPassAndLeavesTheText();
    void clickInTheReportChoosesItsPass();
    void tableRowsSortingAndHighlight();
};

void PassPanelTest::backButtonAndShortcut() {
    Window w;
    w.openSample("series.txt");
    auto* back = child<QPushButton>(w.form, "backButton");
    auto* action = child<QAction>(w.form, "backAction");
    QCOMPARE(back->text(), QStringLiteral("Назад"));
    QVERIFY(child<QMenu>(w.form, "computationMenu")->actions().contains(action));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    QVERIFY(!back->isEnabled());
    QVERIFY(!action->isEnabled());

    w.press(3);
    QCOMPARE(w.iteration(), QStringLiteral("3"));
    QVERIFY(back->isEnabled());
    back->click();
    QCOMPARE(w.iteration(), QStringLiteral("2"));
    QCOMPARE(w.shown(), coreRun("series.txt", 2));

    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QTest::keyClick(&w.form, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(w.iteration(), QStringLiteral("1"));
    QCOMPARE(w.shown(), coreRun("series.txt", 1));
    QVERIFY(!child<QPushButton>(w.form, "checkButton")->isEnabled());

    action->trigger();
    QCOMPARE(w.iteration(), QStringLiteral("0"));
    QCOMPARE(w.shown(), coreRun("series.txt", 0));
    QVERIFY(!back->isEnabled());
    QVERIFY(!action->isEnabled());

    // A run to the end goes back a pass at a time, the status with it.
    w.runToEnd();
    QCOMPARE(child<QLabel>(w.form, "statusLabel")->text(), QStringLiteral("Ресурс исчерпан"));
    back->click();
    QCOMPARE(w.iteration(), QStringLiteral("4"));
    QCOMPARE(child<QLabel>(w.form, "statusLabel")->text(), QStringLiteral("Начало"));
    QCOMPARE(w.shown(), coreRun("series.txt", 4));
}

void PassPanelTest::timelineShowsAnEarlierPassAndLeavesTheText() {
    Window w;
    w.openSample("series.txt");
    w.press(4);
    PassTimeline* timeline = w.timeline();
    QCOMPARE(timeline->count(), 5);
    QCOMPARE(timeline->item(0)->text(), QStringLiteral("0 · начало"));
    QCOMPARE(timeline->item(1)->text(), QStringLiteral("1 · прорыва нет"));
    QCOMPARE(timeline->item(2)->text(), dec("2 · шаг потенциалов 1.000 дуга 1"));
    QCOMPARE(timeline->currentRow(), 4);
    QCOMPARE(timeline->chosenPass(), -1);

    const QString text = w.memo()->toPlainText();
    w.tabs()->setCurrentWidget(w.table());
    timeline->setCurrentRow(2);  // as a click on the row
    QCOMPARE(timeline->chosenPass(), 2);
    QCOMPARE(w.view()->shownPass(), 2);
    const auto potential = [&](int node) {
        return w.table()->nodeView()->model()->index(node, 1).data().toString();
    };
    QCOMPARE(potential(0), dec("1.000"));  // after the first step; 1.500 after the second
    w.tabs()->setCurrentIndex(0);
    w.view()->redrawNow();
    QVERIFY(w.view()->waitForLayout());  // the layout runs off the window's thread
    QCOMPARE(QString::fromStdString(w.view()->picture().caption),
             QStringLiteral("Потенциалы изменены"));
    QCOMPARE(w.memo()->toPlainText(), text);
    QCOMPARE(w.iteration(), QStringLiteral("4"));

    // Continue goes on from the latest pass, and the list follows it.
    w.press();
    QCOMPARE(w.shown(), coreRun("series.txt", 5));
    QCOMPARE(timeline->count(), 6);
    QCOMPARE(timeline->currentRow(), 5);
    QCOMPARE(timeline->chosenPass(), -1);
    QCOMPARE(w.view()->shownPass(), -1);
    QCOMPARE(timeline->item(5)->text(),
             QStringLiteral("5 · путь (2)<2<(1)<1<(0), ресурс исчерпан"));
    w.tabs()->setCurrentWidget(w.table());
    QCOMPARE(w.table()->nodeRows(), 3);
    QCOMPARE(potential(0), dec("1.500"));

    // Back takes the row away with the pass.
    child<QPushButton>(w.form, "backButton")->click();
    QCOMPARE(timeline->count(), 5);
    QCOMPARE(timeline->currentRow(), 4);
}

void PassPanelTest::clickInTheReportChoosesItsPass() {
    Window w;
    w.openSample("large.txt");
    w.press(12);
    const QString text = w.memo()->toPlainText();
    PassTimeline* timeline = w.timeline();

    // Choosing a pass brings its block to the top of the text box.
    timeline->setCurrentRow(2);
    QCOMPARE(w.topLine(), w.firstLineOfPass(2));
    timeline->setCurrentRow(1);
    QCOMPARE(w.topLine(), w.firstLineOfPass(1));

    // A click in a line of pass 2's block chooses pass 2; the text stays as it was.
    const QTextBlock block = w.memo()->document()->findBlockByNumber(w.firstLineOfPass(2) + 1);
    const QRect at = w.memo()->cursorRect(QTextCursor(block));
    QVERIFY(w.memo()->viewport()->rect().contains(at.center()));
    QTest::mouseClick(w.memo()->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(timeline->chosenPass(), 2);
    QCOMPARE(timeline->currentRow(), 2);
    QCOMPARE(w.view()->shownPass(), 2);
    QCOMPARE(w.memo()->toPlainText(), text);

    // A click in the network text chooses nothing.
    w.memo()->verticalScrollBar()->setValue(0);
    QTest::mouseClick(
        w.memo()->viewport(), Qt::LeftButton, {},
        w.memo()->cursorRect(QTextCursor(w.memo()->document()->firstBlock())).center());
    QCOMPARE(timeline->chosenPass(), 2);
}

void PassPanelTest::tableRowsSortingAndHighlight() {
    Window w;
    w.openSample("series.txt");
    w.runToEnd();
    ResultsTable* table = w.table();
    w.tabs()->setCurrentWidget(table);
    QCOMPARE(table->arcRows(), 2);
    QCOMPARE(table->nodeRows(), 3);
    const QStringList first = {QStringLiteral("1"),
                               QStringLiteral("0 → 1"),
                               dec("5.000/10.000"),
                               dec("1.000"),
                               dec("0.500"),
                               dec("0.00000"),
                               QStringLiteral("d = 0"),
                               QStringLiteral("+-")};
    QCOMPARE(table->arcRow(1), first);
    const QAbstractItemModel* nodes = table->nodeView()->model();
    QCOMPARE(nodes->index(0, 0).data().toString(), QStringLiteral("0  S"));
    QCOMPARE(nodes->index(0, 2).data().toString(), dec("-5.000"));
    QCOMPARE(nodes->index(1, 2).data().toString(), QString());            // balanced
    QCOMPARE(nodes->index(2, 3).data().toString(), QStringLiteral("2"));  // labelled over arc 2

    // Flows sort as numbers: 5 before 10.
    w.openSample("cycle.txt");
    w.runToEnd();
    QCOMPARE(table->arcRows(), 4);
    table->arcView()->sortByColumn(2, Qt::AscendingOrder);
    const QAbstractItemModel* arcs = table->arcView()->model();
    QVERIFY(arcs->index(0, 2).data().toString().startsWith(dec("5.000/")));
    QVERIFY(arcs->index(3, 2).data().toString().startsWith(dec("10.000/")));

    // A row chosen marks its arc in the picture.
    w.tabs()->setCurrentIndex(0);
    w.view()->redrawNow();
    QVERIFY(w.view()->waitForLayout());  // the layout runs off the window's thread
    const auto halos = [&] {
        int count = 0;
        for (QGraphicsItem* item : w.view()->scene()->items())
            count += item->data(1).toBool() ? 1 : 0;
        return count;
    };
    QCOMPARE(halos(), 0);
    table->arcView()->selectRow(0);
    QVERIFY(halos() > 0);

    // The arc under the mouse shows its row under the picture.
    // The middle of the arc's label: its text over its pale ground.
    const QGraphicsPathItem* label = nullptr;
    for (QGraphicsItem* item : w.view()->scene()->items()) {
        const auto* path = qgraphicsitem_cast<QGraphicsPathItem*>(item);
        if (path != nullptr && item->data(0).toString() == QStringLiteral("arc-3") &&
            path->brush().style() != Qt::NoBrush)
            label = path;
    }
    QVERIFY(label != nullptr);
    w.view()->fitToWindow();
    const QPoint over = w.view()->mapFromScene(label->sceneBoundingRect().center());
    QVERIFY(w.view()->itemAt(over) != nullptr);
    QMouseEvent move(QEvent::MouseMove, over, w.view()->viewport()->mapToGlobal(over), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.view()->viewport(), &move);
    QVERIFY(w.form.findChild<PassPanel*>()->hoveredRow()->text().startsWith(
        QStringLiteral("Дуга 3 · Из → в 1 → 2")));
    QCOMPARE(table->arcView()->currentIndex().siblingAtColumn(0).data().toString(),
             QStringLiteral("3"));
}

QTEST_MAIN(PassPanelTest)
#include "pass_panel_test.moc"
