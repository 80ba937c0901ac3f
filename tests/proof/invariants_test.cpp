// The method's steps, pass by pass, on the cross-check's networks: flows within
// their bounds, inner nodes balanced, the totals equal to the balances of the
// source and the sink, and not one allocation in a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "flow/driver.h"
#include "network/network_reader.h"
#include "network_generator.h"
#include "proof_run.h"

namespace korvel::proof {
namespace {

// Long double balances from the stored flows: what arrives minus what leaves.
template <typename Real>
std::array<long double, maxNodes> nodeBalances(const Network<Real>& net,
                                               const Solution<Real>& sol) {
    std::array<long double, maxNodes> b{};
    for (int j = 1; j <= net.arcCount; ++j) {
        b[net.arcFrom[j]] -= sol.arcFlow[j];
        b[net.arcTo[j]] += static_cast<long double>(net.arcGain[j]) * sol.arcFlow[j];
    }
    return b;
}

struct Worst {
    long double innerImbalance = 0;
    long double inputGap = 0;   // |inputFlow + balance(source)|
    long double outputGap = 0;  // |outputFlow - balance(sink)|
};

// Tolerance of a balance: the check's flow tolerance, widened by a few roundings
// of flows of the given size in the storage type (the totals are running sums;
// the worst seen is about 5 units in the last place of the largest flow).
template <typename Real>
long double tolerance(long double size) {
    return flowTolerance<Real> + 16 * std::numeric_limits<Real>::epsilon() * size;
}

struct StepRun {
    int iterations = 0;
    int longestIdle = 0;   // most passes in a row that moved no potential and no flow
    int longestFlat = 0;   // most passes in a row in which the input did not grow
    bool stopped = false;  // by a stop for want of progress, not by itself
    long allocations = 0;
    std::vector<std::string> failures;
};

// The passes of a run to the end through the driver, with the report off.
template <typename Real>
StepRun stepThrough(const std::string& text, Tables<Real>& t, Worst& worst) {
    StepRun run;
    MemoryTextBox box;
    box.setText(text);
    const Network<Real>& net = t.network;
    const Solution<Real>& sol = t.solution;
    if (!readNetwork(box, t).ok) {
        run.failures.push_back("not read");
        return run;
    }
    while (t.scratch.phase != Phase::ended && run.iterations < passLimit) {
        ++run.iterations;
        const long before = allocationCount();
        // The report off: a pass writes nothing until the end, whose blocks may allocate.
        const PassRecord<Real> record = runPass(t, box, false, ".");
        if (!record.ended()) run.allocations += allocationCount() - before;
        run.stopped = record.noProgress || record.inputFlat;
        run.longestIdle = std::max(run.longestIdle, t.scratch.idlePasses);
        run.longestFlat = std::max(run.longestFlat, t.scratch.flatPasses);

        const auto fail = [&](const std::string& what) {
            if (run.failures.size() < 5)
                run.failures.push_back("pass " + std::to_string(t.scratch.iteration) + ": " + what);
        };
        long double flowSize = net.resource;
        for (int j = 1; j <= net.arcCount; ++j) {
            if (!(sol.arcFlow[j] >= 0 && sol.arcFlow[j] <= net.arcCapacity[j]))
                fail("arc " + std::to_string(j) + " flow " + std::to_string(sol.arcFlow[j]) +
                     " outside 0.." + std::to_string(net.arcCapacity[j]));
            flowSize = std::max<long double>(
                flowSize, sol.arcFlow[j] * std::max<long double>(1, net.arcGain[j]));
        }
        const auto b = nodeBalances(net, sol);
        const long double limit = tolerance<Real>(flowSize);
        for (int v = 0; v < net.nodeCount; ++v) {
            if (v == net.source || v == net.sink) continue;
            worst.innerImbalance = std::max(worst.innerImbalance, std::fabs(b[v]));
            if (std::fabs(b[v]) > limit)
                fail("node " + std::to_string(v) + " imbalance " + std::to_string(b[v]));
        }
        const long double inputGap = std::fabs(sol.inputFlow + b[net.source]);
        const long double outputGap = std::fabs(sol.outputFlow - b[net.sink]);
        worst.inputGap = std::max(worst.inputGap, inputGap);
        worst.outputGap = std::max(worst.outputGap, outputGap);
        if (inputGap > limit)
            fail("inputFlow " + std::to_string(sol.inputFlow) + " vs source balance " +
                 std::to_string(-b[net.source]));
        if (outputGap > limit)
            fail("outputFlow " + std::to_string(sol.outputFlow) + " vs sink balance " +
                 std::to_string(b[net.sink]));
    }
    return run;
}

template <typename Real>
void checkInvariants(Precision precision) {
    Worst worst;
    long steps = 0;
    long allocated = 0;
    int longestIdle = 0;
    int longestFlat = 0;
    for (const NetworkRecipe& recipe : proofSet(seedsPerSize())) {
        const std::string text = generateNetwork(recipe);
        Tables<Real> t;
        const StepRun run = stepThrough(text, t, worst);
        const Network<Real>& net = t.network;
        const Solution<Real>& sol = t.solution;
        steps += run.iterations;
        allocated += run.allocations;
        // Of the runs that end by themselves.
        if (t.scratch.phase == Phase::ended && !run.stopped) {
            longestIdle = std::max(longestIdle, run.longestIdle);
            longestFlat = std::max(longestFlat, run.longestFlat);
        }
        for (const auto& failure : run.failures)
            ADD_FAILURE() << describe(recipe) << ", " << failure << "\n" << text;

        // The stepping above is the driver's: the same passes reach the same end.
        const RunResult program = runToEnd(text, precision);
        EXPECT_EQ(program.end.iteration, t.scratch.iteration) << describe(recipe);
        EXPECT_EQ(program.end.inputFlow, static_cast<double>(sol.inputFlow)) << describe(recipe);
        for (int j = 1; j <= net.arcCount && j <= static_cast<int>(program.end.arcFlow.size()); ++j)
            ASSERT_EQ(program.end.arcFlow[static_cast<std::size_t>(j) - 1],
                      static_cast<double>(sol.arcFlow[j]))
                << describe(recipe) << ", arc " << j;
    }
    std::printf(
        "Invariants, %s precision: %ld passes; worst inner imbalance %.2Le, worst |inputFlow + "
        "source "
        "balance| %.2Le, worst |outputFlow - sink balance| %.2Le; %ld allocations in the steps; at "
        "most %d "
        "passes in a row moved no potential and no flow (a run stops at %d); at most %d passes in "
        "a row left the "
        "input as it was (a run stops at %d)\n",
        precisionName(precision), steps, worst.innerImbalance, worst.inputGap, worst.outputGap,
        allocated, longestIdle, idlePassLimit, longestFlat, flatPassLimit);
    EXPECT_EQ(allocated, 0);
    // The bound on passes without progress leaves runs that end by themselves a wide margin.
    EXPECT_LE(longestIdle * 100, idlePassLimit);
    EXPECT_LE(longestFlat * 100, flatPassLimit);
}

TEST(Invariants, HoldAfterEveryPassInDoublePrecision) {
    checkInvariants<double>(Precision::precise);
}
TEST(Invariants, HoldAfterEveryPassInSinglePrecision) { checkInvariants<float>(Precision::single); }

TEST(Invariants, CounterSeesAllocations) {
    const long before = allocationCount();
    void* p = ::operator new(64);
    ::operator delete(p);
    EXPECT_EQ(allocationCount() - before, 1);
}

}  // namespace
}  // namespace korvel::proof
