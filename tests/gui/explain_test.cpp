// The pass on view explained under the picture, the report's numbers named in
// the status bar, the run's plot beside the timeline, and the help page.
#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "gui/explanation_view.h"
#include "gui/help_window.h"
#include "gui/network_view.h"
#include "gui/pass_timeline.h"
#include "gui/qt_translations.h"
#include "gui/run_plot.h"
#include "window_fixture.h"

namespace {

using fixture::child;
using fixture::samples;

struct Window : fixture::Window {
    Window() {
        form.resize(1400, 800);
        action("showPicture")->setChecked(true);
    }
    void openSample(const char* name) { open(samples + u'/' + QString::fromLatin1(name)); }
    void press(int times) {
        for (int i = 0; i < times; ++i) fixture::Window::press();
    }
    ExplanationView* explanation() { return form.findChild<ExplanationView*>(); }
    PassTimeline* timeline() { return form.findChild<PassTimeline*>(); }
    NetworkView* view() { return form.findChild<NetworkView*>(); }
    RunPlot* plot() { return form.findChild<RunPlot*>(); }
    QTabWidget* tabs() { return find<QTabWidget>("pictureTabs"); }
    // The explanation the program gives of a pass, as the panel shows it.
    QString told(int pass) {
        return QStringLiteral("Проход %1. ").arg(pass) +
               QString::fromStdString(form.program().explanation(pass).text);
    }
    int lineOf(const QString& text) {
        for (QTextBlock b = memo()->document()->firstBlock(); b.isValid(); b = b.next())
            if (b.text().trimmed() == text) return b.blockNumber();
        return -1;
    }
};

}  // namespace

class ExplainTest : public QObject {
    Q_OBJECT

  private slots:
    void explanationFollowsThePassOnView();
    void explanationLinksMarkArcsAndNodes();
    void statusBarNamesTheNumberAtTheCursorAndUnderTheMouse();
    void plotShowsTheRunAndChoosesAPass();
    void f1OpensTheHelpPage();
};

void ExplainTest::explanationFollowsThePassOnView() {
    Window w;
    w.openSample("series.txt");
    ExplanationView* told = w.explanation();
    QVERIFY(told != nullptr);
    QVERIFY(told->toPlainText().contains(QStringLiteral("Продолжить")));  // nothing run yet
    w.press(4);
    QCOMPARE(told->shownPass(), 4);
    QCOMPARE(told->toPlainText(), w.told(4));
    QVERIFY(told->toPlainText().contains(QStringLiteral("θ")));

    // The timeline.
    w.timeline()->setCurrentRow(2);
    QCOMPARE(told->shownPass(), 2);
    QCOMPARE(told->toPlainText(), w.told(2));

    // A click in the report: a line of pass 1's block ("-1 0 0", its labels).
    const QTextBlock block = w.memo()->document()->findBlockByNumber(w.lineOf("-1 0 0"));
    QVERIFY(block.isValid());
    w.memo()->verticalScrollBar()->setValue(block.firstLineNumber());
    const QRect at = w.memo()->cursorRect(QTextCursor(block));
    QTest::mouseClick(w.memo()->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(told->shownPass(), 1);
    QCOMPARE(told->toPlainText(), w.told(1));

    // Back shows the latest pass again, the one before the pass taken back.
    child<QPushButton>(w.form, "backButton")->click();
    QCOMPARE(told->shownPass(), 3);
    QCOMPARE(told->toPlainText(), w.told(3));
}

void ExplainTest::explanationLinksMarkArcsAndNodes() {
    Window w;
    w.openSample("series.txt");
    w.runToEnd();
    ExplanationView* told = w.explanation();
    const QString html = explanationHtml(w.form.program().explanation(5));
    QVERIFY(html.contains(QStringLiteral("href=\"arc:2\"")));
    QVERIFY(html.contains(QStringLiteral("href=\"node:")));
    QVERIFY(html.contains(QStringLiteral("<b>")));  // what limited the pass
    w.tabs()->setCurrentIndex(0);
    w.view()->redrawNow();
    QVERIFY(w.view()->waitForLayout());
    const auto haloOf = [&](const QString& group) {
        // A halo lies under the items of the group it marks.
        QRectF marked;
        for (QGraphicsItem* item : w.view()->scene()->items())
            if (item->data(0).toString() == group) marked |= item->sceneBoundingRect();
        for (QGraphicsItem* item : w.view()->scene()->items())
            if (item->data(1).toBool() && marked.intersects(item->sceneBoundingRect())) return true;
        return false;
    };
    emit told->anchorClicked(QUrl(QStringLiteral("arc:2")));
    QVERIFY(haloOf(QStringLiteral("arc-2")));
    emit told->anchorClicked(QUrl(QStringLiteral("node:1")));
    QVERIFY(haloOf(QStringLiteral("node-1")));
}

void ExplainTest::statusBarNamesTheNumberAtTheCursorAndUnderTheMouse() {
    Window w;
    w.openSample("series.txt");
    w.runToEnd();
    QStatusBar* bar = w.form.statusBar();
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.memo()->setFocus();
    QTRY_VERIFY(w.memo()->hasFocus());
    const QString text = w.memo()->toPlainText();
    const int path = w.lineOf(QStringLiteral("(2)<2<(1)<1<(0)"));
    QVERIFY(path >= 0);
    QTextCursor cursor(w.memo()->document()->findBlockByNumber(path));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);  // "(2)<|2<"
    w.memo()->setTextCursor(cursor);
    QTRY_COMPARE(bar->currentMessage(), QStringLiteral("дуга 2 пути"));
    // Onto the heading: no number, no name.
    w.memo()->setTextCursor(QTextCursor(w.memo()->document()->findBlockByNumber(path - 1)));
    QTRY_COMPARE(bar->currentMessage(), QString());

    // The mouse over a flow of the final rows.
    const QTextBlock flows = w.memo()->document()->findBlockByNumber(path + 6);
    QCOMPARE(w.memo()->document()->findBlockByNumber(path + 5).text(),
             QStringLiteral("Поток по дугам"));
    w.memo()->verticalScrollBar()->setValue(flows.firstLineNumber());
    QTextCursor second(flows);
    second.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);  // in the second number
    const QPoint at = w.memo()->cursorRect(second).center();
    QMouseEvent move(QEvent::MouseMove, at, w.memo()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.memo()->viewport(), &move);
    QTRY_COMPARE(bar->currentMessage(), QStringLiteral("поток по дуге 2 (итог)"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.memo()->viewport(), &leave);
    QCOMPARE(bar->currentMessage(), QString());
    QCOMPARE(w.memo()->toPlainText(), text);  // the report stays as it is
}

