/*
 * Draws exercise networks to order and judges whether a run has the features ordered. A drawn text
 * is pinned to the character, and the features stated for it are checked against a fresh run of
 * that text. The judging is tested apart, on a run filled in by hand. Sizes outside the limits,
 * and one order that no network can meet, must come back refused with the reason in words.
 */
#include "app/exercise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

// The drawing is the same on every machine: a text once made is made again, to
// the character (a change here changes every exercise a teacher handed out).
TEST(Exercise, AnOrderGivesTheSameTextEverywhere) {
    ExerciseOrder order;
    order.nodes = 4;
    order.arcs = 6;
    order.seed = 3;
    order.minSteps = 2;
    const Exercise exercise = generateExercise(order);
    ASSERT_TRUE(exercise.ok) << exercise.message;
    EXPECT_EQ(exercise.text,
              "4 6 0 3 13\n1 2 12 1 0.9\n3 1 10 8 0.8\n1 3 16 8 0.9\n2 0 7 9 1\n2 1 10 2 2\n"
              "0 2 14 0 0.9\n");
    EXPECT_GE(exercise.run.potentialsSteps, 2);
    EXPECT_EQ(featuresOf(exercise.text, Precision::single, 1000).potentialsSteps,
              exercise.run.potentialsSteps);
}

TEST(Exercise, MeetsEveryFeatureAskedFor) {
    RunFeatures run;
    run.passes = 9;
    run.potentialsSteps = 3;
    run.cycle = false;
    run.end = EndReason::finished;
    const auto order = [](int minSteps, bool cycle, std::optional<EndReason> end, int maxPasses) {
        ExerciseOrder o;
        o.minSteps = minSteps;
        o.cycle = cycle;
        o.end = end;
        o.maxPasses = maxPasses;
        return o;
    };
    // This order sits on both bounds, 3 steps of at least 3 and 9 passes of at most 9, so both are
    // inclusive. The orders after it each ask for one thing the run lacks.
    EXPECT_TRUE(meets(run, order(3, false, EndReason::finished, 9)));
    EXPECT_FALSE(meets(run, order(4, false, std::nullopt, 0)));
    EXPECT_FALSE(meets(run, order(0, true, std::nullopt, 0)));
    EXPECT_FALSE(meets(run, order(0, false, EndReason::resourceUsed, 0)));
    EXPECT_FALSE(meets(run, order(0, false, std::nullopt, 8)));
    // A run stopped for making no progress is no exercise, whatever was asked.
    run.end = EndReason::stopped;
    EXPECT_FALSE(meets(run, order(0, false, std::nullopt, 0)));
}

TEST(Exercise, OrdersOutsideTheLimitsAreRefusedWithTheReason) {
    // Six nodes need 5 arcs for the path and allow 6 * 5 = 30 ordered pairs. Fifty would allow
    // 2450 pairs, but the limit there is 150.
    const struct {
        int nodes;
        int arcs;
        const char* words;
    } cases[] = {
        {1, 1, "2 to 50 nodes, and the order asks for 1"},
        {51, 60, "2 to 50 nodes"},
        {6, 4, "from 5 (a path from the source through every node to the sink) to 30"},
        {3, 7, "to 6 (no loops, no pair twice)"},
        {50, 151, "to 150"},
    };
    for (const auto& c : cases) {
        ExerciseOrder order;
        order.nodes = c.nodes;
        order.arcs = c.arcs;
        const Exercise refused = generateExercise(order, Language::english);
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.text.empty());
        EXPECT_NE(refused.message.find(c.words), std::string::npos) << refused.message;
    }
    // Two arcs are the fewest that three nodes may have, and the path takes both, so none is left
    // to close a cycle. The size limits let the order through and every draw then fails.
    ExerciseOrder impossible;
    impossible.nodes = 3;
    impossible.arcs = 2;
    impossible.cycle = true;
    impossible.minSteps = 1;
    const Exercise refused = generateExercise(impossible, Language::english);
    EXPECT_EQ(refused.message.rfind("The order cannot be met: none of 3000 networks", 0), 0u)
        << refused.message;
    EXPECT_NE(refused.message.find("an absorbing cycle — 0"), std::string::npos) << refused.message;
}

}  // namespace
}  // namespace korvel
