#include "app/verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/comparison.h"
#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;
using testing::tablesFrom;

std::string samplesLarge() {
    std::ifstream in(std::string(KORVEL_SAMPLES) + "/large.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
         "Решение не оптимально: дуги 2 вне границ; вход 10.000 не равен потоку из источника по "
         "дугам -10.000",
         false},
        // The same with a capacity of 5: -10 on it, input 10, output -10.
        {"out of bounds, more input than any flow", "3 2 0 2 10\n0 1 5 1 -1\n2 0 5 0 -1\n",
         Precision::single,
         "Решение не оптимально: дуги 2 вне границ; вход 10.000 не равен потоку из источника по "
         "дугам -10.000; вход "
         "10.000 больше возможного 5.000 (ЛП)",
         false},
        {"input above the resource", "3 2 0 2 10\n0 1 5 1 -1\n0 1 5 0 0.5\n", Precision::single,
         "Решение не оптимально: узлы 1; дуги 2 вне границ; вход 20.000 не равен потоку из "
         "источника по дугам "
         "18.333; вход 20.000 больше ресурса 10.000; вход 20.000 больше возможного 7.500 (ЛП)",
         false},
        // A loop that loses half of what it carries takes the input the path
        // cannot, as an absorbing cycle of one arc: the LP finds the same.
        {"lossy loop at an inner node", "3 3 0 2 10\n0 1 5 1 1\n1 2 4 1 1\n1 1 10 1 0.5\n",
         Precision::precise, "", false},
        {"lossy loop at the source", "2 2 0 1 10\n0 1 5 1 1\n0 0 10 1 0.5\n", Precision::single, "",
         false},
        // Prices of 100000 leave single precision no step to take: stopped with nothing sent.
        {"stopped short in single precision", "3 2 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n",
         Precision::single, "Решение не оптимально: вход 0.000 меньше возможного 9.091 (ЛП)", true},
        {"the same in double precision", "3 2 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n",
         Precision::precise, "", false},
        // Two arcs whose prices differ by less than the reduced-cost tolerance: the
        // method may send everything by the dearer one.
        {"cost above the LP's", "2 2 0 1 1000\n0 1 1000 0.10002 1\n0 1 1000 0.1 1\n",
         Precision::single, "Решение не оптимально: функционал выше оптимума ЛП 100.000", true},
        {"cost within single precision's tolerance",
         "2 2 0 1 1000\n0 1 1000 1.00002 1\n0 1 1000 1 1\n", Precision::single, "", false},
        {"the same beyond double precision's", "2 2 0 1 1000\n0 1 1000 1.00002 1\n0 1 1000 1 1\n",
         Precision::precise, "Решение не оптимально: функционал выше оптимума ЛП 1000.000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended end = runToEnd(c.text, c.precision);
        EXPECT_EQ(verdictText(end.verdict), c.failure);
        EXPECT_EQ(end.verdict.judgement(),
                  std::string(c.failure).empty() ? Judgement::right : Judgement::wrong);
        EXPECT_EQ(precisionMayHelp(end.verdict, c.precision), c.mayHelp);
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
        {"unbalanced inner node",
         series,
         {5, 2},
         {1.5, 1, 0},
         5,
         7,
         "Решение не оптимально: узлы 1; функционал ниже оптимума ЛП 7.500"},
        {"cost below what any flow costs",
         series,
         {5, 2.5},
         {1.5, 1, 0},
         5,
         7.4,
         "Решение не оптимально: функционал 7.400 не равен стоимости потоков по дугам 7.500; "
         "функционал ниже "
         "оптимума ЛП 7.500"},
        {"cost above",
         series,
         {5, 2.5},
         {1.5, 1, 0},
         5,
         7.6,
         "Решение не оптимально: функционал 7.600 не равен стоимости потоков по дугам 7.500; "
         "функционал выше "
         "оптимума ЛП 7.500"},
        {"input short",
         series,
         {4, 2},
         {1.5, 1, 0},
         4,
         6,
         "Решение не оптимально: вход 4.000 меньше возможного 5.000 (ЛП)"},
        {"flow above the capacity",
         series,
         {10.0002, 5.0001},
         {1.5, 1, 0},
         10.0002,
         15.0003,
         "Решение не оптимально: дуги 1 вне границ; вход 10.000 больше ресурса 5.000; вход 10.000 "
         "больше "
         "возможного 5.000 (ЛП)"},
        {"within the flow tolerance above",
         narrow,
         {10.000005, 5.0000025},
         {3, 2, 0},
         10.000005,
         15.0000075,
         ""},
        {"flow below zero",
         back,
         {10, 4.99994, -0.00006},
         {1, 0, 0},
         10,
         10,
         "Решение не оптимально: дуги 3 вне границ"},
        {"within the flow tolerance below", back, {10, 4.999995, -0.000005}, {1, 0, 0}, 10, 10, ""},
        // A NaN compares false with everything: it is out of bounds and
        // unbalances both ends of its arc, whatever the totals say.
        {"NaN flow",
         series,
         {NAN, 2.5},
         {1.5, 1, 0},
         5,
         7.5,
         "Решение не оптимально: узлы 1; дуги 1 вне границ; вход 5.000 не равен потоку из "
         "источника по дугам "
         "NAN; функционал 7.500 не равен стоимости потоков по дугам NAN"},
        {"NaN totals",
         series,
         {5, 2.5},
         {1.5, 1, 0},
         NAN,
         NAN,
         "Решение не оптимально: вход или функционал не число"},
        // Totals the flows do not add up to.
        {"input not the source's outflow",
         series,
         {4, 2},
         {1.5, 1, 0},
         5,
         6,
         "Решение не оптимально: вход 5.000 не равен потоку из источника по дугам 4.000; "
         "функционал ниже оптимума "
         "ЛП 7.500"},
        {"cost not the flows'",
         series,
         {5, 2.5},
         {1.5, 1, 0},
         5,
         9,
         "Решение не оптимально: функционал 9.000 не равен стоимости потоков по дугам 7.500; "
         "функционал выше "
         "оптимума ЛП 7.500"},
        // Flows near 1e6 carry a rounding of 0.06 in single precision: judged at
        // their scale the balance and the bounds hold, and the LP agrees; the
        // check's absolute rule fails on node 1, by rounding.
        {"flows near 1e6 judged at their scale",
         "3 2 0 2 2000000\n0 1 1000000 1 1\n1 2 1000000 1 1\n",
         {1000000, 1000000.0625},
         {2, 1, 0},
         1000000,
         2000000.0625,
         "Решение оптимально; правило проверки не выполняется только из-за округления: узлы 1"},
        {"the same off by more than their rounding",
         "3 2 0 2 2000000\n0 1 1000000 1 1\n1 2 1000000 1 1\n",
         {1000000, 1000020},
         {2, 1, 0},
         1000000,
         2000020,
         "Решение не оптимально: узлы 1; дуги 2 вне границ; функционал выше оптимума ЛП "
         "2000000.000"},
        // An input below any flow's: impossible, and once also "below the possible 5.000".
        {"an impossible input is not also short",
         "2 1 0 1 10\n0 1 5 1 1\n",
         {-1},
         {1, 0},
         -1,
         -1,
         "Решение не оптимально: дуги 1 вне границ; вход -1.000 невозможен (ЛП)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = tablesFrom<double>(c.text);
        for (std::size_t j = 0; j < c.flow.size(); ++j) t.solution.arcFlow[j + 1] = c.flow[j];
        for (std::size_t v = 0; v < c.potential.size(); ++v)
            t.solution.nodePotential[v] = c.potential[v];
        t.solution.inputFlow = c.input;
        t.solution.totalCost = c.cost;
        EXPECT_EQ(verdictText(endVerdict(t.network, t.solution)), c.failure);
    }
}

// The verdict's own faults, each a network on which the verdict once erred:
// the LP hung, took a wrong optimum from badly scaled numbers, passed an
// answer its rounding could not decide, or called rounding noise a wrong
// answer. Each was judged otherwise before (the comment says how).
TEST(EndVerdict, RightWrongOrUnjudgedOnTheLpsHardNetworks) {
    // Loops of gain 1000 and 0.99996: GLPK's float simplex cycled for ever.
    const char* const cycling =
        "3 3 0 2 1895.02\n1 1 13.6937 7 1000\n0 0 3 9.82714 0.99996\n0 1 17.7238 2 1.09478\n";
    // A gain of 1e-45 into a node with no way out: no input is possible, and the
    // method sends none; a float LP took 1e-45 for 0 and called 1.779 possible.
    const char* const tinyGain = "3 1 0 2 10\n0 1 1.779 4 1e-45\n";
    // Gains of 1e-45, 0.001 and 1.00001 beside prices of 1e-45..16: the float LP's
    // least cost was 0.003 below the method's, which is the exact one.
    const char* const mixedGains =
        "8 15 5 6 0.001\n5 4 5.501 2.646 1e-45\n7 4 15.149 5.823 0.001\n5 0 16.290 8.895 1.00001\n"
        "1 5 5.130 1.460 0.935\n5 2 16.788 10.611 1.424\n2 0 4.692 4.672 0.643\n0 3 10.391 2.808 "
        "0.809\n"
        "3 4 14.092 3.677 1e-45\n1 0 12.014 11.894 1.008\n0 1 13.126 16.258 0.637\n6 0 5.398 1.256 "
        "0.634\n"
        "7 1 2.036 11.036 -2.5\n1 2 5.389 11.547 1.208\n7 3 7.095 16.234 1.499\n7 6 10.910 12.076 "
        "0.001\n";
    // A gain of 1000 on an empty arc and of 50 on one of capacity 1e6, a
    // capacity of 1e9: the float LP's I* was 11.584 where the exact one is 10.294.
    const char* const hugeCapacities =
        "5 11 1 2 11.584\n1 2 10.294 1.336 1e-45\n4 2 5.303 9.076 0.833\n2 0 7.727 17.041 0.519\n"
        "3 1 0 6.427 1000\n4 0 15.143 19.436 0.840\n2 3 1000000 15.972 50\n0 3 1e9 7.250 0.586\n"
        "4 2 0.0001 7.897 1.244\n1 0 1.779 4.014 1e-45\n2 3 4.842 3.833 0.784\n4 2 12.145 5.355 "
        "0.801\n";
    // A price of 88096.7 beside 1.588: single-precision potentials near 1e5
    // leave reduced costs a float step from 0 (once "Решение не оптимально: дуги 3 4").
    const char* const roundingNoise =
        "4 4 3 1 1e9\n3 1 8.644 88096.7 0.742\n2 0 1000000 1.588 0.773\n3 0 2.724 100000 0.723\n"
        "3 0 11.777 3.696 0.862\n";
    // Prices of 1e7 and 1e5 on loops of gain 0.999 and 1.00001: one unit in the
    // last place of a double moves the least cost by more than 1e-6 of it
    // (once passed as right).
    const char* const illConditionedDouble =
        "3 5 1 0 39.609\n1 1 17.619 10000000 0.999\n2 0 15.854 100000 0.527\n1 2 16.106 3.789 "
        "1.00001\n"
        "0 1 0.775 6.220 1.301\n1 0 19.078 1.461 1.141\n";
    // A price of 100000 among prices near 10: the same in single precision (once
    // "Решение не оптимально: дуги 2; вход 13.118 меньше возможного 20.717 (ЛП)").
    const char* const illConditionedSingle =
        "3 5 0 1 38.414\n0 1 9.856 6.773 1.467\n0 2 11.416 19.816 1.063\n2 0 10.918 2.468 0.642\n"
        "1 2 6.284 0.104 0.787\n2 1 11.271 100000 0.753\n";
    const char* const illSingle =
        "Решение не проверено: сеть плохо обусловлена при одинарной точности: ";
    const char* const illDouble =
        "Решение не проверено: сеть плохо обусловлена при двойной точности: ";
    struct Case {
        const char* name;
        const char* text;
        Precision precision;
        Judgement judgement;
        const char* said;  // the verdict's words, or how they begin where `prefix`
        bool prefix;
    };
    const Case cases[] = {
        {"cycling LP, single", cycling, Precision::single, Judgement::unjudged, illSingle, true},
        {"cycling LP, double", cycling, Precision::precise, Judgement::unjudged, illDouble, true},
        {"gain 1e-45, single", tinyGain, Precision::single, Judgement::right, "", false},
        {"gain 1e-45, double", tinyGain, Precision::precise, Judgement::right, "", false},
        {"gains 1e-45 and 0.001, single", mixedGains, Precision::single, Judgement::right, "",
         false},
        {"gains 1e-45 and 0.001, double", mixedGains, Precision::precise, Judgement::right, "",
         false},
        {"capacity 1e9, single", hugeCapacities, Precision::single, Judgement::wrong,
         "Решение не оптимально: вход 10.000 меньше возможного 10.294 (ЛП)", false},
        {"capacity 1e9, double", hugeCapacities, Precision::precise, Judgement::right, "", false},
        {"rounding noise", roundingNoise, Precision::single, Judgement::right,
         "Решение оптимально; правило проверки не выполняется только из-за округления: дуги 3 4",
         false},
        {"ill-conditioned in double", illConditionedDouble, Precision::precise, Judgement::unjudged,
         illDouble, true},
        {"ill-conditioned in single", illConditionedSingle, Precision::single, Judgement::unjudged,
         illSingle, true},
        // Potentials near 1e4 beside a cost near 194: a float's last place in a
        // gain or a capacity moves the least cost by 2e-2, beyond 1e-4 of it
        // (once "Решение не оптимально: дуги 1 2").
        {"potentials near 1e4",
         "4 8 0 3 401.29\n1 2 5.19 2 0.7\n0 1 15.73 0 0.781\n0 1 15.53 7.41 0.684\n"
         "1 0 7.7 7.97 1\n1 2 14.49 6 0.863\n1 2 17 4 1\n2 3 2.2 5 0.547\n0 1 16 9 0.78\n",
         Precision::single, Judgement::unjudged, illSingle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended end = runToEnd(c.text, c.precision);
        const std::string said = verdictText(end.verdict);
        EXPECT_EQ(end.verdict.judgement(), c.judgement) << said;
        EXPECT_EQ(c.prefix ? said.substr(0, std::string(c.said).size()) : said, c.said);
        EXPECT_EQ(end.verdict.optimal(), c.judgement == Judgement::right);
        EXPECT_EQ(end.verdict.lpAgrees(), c.judgement == Judgement::right);
        EXPECT_EQ(precisionMayHelp(end.verdict, c.precision),
                  c.precision == Precision::single && c.judgement != Judgement::right);
    }
}

// A resource far above what the source's arcs carry, and subnormal numbers:
// GLPK's float simplex took a bound of 1e17 beside a capacity of 5 for a most
// input of 0 (or 2^47), and a subnormal gain made its scaling abort the
// process. Each case was judged otherwise before, or not at all.
TEST(EndVerdict, HugeResourcesAndSubnormalNumbersAreJudged) {
    const char* const shortOfInput =
        "Решение не оптимально: вход 0.000 меньше возможного 5.000 (ЛП)";
    struct Case {
        const char* name;
        const char* text;
        Precision precision;
        Judgement judgement;
        const char* said;
    };
    const Case cases[] = {
        // Once "вход 5.000 больше возможного 0.000 (ЛП)" in both precisions.
        {"resource 1e17, single", "2 1 0 1 1e17\n0 1 5 1 1\n", Precision::single, Judgement::right,
         ""},
        {"resource 1e17, double", "2 1 0 1 1e17\n0 1 5 1 1\n", Precision::precise, Judgement::right,
         ""},
        {"resource 3e38, double", "2 1 0 1 3e38\n0 1 1 1 1\n", Precision::precise, Judgement::right,
         ""},
        // A resource of 1e30 no more than the capacity of the source's arc.
        {"resource and capacity 1e30, double",
         "6 9 5 0 1e30\n5 3 1e30 1.481 0.662\n1 0 5.779 19.618 1.269\n1 4 5.608 18.976 0.902\n"
         "3 5 5.437 1e-400 0.665\n4 5 1e-46 3.527 1.006\n3 2 6.653 7.669 1.379\n"
         "4 1 1e-400 3.220 1.087\n3 5 2.951 12.264 1.216\n4 4 14.280 17.052 1.260\n",
         Precision::precise, Judgement::right, ""},
        // Capacities of 3e38 into nodes that pass on a few units: once "вход 16.046
        // больше возможного 16.000 (ЛП)" and "вход 38.640 больше возможного 0.000 (ЛП)".
        {"capacity 3e38 into a node, single",
         "4 4 2 3 123456789012345678\n2 3 16.046 6.989 0.766\n2 1 15.874 11.929 1.340\n"
         "2 0 3e38 11.188 0.645\n0 1 2.732 4.773 0.570\n",
         Precision::single, Judgement::right, ""},
        {"capacity 3e38 into the source's neighbour, double",
         "5 12 1 4 1e38\n1 4 18.251 13.080 1e-30\n1 3 18.762 4.772 1.234\n1 0 3e38 6.642 1.298\n"
         "4 3 4.473 11.068 0.675\n2 0 15.010 2.064 0.735\n2 0 3.658 19.190 0.618\n"
         "0 0 1.598 1.871 1.267\n2 3 7.618 14.660 0.930\n3 4 7.749 6.459 0.982\n"
         "1 1 8.809 10.642 0.944\n0 4 1.201 18.334 1.146\n1 4 12.691 7.149 1.00001\n",
         Precision::precise, Judgement::right, ""},
        // A chain of huge capacities: each bounded by what the next passes on (once
        // "вход 7.122 больше возможного 0.000 (ЛП)" in both precisions).
        {"a chain of 3e38 and 1e30, single",
         "4 3 0 3 1e30\n0 1 3e38 6.269 0.825\n1 2 1e30 7.787 0.851\n2 3 5 1 1\n", Precision::single,
         Judgement::right, ""},
        {"a chain of 3e38 and 1e30, double",
         "4 3 0 3 1e30\n0 1 3e38 6.269 0.825\n1 2 1e30 7.787 0.851\n2 3 5 1 1\n",
         Precision::precise, Judgement::right, ""},
        // The method sends nothing where 0.423 can go: once judged right at input 0.
        {"resource 1e17, gain 1e-45, single",
         "2 2 1 0 1e17\n1 0 1e-30 16.383 0.576\n1 0 0.423 11.249 1e-45\n", Precision::single,
         Judgement::wrong, "Решение не оптимально: вход 0.000 меньше возможного 0.423 (ЛП)"},
        // A gain of 1e-310 or 4.9e-324 into an inner node: GLPK aborted (exit 134).
        {"gain 1e-310, double", "3 2 0 2 10\n0 1 5 1 1e-310\n1 2 5 1 1\n", Precision::precise,
         Judgement::wrong, shortOfInput},
        {"gain 4.9e-324, double", "3 2 0 2 10\n0 1 5 1 4.9e-324\n1 2 5 1 1\n", Precision::precise,
         Judgement::wrong, shortOfInput},
        // Subnormal gains where GLPK's exact simplex fails an assertion of its own:
        // once the end of the process, now a verdict with the reason.
        {"GLPK's own error, double",
         "6 14 0 3 1e15\n0 3 18.478 15.379 1e-45\n1 0 19.520 16.376 1000\n"
         "2 0 1e30 13.106 0.606\n1 4 5.290 8.178 4.9e-324\n2 0 17.538 12.212 0.864\n"
         "2 1 0 10.226 0.641\n4 5 4.591 11.439 0.678\n5 2 19.054 0.632 0.513\n"
         "2 3 1e-46 16.943 0.829\n1 2 3.839 14.492 0.859\n0 1 18.404 17.109 0.746\n"
         "5 5 9.037 4.710 1e-45\n1 1 18.238 4.034 1.211\n1 3 10.463 13.607 0.690\n",
         Precision::precise, Judgement::unjudged,
         "Решение не проверено: GLPK остановился на собственной ошибке, ища наибольший входной "
         "поток; правило проверки не выполняется в дугах 1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
        // A dual of 1e310 over a gain of 1e-310 times an arc without flow made the
        // drift NaN: once "плохо обусловлена ... на -nan".
        {"infinite dual, no flow, double",
         "6 14 2 0 1e15\n2 1 8.387 14.425 1.380\n0 3 9.832 1e30 4.9e-324\n"
         "5 1 10.067 1.490 1e-46\n0 3 1.808 14.286 1.078\n5 1 12.515 4.370 1.043\n"
         "0 4 5.705 17.529 1e-45\n0 1 4.229 0.235 1.279\n3 0 8.867 1.480 1.252\n"
         "5 4 14.228 14.542 4.9e-324\n2 1 5.662 2.929 1e-310\n3 2 12.267 15.305 0.788\n"
         "3 4 15.504 0 0.736\n2 1 10.988 11.648 0.660\n3 0 13.074 11.991 -1e-310\n",
         Precision::precise, Judgement::right, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended end = runToEnd(c.text, c.precision);
        const std::string said = verdictText(end.verdict);
        EXPECT_EQ(end.verdict.judgement(), c.judgement) << said;
        EXPECT_EQ(said, c.said);
    }
}

// A simplex stopped at its limit gives nothing to judge by: the verdict is
// "not judged", never right, whatever else holds.
TEST(EndVerdict, AnLpStoppedAtALimitLeavesTheAnswerUnjudged) {
    const auto t = tablesFrom<double>(samplesLarge().c_str());
    const lp::Limits oneStep{1, 4000};
    const EndVerdict verdict = endVerdict(t.network, t.solution, oneStep);
    EXPECT_TRUE(verdict.optimum.limitReached);
    EXPECT_EQ(verdict.judgement(), Judgement::unjudged);
    EXPECT_FALSE(verdict.lpAgrees());
    EXPECT_EQ(verdictText(verdict),
              "Решение не проверено: симплекс-метод GLPK не нашёл наибольший входной поток в "
              "пределах итераций (1) "
              "и времени (4000 мс)");
    // A fault of its own still makes the answer wrong, and says why the LP did not judge.
    auto broken = t;
    broken.solution.arcFlow[1] = -1;
    EXPECT_EQ(endVerdict(broken.network, broken.solution, oneStep).judgement(), Judgement::wrong);
}

TEST(EndVerdict, NegativeCapacityIsNotJudgedByTheLp) {
    const Ended end = runToEnd("3 2 0 2 10\n0 1 -5 1 1\n1 2 5 0 1\n", Precision::single);
    EXPECT_EQ(end.verdict.judgement(), Judgement::unjudged);
    EXPECT_FALSE(end.verdict.optimal());
    EXPECT_FALSE(end.verdict.optimum.judged);
    EXPECT_FALSE(end.verdict.lpAgrees());
    EXPECT_EQ(verdictText(end.verdict),
              "Решение не проверено: дуга 1 с отрицательной пропускной способностью");
    EXPECT_EQ(verdictText(end.verdict, Language::english),
              "The solution is not judged: arc 1 has a negative capacity");

    // A flow on such an arc is not called out of bounds: the check declines the arc.
    auto t = tablesFrom<float>("3 2 0 2 10\n0 1 5 1 1\n1 2 -5 0 1\n");
    t.solution.arcFlow[2] = -3;
    const EndVerdict verdict = endVerdict(t.network, t.solution);
    EXPECT_TRUE(verdict.outOfBoundsArcs.empty());
    EXPECT_EQ(lpNote(verdict.negativeCapacityArc, verdict.optimum),
              "ЛП: не оценивается — дуга 2 с отрицательной пропускной способностью");
    EXPECT_EQ(lpNote(verdict.negativeCapacityArc, verdict.optimum, Language::english),
              "LP: not judged — arc 2 has a negative capacity");
}

// A right answer is proven by its certificate with no simplex; the LP's
// optimum is solved when asked, as the verdict would have solved it.
TEST(EndVerdict, ARightAnswerIsProvenAndTheLpSolvedWhenAsked) {
    // Series network: all 5 of the resource by both arcs, 2.5 at the sink, cost 7.5.
    MemoryTextBox box;
    FakeControls controls;
    controls.ticked = false;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    ASSERT_TRUE(program.openText("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n").ok);
    program.continuePress();
    ASSERT_TRUE(program.verdict() && program.verdict()->optimal());
    const EndVerdict& verdict = *program.verdict();
    EXPECT_TRUE(verdict.certified);
    EXPECT_FALSE(verdict.optimum.judged);  // no simplex ran
    EXPECT_TRUE(verdict.lpAgrees());
    EXPECT_TRUE(verdict.outOfBoundsArcs.empty());
    EXPECT_EQ(verdict.certificate.mostInput, 5);
    EXPECT_EQ(verdict.certificate.leastCost, 7.5);
    EXPECT_EQ(verdict.certificate.flowCost, 7.5);
    EXPECT_FALSE(precisionMayHelp(verdict, Precision::single));
    const auto optimum = lpOptimumOf(program);
    ASSERT_TRUE(optimum && optimum->solved);
    EXPECT_NEAR(optimum->inputFlow, 5, 1e-9);
    EXPECT_NEAR(optimum->outputFlow, 2.5, 1e-9);
    EXPECT_NEAR(optimum->totalCost, 7.5, 1e-9);
    EXPECT_NEAR(optimum->costAtInput, 7.5, 1e-9);
}

// The certificate on ended runs: where it closes the verdict is right with no
// simplex; where it does not, the LP judges as it always has, in the same words.
TEST(EndVerdict, TheCertificateClosesOnlyOnRightAnswers) {
    const struct Case {
        const char* name;
        const char* text;
        Precision precision;
        bool certified;
        const char* verdict;
    } cases[] = {
        {"series, single", "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n", Precision::single, true, ""},
        // A cut of two arcs and a cheaper way round: the potentials' bound, the
        // labelling's cut and a witness through a cycle of gains.
        {"cut and detour, double",
         "4 5 0 3 100\n0 1 4 2 0.7\n0 2 3 1 0.9\n1 2 5 1 1.2\n1 3 6 3 0.8\n2 3 2 1 1.1\n",
         Precision::precise, true, ""},
        {"cut and detour, single",
         "4 5 0 3 100\n0 1 4 2 0.7\n0 2 3 1 0.9\n1 2 5 1 1.2\n1 3 6 3 0.8\n2 3 2 1 1.1\n",
         Precision::single, true, ""},
        // Prices of 100000 leave single precision no step to take: nothing is
        // sent where 9.091 could be; the cut cannot close on an input of 0.
        {"nothing sent", "3 3 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n0 1 10 900000 1.1\n",
         Precision::single, false,
         "Решение не оптимально: вход 0.000 меньше возможного 9.091 (ЛП)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended end = runToEnd(c.text, c.precision);
        EXPECT_EQ(end.verdict.certified, c.certified);
        EXPECT_EQ(end.verdict.optimum.judged, !c.certified);
        EXPECT_EQ(verdictText(end.verdict), c.verdict);
        EXPECT_EQ(end.verdict.judgement() == Judgement::right, c.certified);
    }
}

// Numbers a thousand binary orders apart do not fit the bounds' sums on the
// stack; taken again in big integers, they prove the same figures. An arc of
// no capacity changes no bound, whatever its price.
TEST(EndVerdict, TheCertificateIsTheSameWhereItsNumbersSpanEveryOrder) {
    const std::string network =
        "4 6 0 3 100\n0 1 4 2 0.7\n0 2 3 1 0.9\n1 2 5 1 1.2\n1 3 6 3 0.8\n2 3 2 1 1.1\n";
    const Ended plain = runToEnd((network + "1 2 0 1 1\n").c_str(), Precision::precise);
    ASSERT_TRUE(plain.verdict.certified);
    for (const char* idle : {"1 2 0 1e-300 1\n", "1 2 0 1e300 1\n"}) {
        SCOPED_TRACE(idle);
        const Ended wide = runToEnd((network + idle).c_str(), Precision::precise);
        EXPECT_TRUE(wide.verdict.certified);
        EXPECT_EQ(wide.verdict.certificate.mostInput, plain.verdict.certificate.mostInput);
        EXPECT_EQ(wide.verdict.certificate.leastCost, plain.verdict.certificate.leastCost);
        EXPECT_EQ(wide.verdict.certificate.flowCost, plain.verdict.certificate.flowCost);
    }
}

// On the tolerance: a right answer whose cost or input is moved closes within
// the tolerance and not beyond it, above the least cost and below it.
TEST(EndVerdict, TheCertificateClosesWithinTheTolerancesAndNoFurther) {
    MemoryTextBox box;
    FakeControls controls;
    controls.ticked = false;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    program.setPrecision(Precision::precise);
    ASSERT_TRUE(program
                    .openText("4 5 0 3 100\n0 1 4 2 0.7\n0 2 3 1 0.9\n1 2 5 1 1.2\n1 3 6 3 "
                              "0.8\n2 3 2 1 1.1\n")
                    .ok);
    program.continuePress();
    program.visitComputation([](const auto& run) {
        const auto& t = run.tables;
        using Real = std::remove_cvref_t<decltype(t.solution.totalCost)>;
        const lp::CertificateTolerances tolerance{1e-4, lp::inputSlack, 1e-4};
        EXPECT_TRUE(lp::certify(t.network, t.solution, &t.scratch.nodeDelta, tolerance).closes);
        const struct {
            const char* name;
            double costShare, inputShare;  // the stored figure times 1 + share
            bool closes;
        } cases[] = {
            {"cost above within", 0.9e-4, 0, true},   {"cost above beyond", 1.1e-4, 0, false},
            {"cost below within", -0.9e-4, 0, true},  {"cost below beyond", -1.1e-4, 0, false},
            {"input short within", 0, -0.9e-4, true}, {"input short beyond", 0, -1.1e-4, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto moved = t.solution;
            moved.totalCost = static_cast<Real>(t.solution.totalCost * (1 + c.costShare));
            moved.inputFlow = static_cast<Real>(t.solution.inputFlow * (1 + c.inputShare));
            // The cost is judged by its own tolerance alone where the input moves.
            lp::CertificateTolerances judged = tolerance;
            if (c.inputShare != 0) judged.cost = 1;
            EXPECT_EQ(lp::certify(t.network, moved, &t.scratch.nodeDelta, judged).closes, c.closes);
        }
        return 0;
    });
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
    ASSERT_TRUE(
        program.openText("3 3 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n0 1 10 900000 1.1\n").ok);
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
