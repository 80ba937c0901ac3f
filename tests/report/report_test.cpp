/*
 * Checks the report's text block by block: each test fills the tables by hand, with no solver run,
 * lets ReportWriter append to a MemoryTextBox and compares the lines. The writer takes its numbers
 * from the network, solution and scratch parts of the tables, so a test sets just the fields its
 * block prints. The later tests cover the difference in precision between iteration and final
 * rows, the widest possible lines and a network without arcs.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "report/number_format.h"

namespace korvel {
namespace {

using Lines = std::vector<std::string>;

// Only the counts and the two end nodes are set. Nodes are numbered from 0 but arcs from 1, so
// slot 0 of every arc array in these tests is a filler that no row prints.
Tables<float> fourNodesFiveArcs() {
    Tables<float> t;
    t.network.nodeCount = 4;
    t.network.arcCount = 5;
    t.network.source = 0;
    t.network.sink = 3;
    return t;
}

TEST(Report, LabelsBlock) {
    auto t = fourNodesFiveArcs();
    t.scratch.labelArc = {-1, 1, 0, 4};
    MemoryTextBox box;
    // A line already in the box must survive: the block goes after it, set off by an empty line.
    box.add("data");
    ReportWriter<float>(box, t, ".").labels();
    EXPECT_EQ(box.lines(), (Lines{"data", "", "Метки-дуги", "-1 1 0 4 "}));
}

TEST(Report, PathBlockFollowsTheRecordedWalk) {
    auto t = fourNodesFiveArcs();
    // Steps are recorded from the sink backwards, each as a node and the arc that leads into it:
    // {3, 4}, {1, 1} and last node 0 read (3)<4<(1)<1<(0). stepCount says how many entries of the
    // array count.
    t.scratch.walk.steps[0] = {3, 4};
    t.scratch.walk.steps[1] = {1, 1};
    t.scratch.walk.stepCount = 2;
    t.scratch.walk.lastNode = 0;
    MemoryTextBox box;
    ReportWriter<float>(box, t, ".").path();
    EXPECT_EQ(box.lines(),
              (Lines{"", "Увеличивающий поток путь (target<-Arc<-source)", "(3)<4<(1)<1<(0)"}));
}

TEST(Report, FlowIncrementBlock) {
    auto t = fourNodesFiveArcs();
    // The heading gives the source's pair first, the increment and the sum, then the sink's: 2 and
    // 2, 1.44 and 1.44. It uses five decimals, the row of arc flows below it three.
    t.scratch.walk.taken = 2;
    t.solution.inputFlow = 2;
    t.scratch.pathFlow = 1.44f;
    t.solution.outputFlow = 1.44f;
    t.solution.arcFlow = {0, 2, 0, 0, 1.8f, 0};
    MemoryTextBox box;
    ReportWriter<float>(box, t, ".").flowIncrement();
    EXPECT_EQ(box.lines(),
              (Lines{"Поток (приращение source/target, сумма)  2.00000  2.00000  1.44000  1.44000",
                     "2.000 0.000 0.000 1.800 0.000 "}));
}

TEST(Report, PotentialsStepBlock) {
    auto t = fourNodesFiveArcs();
    // The numbers agree as one step from zero would leave them: 0.5 times the arc change -0.9 is
    // the shift -0.45, and 0.5 times 0.2 is 0.1. The rows come as node changes, arc changes,
    // potentials, shifts.
    t.scratch.theta = 0.5f;
    t.scratch.thetaArc = 3;
    t.scratch.nodeDelta = {0, 1, 1, 1};
    t.scratch.arcDelta = {0, -0.9f, -1, 0, 0.2f, 0};
    t.solution.nodePotential = {0, 0.5f, 0.5f, 0.5f};
    t.solution.arcShift = {0, -0.45f, -0.5f, 0, 0.1f, 0};
    MemoryTextBox box;
    ReportWriter<float>(box, t, ".").potentialsStep();
    EXPECT_EQ(box.lines(), (Lines{"", "Множитель потенциалов/дуга минимума   0.50000   3",
                                  "0.000 1.000 1.000 1.000 ", "-0.900 -1.000 0.000 0.200 0.000 ",
                                  "0.000 0.500 0.500 0.500 ", "-0.450 -0.500 0.000 0.100 0.000 "}));
}

TEST(Report, TotalsAndFinalRows) {
    auto t = fourNodesFiveArcs();
    t.solution.inputFlow = 2;
    t.solution.outputFlow = 1.44f;
    t.solution.totalCost = 6.7f;
    t.solution.arcFlow = {0, 2, 0, 0, 1.8f, 0};
    t.solution.nodePotential = {0, 0.5f, 0.5f, 0.5f};
    MemoryTextBox box;
    ReportWriter<float> report(box, t, ".");
    // totals() opens with an empty line of its own and finalRows() does not, so the call order
    // shows in the expected text.
    report.totals();
    report.finalRows();
    EXPECT_EQ(
        box.lines(),
        (Lines{"", "Итог:  Входной поток: 2.000    Выходной поток: 1.440    Функционал: 6.700",
               "Поток по дугам", "2.000 0.000 0.000 1.800 0.000 ", "Потенциалы узлов",
               "0.000 0.500 0.500 0.500 "}));
}

TEST(Report, IterationRowsAndFinalRowsDifferInPrecision) {
    auto t = fourNodesFiveArcs();
    t.network.arcCount = 3;
    // Iteration rows keep eight significant digits, final rows seven. 12345.678 thus loses its
    // last decimal and is padded to 12345,680, while 12345678, with eight integer digits, fits the
    // first row and needs the exponent form in the second.
    t.solution.arcFlow = {0, 12345.678f, 12345678.0f, 123456789.0f};
    t.scratch.walk.taken = 0;
    MemoryTextBox box;
    ReportWriter<float> report(box, t, ",");
    report.flowIncrement();
    report.finalRows();
    EXPECT_EQ(box.line(1), "12345,678 12345678,000 1,2345679E008 ");
    EXPECT_EQ(box.line(3), "12345,680 1,234568E007 1,234568E008 ");
}

// Lines are written in place into room reckoned beforehand: the widest numbers
// of every kind, with a separator of two bytes, must fit and read as fixed() writes them.
TEST(Report, WidestNumbersFillTheirLines) {
    // Doubles rather than floats, since only they reach three-digit exponents such as E308.
    Tables<double> t;
    t.network.nodeCount = maxNodes;
    t.network.arcCount = maxArcs;
    const double widest[] = {-1.7976931348623157e308, std::nan(""), -HUGE_VAL, -99999999.5,
                             -0.1234567};
    for (int i = 0; i <= maxArcs; ++i) {
        // The limits differ by table: arc arrays have slots 0 to maxArcs, node arrays 0 to
        // maxNodes - 1, and labelArc one slot more. The guards keep the shared loop inside each of
        // them.
        const double v = widest[i % 5];
        t.solution.arcFlow[i] = t.scratch.arcDelta[i] = t.solution.arcShift[i] = v;
        if (i < maxNodes) t.scratch.nodeDelta[i] = t.solution.nodePotential[i] = v;
        if (i <= maxNodes) t.scratch.labelArc[i] = std::numeric_limits<int>::min();
    }
    // A full walk makes the longest path line; the lowest int, with its minus sign, is the widest
    // number a node or arc can show.
    t.scratch.walk.stepCount = maxWalkSteps;
    for (auto& step : t.scratch.walk.steps)
        step = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    t.scratch.walk.lastNode = t.scratch.thetaArc = std::numeric_limits<int>::min();
    t.scratch.walk.taken = t.solution.inputFlow = t.solution.outputFlow = t.scratch.pathFlow =
        t.scratch.theta = t.solution.totalCost = widest[0];
    const std::string separator = "٫";  // the Arabic decimal separator, two bytes in UTF-8
    MemoryTextBox box;
    ReportWriter<double> report(box, t, separator);
    report.labels();
    report.path();
    report.flowIncrement();
    report.potentialsStep();
    report.totals();
    report.finalRows();
    // Builds the expected row from fixed() alone, with a space after every number, the last one
    // included. The decimals stay at three; only the precision changes between iteration and final
    // rows.
    const auto row = [&](int first, int last, const auto& values, int precision) {
        std::string text;
        for (int i = first; i <= last; ++i) text += fixed(values[i], precision, 3, separator) + " ";
        return text;
    };
    const std::string least = std::to_string(std::numeric_limits<int>::min());
    std::string labels, path = "(";
    for (int i = 0; i < maxNodes; ++i) labels += least + " ";
    // Each step closes the bracket before it and opens the next, so the text ends in an open one
    // that the last node and ")" complete below.
    for (int s = 0; s < maxWalkSteps; ++s) path += least + ")<" + least + "<(";
    const std::string big8 = fixed(widest[0], 8, 5, separator),
                      big10 = fixed(widest[0], 10, 3, separator);
    EXPECT_EQ(big8, "-1٫7976931E308");
    EXPECT_EQ(box.lines(), (Lines{"",
                                  labelsHeader,
                                  labels,
                                  "",
                                  pathHeader,
                                  path + least + ")",
                                  flowHeader + big8 + "  " + big8 + "  " + big8 + "  " + big8,
                                  row(1, maxArcs, t.solution.arcFlow, 8),
                                  "",
                                  stepHeader + big8 + "   " + least,
                                  row(0, maxNodes - 1, t.scratch.nodeDelta, 8),
                                  row(1, maxArcs, t.scratch.arcDelta, 8),
                                  row(0, maxNodes - 1, t.solution.nodePotential, 8),
                                  row(1, maxArcs, t.solution.arcShift, 8),
                                  "",
                                  std::string(totalsHeader) + "Входной поток: " + big10 +
                                      "    Выходной поток: " + big10 + "    Функционал: " + big10,
                                  finalFlowsHeader,
                                  row(1, maxArcs, t.solution.arcFlow, 7),
                                  finalPotentialsHeader,
                                  row(0, maxNodes - 1, t.solution.nodePotential, 7)}));
}

// An empty row is still added as a line, so the headings and rows after it keep their places.
TEST(Report, NoArcsStillAddsTheRows) {
    auto t = fourNodesFiveArcs();
    t.network.arcCount = 0;
    MemoryTextBox box;
    ReportWriter<float>(box, t, ".").finalRows();
    EXPECT_EQ(box.lines(),
              (Lines{"Поток по дугам", "", "Потенциалы узлов", "0.000 0.000 0.000 0.000 "}));
}

}  // namespace
}  // namespace korvel
