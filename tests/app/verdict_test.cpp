#include "app/verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/comparison.h"
#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;
using testing::tablesFrom;

struct Ended {
    EndVerdict verdict;
    Snapshot state;
};

Ended runToEnd(const char* text, Precision precision) {
    MemoryTextBox box;
    FakeControls controls;
    controls.ticked = false;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    program.setPrecision(precision);
    EXPECT_TRUE(program.openText(text).ok);
    program.continuePress();
    EXPECT_FALSE(program.computing());
    EXPECT_TRUE(program.verdict().has_value());
    return {program.verdict().value_or(EndVerdict{}), program.snapshot()};
}

// Networks on which the method ends with an answer the check's rules alone let
// pass, or would: each reason of the verdict in words.
TEST(EndVerdict, EachReasonOnANetworkOfItsOwn) {
    struct Case {
        const char* name;
        const char* text;
        Precision precision;
        const char* failure;  // "" for a verdict passed
        bool mayHelp;
    };
    const Case cases[] = {
        // The gain -1 of the arc from the sink into the source turns a flow of -10
        // into 10 of input: the balances hold, the LP finds the same input and cost
        // (10 on that arc, within its capacity), only the bounds are broken.
        {"out of bounds", "3 2 0 2 10\n0 1 5 1 -1\n2 0 10 0 -1\n", Precision::single,
         "Решение не оптимально: дуги 2 вне границ", false},
        // The same with a capacity of 5: -10 on it, input 10, output -10.
        {"out of bounds, more input than any flow", "3 2 0 2 10\n0 1 5 1 -1\n2 0 5 0 -1\n", Precision::single,
         "Решение не оптимально: дуги 2 вне границ; вход 10.000 больше возможного 5.000 (ЛП)", false},
        {"input above the resource", "3 2 0 2 10\n0 1 5 1 -1\n0 1 5 0 0.5\n", Precision::single,
         "Решение не оптимально: узлы 1; дуги 2 вне границ; вход 20.000 больше ресурса 10.000; вход 20.000 "
         "больше возможного 7.500 (ЛП)",
         false},
        // A loop that loses half of what it carries takes the input the path
        // cannot, as an absorbing cycle of one arc: the LP finds the same.
        {"lossy loop at an inner node", "3 3 0 2 10\n0 1 5 1 1\n1 2 4 1 1\n1 1 10 1 0.5\n", Precision::precise, "",
         false},
        {"lossy loop at the source", "2 2 0 1 10\n0 1 5 1 1\n0 0 10 1 0.5\n", Precision::single, "", false},
        // Prices of 100000 leave single precision no step to take: stopped with nothing sent.
        {"stopped short in single precision", "3 2 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n", Precision::single,
         "Решение не оптимально: вход 0.000 меньше возможного 9.091 (ЛП)", true},
        {"the same in double precision", "3 2 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n", Precision::precise, "",
         false},
        // Two arcs whose prices differ by less than the reduced-cost tolerance: the
        // method may send everything by the dearer one.
        {"cost above the LP's", "2 2 0 1 1000\n0 1 1000 0.10002 1\n0 1 1000 0.1 1\n", Precision::single,
         "Решение не оптимально: функционал выше оптимума ЛП 100.000", true},
        {"cost within single precision's tolerance", "2 2 0 1 1000\n0 1 1000 1.00002 1\n0 1 1000 1 1\n",
         Precision::single, "", false},
        {"the same beyond double precision's", "2 2 0 1 1000\n0 1 1000 1.00002 1\n0 1 1000 1 1\n",
         Precision::precise, "Решение не оптимально: функционал выше оптимума ЛП 1000.000", false},
        {"non-optimal arcs", "4 8 0 3 401.29\n1 2 5.19 2 0.7\n0 1 15.73 0 0.781\n0 1 15.53 7.41 0.684\n1 0 7.7 7.97 1\n"
                             "1 2 14.49 6 0.863\n1 2 17 4 1\n2 3 2.2 5 0.547\n0 1 16 9 0.78\n",
         Precision::single, "Решение не оптимально: дуги 1 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended end = runToEnd(c.text, c.precision);
        EXPECT_EQ(failureText(end.verdict), c.failure);
        EXPECT_EQ(end.verdict.optimal(), std::string(c.failure).empty());
        EXPECT_EQ(precisionMayHelp(end.verdict, c.precision), c.mayHelp);
        EXPECT_EQ(lpNote(end.verdict), "");
        EXPECT_EQ(end.verdict.inputFlow, end.state.inputFlow);
        EXPECT_EQ(end.verdict.totalCost, end.state.totalCost);
    }
}

// Tables set by hand, as a check between passes would find them: the verdict
// reads whatever they hold.
TEST(EndVerdict, JudgesTheTablesAsTheyStand) {
    // 5 in by both arcs, 2.5 out at cost 7.5 is the optimum.
    const char* const series = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n";
    // Both arcs full at an input of 10: cost 15.
    const char* const narrow = "3 2 0 2 20\n0 1 10 1 0.5\n1 2 5 1 1\n";
    // The same with free arcs 2 and 3, arc 3 back from the sink: cost 10.
    const char* const back = "3 3 0 2 20\n0 1 10 1 0.5\n1 2 5 0 1\n2 1 5 0 1\n";
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> flow, potential;
        double input, cost;
        const char* failure;
    };
    const Case cases[] = {
        {"optimal", series, {5, 2.5}, {1.5, 1, 0}, 5, 7.5, ""},
        {"unbalanced inner node", series, {5, 2}, {1.5, 1, 0}, 5, 7,
         "Решение не оптимально: узлы 1; функционал ниже оптимума ЛП 7.500"},
        {"cost below what any flow costs", series, {5, 2.5}, {1.5, 1, 0}, 5, 7.4,
         "Решение не оптимально: функционал ниже оптимума ЛП 7.500"},
        {"cost above", series, {5, 2.5}, {1.5, 1, 0}, 5, 7.6,
         "Решение не оптимально: функционал выше оптимума ЛП 7.500"},
        {"input short", series, {4, 2}, {1.5, 1, 0}, 4, 6,
         "Решение не оптимально: вход 4.000 меньше возможного 5.000 (ЛП)"},
        {"flow above the capacity", series, {10.0001, 5.00005}, {1.5, 1, 0}, 10.0001, 15.00015,
         "Решение не оптимально: дуги 1 вне границ; вход 10.000 больше ресурса 5.000; вход 10.000 больше "
         "возможного 5.000 (ЛП)"},
        {"within the flow tolerance above", narrow, {10.000005, 5.0000025}, {3, 2, 0}, 10.000005, 15.0000075, ""},
        {"flow below zero", back, {10, 4.99998, -0.00002}, {1, 0, 0}, 10, 10,
         "Решение не оптимально: дуги 3 вне границ"},
        {"within the flow tolerance below", back, {10, 4.999995, -0.000005}, {1, 0, 0}, 10, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = tablesFrom<double>(c.text);
        for (std::size_t j = 0; j < c.flow.size(); ++j) t.solution.arcFlow[j + 1] = c.flow[j];
        for (std::size_t v = 0; v < c.potential.size(); ++v) t.solution.nodePotential[v] = c.potential[v];
        t.solution.inputFlow = c.input;
        t.solution.totalCost = c.cost;
        EXPECT_EQ(failureText(endVerdict(t.network, t.solution)), c.failure);
    }
}

TEST(EndVerdict, NegativeCapacityIsNotJudgedByTheLp) {
    const Ended end = runToEnd("3 2 0 2 10\n0 1 -5 1 1\n1 2 5 0 1\n", Precision::single);
    EXPECT_TRUE(end.verdict.optimal());
    EXPECT_FALSE(end.verdict.optimum.judged);
    EXPECT_FALSE(end.verdict.lpAgrees());
    EXPECT_EQ(failureText(end.verdict), "");
    EXPECT_EQ(lpNote(end.verdict), "ЛП: не оценивается — дуга 1 с отрицательной пропускной способностью");

    // A flow on such an arc is not called out of bounds: the check declines the arc.
    auto t = tablesFrom<float>("3 2 0 2 10\n0 1 5 1 1\n1 2 -5 0 1\n");
    t.solution.arcFlow[2] = -3;
    const EndVerdict verdict = endVerdict(t.network, t.solution);
    EXPECT_TRUE(verdict.outOfBoundsArcs.empty());
    EXPECT_EQ(lpNote(verdict), "ЛП: не оценивается — дуга 2 с отрицательной пропускной способностью");
}

TEST(EndVerdict, ThePassedVerdictCarriesTheLpsOptimum) {
    // Series network: all 5 of the resource by both arcs, 2.5 at the sink, cost 7.5.
    const Ended end = runToEnd("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n", Precision::single);
    ASSERT_TRUE(end.verdict.optimal());
    EXPECT_TRUE(end.verdict.lpAgrees());
    EXPECT_TRUE(end.verdict.outOfBoundsArcs.empty());
    EXPECT_NEAR(end.verdict.optimum.inputFlow, 5, 1e-9);
    EXPECT_NEAR(end.verdict.optimum.outputFlow, 2.5, 1e-9);
    EXPECT_NEAR(end.verdict.optimum.totalCost, 7.5, 1e-9);
    EXPECT_NEAR(end.verdict.optimum.costAtInput, 7.5, 1e-9);
    EXPECT_FALSE(precisionMayHelp(end.verdict, Precision::single));
}

// The comparison shows the method's flows beside the LP's at its most input and
// marks the arcs where they differ.
TEST(Comparison, MarksTheArcsWhereTheMethodAndTheLpDiffer) {
    MemoryTextBox box;
    FakeControls controls;
    controls.ticked = false;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    EXPECT_FALSE(compareWithLp(program).hasNetwork);

    // Prices of 100000 leave single precision no step to take: nothing sent,
    // where the LP sends 10/1.1 and 10 along the two arcs; a third arc, parallel
    // to the first and too dear to use, is empty in both.
    ASSERT_TRUE(program.openText("3 3 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n0 1 10 900000 1.1\n").ok);
    const Comparison before = compareWithLp(program);
    EXPECT_TRUE(before.hasNetwork);
    EXPECT_FALSE(before.ended);
    ASSERT_TRUE(before.optimum && before.optimum->solved);
    EXPECT_NEAR(before.optimum->inputFlow, 10 / 1.1, 1e-6);

    program.continuePress();
    const Comparison c = compareWithLp(program);
    EXPECT_TRUE(c.ended);
    EXPECT_EQ(c.verdictText, "Решение не оптимально: вход 0.000 меньше возможного 9.091 (ЛП)");
    EXPECT_EQ(c.inputFlow, 0);
    ASSERT_EQ(c.arcs.size(), 3u);
    const bool differs[] = {true, true, false};
    const double lpFlow[] = {10 / 1.1, 10, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(c.arcs[k].arc, static_cast<int>(k + 1));
        EXPECT_NEAR(c.arcs[k].lpFlow, lpFlow[k], 1e-5);
        EXPECT_EQ(c.arcs[k].differs, differs[k]);
    }
    ASSERT_EQ(c.nodes.size(), 3u);
    EXPECT_EQ(c.nodes[2].lpDual, 0);

    // Within 1e-4 of max(1, |x|) is no difference.
    EXPECT_FALSE(differsFromLp(1000.05, 1000));
    EXPECT_TRUE(differsFromLp(1000.2, 1000));
    EXPECT_FALSE(differsFromLp(0.00009, 0));
    EXPECT_TRUE(differsFromLp(0.00011, 0));
}

}  // namespace
}  // namespace korvel
