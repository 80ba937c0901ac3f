// Networks past the classic limits, read with the large limits: node sets of
// more than one word in labelling, tables on the heap, the history of such a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "app/program.h"
#include "app/verdict.h"
#include "network_generator.h"

namespace korvel::proof {
namespace {

struct LargeRun {
    MemoryTextBox box;
    FixedControls controls;
    Program program{box, controls};
    explicit LargeRun(const std::string& text, RunMode mode = RunMode::toEnd)
        : controls(false, mode) {
        program.setPrecision(Precision::precise);
        program.setLimits(largeLimits);
        const Outcome read = program.openText(text);
        EXPECT_TRUE(read.ok) << read.message;
    }
};

std::string verdictOf(const Program& program) {
    const auto& verdict = program.verdict();
    if (!verdict) return "no verdict";
    return verdict->optimal() ? "right" : verdictText(*verdict);
}

// Labelling across several words of nodes reaches the LP's optimum, in double precision.
TEST(LargeNetworks, RunsPastOneWordOfNodesToTheOptimum) {
    for (const GainKind kind : {GainKind::unit, GainKind::losses, GainKind::mixed}) {
        for (const int nodes : {65, 130, 200}) {
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                const NetworkRecipe recipe{nodes, 3 * nodes, kind, seed};
                SCOPED_TRACE(describe(recipe));
                LargeRun run(generateNetwork(recipe));
                run.program.continuePress();
                ASSERT_FALSE(run.program.computing());
                EXPECT_EQ(verdictOf(run.program), "right");
            }
        }
    }
}

// A generated network of 1000 nodes and 3000 arcs, as `korvel-cli --large
// --precision double` runs it; refused under the classic limits.
TEST(LargeNetworks, ThousandNodesInDoublePrecisionIsRight) {
    const std::string text = generateNetwork({1000, 3000, GainKind::mixed, 2001});
    MemoryTextBox box;
    FixedControls controls(false, RunMode::toEnd);
    Program classic(box, controls);
    EXPECT_FALSE(classic.openText(text).ok);
    LargeRun run(text);
    run.program.setHistoryKept(false);
    run.program.continuePress();
    ASSERT_FALSE(run.program.computing());
    EXPECT_EQ(verdictOf(run.program), "right");
}

// Label gains far below 1 (a unit from the source arrives at node 2 as 1e-5 by
// arc 2 and as 1e-6 by arcs 3 and 4) are told apart by their own size: node 2
// takes the lower gain, and the flow the cheaper way to the sink (a cost of 1,
// not 10). Taken for the same, the potentials step carried arc 4's reduced cost
// to -9 while it stayed empty. Past the classic limits both ways: beyond 64
// nodes, and beyond 150 arcs within them.
TEST(LargeNetworks, TinyLabelGainsAreToldApart) {
    const std::string core =
        "0 1 10000000 0 0.001\n1 2 10000000 0 0.01\n1 3 10000000 0 0.001\n"
        "3 2 10000000 0 1\n2 4 10000000 1 1\n";
    std::string manyNodes, manyArcs;
    for (int v = 5; v < 69; ++v)
        manyNodes += std::to_string(v) + " " + std::to_string(v + 1) + " 1 1 1\n";
    for (int j = 0; j < 150; ++j) manyArcs += "5 6 1 1 1\n";
    const struct {
        const char* padding;
        std::string text;
    } cases[] = {{"70 nodes", "70 69 0 4 1000000\n" + core + manyNodes},
                 {"155 arcs", "7 155 0 4 1000000\n" + core + manyArcs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padding);
        LargeRun run(c.text);
        run.program.continuePress();
        ASSERT_FALSE(run.program.computing());
        EXPECT_EQ(verdictOf(run.program), "right");
        ASSERT_TRUE(run.program.verdict());
        EXPECT_TRUE(run.program.verdict()->nonOptimalArcs.empty());
    }
}

// Where GLPK finds the most input but not the least cost within its limits (an
// iteration limit here; at 5000/15000 nodes/arcs its time), the method's own
// potentials prove the optimal run right, by the certificate before any
// simplex; potentials that prove nothing leave it unjudged.
TEST(LargeNetworks, PotentialsJudgeTheCostWhereGlpkStops) {
    LargeRun run(generateNetwork({1000, 3000, GainKind::mixed, 2001}));
    run.program.setHistoryKept(false);
    run.program.continuePress();
    ASSERT_FALSE(run.program.computing());
    const lp::Limits few{100, 4000};
    run.program.visitTables([&](const auto& t) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(t)>, Tables<double>>) {
            // The certificate proves it right before any simplex, whatever its limits.
            const EndVerdict judged = endVerdict(t.network, t.solution, few);
            EXPECT_TRUE(judged.certified);
            EXPECT_FALSE(judged.optimum.judged);
            EXPECT_EQ(judged.judgement(), Judgement::right) << verdictText(judged);
            auto flat = std::make_unique<Solution<double>>(t.solution);
            for (int v = 0; v < t.network.nodeCount; ++v) flat->nodePotential[v] = 0;
            const EndVerdict unproved = endVerdict(t.network, *flat, few);
            EXPECT_FALSE(unproved.costBounded);
            EXPECT_EQ(unproved.judgement(), Judgement::unjudged);
        } else {
            ADD_FAILURE() << "not in double precision";
        }
        return 0;
    });
}

// Back on tables held on the heap: each pass taken back is the state of the
// presses before it, and the run goes on as it went.
TEST(LargeNetworks, BackOnALargeRun) {
    const std::string text = generateNetwork({150, 450, GainKind::mixed, 7});
    LargeRun whole(text);
    whole.program.continuePress();
    const std::string end = whole.box.text();
    const int passes = whole.program.iteration();
    for (int p = passes - 1; p >= passes - 40 && p >= 0; --p) {
        whole.program.back();
        LargeRun fresh(text, RunMode::step);
        for (int i = 0; i < p; ++i) fresh.program.continuePress();
        const bool same = whole.program.visitComputation([&](const auto& a) {
            return fresh.program.visitComputation([&](const auto& b) {
                if constexpr (std::is_same_v<decltype(a.tables), decltype(b.tables)>)
                    return a.tables.network == b.tables.network &&
                           a.tables.solution == b.tables.solution &&
                           a.tables.scratch == b.tables.scratch && a.last == b.last;
                else
                    return false;
            });
        });
        ASSERT_TRUE(same) << "after taking back to pass " << p;
    }
    whole.program.continuePress();
    EXPECT_EQ(whole.box.text(), end);
}

}  // namespace
}  // namespace korvel::proof
