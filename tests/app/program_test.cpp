#include "app/program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

const char* const seriesText = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n";
const char* const cycleText = "4 4 0 3 10\n0 1 10 0 1\n1 3 10 5 1\n1 2 10 0 0.5\n2 1 10 0 1\n";

const char* const seriesReport = R"(3 2 0 2 5
0 1 10 1 0.5
1 2 10 1 1

Метки-дуги
-1 0 0 

Множитель потенциалов/дуга минимума   1.00000   1
1.000 0.000 0.000 
0.000 0.000 
1.000 0.000 0.000 
0.000 0.000 

Метки-дуги
-1 1 0 

Множитель потенциалов/дуга минимума   0.50000   2
1.000 2.000 0.000 
0.000 0.000 
1.500 1.000 0.000 
0.000 0.000 

Метки-дуги
-1 1 2 

Увеличивающий поток путь (target<-Arc<-source)
(2)<2<(1)<1<(0)
Поток (приращение source/target, сумма)  5.00000  5.00000  2.50000  2.50000
5.000 2.500 

Итог:  Входной поток: 5.000    Выходной поток: 2.500    Функционал: 7.500
Поток по дугам
5.000 2.500 
Потенциалы узлов
1.500 1.000 0.000 
)";

const char* const cycleReport = R"(4 4 0 3 10
0 1 10 0 1
1 3 10 5 1
1 2 10 0 0.5
2 1 10 0 1

Метки-дуги
-1 1 3 0 

Увеличивающий поток путь (target<-Arc<-source)
(4)<4<(2)<3<(1)<1<(0)
Поток (приращение source/target, сумма)  5.00000  5.00000  5.00000  0.00000
5.000 0.000 10.000 5.000 

Метки-дуги
-1 1 4 0 

Множитель потенциалов/дуга минимума   5.00000   2
1.000 1.000 1.000 0.000 
0.000 0.000 0.500 0.000 
5.000 5.000 5.000 0.000 
0.000 0.000 2.500 0.000 

Метки-дуги
-1 1 0 2 

Увеличивающий поток путь (target<-Arc<-source)
(3)<2<(1)<1<(0)
Поток (приращение source/target, сумма)  5.00000  10.00000  5.00000  5.00000
10.000 5.000 10.000 5.000 

Итог:  Входной поток: 10.000    Выходной поток: 5.000    Функционал: 25.000
Поток по дугам
10.000 5.000 10.000 5.000 
Потенциалы узлов
5.000 5.000 5.000 0.000 
)";

const char* const loopText = "2 2 0 1 10\n0 0 10 0 0.5\n0 1 5 0 1\n";

// The loop's cycle: the virtual node 2 stands for the source, 10 enter the loop,
// 5 come back, and the 5 absorbed come from the resource.
const char* const loopReport = R"(2 2 0 1 10
0 0 10 0 0.5
0 1 5 0 1

Метки-дуги
-1 0 

Увеличивающий поток путь (target<-Arc<-source)
(2)<1<(0)
Поток (приращение source/target, сумма)  5.00000  5.00000  5.00000  0.00000
10.000 0.000 

Метки-дуги
-1 2 

Увеличивающий поток путь (target<-Arc<-source)
(1)<2<(0)
Поток (приращение source/target, сумма)  5.00000  10.00000  5.00000  5.00000
10.000 5.000 

Итог:  Входной поток: 10.000    Выходной поток: 5.000    Функционал: 0.000
Поток по дугам
10.000 5.000 
Потенциалы узлов
0.000 0.000 
)";

struct Session {
    MemoryTextBox box;
    FakeControls controls;
    Program program{box, controls};

    explicit Session(const char* text = nullptr, RunMode mode = RunMode::toEnd,
                     bool ticked = true) {
        controls.chosenMode = mode;
        controls.ticked = ticked;
        program.activate();
        if (text != nullptr) {
            const Outcome result = program.openText(text);
            EXPECT_TRUE(result.ok) << result.message;
        }
    }
};

