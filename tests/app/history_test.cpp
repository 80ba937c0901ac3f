// Back, and the lines of the text box that Back and Repeat take away.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

const char* const seriesText = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n";
const char* const cycleText = "4 4 0 3 10\n0 1 10 0 1\n1 3 10 5 1\n1 2 10 0 0.5\n2 1 10 0 1\n";
// Ends with a potentials change that finds no step.
const char* const finishedText =
    "4 5 0 3 193\n0 1 2 9 1\n2 3 2 1 1\n1 3 7 3 1\n1 2 1 0 1\n0 2 6 10 1\n";
// Ends with a step too small to move a float potential.
const char* const stalledText = "3 2 0 2 8\n0 1 9 4 1.04\n0 1 8 9 1.037\n";
// Negative gains close a cycle that absorbs nothing: a flow change that ends the run.
const char* const idleCycleText = "3 3 0 2 41\n0 1 8 2 -0.9\n0 1 6 2 -0.9\n0 1 5 0 7\n";

std::string samplePath(const char* name) { return std::string(KORVEL_SAMPLES) + "/" + name; }

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Session {
    MemoryTextBox box;
    FakeControls controls;
    Program program{box, controls};

    Session(const std::string& text, RunMode mode = RunMode::step, bool ticked = true) {
        controls.chosenMode = mode;
        controls.ticked = ticked;
        program.activate();
        const Outcome result = program.openText(text);
        EXPECT_TRUE(result.ok) << result.message;
    }
    // Presses Continue, and the check after the presses listed.
    void press(int times, const std::vector<int>& checkAfter = {}) {
        for (int i = 1; i <= times; ++i) {
            program.continuePress();
            for (int c : checkAfter)
                if (c == i) program.check();
        }
    }
    void type(int at, const std::string& line) {
        std::vector<std::string> lines = box.lines();
        lines.insert(lines.begin() + at, line);
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        box.setText(text);
    }
};

// The tables without what labelling keeps between passes to save work: Back
// drops it, and the next labelling takes it afresh.
template <typename Real>
Tables<Real> withoutScanCache(Tables<Real> tables) {
    tables.classes = {};
    return tables;
}

// Everything a user or a reader of the program can see, and the tables behind it.
void expectSame(const Session& actual, const Session& expected) {
    EXPECT_EQ(actual.box.text(), expected.box.text());
    EXPECT_EQ(actual.controls.iterationText, expected.controls.iterationText);
    EXPECT_EQ(actual.controls.statusText, expected.controls.statusText);
    EXPECT_EQ(actual.controls.checkEnabled, expected.controls.checkEnabled);
    EXPECT_EQ(actual.program.status(), expected.program.status());
    EXPECT_EQ(actual.program.verdict().has_value(), expected.program.verdict().has_value());
    EXPECT_EQ(actual.program.checkedSinceChange(), expected.program.checkedSinceChange());
    EXPECT_EQ(actual.program.canGoBack(), expected.program.canGoBack());
    const bool same = actual.program.visitComputation([&](const auto& a) {
        return expected.program.visitComputation([&](const auto& b) {
            if constexpr (std::is_same_v<decltype(a.tables), decltype(b.tables)>)
                return withoutScanCache(a.tables) == withoutScanCache(b.tables) && a.last == b.last;
            else
                return false;
        });
    });
    EXPECT_TRUE(same) << "the tables or the record of the last pass differ";
}

struct Sample {
    const char* name;
    std::string text;
    PassKind lastKind;
    EndReason end;
};

const std::vector<Sample>& samples() {
    static const std::vector<Sample> all = {
        {"series", seriesText, PassKind::path, EndReason::resourceUsed},
        {"cycle", cycleText, PassKind::path, EndReason::resourceUsed},
        {"finished", finishedText, PassKind::end, EndReason::finished},
        {"stalled", stalledText, PassKind::end, EndReason::stopped},
        {"idle cycle", idleCycleText, PassKind::cycle, EndReason::stopped},
        {"example", fileText(samplePath("example.txt")), PassKind::end, EndReason::finished},
    };
    return all;
}

int passesToEnd(const std::string& text) {
    Session run(text, RunMode::toEnd);
    run.program.continuePress();
    return run.program.iteration();
}

// Back after p presses is the state of p - 1 fresh presses, with and without
// intermediate results and checks between presses; Continue then writes what it wrote before.
TEST(Back, RestoresTheStateBeforeEveryKindOfPass) {
    for (const Sample& network : samples()) {
        const int passes = passesToEnd(network.text);
        std::vector<PassKind> kinds;
        for (const bool ticked : {true, false}) {
            for (const bool checks : {false, true}) {
                for (int p = 1; p <= passes; ++p) {
                    SCOPED_TRACE(::testing::Message()
                                 << network.name << ", ticked " << ticked << ", checks " << checks
                                 << ", " << p << " presses");
                    const std::vector<int> checkAfter =
                        checks ? std::vector<int>{p - 1, p} : std::vector<int>{};
                    Session run(network.text, RunMode::step, ticked);
                    run.press(p, checkAfter);
                    if (ticked && !checks) kinds.push_back(run.program.lastPass());
                    ASSERT_TRUE(run.program.canGoBack());
                    run.program.back();
                    Session before(network.text, RunMode::step, ticked);
                    before.press(p - 1, checkAfter);
                    expectSame(run, before);

                    run.program.continuePress();
                    before.program.continuePress();
                    expectSame(run, before);
                }
            }
        }
        EXPECT_EQ(kinds.back(), network.lastKind) << network.name;
        Session end(network.text, RunMode::toEnd);
        end.program.continuePress();
        end.program.visitComputation(
            [&](const auto& run) { EXPECT_EQ(run.last.end, network.end) << network.name; });
    }
}

