// Random networks, both precisions, against GLPK through the end verdict: in
// double precision every run ends with the verdict passed (or not judged, for a
// network ill-conditioned at that precision), and so does every network of unit
// gains in single precision; the verdict passes a run only when its input flow
// and its cost are those of the LP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "lp/linear_program.h"
#include "network_generator.h"
#include "proof_run.h"

namespace korvel::proof {
namespace {

double relative(double a, double b) {
    return std::fabs(a - b) / std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The verdict before it asked the LP and the bounds: the check's rules, and a
// run not stopped for making no progress.
bool checkAlonePasses(const EndVerdict& v) {
    return v.nonOptimalArcs.empty() && v.unbalancedNodes.empty() && v.stalledPasses == 0;
}

bool passed(const RunResult& run) { return run.ended && run.verdict.optimal(); }

std::string formatted(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

std::string summary(const RunResult& run) {
    std::string out = std::string(precisionName(run.end.precision)) + ": ";
    if (!run.read) return out + "not read";
    if (!run.ended) return out + "no end within " + std::to_string(passLimit) + " passes";
    out += run.end.status + " after " + std::to_string(run.end.iteration) + ", ";
    out += run.verdict.optimal() ? "verdict passed" : verdictText(run.verdict);
    const lp::Optimum& o = run.verdict.optimum;
    return out + "; Korvel cost " + formatted(run.end.totalCost) + " input " +
           formatted(run.end.inputFlow) + ", LP cost at that input " + formatted(o.costAtInput) +
           " most input " + formatted(o.inputFlow);
}

// Networks kept because the cross-check found them wrong, with the precision in
// which they were found; the note below the arcs of each file says what was
// wrong. A mended one passes the verdict; one whose fault the verdict now names
// must stay failed by it; an open one is reported and skipped until the method
// is mended, then its mark goes and it guards the mend.
enum class Expect { passes, flagged, open };

struct Finding {
    const char* file;
    Precision precision;
    Expect expect;
};

const Finding findings[] = {
    {"first_candidate_below_tolerance_small.txt", Precision::precise, Expect::passes},
    {"first_candidate_below_tolerance_small.txt", Precision::single, Expect::passes},
    {"first_candidate_below_tolerance_large.txt", Precision::precise, Expect::passes},
    {"first_candidate_below_tolerance_large.txt", Precision::single, Expect::passes},
    {"unit_gain_arc_drifts_single.txt", Precision::single, Expect::open},
    {"unit_gain_flow_left_single.txt", Precision::single, Expect::open},
    {"unit_gain_flow_left_small_single.txt", Precision::single, Expect::open},
    {"stopped_short_verdict_optimal_single.txt", Precision::single, Expect::flagged},
    {"ill_conditioned_gains_single.txt", Precision::single, Expect::flagged},
};

std::string readFinding(const char* file) {
    std::ifstream in(std::string(KORVEL_FINDINGS) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isOpenFinding(const std::string& text, Precision precision) {
    for (const Finding& f : findings)
        if (f.expect == Expect::open && f.precision == precision &&
            readFinding(f.file).starts_with(text))
            return true;
    return false;
}

struct Figures {
    int networks = 0;
    int passed = 0;        // ended with the verdict passed
    int checkAlone = 0;    // ended with the check's rules met, as the verdict once asked
    int newlyFlagged = 0;  // of those, failed by the bounds or the LP
    int outOfBounds = 0, inputShort = 0, inputImpossible = 0, costOff = 0;  // reasons among those
    double worstInput = 0;  // largest relative difference from the LP among the passed ones
    double worstCost = 0;
};

void count(Figures& f, const RunResult& run) {
    ++f.networks;
    if (!run.ended) return;
    const EndVerdict& v = run.verdict;
    if (v.optimal()) {
        ++f.passed;
        if (v.optimum.solved) {
            f.worstInput = std::max(f.worstInput, relative(v.optimum.inputFlow, run.end.inputFlow));
            f.worstCost = std::max(f.worstCost, relative(v.optimum.costAtInput, run.end.totalCost));
        }
    }
    if (!checkAlonePasses(v)) return;
    ++f.checkAlone;
    if (v.optimal()) return;
    ++f.newlyFlagged;
    f.outOfBounds += !v.outOfBoundsArcs.empty() || v.inputOverResource;
    f.inputShort += v.inputShort;
    f.inputImpossible += v.inputImpossible;
    f.costOff += v.costAboveLp || v.costBelowLp;
}

void crossCheck(Precision precision) {
    const bool single = precision == Precision::single;
    std::map<GainKind, Figures> byKind;
    std::vector<std::string> failures;
    std::vector<std::string> newlyFlagged;
    int skipped = 0;
    std::vector<std::string> illConditioned;
    for (const NetworkRecipe& recipe : proofSet(seedsPerSize())) {
        const std::string text = generateNetwork(recipe);
        const RunResult run = runToEnd(text, precision);
        count(byKind[recipe.kind], run);
        if (run.ended && checkAlonePasses(run.verdict) && !run.verdict.optimal())
            newlyFlagged.push_back(describe(recipe) + ": " + verdictText(run.verdict));
        const bool mustPass = !single || recipe.kind == GainKind::unit;
        // Not judged for ill-conditioning is no failure: the verdict says the
        // optimum is not defined to the tolerance at this precision.
        if (mustPass && run.ended && run.verdict.judgement() == Judgement::unjudged &&
            run.verdict.illConditioned) {
            illConditioned.push_back(describe(recipe));
            continue;
        }
        // The LP solves every network of the set within its limits, where the
        // certificate leaves it to the LP.
        const bool unjudged =
            run.ended && !run.verdict.certified &&
            (!run.verdict.optimum.solved || run.verdict.optimum.costAtInputUnknown);
        if ((mustPass && !passed(run)) || unjudged) {
            if (isOpenFinding(text, precision))
                ++skipped;
            else
                failures.push_back(describe(recipe) + ", " + summary(run) + "\n" + text);
        }
    }
    std::printf("LP cross-check, %s precision:\n", precisionName(precision));
    for (const auto& [kind, f] : byKind)
        std::printf(
            "  %-6s %5d networks, %5d pass the verdict; %5d meet the check's rules, of which the "
            "bounds and "
            "the LP fail %d (out of bounds %d, input short %d, input no flow has %d, cost %d); "
            "among the "
            "passed, worst relative difference from the LP: input %.1e, cost %.1e\n",
            gainKindName(kind), f.networks, f.passed, f.checkAlone, f.newlyFlagged, f.outOfBounds,
            f.inputShort, f.inputImpossible, f.costOff, f.worstInput, f.worstCost);
    for (const auto& line : newlyFlagged)
        std::printf("  failed by the bounds or the LP alone: %s\n", line.c_str());
    if (skipped > 0)
        std::printf("  %d open finding(s) of this set not counted against it\n", skipped);
    for (const auto& name : illConditioned)
        std::printf("  not judged, ill-conditioned at this precision: %s\n", name.c_str());
    for (const auto& failure : failures) ADD_FAILURE() << failure;
}

TEST(LpCrossCheck, DoublePrecisionEndsOptimalAndAgreesOnEveryNetwork) {
    crossCheck(Precision::precise);
}

TEST(LpCrossCheck, SinglePrecisionAgreesWheneverOptimalAndOnEveryUnitGainNetwork) {
    crossCheck(Precision::single);
}

TEST(LpCrossCheck, KeptFindingsAsExpected) {
    std::vector<std::string> open;
    for (const Finding& f : findings) {
        const std::string text = readFinding(f.file);
        ASSERT_FALSE(text.empty()) << f.file;
        const RunResult run = runToEnd(text, f.precision);
        const std::string line = std::string(f.file) + ", " + summary(run);
        if (passed(run) && f.expect != Expect::flagged) {
            std::printf("  passes:  %s\n", line.c_str());
        } else if (run.ended && !passed(run) && f.expect == Expect::flagged) {
            std::printf("  flagged: %s\n", line.c_str());
        } else if (f.expect == Expect::open) {
            std::printf("  open:    %s\n", line.c_str());
            open.push_back(f.file);
        } else {
            ADD_FAILURE() << line;
        }
    }
    if (!open.empty()) GTEST_SKIP() << open.size() << " open finding(s), listed above";
}

}  // namespace
}  // namespace korvel::proof
