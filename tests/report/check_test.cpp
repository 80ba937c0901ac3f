#include "report/check.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"

namespace korvel {
namespace {

using Lines = std::vector<std::string>;
using testing::tablesFrom;

Lines verdictOf(const Tables<float>& t) {
    MemoryTextBox box;
    writeCheck(box, t.network, t.solution, ".");
    return box.lines();
}

TEST(Check, WorkedExample) {
    // Arc 1 carries 2 of 5 at reduced cost 0; arc 2 nothing at 0.4; arc 3 nothing at
    // -0.2; arc 4 full at -0.5; arc 5 nothing at 0. Potentials are 0, so reduced cost = price.
    auto t =
        tablesFrom("4 5 0 3 10\n0 1 5 0 0.9\n0 2 1 0.4 1\n2 3 1 0 1\n1 3 1.8 0 0.8\n1 2 1 0 1\n");
    t.network.arcPrice[3] = -0.2f;
    t.network.arcPrice[4] = -0.5f;
    t.solution.arcFlow[1] = 2;
    t.solution.arcFlow[4] = 1.8f;
    EXPECT_EQ(verdictOf(t), (Lines{"Опт-cть в дугах:  +-1  --2  ++4  --5  ", "Неопт. в дугах:  3  ",
                                   "Дисбаланс в узлах:  0(-2.000)  3(1.440)  "}));
    EXPECT_EQ(std::string(optimalArcsHeader)[7],
              'c');  // the Latin letter, after two two-byte letters
}

TEST(Check, TolerancesDecideTheVerdict) {
    struct Case {
        float capacity;
        float flow;
        float reducedCost;
        bool optimal;
        const char* marker;
    };
    const Case cases[] = {
        {1, 0, -0.00003f, false, ""},
        {1, 0, -0.00002f, true, "--"},
        {1, 1, 0.00003f, false, ""},
        {1, 1, 0.00002f, true, "++"},
        {1, 0.000005f, -0.00002f, true, "--"},
        {1, 0.999995f, 0.00002f, true, "++"},
        {0, 0, 0, true, "--"},
        {1, 0.5f, 0.00002f, true, "+-"},
        {1, 0.5f, -0.00003f, false, ""},
        {1, -1, 0, true, "--"},
        {1, 2, 0, true, "++"},
        // No room at all: empty and full at once, optimal with either sign of d.
        {0, 0, -0.00002f, true, "--"},
        {0, 0, -0.00003f, true, "++"},
        {0, 0, -7, true, "++"},
        {0, 0, 7, true, "--"},
        {0.000005f, 0, -1, true, "++"},
    };
    for (const Case& c : cases) {
        auto t = tablesFrom("2 1 0 1 1\n0 1 1 0 1\n");
        t.network.arcCapacity[1] = c.capacity;
        t.solution.arcFlow[1] = c.flow;
        if (c.reducedCost >= 0)
            t.network.arcPrice[1] = c.reducedCost;
        else
            t.solution.nodePotential[0] = -c.reducedCost;
        const CheckResult<float> result = checkSolution(t.network, t.solution);
        ASSERT_EQ(result.optimal.size(), c.optimal ? 1u : 0u) << c.flow << ' ' << c.reducedCost;
        if (c.optimal) {
            EXPECT_STREQ(result.optimal[0].marker, c.marker);
        }
    }
}

TEST(Check, NegativeCapacitiesLoopsAndBalance) {
    // Arcs 1 and 2 have negative capacities; arc 4 is a loop carrying 1 at node 2.
    auto t = tablesFrom("3 4 0 1 1\n0 1 -1 0 1\n0 1 -2 0 1\n0 1 5 0 1\n2 2 5 0 0.5\n");
    t.solution.arcFlow[4] = 1;
    EXPECT_EQ(verdictOf(t),
              (Lines{"Опт-cть в дугах:  --3  +-4  ",
                     "Неопт. в дугах:  ", "Для c[j]<0(f[j]<0) пока не определено",
                     "Для c[j]<0(f[j]<0) пока не определено", "Дисбаланс в узлах:  2(-1.000)  "}));
    // With what the loop brings back: 0.5 of its flow returns to node 2.
    const CheckResult<float> result = checkSolution(t.network, t.solution);
    ASSERT_EQ(result.netImbalances.size(), 1u);
    EXPECT_EQ(result.netImbalances[0].node, 2);
    EXPECT_EQ(result.netImbalances[0].balance, -0.5f);
}

TEST(Check, ImbalanceAtTheToleranceIsNotListed) {
    auto t = tablesFrom("2 1 0 1 1\n0 1 5 0 1\n");
    t.solution.arcFlow[1] = 0.00001f;
    EXPECT_EQ(verdictOf(t).back(), "Дисбаланс в узлах:  ");
    t.solution.arcFlow[1] = 0.00002f;
    EXPECT_EQ(verdictOf(t).back(), "Дисбаланс в узлах:  0(0.000)  1(0.000)  ");
}

TEST(Check, AfterLoadingEveryArcIsEmptyAndEveryNodeBalanced) {
    auto t = tablesFrom("3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n");
    EXPECT_EQ(verdictOf(t), (Lines{"Опт-cть в дугах:  --1  --2  --3  ",
                                   "Неопт. в дугах:  ", "Дисбаланс в узлах:  "}));
}

}  // namespace
}  // namespace korvel
