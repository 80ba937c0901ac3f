#include <gtest/gtest.h>

#include "fixture.h"
#include "flow/method.h"

namespace korvel {
namespace {

using testing::applyStep;
using testing::changeFlow;
using testing::tablesFrom;

TEST(Labelling, WorkedAbsorbingCycle) {
    auto t = tablesFrom("4 4 0 3 10\n0 1 10 0 1\n1 3 10 5 1\n1 2 10 0 0.5\n2 1 10 0 1\n");
    labelNodes(t);
    EXPECT_EQ(t.scratch.arcStatus[2], ArcClass::above);
    EXPECT_EQ(t.scratch.pathEnd, 4);
    EXPECT_EQ(t.scratch.labelArc[4], 4);
    EXPECT_EQ(t.scratch.labelGain[4], 0.5f);
    EXPECT_EQ(t.scratch.cycleNode, 1);
    EXPECT_EQ(t.scratch.pathArcs[0], 4);
    EXPECT_EQ(t.scratch.pathArcs[1], 3);
    EXPECT_EQ(t.scratch.pathFlow, 5.0f);
    // The labels stay as they stood when the cycle closed.
    EXPECT_EQ(t.scratch.labelArc[1], 1);
    EXPECT_EQ(t.scratch.labelArc[2], 3);
}

TEST(Labelling, ArcClassesAtTheCostTolerance) {
    auto t = tablesFrom("3 3 0 1 1\n0 1 1 0.00003 1\n0 1 1 0.00004 1\n2 1 1 0 1\n");
    t.solution.nodePotential[2] = 0.00004f;  // arc 3 then has reduced cost -0.00004
    labelNodes(t);
    EXPECT_EQ(t.scratch.arcStatus[1], ArcClass::zero);
    EXPECT_EQ(t.scratch.arcStatus[2], ArcClass::above);
    EXPECT_EQ(t.scratch.arcStatus[3], ArcClass::below);
}

TEST(Labelling, BreakthroughOverOneArcTakesTheLeastBound) {
    auto t = tablesFrom("2 1 0 1 10\n0 1 4 0 0.5\n");
    labelNodes(t);
    EXPECT_EQ(t.scratch.pathEnd, 1);
    EXPECT_EQ(t.scratch.labelArc[1], 1);
    EXPECT_EQ(t.scratch.cycleNode, -1);
    EXPECT_EQ(t.scratch.pathFlow, 2.0f);  // min(10 x 0.5, 4 x 0.5)
}

TEST(Labelling, ResidualCapacityBelowTheFlowToleranceBlocksAForwardStep) {
    auto t = tablesFrom("2 1 0 1 10\n0 1 1 0 1\n");
    t.solution.arcFlow[1] = 0.999995f;
    t.scratch.pathFlow = 7;
    labelNodes(t);
    EXPECT_EQ(t.scratch.labelArc[1], 0);  // no breakthrough
    EXPECT_EQ(t.scratch.pathEnd, 1);
    EXPECT_EQ(t.scratch.pathFlow, 7.0f);  // not written
}

TEST(Labelling, HigherNodesAreScannedInTheSamePassLowerOnesInTheNext) {
    // Source 2 labels nodes 1 and 3 first; node 3 comes later in the same pass and
    // reaches the sink 0 before node 1 is scanned in the next pass.
    auto t = tablesFrom("4 4 2 0 10\n2 1 10 0 1\n2 3 10 0 1\n1 0 10 0 1\n3 0 10 0 1\n");
    labelNodes(t);
    EXPECT_EQ(t.scratch.pathEnd, 0);
    EXPECT_EQ(t.scratch.labelArc[0], 4);
    EXPECT_EQ(t.scratch.labelArc[1], 1);
}

TEST(Labelling, SmallerOfferFromOutsideTheSubtreeRelabelsAfterPruning) {
    // Node 1 is labelled 0.9 from the source, its child 2 too; node 3 then offers 0.6.
    auto t =
        tablesFrom("5 5 0 4 10\n0 1 10 0 0.9\n1 2 10 0 1\n0 3 10 0 0.6\n3 1 10 0 1\n0 4 10 5 1\n");
    labelNodes(t);
    EXPECT_EQ(t.scratch.labelArc[4], 0);  // no breakthrough
    EXPECT_EQ(t.scratch.cycleNode, -1);
    EXPECT_EQ(t.scratch.labelArc[1], 4);
    EXPECT_EQ(t.scratch.labelGain[1], 0.6f);
    EXPECT_EQ(t.scratch.labelArc[2], 2);  // labelled again below the new label
    EXPECT_EQ(t.scratch.labelGain[2], 0.6f);
    EXPECT_EQ(t.scratch.labelFlow[2], 6.0f);
}

TEST(Labelling, OfferToTheSourceClosesACycleThere) {
    auto t = tablesFrom("3 3 0 2 10\n0 1 10 0 0.5\n1 0 10 0 1\n0 2 10 5 1\n");
    labelNodes(t);
    EXPECT_EQ(t.scratch.pathEnd, 3);
    EXPECT_EQ(t.scratch.cycleNode, 0);
    EXPECT_EQ(t.scratch.labelArc[3], 2);
    EXPECT_EQ(t.scratch.pathFlow, 5.0f);  // 20 enter the cycle, 10 x 0.5 fit arc 1
}

// A loop with a loss is an absorbing cycle of one arc at its node; any other
// loop, or one that cannot carry more, is passed over.
TEST(Labelling, LossyLoopsCloseACycleOfOneArc) {
    struct Case {
        const char* loop;  // the loop at the source: from to capacity price gain
        float flow;
        bool cycle;
        float pathFlow;
    };
    const Case cases[] = {
        {"0 0 10 0 0.5", 0, true, 5},     // 20 enter, 10 fit the loop, 5 come back
        {"0 0 10 0 0.5", 6, true, 2},     // room 4 on the loop
        {"0 0 100 0 0.75", 0, true, 30},  // 40 enter (10 / 0.25), 30 come back
        {"0 0 10 0 0.99996", 0, true, 9.9996f},
        {"0 0 10 0 0.99997", 0, false, 0},  // stored a hair above 1 - 0.00003
        {"0 0 10 0 1", 0, false, 0},
        {"0 0 10 0 1.5", 0, false, 0},
        {"0 0 10 1 0.5", 0, false, 0},          // class -1
        {"0 0 10 0 0.5", 9.999995f, false, 0},  // no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " flow " + std::to_string(c.flow));
        const std::string text = std::string("2 2 0 1 10\n") + c.loop + "\n0 1 10 5 1\n";
        auto t = tablesFrom(text.c_str());
        t.solution.arcFlow[1] = c.flow;
        labelNodes(t);
        EXPECT_EQ(t.scratch.labelArc[0], -1);
        EXPECT_EQ(t.scratch.labelArc[1], 0);
        if (!c.cycle) {
            EXPECT_EQ(t.scratch.cycleNode, -1);
            EXPECT_EQ(t.scratch.pathEnd, 1);
            continue;
        }
        EXPECT_EQ(t.scratch.pathEnd, 2);
        EXPECT_EQ(t.scratch.labelArc[2], 1);
        EXPECT_EQ(t.scratch.cycleNode, 0);
        EXPECT_EQ(t.scratch.pathArcs[0], 1);
        EXPECT_FLOAT_EQ(t.scratch.pathFlow, c.pathFlow);
    }
}

TEST(Labelling, OppositeSignsOutsideTheSubtreeArePassedOver) {
    // Node 2 carries a negative label and meets node 1's positive one, but 2 does
    // not descend from 1: there is no cycle to trace.
    auto t = tablesFrom("4 3 0 3 10\n0 1 10 0 1\n0 2 10 0 -1\n2 1 10 0 1\n");
    t.solution.arcFlow[3] = 5;
    labelNodes(t);
    EXPECT_EQ(t.scratch.cycleNode, -1);
    EXPECT_EQ(t.scratch.labelArc[3], 0);
    EXPECT_EQ(t.scratch.labelArc[1], 1);
    EXPECT_EQ(t.scratch.labelGain[2], -1.0f);
}

}  // namespace
}  // namespace korvel
