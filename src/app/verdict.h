// The end verdict: whether the flow a computation ended with can be trusted.
// The check's rules in the arcs and the inner nodes, the flows within their
// bounds, and the network's LP: no flow has more input, and no flow with the
// method's input costs less.
#pragma once

#include <string>
#include <vector>

#include "app/precision.h"
#include "lp/linear_program.h"
#include "network/network.h"

namespace korvel {

struct EndVerdict {
    std::vector<int> nonOptimalArcs;   // by the check's rules
    std::vector<int> unbalancedNodes;  // nodes other than the source and the sink
    std::vector<int> outOfBoundsArcs;  // flow below 0 or above the capacity, beyond the flow tolerance
    bool inputOverResource = false;
    int stalledPasses = 0;  // the run was stopped after this many passes that moved nothing

    // The method's totals and the resource, as the tables hold them.
    double inputFlow = 0;
    double totalCost = 0;
    double resource = 0;

    // The LP; not judged when an arc has a negative capacity (the first such arc
    // is named), since the check declines those arcs too.
    int negativeCapacityArc = 0;
    lp::Optimum optimum;
    bool inputShort = false;      // I* - I beyond the input tolerance
    bool inputImpossible = false; // no flow has the method's input (above I*, or below the least)
    bool costAboveLp = false;     // C above C_m beyond the cost tolerance
    bool costBelowLp = false;     // C below C_m beyond it: the flow's own imbalances paid for it

    // The LP solved and found the method's input and cost its own.
    bool lpAgrees() const { return optimum.solved && !inputShort && !inputImpossible && !costAboveLp && !costBelowLp; }
    bool optimal() const {
        return nonOptimalArcs.empty() && unbalancedNodes.empty() && outOfBoundsArcs.empty() && !inputOverResource &&
               stalledPasses == 0 && !inputShort && !inputImpossible && !costAboveLp && !costBelowLp;
    }
};

// Relative tolerances against the LP: the input in both precisions, the cost by
// the precision the method stored its values in.
inline constexpr double lpInputTolerance = 1e-4;
inline constexpr double lpCostTolerance(Precision precision) { return precision == Precision::single ? 1e-4 : 1e-6; }

template <typename Real>
EndVerdict endVerdict(const Network<Real>& net, const Solution<Real>& sol);

extern template EndVerdict endVerdict(const Network<float>& net, const Solution<float>& sol);
extern template EndVerdict endVerdict(const Network<double>& net, const Solution<double>& sol);

// "Решение не оптимально: дуги 1 2; узлы 3; дуги 4 вне границ; вход 2.000 меньше
// возможного 7.000 (ЛП); функционал выше оптимума ЛП 41.500" for a failed verdict,
// and why a run was stopped for making no progress; "" otherwise. Numbers with a
// point whatever the locale: these are words.
std::string failureText(const EndVerdict& verdict);

// Why the LP did not judge the flow ("ЛП: не оценивается — дуга 3 с
// отрицательной пропускной способностью"), "" when it did.
std::string lpNote(const EndVerdict& verdict);
// The same for any state: the first arc of negative capacity (0 for none) and the LP's optimum.
std::string lpNote(int negativeCapacityArc, const lp::Optimum& optimum);

// Whether the same network in double precision may end better: only a
// single-precision run whose flows keep within their bounds. A flow out of its
// bounds comes from the network itself (a negative gain), not from rounding.
bool precisionMayHelp(const EndVerdict& verdict, Precision precision);

}  // namespace korvel
