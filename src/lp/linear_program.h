// The network's linear program, solved in process by GLPK's simplex: the true
// optimum beside the method's, and the LP itself for any other solver.
//
// Variables x_j, the flow at the start of arc j, 0 <= x_j <= c_j. Every node
// but the source and the sink is balanced with the gains (what leaves it equals
// what its entering arcs deliver); the sink is free; the source's net outflow
// (what leaves it minus what its entering arcs deliver) is the input flow.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "network/language.h"
#include "network/network.h"

namespace korvel::lp {

// Bounds on every simplex solve, float and exact alike. A solve that reaches
// one gives no optimum: the LP is then "not judged", never taken as agreeing.
struct Limits {
    int iterations = 0;       // per solve; 0: 20 per row and column, and 1000 more
    int milliseconds = 4000;  // per solve
};

// The optimum: first the most input flow I* within the resource, then the least
// cost C* among the flows with that input, then the least cost at the method's
// own input, the fair yardstick for the method's cost. Each LP is solved by
// GLPK's simplex on the scaled problem, and its basis then confirmed or
// corrected by GLPK's exact rational simplex, so the figures are those of the
// network's own numbers, however badly they are scaled.
struct Optimum {
    bool judged = false;          // false for a network with a negative capacity: nothing is solved
    bool solved = false;          // false when GLPK gave no optimum
    bool limitReached = false;    // a solve stopped at an iteration or time limit
    bool inputFound = false;      // I* and its drift are found, whatever became of the least cost
    std::string reason;           // why not judged or not solved, in Russian
    std::string reasonEnglish;    // the same in English
    double inputFlow = 0;         // I*
    double outputFlow = 0;        // O*: the sink's net inflow in the cheapest flow with input I*
    double totalCost = 0;         // C*
    std::vector<double> arcFlow;  // that flow, arcs 1..n at 0..n-1
    std::vector<double> nodeDual;  // prices of the node rows, nodes 0..m-1, the sink's 0; signed as
                                   // the method's potentials: reduced cost p - (y(from) - k y(to));
                                   // one of several where that optimum is degenerate
    double costAtInput =
        std::numeric_limits<double>::quiet_NaN();  // NaN when no flow has that input
    bool costAtInputUnknown =
        false;  // that least cost is unknown: its solve failed or reached a limit

    // How far I* and the least cost at the method's input may move when every
    // number of the network moves by one unit in the last place of its storage
    // (at least 1e-10 of itself, the precision to which the exact simplex takes
    // a number): first-order, from the optimal bases' duals, each move counted
    // at its worst. Where this exceeds the verdict's tolerance the optimum is
    // not defined at that precision.
    double inputDrift = 0;
    double costDrift = 0;
};

// An input above I* by no more than this share of max(1, I*), the method's flow
// tolerance, counts as I*: the method's input carries its rounding (in single
// precision up to a few 1e-7 of it), and no flow has more than I*.
inline constexpr double inputSlack = 1e-5;

// The network's numbers are taken as doubles, exactly as the tables store them
// (float or double: Real), and the drifts below count one unit in the last
// place of that storage.
// A flow to start the first solve from, arcs 1..n at 0..n-1 (the method's
// own): its arcs strictly within their bounds, completed to a basis by the
// nodes' rows, are the starting basis, so that the simplex confirms an optimum
// near it in few pivots. A start that gives no regular basis is passed over.
template <typename Real>
Optimum solve(const Network<Real>& net, double methodInput, const Limits& limits = {},
              const std::vector<double>* startFlow = nullptr);

// The least cost with every node but the sink held at a given net outflow, one
// entry per node (the source's is the input flow, an inner node's 0 for a
// balanced flow; the sink's is not read). With the
// net outflows of a computed flow, that flow is feasible as it stands. Empty
// when no flow has them, or when a capacity is negative.
template <typename Real>
std::optional<double> leastCostAt(const Network<Real>& net, const std::vector<double>& netOutflow);

// How far the least cost at a given input may move when every number of the
// network moves by one unit in the last place of its storage, as Optimum's
// costDrift, from a flow and duals of the node rows (signed as the method's
// potentials, the sink's 0) in place of an optimal basis: arcs 1..n at 0..n-1,
// nodes 0..m-1.
template <typename Real>
double costDriftAt(const Network<Real>& net, const std::vector<double>& flow,
                   const std::vector<double>& nodeDual);

// Each arc's upper bound in the LP, arcs 1..n at 1..n (0 unused): its
// capacity, or less where its head cannot pass that much on (twice what it
// can, and 1 more, so that no flow reaches it whatever the rounding): every
// flow of the network keeps within it.
template <typename Real>
std::vector<double> arcUpperBounds(const Network<Real>& net);

// One unit in the last place of a number as the tables of Real store it, and
// no less than 1e-10 of it: what the drifts above move each number by.
template <typename Real>
double numberErrorOf(double value);

// Writes the least-cost LP at the method's input in CPLEX LP form: the objective
// "cost", a row "n<v>" per node but the sink, a column "x<j>" per arc. False with
// a message in the language when the file cannot be written. `mps`: the same
// problem in free MPS form.
template <typename Real>
bool writeCostLp(const Network<Real>& net, double methodInput, const std::string& path,
                 std::string& message, Language language = Language::russian, bool mps = false);

}  // namespace korvel::lp
