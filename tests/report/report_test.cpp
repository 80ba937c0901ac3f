#include "report/report.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(Report, NoArcsStillAddsTheRows) {
    auto net = fourNodesFiveArcs();
    net.arcCount = 0;
    MemoryTextBox box;
    ReportWriter<float>(box, net, ".").finalRows();
    EXPECT_EQ(box.lines(), (Lines{"Поток по дугам", "", "Потенциалы узлов", "0.000 0.000 0.000 0.000 "}));
}

}  // namespace
}  // namespace korvel
