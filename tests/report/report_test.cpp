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

Network<float> fourNodesFiveArcs() {
    Network<float> net;
    net.nodeCount = 4;
    net.arcCount = 5;
    net.source = 0;
    net.sink = 3;
    return net;
}

TEST(Report, LabelsBlock) {
    auto net = fourNodesFiveArcs();
    net.labelArc = {-1, 1, 0, 4};
    MemoryTextBox box;
    box.add("data");
    ReportWriter<float>(box, net, ".").labels();
    EXPECT_EQ(box.lines(), (Lines{"data", "", "Метки-дуги", "-1 1 0 4 "}));
}

TEST(Report, PathBlockFollowsTheRecordedWalk) {
    auto net = fourNodesFiveArcs();
    net.walk.steps[0] = {3, 4};
    net.walk.steps[1] = {1, 1};
    net.walk.stepCount = 2;
    net.walk.lastNode = 0;
    MemoryTextBox box;
    ReportWriter<float>(box, net, ".").path();
    EXPECT_EQ(box.lines(), (Lines{"", "Увеличивающий поток путь (target<-Arc<-source)", "(3)<4<(1)<1<(0)"}));
}

TEST(Report, FlowIncrementBlock) {
    auto net = fourNodesFiveArcs();
    net.walk.taken = 2;
    net.inputFlow = 2;
    net.pathFlow = 1.44f;
    net.outputFlow = 1.44f;
    net.arcFlow = {0, 2, 0, 0, 1.8f, 0};
    MemoryTextBox box;
    ReportWriter<float>(box, net, ".").flowIncrement();
    EXPECT_EQ(box.lines(), (Lines{"Поток (приращение source/target, сумма)  2.00000  2.00000  1.44000  1.44000",
                                  "2.000 0.000 0.000 1.800 0.000 "}));
}

TEST(Report, PotentialsStepBlock) {
    auto net = fourNodesFiveArcs();
    net.theta = 0.5f;
    net.thetaArc = 3;
    net.nodeDelta = {0, 1, 1, 1};
    net.arcDelta = {0, -0.9f, -1, 0, 0.2f, 0};
    net.nodePotential = {0, 0.5f, 0.5f, 0.5f};
    net.arcShift = {0, -0.45f, -0.5f, 0, 0.1f, 0};
    MemoryTextBox box;
    ReportWriter<float>(box, net, ".").potentialsStep();
    EXPECT_EQ(box.lines(), (Lines{"", "Множитель потенциалов/дуга минимума   0.50000   3", "0.000 1.000 1.000 1.000 ",
                                  "-0.900 -1.000 0.000 0.200 0.000 ", "0.000 0.500 0.500 0.500 ",
                                  "-0.450 -0.500 0.000 0.100 0.000 "}));
}

TEST(Report, TotalsAndFinalRows) {
    auto net = fourNodesFiveArcs();
    net.inputFlow = 2;
    net.outputFlow = 1.44f;
    net.totalCost = 6.7f;
    net.arcFlow = {0, 2, 0, 0, 1.8f, 0};
    net.nodePotential = {0, 0.5f, 0.5f, 0.5f};
    MemoryTextBox box;
    ReportWriter<float> report(box, net, ".");
    report.totals();
    report.finalRows();
    EXPECT_EQ(box.lines(),
              (Lines{"", "Итог:  Входной поток: 2.000    Выходной поток: 1.440    Функционал: 6.700", "Поток по дугам",
                     "2.000 0.000 0.000 1.800 0.000 ", "Потенциалы узлов", "0.000 0.500 0.500 0.500 "}));
}

TEST(Report, IterationRowsAndFinalRowsDifferInPrecision) {
    auto net = fourNodesFiveArcs();
    net.arcCount = 3;
    net.arcFlow = {0, 12345.678f, 12345678.0f, 123456789.0f};
    net.walk.taken = 0;
    MemoryTextBox box;
    ReportWriter<float> report(box, net, ",");
    report.flowIncrement();
    report.finalRows();
    EXPECT_EQ(box.line(1), "12345,678 12345678,000 1,2345679E008 ");
    EXPECT_EQ(box.line(3), "12345,680 1,234568E007 1,234568E008 ");
}

// Lines are written in place into room reckoned beforehand: the widest numbers
// of every kind, with a separator of two bytes, must fit and read as fixed() writes them.
TEST(Report, WidestNumbersFillTheirLines) {
    Network<double> net;
    net.nodeCount = maxNodes;
    net.arcCount = maxArcs;
    const double widest[] = {-1.7976931348623157e308, std::nan(""), -HUGE_VAL, -99999999.5, -0.1234567};
    for (int i = 0; i <= maxArcs; ++i) {
        const double v = widest[i % 5];
        net.arcFlow[i] = net.arcDelta[i] = net.arcShift[i] = v;
        if (i < maxNodes) net.nodeDelta[i] = net.nodePotential[i] = v;
        if (i <= maxNodes) net.labelArc[i] = std::numeric_limits<int>::min();
    }
    net.walk.stepCount = maxWalkSteps;
    for (auto& step : net.walk.steps) step = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    net.walk.lastNode = net.thetaArc = std::numeric_limits<int>::min();
    net.walk.taken = net.inputFlow = net.outputFlow = net.pathFlow = net.theta = net.totalCost = widest[0];
    const std::string separator = "٫";  // the Arabic decimal separator, two bytes in UTF-8
    MemoryTextBox box;
    ReportWriter<double> report(box, net, separator);
    report.labels();
    report.path();
    report.flowIncrement();
    report.potentialsStep();
    report.totals();
    report.finalRows();
    const auto row = [&](int first, int last, const auto& values, int precision) {
        std::string text;
        for (int i = first; i <= last; ++i) text += fixed(values[i], precision, 3, separator) + " ";
        return text;
    };
    const std::string least = std::to_string(std::numeric_limits<int>::min());
    std::string labels, path = "(";
    for (int i = 0; i < maxNodes; ++i) labels += least + " ";
    for (int s = 0; s < maxWalkSteps; ++s) path += least + ")<" + least + "<(";
    const std::string big8 = fixed(widest[0], 8, 5, separator), big10 = fixed(widest[0], 10, 3, separator);
    EXPECT_EQ(big8, "-1٫7976931E308");
    EXPECT_EQ(box.lines(),
              (Lines{"", labelsHeader, labels, "", pathHeader, path + least + ")",
                     flowHeader + big8 + "  " + big8 + "  " + big8 + "  " + big8, row(1, maxArcs, net.arcFlow, 8), "",
                     stepHeader + big8 + "   " + least, row(0, maxNodes - 1, net.nodeDelta, 8),
                     row(1, maxArcs, net.arcDelta, 8), row(0, maxNodes - 1, net.nodePotential, 8),
                     row(1, maxArcs, net.arcShift, 8), "",
                     std::string(totalsHeader) + "Входной поток: " + big10 + "    Выходной поток: " + big10 +
                         "    Функционал: " + big10,
                     finalFlowsHeader, row(1, maxArcs, net.arcFlow, 7), finalPotentialsHeader,
                     row(0, maxNodes - 1, net.nodePotential, 7)}));
}

TEST(Report, NoArcsStillAddsTheRows) {
    auto net = fourNodesFiveArcs();
    net.arcCount = 0;
    MemoryTextBox box;
    ReportWriter<float>(box, net, ".").finalRows();
    EXPECT_EQ(box.lines(), (Lines{"Поток по дугам", "", "Потенциалы узлов", "0.000 0.000 0.000 0.000 "}));
}

}  // namespace
}  // namespace korvel