// A run to the end goes back pass by pass to the text as read, which stays as it was.
TEST(Back, TakesARunToTheEndBackPassByPass) {
    for (const Sample& network : samples()) {
        SCOPED_TRACE(network.name);
        Session run(network.text, RunMode::toEnd);
        run.program.continuePress();
        run.program.check();
        for (int p = run.program.iteration() - 1; p >= 0; --p) {
            run.program.back();
            Session fresh(network.text, RunMode::step);
            fresh.press(p);
            fresh.controls.chosenMode = RunMode::toEnd;
            expectSame(run, fresh);
        }
        EXPECT_EQ(run.box.text(), network.text);
        EXPECT_FALSE(run.program.canGoBack());
        run.program.back();  // nothing to take back
        EXPECT_EQ(run.box.text(), network.text);
        EXPECT_EQ(run.controls.iterationText, "0");
        EXPECT_EQ(run.controls.statusText, statusStart);
    }
}

TEST(Back, LargestSampleBackToStartAndOnAgain) {
    const std::string text = fileText(samplePath("large.txt"));
    Session run(text, RunMode::toEnd);
    run.program.continuePress();
    const std::string end = run.box.text();
    const int passes = run.program.iteration();
    for (int p = 0; p < 5; ++p) run.program.back();
    Session fresh(text, RunMode::step);
    fresh.press(passes - 5);
    fresh.controls.chosenMode = RunMode::toEnd;
    expectSame(run, fresh);
    run.program.continuePress();
    EXPECT_EQ(run.box.text(), end);
    while (run.program.canGoBack()) run.program.back();
    EXPECT_EQ(run.box.text(), text);
    EXPECT_EQ(run.program.iteration(), 0);
}

TEST(Back, NothingToTakeBackWithoutAPass) {
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    program.activate();
    EXPECT_FALSE(program.canGoBack());
    ASSERT_TRUE(program.openText(seriesText).ok);
    EXPECT_FALSE(program.canGoBack());
    program.continuePress();
    EXPECT_TRUE(program.canGoBack());
    program.clear();
    EXPECT_FALSE(program.canGoBack());
    // A refused text stops the computation: nothing to go back to.
    ASSERT_TRUE(program.openText(seriesText).ok);
    program.continuePress();
    EXPECT_FALSE(program.openText("x").ok);
    EXPECT_FALSE(program.canGoBack());
}

// Typing is inserting, changing or deleting lines; Repeat takes away exactly the
// lines the program appended and reads what stands above them.
TEST(Repeat, KeepsWhatTheUserTyped) {
    const std::string net = seriesText;
    const std::string withNotes = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n\nnotes\n\n";
    struct Case {
        const char* name;
        std::string text;
        int presses;
        std::vector<int> checkAfter;
        std::function<void(Session&)> typing;  // after the presses
        std::string expected;                  // the box after Repeat
    };
    const Case cases[] = {
        {"an arc line below the arcs, the header mended",
         net,
         3,
         {},
         [](Session& s) {
             s.type(3, "0 2 1 1 1");
             s.box.replace(0, "3 3 0 2 5");
         },
         "3 3 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n0 2 1 1 1\n"},
        {"a note below the report",
         net,
         5,
         {5},
         [](Session& s) { s.box.add("my note"); },
         net + "my note\n"},
        {"notes between presses",
         net,
         0,
         {},
         [](Session& s) {
             s.press(1);
             s.box.add("first");
             s.box.add("");
             s.press(2, {2});
             s.box.add("second");
             s.press(2);
         },
         net + "first\n\nsecond\n"},
        {"a line inside the report",
         net,
         3,
         {},
         [](Session& s) { s.type(s.box.count() - 4, "inside"); },
         net + "inside\n"},
        {"a report line changed",
         net,
         2,
         {},
         [](Session& s) { s.box.replace(5, "-1 0 0 mine"); },
         net + "-1 0 0 mine\n"},
        {"report lines deleted, blanks among the notes",
         withNotes,
         3,
         {},
         [](Session& s) {
             s.box.remove(7);  // the report's first heading
             s.box.remove(s.box.count() - 2);
         },
         withNotes},
        {"the check after the read", net, 0, {}, [](Session& s) { s.program.check(); }, net},
        {"no report: lines typed after the read stay",
         net,
         0,
         {},
         [](Session& s) { s.box.add("note"); },
         net + "note\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run(c.text);
        run.press(c.presses, c.checkAfter);
        c.typing(run);
        const Outcome repeated = run.program.repeat();
        EXPECT_TRUE(repeated.ok) << repeated.message;
        EXPECT_EQ(run.box.text(), c.expected);
        EXPECT_TRUE(run.program.computing());
        EXPECT_EQ(run.controls.iterationText, "0");
        // And the same again: nothing of the program's is left to take.
        run.program.repeat();
        EXPECT_EQ(run.box.text(), c.expected);
    }
}

TEST(Back, KeepsWhatTheUserTypedBelowTheReport) {
    Session run(seriesText);
    run.press(3);
    Session two(seriesText);
    two.press(2);
    run.box.add("note");
    run.type(3, "above");
    run.program.back();
    two.type(3, "above");
    two.box.add("note");
    EXPECT_EQ(run.box.text(), two.box.text());
    // Continue appends at the end, below the note; Repeat then takes every report line.
    run.program.continuePress();
    ASSERT_TRUE(run.program.repeat().ok);
    EXPECT_EQ(run.box.text(), "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\nabove\nnote\n");
}

}  // namespace
}  // namespace korvel