TEST(Program, WorkedExamplesRunToTheEnd) {
    struct Case {
        const char* text;
        const char* report;
        const char* iteration;
        const char* status;
    };
    const Case cases[] = {
        {seriesText, seriesReport, "5", statusResourceUsed},
        {cycleText, cycleReport, "4", statusResourceUsed},
        {loopText, loopReport, "2", statusResourceUsed},
    };
    for (const Case& c : cases) {
        Session run(c.text);
        EXPECT_EQ(run.controls.statusText, statusStart);
        run.program.continuePress();
        EXPECT_EQ(run.box.text(), c.report);
        EXPECT_EQ(run.controls.iterationText, c.iteration);
        EXPECT_EQ(run.controls.statusText, c.status);
        ASSERT_TRUE(run.program.verdict());
        EXPECT_TRUE(run.program.verdict()->optimal());

        // Step by step gives the same text, one pass per press.
        Session steps(c.text, RunMode::step);
        int presses = 0;
        while (steps.program.computing()) {
            steps.program.continuePress();
            EXPECT_EQ(steps.controls.iterationText, std::to_string(++presses));
        }
        EXPECT_EQ(steps.box.text(), c.report);

        // Continue after the end writes nothing more.
        steps.program.continuePress();
        EXPECT_EQ(steps.box.text(), c.report);
        EXPECT_EQ(steps.controls.iterationText, c.iteration);
    }
}

TEST(Program, UntickedRunWritesOnlyTheEndBlocks) {
    Session run(seriesText, RunMode::toEnd, false);
    run.program.continuePress();
    EXPECT_EQ(run.box.text(),
              std::string(seriesText) +
                  "\nИтог:  Входной поток: 5.000    Выходной поток: 2.500    Функционал: 7.500\n"
                  "Поток по дугам\n5.000 2.500 \nПотенциалы узлов\n1.500 1.000 0.000 \n");
}

TEST(Program, CheckButtonBecomesAvailableWithTheSecondPass) {
    Session run(seriesText, RunMode::step);
    run.program.continuePress();
    EXPECT_FALSE(run.controls.checkEnabled);
    run.program.continuePress();
    EXPECT_TRUE(run.controls.checkEnabled);
    run.program.clear();
    EXPECT_FALSE(run.controls.checkEnabled);
    EXPECT_EQ(run.box.count(), 0);
    EXPECT_EQ(run.controls.iterationText, "0");
    EXPECT_EQ(run.controls.statusText, "");
    run.program.continuePress();  // nothing to compute after Clear
    EXPECT_EQ(run.box.count(), 0);
    EXPECT_EQ(run.controls.iterationText, "0");
}

TEST(Program, RepeatCutsTheReportAndStartsOver) {
    Session run(seriesText, RunMode::step);
    run.program.continuePress();
    run.program.continuePress();
    run.program.check();
    ASSERT_TRUE(run.program.repeat().ok);
    EXPECT_EQ(run.box.text(), seriesText);
    EXPECT_EQ(run.controls.iterationText, "0");
    EXPECT_EQ(run.controls.statusText, statusStart);
    run.controls.chosenMode = RunMode::toEnd;
    run.program.continuePress();
    EXPECT_EQ(run.box.text(), seriesReport);

    // Right after a read, Repeat deletes nothing: notes typed below stay.
    run.program.clear();
    run.box.setText(std::string(seriesText) + "note");
    ASSERT_TRUE(run.program.repeat().ok);
    EXPECT_EQ(run.box.count(), 4);
    EXPECT_TRUE(run.program.computing());
}

TEST(Program, RefusedRepeatChangesNothingButTheMessage) {
    Session run(seriesText, RunMode::step);
    run.program.continuePress();
    run.program.continuePress();
    const std::string report = run.box.text();

    // Repeat with fewer arc lines than the header announces.
    run.box.replace(0, "3 3 0 2 5");
    const Outcome repeated = run.program.repeat();
    EXPECT_FALSE(repeated.ok);
    EXPECT_EQ(
        repeated.message,
        "Строка 4: нет строки дуги 3 — в заголовке объявлено дуг: 3, а в тексте строк дуг: 2.");
    run.box.replace(0, "3 2 0 2 5");
    EXPECT_EQ(run.box.text(), report);
    EXPECT_TRUE(run.program.computing());
    EXPECT_EQ(run.controls.iterationText, "2");
    EXPECT_TRUE(run.program.canGoBack());
    run.box.replace(0, "3 3 0 2 5");

    // Nor does a press of Continue run anything on a text that is refused.
    const Outcome pressed = run.program.continuePress();
    EXPECT_FALSE(pressed.ok);
    EXPECT_EQ(pressed.message, repeated.message);
    EXPECT_EQ(run.controls.iterationText, "2");

    // Corrected in the box, the text is read again; nothing the user typed is lost.
    run.box.add("0 2 1 1 1");
    ASSERT_TRUE(run.program.repeat().ok);
    EXPECT_EQ(run.box.count(), 4);
    EXPECT_TRUE(run.program.computing());
    EXPECT_EQ(run.controls.iterationText, "0");

    // An empty file is rejected rather than restarting the old network.
    const Outcome empty = run.program.openText("");
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(run.program.computing());

    // Repeat on an empty box does nothing at all.
    EXPECT_TRUE(run.program.repeat().ok);
    EXPECT_FALSE(run.program.computing());
}

