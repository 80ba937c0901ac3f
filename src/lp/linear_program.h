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

#include "network/network.h"

namespace korvel::lp {

// The optimum: first the most input flow I* within the resource, then the least
// cost C* among the flows with that input, then the least cost at the method's
// own input, the fair yardstick for the method's cost.
struct Optimum {
    bool judged = false;  // false for a network with a negative capacity: nothing is solved
    bool solved = false;  // false when GLPK gave no optimum
    std::string reason;   // why not judged or not solved, in Russian
    double inputFlow = 0;           // I*
    double outputFlow = 0;          // O*: the sink's net inflow in the cheapest flow with input I*
    double totalCost = 0;           // C*
    std::vector<double> arcFlow;    // that flow, arcs 1..n at 0..n-1
    std::vector<double> nodeDual;   // prices of the node rows, nodes 0..m-1, the sink's 0; signed as
                                    // the method's potentials: reduced cost p - (y(from) - k y(to));
                                    // one of several where that optimum is degenerate
    double costAtInput = std::numeric_limits<double>::quiet_NaN();  // NaN when no flow has that input
};

// An input above I* by no more than this share of max(1, I*), the method's flow
// tolerance, counts as I*: the method's input carries its rounding (in single
// precision up to a few 1e-7 of it), and no flow has more than I*.
inline constexpr double inputSlack = 1e-5;

// The network's numbers are read as doubles, exactly as the tables store them.
template <typename Real>
Optimum solve(const Network<Real>& net, double methodInput);

// The least cost with every node but the sink held at a given net outflow, one
// entry per node (the source's is the input flow, an inner node's 0 for a
// balanced flow; the sink's is not read). With the
// net outflows of a computed flow, that flow is feasible as it stands. Empty
// when no flow has them, or when a capacity is negative.
template <typename Real>
std::optional<double> leastCostAt(const Network<Real>& net, const std::vector<double>& netOutflow);

// Writes the least-cost LP at the method's input in CPLEX LP form: the objective
// "cost", a row "n<v>" per node but the sink, a column "x<j>" per arc. False with
// a message in Russian when the file cannot be written.
template <typename Real>
bool writeCostLp(const Network<Real>& net, double methodInput, const std::string& path, std::string& message);

extern template Optimum solve(const Network<float>&, double);
extern template Optimum solve(const Network<double>&, double);
extern template std::optional<double> leastCostAt(const Network<float>&, const std::vector<double>&);
extern template std::optional<double> leastCostAt(const Network<double>&, const std::vector<double>&);
extern template bool writeCostLp(const Network<float>&, double, const std::string&, std::string&);
extern template bool writeCostLp(const Network<double>&, double, const std::string&, std::string&);

}  // namespace korvel::lp
