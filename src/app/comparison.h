// The method's answer beside GLPK's optimum of the same network, in plain
// numbers, for the window's comparison and the terminal's --lp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "lp/linear_program.h"

namespace korvel {

// The LP's optimum for the program's state: the end verdict's, or solved now at
// the input reached so far. None before a network is read.
std::optional<lp::Optimum> lpOptimumOf(const Program& program);

// Whether a value of the method differs from the LP's x by more than 1e-4 of
// max(1, |x|).
bool differsFromLp(double method, double lp);

struct ArcComparison {
    int arc = 0;
    int from = 0;
    int to = 0;
    double flow = 0;    // the method's
    double lpFlow = 0;  // the LP's at its most input
    bool differs = false;
};

struct NodeComparison {
    int node = 0;
    double potential = 0;  // the method's
    double lpDual = 0;     // the LP's dual price of the node's balance row (the sink's 0)
};

struct Comparison {
    bool hasNetwork = false;
    bool ended = false;                         // the computation has ended: the verdict stands
    Judgement judgement = Judgement::unjudged;  // the verdict's, once ended
    std::string verdictText;  // the verdict in words, or "" when right without a note
    std::string lpNote;       // before the end, why the LP does not judge the state, or ""
    double inputFlow = 0;
    double outputFlow = 0;
    // The method's cost: its total at the end; before the end, when the method
    // has not summed it yet, the cost of the flows now standing (Σ price·flow).
    double totalCost = 0;
    std::optional<lp::Optimum> optimum;  // solved or not; none before a network is read
    std::vector<ArcComparison> arcs;     // empty unless the LP solved
    std::vector<NodeComparison> nodes;   // empty unless the LP solved
};

// Σ price·flow over the arcs of the state now standing.
double costOfFlows(const Program& program);

// The verdict's words and the LP's note in the language.
Comparison compareWithLp(const Program& program, Language language = Language::russian);

}  // namespace korvel
