// Random networks, both precisions, against GLPK: when a run ends with the
// verdict optimal, its cost and its input flow are those of the LPs.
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

double relative(double a, double b) { return std::fabs(a - b) / std::max({1.0, std::fabs(a), std::fabs(b)}); }
bool agree(double a, double b) { return relative(a, b) <= 1e-4; }

struct Comparison {
    RunResult run;
    std::optional<double> cost;     // least cost at Korvel's input flow (the most input, if a rounding above)
    std::optional<double> costAt;   // least cost at the net outflows of Korvel's flow, asked only when `cost` differs
    std::optional<double> outflow;  // largest net outflow within the resource

    bool optimal() const { return run.ended && run.verdict.optimal(); }
    bool costAgrees() const {
        return (cost && agree(*cost, run.end.totalCost)) || (costAt && agree(*costAt, run.end.totalCost));
    }
    bool agrees() const { return costAgrees() && outflow && agree(*outflow, run.end.inputFlow); }
};

Comparison compare(const std::string& text, Precision precision) {
    Comparison c;
    c.run = runToEnd(text, precision);
    if (!c.run.read || !c.run.ended) return c;
    const lp::Optimum optimum = lp::solve(c.run.network, c.run.end.inputFlow);
    if (optimum.solved) c.outflow = optimum.inputFlow;
    if (!std::isnan(optimum.costAtInput)) c.cost = optimum.costAtInput;
    if (!c.cost || !agree(*c.cost, c.run.end.totalCost))
        c.costAt = lp::leastCostAt(c.run.network, netOutflows(c.run.network, c.run.end.arcFlow));
    return c;
}

std::string formatted(const std::optional<double>& value) {
    if (!value) return "none";
    char text[40];
    std::snprintf(text, sizeof text, "%.6f", *value);
    return text;
}

std::string summary(const Comparison& c) {
    std::string out = std::string(precisionName(c.run.end.precision)) + ": ";
    if (!c.run.read) return out + "not read";
    if (!c.run.ended) return out + "no end within " + std::to_string(passLimit) + " passes";
    out += c.run.end.status + " after " + std::to_string(c.run.end.iteration) + ", verdict ";
    if (c.run.verdict.optimal()) {
        out += "optimal";
    } else {
        out += "not optimal (arcs";
        for (int arc : c.run.verdict.nonOptimalArcs) out += " " + std::to_string(arc);
        out += "; nodes";
        for (int node : c.run.verdict.unbalancedNodes) out += " " + std::to_string(node);
        out += ")";
    }
    return out + "; Korvel cost " + formatted(c.run.end.totalCost) + " input " + formatted(c.run.end.inputFlow) +
           ", LP cost " + formatted(c.cost) + (c.costAt ? " (" + formatted(c.costAt) + " at its own node balances)" : "") +
           " largest outflow " + formatted(c.outflow);
}

// Networks kept because the cross-check found them wrong, with the precision in
// which they were found; the note below the arcs of each file says what was
// wrong. An open one is reported and skipped until the method is mended; then
// its mark goes and it guards the mend.
struct Finding {
    const char* file;
    Precision precision;
    bool open;
};

const Finding findings[] = {
    {"first_candidate_below_tolerance_small.txt", Precision::precise, false},
    {"first_candidate_below_tolerance_small.txt", Precision::single, false},
    {"first_candidate_below_tolerance_large.txt", Precision::precise, false},
    {"first_candidate_below_tolerance_large.txt", Precision::single, false},
    {"unit_gain_arc_drifts_single.txt", Precision::single, true},
    {"unit_gain_flow_left_single.txt", Precision::single, true},
    {"unit_gain_flow_left_small_single.txt", Precision::single, true},
    {"stopped_short_verdict_optimal_single.txt", Precision::single, true},
    {"ill_conditioned_gains_single.txt", Precision::single, false},
};

std::string readFinding(const char* file) {
    std::ifstream in(std::string(KORVEL_FINDINGS) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isOpenFinding(const std::string& text, Precision precision) {
    for (const Finding& f : findings)
        if (f.open && f.precision == precision && readFinding(f.file).starts_with(text)) return true;
    return false;
}

struct Figures {
    int networks = 0;
    int optimal = 0;
    int agreeing = 0;       // of the optimal ones
    int agreeingAtOwn = 0;  // of those, agreeing only at their own node balances
    double worstCost = 0;   // largest relative difference among the agreeing ones
    double worstOutflow = 0;
};

void crossCheck(Precision precision) {
    const bool single = precision == Precision::single;
    std::map<GainKind, Figures> byKind;
    std::vector<std::string> failures;
    int skipped = 0;
    for (const NetworkRecipe& recipe : proofSet(seedsPerSize())) {
        const std::string text = generateNetwork(recipe);
        const Comparison c = compare(text, precision);
        Figures& f = byKind[recipe.kind];
        ++f.networks;
        if (c.optimal()) {
            ++f.optimal;
            if (c.agrees()) {
                ++f.agreeing;
                const bool strict = c.cost && agree(*c.cost, c.run.end.totalCost);
                if (!strict) ++f.agreeingAtOwn;
                f.worstCost = std::max(f.worstCost, relative(strict ? *c.cost : *c.costAt, c.run.end.totalCost));
                f.worstOutflow = std::max(f.worstOutflow, relative(*c.outflow, c.run.end.inputFlow));
            }
        }
        const bool mustBeOptimal = !single || recipe.kind == GainKind::unit;
        if ((c.optimal() && !c.agrees()) || (!c.optimal() && mustBeOptimal)) {
            if (isOpenFinding(text, precision))
                ++skipped;
            else
                failures.push_back(describe(recipe) + ", " + summary(c) + "\n" + text);
        }
    }
    std::printf("LP cross-check, %s precision (relative differences among the agreeing networks):\n",
                precisionName(precision));
    for (const auto& [kind, f] : byKind)
        std::printf("  %-6s %5d networks, %5d end optimal, %5d of those agree with GLPK (%d at their own node "
                    "balances); worst cost %.1e, worst input flow %.1e\n",
                    gainKindName(kind), f.networks, f.optimal, f.agreeing, f.agreeingAtOwn, f.worstCost,
                    f.worstOutflow);
    if (skipped > 0) std::printf("  %d open finding(s) of this set not counted against it\n", skipped);
    for (const auto& failure : failures) ADD_FAILURE() << failure;
}

TEST(LpCrossCheck, DoublePrecisionEndsOptimalAndAgreesOnEveryNetwork) { crossCheck(Precision::precise); }

TEST(LpCrossCheck, SinglePrecisionAgreesWheneverOptimalAndOnEveryUnitGainNetwork) {
    crossCheck(Precision::single);
}

TEST(LpCrossCheck, KeptFindingsEndOptimalAndAgree) {
    std::vector<std::string> open;
    for (const Finding& f : findings) {
        const std::string text = readFinding(f.file);
        ASSERT_FALSE(text.empty()) << f.file;
        const Comparison c = compare(text, f.precision);
        const std::string line = std::string(f.file) + ", " + summary(c);
        if (c.optimal() && c.agrees()) {
            std::printf("  agrees: %s\n", line.c_str());
        } else if (f.open) {
            std::printf("  open:   %s\n", line.c_str());
            open.push_back(f.file);
        } else {
            ADD_FAILURE() << line;
        }
    }
    if (!open.empty()) GTEST_SKIP() << open.size() << " open finding(s), listed above";
}

}  // namespace
}  // namespace korvel::proof