TEST(Program, OpenReadsFilesAndAFileThatCannotBeReadChangesNothing) {
    const std::string path = ::testing::TempDir() + "korvel_program.txt";
    { std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" << seriesText; }
    Session run;
    ASSERT_TRUE(run.program.open(path).ok);
    EXPECT_EQ(run.box.count(), 3);
    run.program.continuePress();
    const std::string before = run.box.text();
    const Outcome missing = run.program.open(path + ".missing");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(run.box.text(), before);
    EXPECT_EQ(run.controls.statusText, statusResourceUsed);
    std::remove(path.c_str());
}

TEST(Program, MendedRulesOnSmallNetworks) {
    struct Case {
        const char* name;
        const char* text;
        Precision precision;
        const char* iteration;
        const char* status;
        double inputFlow;
        double totalCost;
        std::vector<int> nonOptimalArcs;
        std::vector<int> unbalancedNodes = {};
    };
    const Case cases[] = {
        // A drifted arc shift must not hide the step that lets the rest of the flow go.
        {"shift",
         "4 5 0 3 193\n0 1 2 9 1\n2 3 2 1 1\n1 3 7 3 1\n1 2 1 0 1\n0 2 6 10 1\n",
         Precision::single,
         nullptr,
         statusFinished,
         4,
         46,
         {}},
        // A least step above 1000000 is still a step.
        {"large step",
         "2 1 0 1 5\n0 1 10 2000000 1\n",
         Precision::single,
         "3",
         statusResourceUsed,
         5,
         1e7,
         {}},
        // An arc 0.00004 above zero that a step of 0.00002 brings to zero must not be stepped over.
        {"tiny first candidate",
         "3 2 0 2 5\n0 1 10 0 0.5\n1 2 10 0.00004 1\n",
         Precision::single,
         "3",
         statusResourceUsed,
         5,
         -1,
         {}},
        // Negative gains close a cycle that absorbs nothing, again and again: stopped, not looping.
        {"no progress",
         "3 3 0 2 41\n0 1 8 2 -0.9\n0 1 6 2 -0.9\n0 1 5 0 7\n",
         Precision::single,
         "5",
         statusStopped,
         -1,
         -1,
         {},
         {1}},
        // Nothing to send: the resource is used up before anything moves.
        {"no resource",
         "3 2 0 2 0\n0 1 5 1 1\n1 2 5 1 1\n",
         Precision::single,
         "5",
         statusResourceUsed,
         0,
         0,
         {}},
        // A step too small to move a float potential stalls: stopped, not looping.
        {"stall",
         "3 2 0 2 8\n0 1 9 4 1.04\n0 1 8 9 1.037\n",
         Precision::single,
         "6",
         statusStopped,
         0,
         0,
         {}},
        // A loop with a loss absorbs resource: at the source it takes 5 more units.
        {"lossy loop at the source",
         "2 2 0 1 10\n0 0 10 0 0.5\n0 1 5 0 1\n",
         Precision::single,
         "2",
         statusResourceUsed,
         10,
         0,
         {}},
        // At an inner node it carries 4, of which 1 comes back: the most input is 8.
        {"lossy loop inside",
         "3 3 0 2 20\n0 1 10 1 1\n1 1 4 1 0.25\n1 2 5 2 1\n",
         Precision::single,
         nullptr,
         statusFinished,
         8,
         22,
         {}},
        {"lossy loop inside, double",
         "3 3 0 2 20\n0 1 10 1 1\n1 1 4 1 0.25\n1 2 5 2 1\n",
         Precision::precise,
         nullptr,
         statusFinished,
         8,
         22,
         {}},
        {"single",
         "4 8 0 3 401.29\n1 2 5.19 2 0.7\n0 1 15.73 0 0.781\n0 1 15.53 7.41 0.684\n1 0 7.7 7.97 1\n"
         "1 2 14.49 6 0.863\n1 2 17 4 1\n2 3 2.2 5 0.547\n0 1 16 9 0.78\n",
         Precision::single,
         "15",
         statusStopped,
         -1,
         -1,
         {1, 2}},
        {"double",
         "4 8 0 3 401.29\n1 2 5.19 2 0.7\n0 1 15.73 0 0.781\n0 1 15.53 7.41 0.684\n1 0 7.7 7.97 1\n"
         "1 2 14.49 6 0.863\n1 2 17 4 1\n2 3 2.2 5 0.547\n0 1 16 9 0.78\n",
         Precision::precise,
         "16",
         statusFinished,
         -1,
         -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        run.controls.ticked = false;
        run.controls.chosenMode = RunMode::toEnd;
        run.program.setPrecision(c.precision);
        ASSERT_TRUE(run.program.openText(c.text).ok);
        EXPECT_EQ(run.program.precision(), c.precision);
        run.program.continuePress();
        if (c.iteration != nullptr) {
            EXPECT_EQ(run.controls.iterationText, c.iteration);
        }
        EXPECT_EQ(run.controls.statusText, c.status);
        const Snapshot state = run.program.snapshot();
        if (c.inputFlow >= 0) {
            EXPECT_DOUBLE_EQ(state.inputFlow, c.inputFlow);
        }
        if (c.totalCost >= 0) {
            EXPECT_DOUBLE_EQ(state.totalCost, c.totalCost);
        }
        ASSERT_TRUE(run.program.verdict());
        EXPECT_EQ(run.program.verdict()->nonOptimalArcs, c.nonOptimalArcs);
        EXPECT_EQ(run.program.verdict()->unbalancedNodes, c.unbalancedNodes);
    }
}

// Runs that stop moving anything: a potentials step that moves only the shifts
// (single precision, a large price) or nothing stored at all (double precision,
// extreme gains) would repeat for tens of millions of passes, or for ever. So
// would potentials steps of about 1e-58 that move one potential (through gains
// of 1e-6 and 1e4) but never far enough for the labelling to reach the sink.
TEST(Program, RunsThatMoveNothingAreStopped) {
    const std::string crawl =
        "6 4 0 5 100\n2 3 15 1254.832 1000\n0 1 2 5635.534 10000\n1 4 20 5317.781 0.0001\n0 2 16 "
        "6681.646 1e-06\n";
    const std::string stuck = "3 3 0 2 19\n0 1 3 7314.27 1\n1 2 1 167840 1\n0 2 8 20188.4 1\n";
    const std::string extreme = [] {
        std::ifstream in(std::string(KORVEL_TEST_DATA) + "/stalled_extreme_gains.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    const std::string stalled =
        std::to_string(idlePassLimit) + " итераций без движения потенциалов и потоков";
    const std::string flat = std::to_string(flatPassLimit) + " итераций без роста входного потока";
    enum Stop { none, idle, crawling };
    struct Case {
        const char* name;
        const std::string& text;
        Precision precision;
        Stop stop;
        std::string failure;
    };
    const Case cases[] = {
        // The LP sees the input the run left unsent.
        {"large price, single", stuck, Precision::single, idle,
         "Решение не оптимально: вход 8.000 меньше возможного 9.000 (ЛП); расчет остановлен: " +
             stalled},
        {"large price, double", stuck, Precision::precise, none, ""},
        {"extreme gains, double", extreme, Precision::precise, idle,
         "; расчет остановлен: " + stalled},
        {"crawl, double", crawl, Precision::precise, crawling, "; расчет остановлен: " + flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run(nullptr, RunMode::step, false);
        run.program.setPrecision(c.precision);
        ASSERT_TRUE(run.program.openText(c.text).ok);
        for (int passes = 0; passes < 2 * flatPassLimit && run.program.computing(); ++passes)
            run.program.pass();
        ASSERT_FALSE(run.program.computing());
        EXPECT_EQ(run.program.status(), c.stop == none ? statusFinished : statusStopped);
        ASSERT_TRUE(run.program.verdict());
        const std::string failure = verdictText(*run.program.verdict());
        EXPECT_TRUE(failure.ends_with(c.failure)) << failure;
        EXPECT_EQ(failure.empty(), c.failure.empty()) << failure;
        run.program.visitComputation([&](const auto& computation) {
            EXPECT_EQ(computation.last.noProgress, c.stop == idle);
            EXPECT_EQ(computation.last.inputFlat, c.stop == crawling);
            if (c.stop != none) {
                EXPECT_EQ(computation.last.kind, PassKind::end);
            }
            EXPECT_EQ(run.program.verdict()->stalledPasses, c.stop == idle       ? idlePassLimit
                                                            : c.stop == crawling ? flatPassLimit
                                                                                 : 0);
            // The input never grew since the read: the pass after the limit stops the run.
            if (c.stop == crawling) {
                EXPECT_EQ(run.program.iteration(), flatPassLimit + 1);
            }
        });
        // The end blocks close the report, as at any end.
        EXPECT_EQ(run.box.line(run.box.count() - 4), "Поток по дугам");
    }
}

TEST(Program, PrecisionTakesEffectAtTheNextRead) {
    Session run(seriesText);
    run.program.setPrecision(Precision::precise);
    EXPECT_EQ(run.program.precision(), Precision::single);
    ASSERT_TRUE(run.program.repeat().ok);
    EXPECT_EQ(run.program.precision(), Precision::precise);
    run.program.continuePress();
    EXPECT_EQ(run.box.text(), seriesReport);  // exact values read the same in both

    // A rejected read keeps the computation's precision.
    run.program.setPrecision(Precision::single);
    EXPECT_FALSE(run.program.openText("x").ok);
    EXPECT_EQ(run.program.precision(), Precision::precise);
}

TEST(Program, PrecisionRequestIsAnnouncedOnlyWhenItChanges) {
    Session run(seriesText);
    int notices = 0;
    run.program.setListener([&] { ++notices; });
    run.program.setPrecision(Precision::precise);
    EXPECT_EQ(notices, 1);  // the window shows the request before the next read
    run.program.setPrecision(Precision::precise);
    EXPECT_EQ(notices, 1);
}

TEST(Program, CheckAppendsTheVerdictAndChangesNothing) {
    Session run(seriesText);
    run.program.continuePress();
    const Snapshot before = run.program.snapshot();
    run.program.check();
    run.program.check();
    const int n = run.box.count();
    EXPECT_EQ(run.box.line(n - 3), "Опт-cть в дугах:  +-1  +-2  ");
    EXPECT_EQ(run.box.line(n - 1), "Дисбаланс в узлах:  0(-5.000)  2(2.500)  ");
    EXPECT_EQ(run.box.line(n - 4), run.box.line(n - 1));
    EXPECT_EQ(run.program.snapshot().arcFlow, before.arcFlow);
}

// Each pass says what it did; the records of a run name every kind on the worked networks.
TEST(Program, PassRecordsSayWhatEachPassDid) {
    Session run(seriesText, RunMode::step);
    std::vector<PassKind> kinds;
    while (run.program.computing()) {
        run.program.continuePress();
        run.program.visitComputation([&](const auto& c) {
            kinds.push_back(c.last.kind);
            EXPECT_EQ(c.last.iteration, c.tables.scratch.iteration);
            if (c.last.kind == PassKind::potentialsStep) {
                EXPECT_GT(c.last.theta, 0);
                EXPECT_GE(c.last.thetaArc, 1);
            }
            if (c.last.changedFlow()) {
                EXPECT_GT(c.last.walk.stepCount, 0);
            }
            EXPECT_EQ(c.last.ended(), c.tables.scratch.phase == Phase::ended);
        });
    }
    EXPECT_EQ(kinds, (std::vector<PassKind>{PassKind::labelling, PassKind::potentialsStep,
                                            PassKind::labelling, PassKind::potentialsStep,
                                            PassKind::path}));
    run.program.visitComputation(
        [](const auto& c) { EXPECT_EQ(c.last.end, EndReason::resourceUsed); });

    Session cycle(cycleText, RunMode::step);
    bool sawCycle = false;
    while (cycle.program.computing()) {
        cycle.program.continuePress();
        cycle.program.visitComputation([&](const auto& c) {
            if (c.last.kind != PassKind::cycle) return;
            sawCycle = true;
            EXPECT_EQ(c.last.pathEnd, c.tables.network.nodeCount);
            EXPECT_GE(c.last.cycleNode, 0);
        });
    }
    EXPECT_TRUE(sawCycle);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A session that read `text` and ran `presses` presses of Continue in step mode.
std::string reportAfter(const std::string& text, int presses, RunMode mode = RunMode::step) {
    Session fresh(text.c_str(), mode);
    for (int i = 0; i < presses; ++i) fresh.program.continuePress();
    return fresh.box.text();
}

TEST(Program, ContinueComputesTheTextOnScreen) {
    const std::string edited = "3 2 0 2 5\n0 1 10 1 0.8\n1 2 10 1 1\n";
    for (const RunMode mode : {RunMode::step, RunMode::toEnd}) {
        Session run(seriesText, RunMode::step);
        run.program.continuePress();
        run.program.continuePress();
        // The gain of arc 1 changed in the box, the old report still below it.
        run.box.replace(1, "0 1 10 1 0.8");
        EXPECT_TRUE(run.program.textEdited());
        run.controls.chosenMode = mode;
        const Outcome pressed = run.program.continuePress();
        ASSERT_TRUE(pressed.ok);
        EXPECT_EQ(pressed.message, "Текст сети изменён — сеть прочитана заново");
        EXPECT_EQ(run.box.text(), reportAfter(edited, 1, mode));
        EXPECT_EQ(run.program.firstPass(), 0);
        EXPECT_FALSE(run.program.textEdited());
    }

    // Blanks, a note below the network or an edit taken back are the same network.
    for (const char* line : {"0  1 10 1 0.5", "0 1 10 1 0.5 arc one"}) {
        Session run(seriesText, RunMode::step);
        run.program.continuePress();
        run.box.replace(1, line);
        run.box.add("a note");
        EXPECT_FALSE(run.program.textEdited()) << line;
        const Outcome pressed = run.program.continuePress();
        EXPECT_TRUE(pressed.ok && pressed.message.empty()) << line;
        EXPECT_EQ(run.controls.iterationText, "2") << line;
    }

    // Emptied of its network, the box computes nothing.
    Session run(seriesText, RunMode::step);
    run.program.continuePress();
    for (int line = 2; line >= 0; --line) run.box.remove(line);
    const std::string report = run.box.text();
    EXPECT_FALSE(run.program.continuePress().ok);
    EXPECT_EQ(run.box.text(), report);
    EXPECT_EQ(run.controls.iterationText, "1");
}

// A run saved with its report and opened again starts over under the network:
// one report, not the old one with the new one below it.
TEST(Program, OpenSetsASavedReportAside) {
    for (const Language language : {Language::russian, Language::english}) {
        Session saved;
        saved.program.setReportLanguage(language);
        ASSERT_TRUE(saved.program.openText(seriesText).ok);
        saved.program.continuePress();
        saved.program.check();
        const std::string file = std::string(seriesText) + "a note\n" +
                                 saved.box.text().substr(std::string(seriesText).size());

        Session reopened;
        const Outcome opened = reopened.program.openText(file);
        ASSERT_TRUE(opened.ok);
        EXPECT_FALSE(opened.message.empty());
        EXPECT_EQ(reopened.box.text(), std::string(seriesText) + "a note\n");
        EXPECT_EQ(reopened.program.latestPass(), 0);
        reopened.program.continuePress();
        EXPECT_EQ(reopened.box.text(),
                  std::string(seriesText) + "a note\n" +
                      std::string(seriesReport).substr(std::string(seriesText).size()));
    }
    // A network with notes and no report keeps them, and says nothing.
    Session plain;
    const Outcome opened = plain.program.openText(std::string(seriesText) + "note\n");
    EXPECT_TRUE(opened.ok && opened.message.empty());
    EXPECT_EQ(plain.box.count(), 4);
}

TEST(Program, BackToAPassIsAsManyPressesOfBack) {
    const std::string large = fileText(std::string(KORVEL_SAMPLES) + "/large.txt");
    Session stepped(large.c_str(), RunMode::step);
    Session jumped(large.c_str(), RunMode::step);
    for (int i = 0; i < 22; ++i) {
        stepped.program.continuePress();
        jumped.program.continuePress();
    }
    stepped.program.check();
    jumped.program.check();
    for (int i = 0; i < 19; ++i) stepped.program.back();
    jumped.program.backTo(3);
    EXPECT_EQ(jumped.box.text(), stepped.box.text());
    EXPECT_EQ(jumped.controls.iterationText, "3");
    EXPECT_EQ(jumped.controls.statusText, stepped.controls.statusText);
    EXPECT_EQ(jumped.program.latestPass(), 3);
    EXPECT_EQ(jumped.program.snapshot().arcFlow, stepped.program.snapshot().arcFlow);
    // The next pass is the fourth again, as after Back.
    stepped.program.continuePress();
    jumped.program.continuePress();
    EXPECT_EQ(jumped.box.text(), stepped.box.text());
    // A pass not kept, or not before the latest, changes nothing.
    for (const int pass : {-1, 4, 99}) {
        jumped.program.backTo(pass);
        EXPECT_EQ(jumped.program.latestPass(), 4) << pass;
    }
}

}  // namespace
}  // namespace korvel
