/*
 * Checks the steps that follow labelling on networks small enough to work out by hand: the flow
 * change along a labelled path or cycle, and the potential change when the sink has no label. The
 * flow tests write labels, flows and the path's end straight into the tables, or let labelNodes
 * find a cycle, then call changeFlow. The potential tests go round as labelNodes,
 * changePotentials, applyStep, resetLabels, each step reading what the one before left in the
 * shared scratch and solution tables.
 */
#include "flow/method.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace korvel {
namespace {

using testing::applyStep;
using testing::changeFlow;
using testing::tablesFrom;

TEST(FlowChange, RowsOfTheTableAndTheirBounds) {
    struct Case {
        const char* text;  // one arc between source 0 and sink 1, either way round
        float flowBefore;
        float pathFlow;
        float flowAfter;
        float taken;
    };
    // pathFlow is the amount arriving at node 1, taken the amount drawn from node 0. First row: 2
    // / 0.5 = 4 is taken, so the flow goes from 1 to 5. Fifth row: 1 - 2 stops at 0, yet taken
    // stays 2 x 0.5 = 1.
    const Case cases[] = {
        {"2 1 0 1 10\n0 1 10 0 0.5\n", 1, 2, 5, 4},  // forward, flow >= 0: divide first
        {"2 1 0 1 10\n0 1 1 0 1\n", 0.99999994f, 2e-7f, 1, 2e-7f},  // ... never above the capacity
        {"2 1 0 1 10\n0 1 10 0 0.5\n", -2, 1, -1, 0.5f},  // forward, flow < 0: multiply after
        {"2 1 0 1 10\n1 0 10 0 0.5\n", 3, 2, 1, 1},       // backward, flow > 0: multiply after
        {"2 1 0 1 10\n1 0 10 0 0.5\n", 1, 2, 0, 1},       // ... never below 0
        {"2 1 0 1 10\n1 0 10 0 0.5\n", 0, 1, -2, 2},      // backward, flow <= 0: divide first
    };
    for (const Case& c : cases) {
        auto t = tablesFrom(c.text);
        t.solution.arcFlow[1] = c.flowBefore;
        // The label is the bare arc number for both directions; forward or backward follows from
        // which end of the arc node 1 is.
        t.scratch.labelArc[1] = 1;
        t.scratch.pathEnd = 1;
        t.scratch.pathFlow = c.pathFlow;
        changeFlow(t);
        EXPECT_EQ(t.solution.arcFlow[1], c.flowAfter) << c.text << c.flowBefore;
        EXPECT_EQ(t.scratch.walk.taken, c.taken);
        EXPECT_EQ(t.solution.inputFlow, c.taken);
        EXPECT_EQ(t.solution.outputFlow, c.pathFlow);
        EXPECT_EQ(t.scratch.walk.stepCount, 1);
        EXPECT_EQ(t.scratch.walk.lastNode, 0);
    }
}

TEST(FlowChange, WorkedPathWithABackwardArc) {
    // source 0 -> u=1 by arc 1; arc 2 runs x=2 -> u with flow 3, used backward; x -> sink 3 by
    // arc 3.
    auto t = tablesFrom("4 3 0 3 10\n0 1 10 0 1\n2 1 10 0 0.5\n2 3 10 0 1\n");
    t.solution.arcFlow[2] = 3;
    t.scratch.labelArc[1] = 1;
    t.scratch.labelArc[2] = 2;
    t.scratch.labelArc[3] = 3;
    t.scratch.pathEnd = 3;
    t.scratch.pathFlow = 2;
    // The walk runs from the sink back to the source: 2 over arc 3, 2 off arc 2 (3 to 1), which
    // asks 2 x 0.5 = 1 of node 1, then 1 over arc 1.
    changeFlow(t);
    EXPECT_EQ(t.solution.arcFlow[3], 2.0f);
    EXPECT_EQ(t.solution.arcFlow[2], 1.0f);
    EXPECT_EQ(t.solution.arcFlow[1], 1.0f);
    EXPECT_EQ(t.solution.inputFlow, 1.0f);
    EXPECT_EQ(t.solution.outputFlow, 2.0f);
    ASSERT_EQ(t.scratch.walk.stepCount, 3);
    EXPECT_EQ(t.scratch.walk.steps[0].node, 3);
    EXPECT_EQ(t.scratch.walk.steps[1].node, 2);
    EXPECT_EQ(t.scratch.walk.steps[2].arc, 1);
}

TEST(FlowChange, CycleClosedAtTheSourceTakesWhatEnteredLessWhatCameBack) {
    auto t = tablesFrom("3 3 0 2 10\n0 1 10 0 0.5\n1 0 10 0 1\n0 2 10 5 1\n");
    t.scratch.cycleNode = -1;
    labelNodes(t);
    ASSERT_EQ(t.scratch.cycleNode, 0);
    changeFlow(t);
    // 5 come back over arc 2, so 5 / 0.5 = 10 went out over arc 1; the input counts 10 - 5 = 5,
    // and nothing reaches the sink.
    EXPECT_EQ(t.solution.arcFlow[2], 5.0f);
    EXPECT_EQ(t.solution.arcFlow[1], 10.0f);
    EXPECT_EQ(t.solution.inputFlow, 5.0f);
    EXPECT_EQ(t.solution.outputFlow, 0.0f);
    EXPECT_EQ(t.scratch.walk.lastNode, 0);
    EXPECT_EQ(t.scratch.walk.stepCount, 2);
    EXPECT_EQ(t.scratch.walk.steps[0].node, 3);  // the virtual node
}

TEST(FlowChange, ResourceTestAndResetLabels) {
    auto t = tablesFrom("3 2 1 2 10\n1 0 10 0 1\n0 2 10 0 1\n");
    // Index 3, one past the last node, is the virtual node that ends a cycle; resetLabels must
    // clear it along with the real ones.
    t.scratch.labelArc[3] = 2;
    t.scratch.labelGain[3] = 5;
    t.solution.inputFlow = 10.0f - 0.00001f;
    EXPECT_FALSE(resourceLeft(
        t.network, t.solution));  // a remainder equal to the tolerance ends the computation
    t.solution.inputFlow = 9.99;
    EXPECT_TRUE(resourceLeft(t.network, t.solution));
    resetLabels(t.network, t.solution, t.scratch);
    EXPECT_EQ(t.scratch.labelArc[3], 0);
    EXPECT_EQ(t.scratch.labelGain[3], 0.0f);
    EXPECT_EQ(t.scratch.labelArc[1], -1);
    EXPECT_EQ(t.scratch.labelGain[1], 1.0f);
    EXPECT_EQ(t.scratch.labelFlow[1], static_cast<float>(10.0L - 9.99f));
}

TEST(Potentials, TwoArcsInSeries) {
    auto t = tablesFrom("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n");
    labelNodes(t);
    ASSERT_EQ(t.scratch.labelArc[1], 0);
    // Node 0 alone is labelled, so its potential rises until arc 1, of price 1, comes to zero
    // reduced cost: theta 1.
    changePotentials(t);
    ASSERT_TRUE(t.scratch.stepFound);
    EXPECT_EQ(t.scratch.theta, 1.0f);
    EXPECT_EQ(t.scratch.thetaArc, 1);
    applyStep(t);
    resetLabels(t.network, t.solution, t.scratch);
    EXPECT_EQ(t.solution.nodePotential[0], 1.0f);

    labelNodes(t);
    EXPECT_EQ(t.scratch.labelArc[1], 1);
    EXPECT_EQ(t.scratch.labelGain[1], 0.5f);
    changePotentials(t);
    // A labelled node's delta is 1 / its label gain, here 1 / 0.5 = 2, and an unlabelled one's is
    // 0. Arc 1 keeps zero reduced cost (-1 + 0.5 x 2), while arc 2's falls by 2 per unit of theta,
    // from 1 to 0 at theta 0.5.
    EXPECT_EQ(t.scratch.nodeDelta[0], 1.0f);
    EXPECT_EQ(t.scratch.nodeDelta[1], 2.0f);
    EXPECT_EQ(t.scratch.nodeDelta[2], 0.0f);
    EXPECT_EQ(t.scratch.theta, 0.5f);
    EXPECT_EQ(t.scratch.thetaArc, 2);
    applyStep(t);
    resetLabels(t.network, t.solution, t.scratch);
    EXPECT_EQ(t.solution.nodePotential[0], 1.5f);
    EXPECT_EQ(t.solution.nodePotential[1], 1.0f);
    EXPECT_EQ(t.solution.nodePotential[2], 0.0f);

    labelNodes(t);
    EXPECT_EQ(t.scratch.pathEnd, 2);
    EXPECT_EQ(t.scratch.labelArc[2], 2);
    EXPECT_EQ(t.scratch.pathFlow, 2.5f);
}

TEST(Potentials, EqualCandidatesKeepTheLowerArc) {
    auto t = tablesFrom("2 3 0 1 5\n0 1 10 3 1\n0 1 10 2 1\n0 1 10 2 1\n");
    labelNodes(t);
    // The arcs need steps of 3, 2 and 2; arc 3 ties with arc 2 and does not displace it.
    changePotentials(t);
    EXPECT_EQ(t.scratch.theta, 2.0f);
    EXPECT_EQ(t.scratch.thetaArc, 2);
}

TEST(Potentials, FullArcsGetArcCoefficientsAndASecondCandidate) {
    // Arc 1 is full at zero reduced cost with only its start labelled; arc 2, of zero
    // capacity, with only its end labelled (node 2 is labelled over arc 3).
    auto t = tablesFrom("4 4 0 3 5\n0 1 1 0 1\n1 2 0 0 0.5\n0 2 4 0 1\n2 3 1 50 1\n");
    t.solution.arcFlow[1] = 1;
    t.solution.arcShift[1] = -0.5f;
    labelNodes(t);
    ASSERT_EQ(t.scratch.labelArc[1], 0);
    ASSERT_EQ(t.scratch.labelArc[2], 3);
    changePotentials(t);
    EXPECT_EQ(t.scratch.arcDelta[1], 1.0f);   // nodeDelta of the start
    EXPECT_EQ(t.scratch.arcDelta[2], -0.5f);  // -gain x nodeDelta of the end
    EXPECT_EQ(t.scratch.arcDelta[3], 0.0f);   // a label arc
    EXPECT_TRUE(t.scratch.stepFound);
    // The shift -0.5 grows by 1 per unit of theta and reaches 0 at 0.5, well before arc 4, whose
    // price of 50 would need a step of 50.
    EXPECT_EQ(t.scratch.theta, 0.5f);  // arcShift[1] / -arcDelta[1]
    EXPECT_EQ(t.scratch.thetaArc, 1);
}

// The arc runs from the unlabelled sink into the source, so raising the source's potential moves
// its reduced cost up from zero and no step brings it in.
TEST(Potentials, NoCandidateMeansNoStep) {
    auto t = tablesFrom("2 1 0 1 5\n1 0 10 0 1\n");
    labelNodes(t);
    changePotentials(t);
    EXPECT_FALSE(t.scratch.stepFound);
}

}  // namespace
}  // namespace korvel
