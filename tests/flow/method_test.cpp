#include <gtest/gtest.h>

#include "fixture.h"
#include "flow/method.h"

namespace korvel {
namespace {

using testing::networkFrom;

TEST(FlowChange, RowsOfTheTableAndTheirBounds) {
    struct Case {
        const char* text;  // one arc between source 0 and sink 1, either way round
        float flowBefore;
        float pathFlow;
        float flowAfter;
        float taken;
    };
    const Case cases[] = {
        {"2 1 0 1 10\n0 1 10 0 0.5\n", 1, 2, 5, 4},                     // forward, flow >= 0: divide first
        {"2 1 0 1 10\n0 1 1 0 1\n", 0.99999994f, 2e-7f, 1, 2e-7f},      // ... never above the capacity
        {"2 1 0 1 10\n0 1 10 0 0.5\n", -2, 1, -1, 0.5f},                // forward, flow < 0: multiply after
        {"2 1 0 1 10\n1 0 10 0 0.5\n", 3, 2, 1, 1},                     // backward, flow > 0: multiply after
        {"2 1 0 1 10\n1 0 10 0 0.5\n", 1, 2, 0, 1},                     // ... never below 0
        {"2 1 0 1 10\n1 0 10 0 0.5\n", 0, 1, -2, 2},                    // backward, flow <= 0: divide first
    };
    for (const Case& c : cases) {
        auto net = networkFrom(c.text);
        net.arcFlow[1] = c.flowBefore;
        net.labelArc[1] = 1;
        net.pathEnd = 1;
        net.pathFlow = c.pathFlow;
        changeFlow(net);
        EXPECT_EQ(net.arcFlow[1], c.flowAfter) << c.text << c.flowBefore;
        EXPECT_EQ(net.walk.taken, c.taken);
        EXPECT_EQ(net.inputFlow, c.taken);
        EXPECT_EQ(net.outputFlow, c.pathFlow);
        EXPECT_EQ(net.walk.stepCount, 1);
        EXPECT_EQ(net.walk.lastNode, 0);
    }
}

TEST(FlowChange, WorkedPathWithABackwardArc) {
    // source 0 -> u=1 by arc 1; arc 2 runs x=2 -> u with flow 3, used backward; x -> sink 3 by arc 3.
    auto net = networkFrom("4 3 0 3 10\n0 1 10 0 1\n2 1 10 0 0.5\n2 3 10 0 1\n");
    net.arcFlow[2] = 3;
    net.labelArc[1] = 1;
    net.labelArc[2] = 2;
    net.labelArc[3] = 3;
    net.pathEnd = 3;
    net.pathFlow = 2;
    changeFlow(net);
    EXPECT_EQ(net.arcFlow[3], 2.0f);
    EXPECT_EQ(net.arcFlow[2], 1.0f);
    EXPECT_EQ(net.arcFlow[1], 1.0f);
    EXPECT_EQ(net.inputFlow, 1.0f);
    EXPECT_EQ(net.outputFlow, 2.0f);
    ASSERT_EQ(net.walk.stepCount, 3);
    EXPECT_EQ(net.walk.steps[0].node, 3);
    EXPECT_EQ(net.walk.steps[1].node, 2);
    EXPECT_EQ(net.walk.steps[2].arc, 1);
}

TEST(FlowChange, CycleClosedAtTheSourceTakesWhatEnteredLessWhatCameBack) {
    auto net = networkFrom("3 3 0 2 10\n0 1 10 0 0.5\n1 0 10 0 1\n0 2 10 5 1\n");
    net.cycleNode = -1;
    labelNodes(net);
    ASSERT_EQ(net.cycleNode, 0);
    changeFlow(net);
    EXPECT_EQ(net.arcFlow[2], 5.0f);
    EXPECT_EQ(net.arcFlow[1], 10.0f);
    EXPECT_EQ(net.inputFlow, 5.0f);
    EXPECT_EQ(net.outputFlow, 0.0f);
    EXPECT_EQ(net.walk.lastNode, 0);
    EXPECT_EQ(net.walk.stepCount, 2);
    EXPECT_EQ(net.walk.steps[0].node, 3);  // the virtual node
}

TEST(FlowChange, ResourceTestAndResetLabels) {
    auto net = networkFrom("3 2 1 2 10\n1 0 10 0 1\n0 2 10 0 1\n");
    net.labelArc[3] = 2;
    net.labelGain[3] = 5;
    net.inputFlow = 10.0f - 0.00001f;
    EXPECT_FALSE(resourceLeft(net));  // a remainder equal to the tolerance ends the computation
    net.inputFlow = 9.99;
    EXPECT_TRUE(resourceLeft(net));
    resetLabels(net);
    EXPECT_EQ(net.labelArc[3], 0);
    EXPECT_EQ(net.labelGain[3], 0.0f);
    EXPECT_EQ(net.labelArc[1], -1);
    EXPECT_EQ(net.labelGain[1], 1.0f);
    EXPECT_EQ(net.labelFlow[1], static_cast<float>(10.0L - 9.99f));
}

TEST(Potentials, TwoArcsInSeries) {
    auto net = networkFrom("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n");
    labelNodes(net);
    ASSERT_EQ(net.labelArc[1], 0);
    changePotentials(net);
    ASSERT_TRUE(net.stepFound);
    EXPECT_EQ(net.theta, 1.0f);
    EXPECT_EQ(net.thetaArc, 1);
    applyStep(net);
    resetLabels(net);
    EXPECT_EQ(net.nodePotential[0], 1.0f);

    labelNodes(net);
    EXPECT_EQ(net.labelArc[1], 1);
    EXPECT_EQ(net.labelGain[1], 0.5f);
    changePotentials(net);
    EXPECT_EQ(net.nodeDelta[0], 1.0f);
    EXPECT_EQ(net.nodeDelta[1], 2.0f);
    EXPECT_EQ(net.nodeDelta[2], 0.0f);
    EXPECT_EQ(net.theta, 0.5f);
    EXPECT_EQ(net.thetaArc, 2);
    applyStep(net);
    resetLabels(net);
    EXPECT_EQ(net.nodePotential[0], 1.5f);
    EXPECT_EQ(net.nodePotential[1], 1.0f);
    EXPECT_EQ(net.nodePotential[2], 0.0f);

    labelNodes(net);
    EXPECT_EQ(net.pathEnd, 2);
    EXPECT_EQ(net.labelArc[2], 2);
    EXPECT_EQ(net.pathFlow, 2.5f);
}

TEST(Potentials, EqualCandidatesKeepTheLowerArc) {
    auto net = networkFrom("2 3 0 1 5\n0 1 10 3 1\n0 1 10 2 1\n0 1 10 2 1\n");
    labelNodes(net);
    changePotentials(net);
    EXPECT_EQ(net.theta, 2.0f);
    EXPECT_EQ(net.thetaArc, 2);
}

TEST(Potentials, FullArcsGetArcCoefficientsAndASecondCandidate) {
    // Arc 1 is full at zero reduced cost with only its start labelled; arc 2, of zero
    // capacity, with only its end labelled (node 2 is labelled over arc 3).
    auto net = networkFrom("4 4 0 3 5\n0 1 1 0 1\n1 2 0 0 0.5\n0 2 4 0 1\n2 3 1 50 1\n");
    net.arcFlow[1] = 1;
    net.arcShift[1] = -0.5f;
    labelNodes(net);
    ASSERT_EQ(net.labelArc[1], 0);
    ASSERT_EQ(net.labelArc[2], 3);
    changePotentials(net);
    EXPECT_EQ(net.arcDelta[1], 1.0f);   // nodeDelta of the start
    EXPECT_EQ(net.arcDelta[2], -0.5f);  // -gain x nodeDelta of the end
    EXPECT_EQ(net.arcDelta[3], 0.0f);   // a label arc
    EXPECT_TRUE(net.stepFound);
    EXPECT_EQ(net.theta, 0.5f);  // arcShift[1] / -arcDelta[1]
    EXPECT_EQ(net.thetaArc, 1);
}

TEST(Potentials, NoCandidateMeansNoStep) {
    auto net = networkFrom("2 1 0 1 5\n1 0 10 0 1\n");
    labelNodes(net);
    changePotentials(net);
    EXPECT_FALSE(net.stepFound);
}

}  // namespace
}  // namespace korvel
