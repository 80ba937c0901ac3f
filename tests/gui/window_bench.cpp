// How long a press takes to put a long report into the widget.
#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/main_window.h"

// Times a long report on its way into the widget, and the parts of that way apart. Two benchmarks
// drive the form through its open action and its button, one until the run is over and one for the
// press alone; another sends the same file through the core into a memory box, and the last feeds
// a text box made-up lines with no computation behind them. What the benchmarks check stands after
// the measured block, so it adds nothing to the time.
class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void runToTheEndOfALargeNetwork_data();
    void runToTheEndOfALargeNetwork();
    void pressToFirstText();
    void coreAloneForComparison();
    void appendLinesPieceByPiece();
};

namespace {

const QString large = QStringLiteral(KORVEL_TEST_DATA "/large.txt");

struct Window {
    TForm1 form;
    QAction* open;
    QPushButton* next;
    QPlainTextEdit* memo;

    explicit Window(bool results) {
        form.chooseOpenFile = [](QWidget*, const QString&) { return large; };
        form.showMessage = [](QWidget*, const QString& text) { qFatal("%s", qPrintable(text)); };
        form.show();
        // The button is picked by its place among the group's children, so one put before it would
        // change the mode that is timed.
        form.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))
            ->findChildren<QRadioButton*>()
            .at(1)
            ->click();
        form.findChild<QWidget*>(QStringLiteral("CheckBox1"))->setProperty("checked", results);
        open = form.findChild<QAction*>(QStringLiteral("N3"));
        next = form.findChild<QPushButton*>(QStringLiteral("Button2"));
        memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    }
};

class NoControls final : public korvel::Controls {
public:
    bool intermediateResults() const override { return true; }
    int mode() const override { return korvel::modeToEnd; }
    void showIteration(const std::string&) override {}
    void showStatus(const std::string&) override {}
    void setCheckEnabled(bool) override {}
};

}  // namespace

void WindowBench::runToTheEndOfALargeNetwork_data() {
    QTest::addColumn<bool>("results");
    QTest::newRow("with intermediate results") << true;
    QTest::newRow("end blocks only") << false;
}

// 50 nodes, 150 arcs: 470 iterations and about 2400 lines with the intermediate results.
void WindowBench::runToTheEndOfALargeNetwork() {
    QFETCH(bool, results);
    Window w(results);
    // Each round opens the file again, and the click only starts the run: its slices come from the
    // event loop, which is turned here until none is left.
    QBENCHMARK {
        w.open->trigger();
        w.next->click();
        while (w.form.running()) QCoreApplication::processEvents();
    }
    QVERIFY(!w.form.program().computing());
    QVERIFY(w.memo->document()->blockCount() > (results ? 2000 : 100));
}

// The press runs the first slice of the run and shows its lines before it returns.
void WindowBench::pressToFirstText() {
    Window w(true);
    // From the second round on, the file is opened while the run before it still goes, since
    // nothing here waits for its end.
    QBENCHMARK {
        w.open->trigger();
        w.next->click();
    }
    QVERIFY(w.form.running());
    QVERIFY(w.memo->document()->blockCount() > 200);
}

// The same run without any widget: what the window adds is the difference.
void WindowBench::coreAloneForComparison() {
    QBENCHMARK {
        korvel::MemoryTextBox box;
        NoControls controls;
        korvel::Program program(box, controls);
        program.open(large.toStdString());
        program.continuePress();
    }
}

void WindowBench::appendLinesPieceByPiece() {
    QPlainTextEdit memo;
    memo.show();
    korvel::MemoTextBox box(memo);
    QBENCHMARK {
        box.clear();
        for (int i = 0; i < 2500; ++i) {
            const int line = box.add("");
            for (int piece = 0; piece < 20; ++piece) box.extend(line, "12.345 ");
        }
        box.flush();
    }
    // The last round leaves 2500 lines and one empty block after them.
    QCOMPARE(memo.document()->blockCount(), 2501);
}

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
