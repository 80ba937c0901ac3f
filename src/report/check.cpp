/*
 * Judges a solution arc by arc and node by node, then writes the verdict as text. checkSolution
 * sorts arcs into optimal, non-optimal and unjudged by flow, residual and reduced cost, and lists
 * nodes whose flow does not balance; writeCheck runs it and lays the lists out in a TextBox. Both
 * work within the tolerances for Real.
 */
#include "report/check.h"

#include <cmath>

#include "report/number_format.h"

namespace korvel {

template <typename Real>
CheckResult<Real> checkSolution(const Network<Real>& net, const Solution<Real>& sol) {
    constexpr Real flowTol = flowTolerance<Real>;
    constexpr Real costTol = costTolerance<Real>;
    CheckResult<Real> result;
    // Arcs are numbered from 1, nodes from 0.
    for (int j = 1; j <= net.arcCount; ++j) {
        if (net.arcCapacity[j] < 0) {
            result.negativeCapacity.push_back(j);
            continue;
        }
        // The sign allowed for d depends on the flow: an empty arc may not have d clearly
        // negative, a full one not clearly positive, and one in between needs d near zero. Each
        // test is false for a NaN, which sends the arc to nonOptimal.
        const Real d = reducedCost(net, sol, j);
        const Real flow = sol.arcFlow[j];
        bool optimal;
        const char* marker;
        const bool empty = flow < flowTol;
        const bool full = residual(net, sol, j) < flowTol;
        if (empty && full) {
            // No room at all (capacity 0): the arc rests at both bounds, so it
            // is optimal as an empty arc or as a full one, whatever d's sign
            // (a d that is not a number has no sign and stays not optimal).
            optimal = !std::isnan(d);
            // A d near zero gets "--". The marker is dropped when the arc is not optimal.
            marker = d > -costTol ? "--" : "++";
        } else if (empty) {
            optimal = d > -costTol;
            marker = "--";
        } else if (full) {
            optimal = d < costTol;
            marker = "++";
        } else {
            optimal = absOf(d) < costTol;
            marker = "+-";
        }
        if (optimal)
            result.optimal.push_back({j, marker});
        else
            result.nonOptimal.push_back(j);
    }
    for (int v = 0; v < net.nodeCount; ++v) {
        // A positive entry is an arc leaving v and takes its flow away; a negative one arrives and
        // brings flow times gain. With 4 arriving at gain 0.5 and 2 leaving, b is 0. Each step is
        // computed in Ext and rounded back to Real.
        Real b = 0;
        for (int k = net.incidenceStart[v]; k < net.incidenceStart[v + 1]; ++k) {
            const int e = net.incidence[k];
            if (e > 0)
                b = static_cast<Real>(static_cast<Ext>(b) - static_cast<Ext>(sol.arcFlow[e]));
            else
                b = static_cast<Real>(static_cast<Ext>(b) + static_cast<Ext>(net.arcGain[-e]) *
                                                                static_cast<Ext>(sol.arcFlow[-e]));
        }
        if (absOf(b) > flowTol) result.imbalances.push_back({v, b});
        // Continues from the b above, adding what loops bring back. A loop with flow 3 and gain 1
        // leaves -3 in imbalances, but comes to 0 here and is not in netImbalances.
        for (int k = net.incidenceStart[v]; k < net.incidenceStart[v + 1]; ++k) {
            const int e = net.incidence[k];
            if (e > 0 && net.arcTo[e] == v)
                b = static_cast<Real>(static_cast<Ext>(b) + static_cast<Ext>(net.arcGain[e]) *
                                                                static_cast<Ext>(sol.arcFlow[e]));
        }
        if (absOf(b) > flowTol) result.netImbalances.push_back({v, b});
    }
    return result;
}

template <typename Real>
void writeCheck(TextBox& box, const Network<Real>& net, const Solution<Real>& sol,
                const std::string& separator, Language language) {
    const CheckResult<Real> result = checkSolution(net, sol);
    // Both lines are added before either is filled, which fixes their order; extend then appends
    // by the index add returned.
    const int optimalLine = box.add(say(language, optimalArcsHeader, optimalArcsHeaderEnglish));
    const int nonOptimalLine =
        box.add(say(language, nonOptimalArcsHeader, nonOptimalArcsHeaderEnglish));
    // Arc lines are filled in arc order; the lines for negative capacities follow them.
    for (const ArcMark& mark : result.optimal)
        box.extend(optimalLine, mark.marker + integer(mark.arc) + "  ");
    for (int arc : result.nonOptimal) box.extend(nonOptimalLine, integer(arc) + "  ");
    // The same sentence is repeated per arc, without the arc's number.
    for (std::size_t i = 0; i < result.negativeCapacity.size(); ++i)
        box.add(say(language, negativeCapacityLine, negativeCapacityLineEnglish));
    const int imbalanceLine = box.add(say(language, imbalanceHeader, imbalanceHeaderEnglish));
    // Prints imbalances, not netImbalances, so a loop carrying flow can show here.
    for (const auto& entry : result.imbalances)
        box.extend(imbalanceLine, integer(entry.node) + "(" +
                                      fixed(static_cast<Ext>(entry.balance), 8, 3, separator) +
                                      ")  ");
}

// The templates are defined in this source file, so other units can link just the instantiations
// named here.
template CheckResult<float> checkSolution(const Network<float>&, const Solution<float>&);
template CheckResult<double> checkSolution(const Network<double>&, const Solution<double>&);
template void writeCheck(TextBox&, const Network<float>&, const Solution<float>&,
                         const std::string&, Language);
template void writeCheck(TextBox&, const Network<double>&, const Solution<double>&,
                         const std::string&, Language);

}  // namespace korvel
