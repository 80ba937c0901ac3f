// The end verdict: whether the flow a computation ended with can be trusted.
// Three answers: right (the flow is the exact LP optimum, within the method's
// tolerances), wrong (with every reason), or not judged (with why: the LP has
// no answer within its limits, or the network is ill-conditioned at the
// precision of the run). The check's rules in the arcs, the balances and the
// bounds, and the network's LP: no flow has more input, and no flow with the
// method's input costs less.
#pragma once

#include <string>
#include <vector>

#include "app/precision.h"
#include "lp/certificate.h"
#include "lp/linear_program.h"
#include "network/language.h"
#include "network/network.h"

namespace korvel {

enum class Judgement { right, wrong, unjudged };

struct EndVerdict {
    Precision precision = Precision::single;
    std::vector<int> nonOptimalArcs;        // the check's reduced-cost rule fails on them
    std::vector<int> checkUnbalancedNodes;  // the check's balance rule (absolute) fails on them
    // Nodes other than the source and the sink out of balance beyond the flow
    // tolerance times the largest flow at the node, and arcs below 0 or above the
    // capacity beyond it times max(1, capacity); a NaN flow is both.
    std::vector<int> unbalancedNodes;
    std::vector<int> outOfBoundsArcs;
    bool inputOverResource = false;
    bool notFinite = false;  // the input or the cost is not a number
    // The input is not the source's net outflow by the arcs' flows, or the cost
    // not the sum of their prices times their flows, within the tolerances.
    bool inputMismatch = false;
    bool costMismatch = false;
    double arcsInput = 0;   // the source's net outflow by the arcs' flows
    double arcsCost = 0;    // the sum of prices times flows
    int stalledPasses = 0;  // the run was stopped after this many passes that moved nothing

    // The method's totals and the resource, as the tables hold them.
    double inputFlow = 0;
    double totalCost = 0;
    double resource = 0;

    // The LP; not judged when an arc has a negative capacity (the first such arc
    // is named), since the check declines those arcs too.
    int negativeCapacityArc = 0;
    // The method's flow and potentials (and the last step's rates) proved it
    // the LP's optimum within the tolerances by weak duality: no simplex was
    // run, and the optimum is left unsolved (lpOptimum solves it when asked).
    bool certified = false;
    lp::Certificate certificate;
    lp::Optimum optimum;
    bool illConditioned =
        false;                // one unit in the last place moves the optimum beyond the tolerances
    bool inputShort = false;  // I* - I beyond the input tolerance
    bool inputImpossible = false;  // no flow has the method's input (above I*, or below the least)
    // Past the classic limits, where GLPK found I* but not the least cost within
    // its limits: the least cost at the method's input is at least
    //     I pi(source) + sum over the arcs of c_j min(0, d_j),
    // whatever the flow, by the method's own potentials pi as the rows' duals
    // (the sink's 0) and their reduced costs d. Where the method's cost is within
    // the cost tolerance of that bound, that bound judges in place of C_m.
    bool costBounded = false;
    double costBound = 0;
    double costBoundDrift = 0;  // as the optimum's costDrift, from the flow and the potentials
    bool costAboveLp = false;   // C above C_m beyond the cost tolerance
    bool costBelowLp = false;   // C below C_m beyond it: the flow's own imbalances paid for it

    // The LP gives a figure to judge by: solved within its limits, at the
    // method's input too (or that least cost bounded by the potentials), and
    // not moved beyond the tolerances by rounding.
    bool lpJudges() const {
        return negativeCapacityArc == 0 &&
               (certified || (((optimum.solved && !optimum.costAtInputUnknown) || costBounded) &&
                              !illConditioned));
    }
    // Faults of the answer itself, whatever the LP says.
    bool faulty() const {
        return !unbalancedNodes.empty() || !outOfBoundsArcs.empty() || inputOverResource ||
               notFinite || inputMismatch || costMismatch;
    }
    // The LP judged and found the method's input and cost its own.
    bool lpAgrees() const {
        return lpJudges() && !inputShort && !inputImpossible && !costAboveLp && !costBelowLp;
    }
    Judgement judgement() const;
    bool optimal() const { return judgement() == Judgement::right; }
};

// Relative tolerances against the LP: the input in both precisions, the cost by
// the precision the method stored its values in. Balances and bounds are
// judged at the flow tolerance of the report, relative to the flows' size.
inline constexpr double lpInputTolerance = 1e-4;
inline constexpr double lpCostTolerance(Precision precision) {
    return precision == Precision::single ? 1e-4 : 1e-6;
}

// The verdict on a flow and its potentials; `rates`, the last potentials
// step's rates of the nodes, lets the certificate bound the most input by the
// last labelling's cut (without them, by the source's own arcs).
template <typename Real>
EndVerdict endVerdict(const Network<Real>& net, const Solution<Real>& sol,
                      const lp::Limits& limits = {}, const NodeTable<Real>* rates = nullptr);

extern template EndVerdict endVerdict(const Network<float>& net, const Solution<float>& sol,
                                      const lp::Limits& limits, const NodeTable<float>* rates);
extern template EndVerdict endVerdict(const Network<double>& net, const Solution<double>& sol,
                                      const lp::Limits& limits, const NodeTable<double>* rates);

// The LP's optimum as the verdict solves it: past the classic limits started
// from the method's flow.
template <typename Real>
lp::Optimum lpOptimum(const Network<Real>& net, const Solution<Real>& sol,
                      const lp::Limits& limits = {});

extern template lp::Optimum lpOptimum(const Network<float>& net, const Solution<float>& sol,
                                      const lp::Limits& limits);
extern template lp::Optimum lpOptimum(const Network<double>& net, const Solution<double>& sol,
                                      const lp::Limits& limits);

// The verdict in words, numbers with a point whatever the locale:
//   "Решение не оптимально: дуги 1 2; узлы 3; дуги 4 вне границ; вход 2.000
//    меньше возможного 7.000 (ЛП); функционал выше оптимума ЛП 41.500"
//   "Решение не проверено: сеть плохо обусловлена при одинарной точности: …"
//   "Решение оптимально; правило проверки не выполняется только из-за
//    округления: дуги 4 7" for a right answer with rounding notes,
// and "" for a right one without.
std::string verdictText(const EndVerdict& verdict, Language language = Language::russian);

// Why the LP did not judge a state ("ЛП: не оценивается — дуга 3 с
// отрицательной пропускной способностью"), "" when it did: the first arc of
// negative capacity (0 for none) and the LP's optimum.
std::string lpNote(int negativeCapacityArc, const lp::Optimum& optimum,
                   Language language = Language::russian);

// Whether the same network in double precision may end better: only a
// single-precision run judged wrong whose flows keep within their bounds (a
// flow out of its bounds comes from the network itself, a negative gain, not
// from rounding), or not judged for ill-conditioning.
bool precisionMayHelp(const EndVerdict& verdict, Precision precision);

}  // namespace korvel