void ExplainTest::plotShowsTheRunAndChoosesAPass() {
    Window w;
    w.openSample("example.txt");
    w.runToEnd();
    RunPlot* plot = w.plot();
    QVERIFY(plot != nullptr);
    // The picture's side as wide as a screen of 1400 pixels gives it (the test's
    // screen is too narrow for the picture to be shown at start).
    auto* side = qobject_cast<QSplitter*>(w.find<QSplitter>("passPanel")->parentWidget());
    QVERIFY(side != nullptr);
    side->setSizes({400, 1000});
    w.find<QSplitter>("passPanel")->setSizes({700, 300});
    QVERIFY(plot->width() > 100);
    const int latest = w.form.program().latestPass();
    QCOMPARE(static_cast<int>(plot->points().size()), latest + 1);
    QVERIFY(plot->points().back().cost > 0);
    // A click where pass 2 is drawn chooses it, as the timeline would.
    int x = 0;
    const int y = plot->height() / 2;
    while (x < plot->width() && plot->passAt(QPointF(x, y)) != 2) ++x;
    QVERIFY(x < plot->width());
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(w.timeline()->chosenPass(), 2);
    QCOMPARE(w.view()->shownPass(), 2);
    QCOMPARE(w.explanation()->shownPass(), 2);
}

void ExplainTest::f1OpensTheHelpPage() {
    Window w;
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QTest::keyClick(&w.form, Qt::Key_F1);
    auto* help = w.form.findChild<HelpWindow*>();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    const QString page = help->browser()->toPlainText();
    for (const char* words : {"Метки-дуги", "Множитель потенциалов/дуга минимума", "++", "+-",
                              "Решение не оптимально", "Двойная точность", "F8"})
        QVERIFY2(page.contains(QString::fromUtf8(words)), words);
    // The page in the window's language.
    QVERIFY(HelpWindow::helpFile().endsWith(QStringLiteral("/help.ru.html")));
    korvel::useLanguage(korvel::Language::english);
    QVERIFY(HelpWindow::helpFile().endsWith(QStringLiteral("/help.en.html")));
    korvel::useLanguage(korvel::Language::russian);
}

QTEST_MAIN(ExplainTest)
#include "explain_test.moc"
