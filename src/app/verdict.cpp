#include "app/verdict.h"

#include <cmath>

#include "app/no_progress.h"
#include "report/check.h"
#include "report/number_format.h"

namespace korvel {

namespace {

std::string joined(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

// Numbers in the verdict's words, as the totals line writes them, with a point.
std::string number(double value) { return fixed(static_cast<Ext>(value), 10, 3, "."); }

template <typename Real>
constexpr Precision precisionOf() {
    return sizeof(Real) == sizeof(float) ? Precision::single : Precision::precise;
}

}  // namespace

template <typename Real>
EndVerdict endVerdict(const Network<Real>& net) {
    constexpr Real flowTol = flowTolerance<Real>;
    const CheckResult<Real> result = checkSolution(net);
    EndVerdict verdict;
    verdict.nonOptimalArcs = result.nonOptimal;
    for (const auto& entry : result.netImbalances)
        if (entry.node != net.source && entry.node != net.sink) verdict.unbalancedNodes.push_back(entry.node);

    // An arc of negative capacity has no flow within its bounds; the check
    // declines it, and so do the bounds.
    for (int j = 1; j <= net.arcCount; ++j) {
        if (net.arcCapacity[j] < 0) {
            if (verdict.negativeCapacityArc == 0) verdict.negativeCapacityArc = j;
            continue;
        }
        if (net.arcFlow[j] < -flowTol || -residual(net, j) > static_cast<Ext>(flowTol))
            verdict.outOfBoundsArcs.push_back(j);
    }
    verdict.inputOverResource =
        static_cast<Ext>(net.inputFlow) - static_cast<Ext>(net.resource) > static_cast<Ext>(flowTol);

    verdict.inputFlow = static_cast<double>(net.inputFlow);
    verdict.totalCost = static_cast<double>(net.totalCost);
    verdict.resource = static_cast<double>(net.resource);
    if (verdict.negativeCapacityArc != 0) return verdict;

    verdict.optimum = lp::solve(net, verdict.inputFlow);
    const lp::Optimum& best = verdict.optimum;
    if (!best.solved) return verdict;
    const double most = best.inputFlow;
    verdict.inputShort = most - verdict.inputFlow > lpInputTolerance * std::fmax(1.0, std::fabs(most));
    // The LP gives no least cost at an input that no flow within the bounds and
    // the balances has: above its most (beyond the method's rounding), or below
    // the least.
    verdict.inputImpossible = std::isnan(best.costAtInput);
    if (!verdict.inputImpossible) {
        const double least = best.costAtInput;
        const double slack = lpCostTolerance(precisionOf<Real>()) * std::fmax(1.0, std::fabs(least));
        verdict.costAboveLp = verdict.totalCost - least > slack;
        verdict.costBelowLp = least - verdict.totalCost > slack;
    }
    return verdict;
}

template EndVerdict endVerdict(const Network<float>& net);
template EndVerdict endVerdict(const Network<double>& net);

std::string failureText(const EndVerdict& verdict) {
    if (verdict.optimal()) return "";
    std::vector<std::string> parts;
    if (!verdict.nonOptimalArcs.empty()) parts.push_back("дуги " + joined(verdict.nonOptimalArcs));
    if (!verdict.unbalancedNodes.empty()) parts.push_back("узлы " + joined(verdict.unbalancedNodes));
    if (!verdict.outOfBoundsArcs.empty()) parts.push_back("дуги " + joined(verdict.outOfBoundsArcs) + " вне границ");
    if (verdict.inputOverResource)
        parts.push_back("вход " + number(verdict.inputFlow) + " больше ресурса " + number(verdict.resource));
    if (verdict.inputShort)
        parts.push_back("вход " + number(verdict.inputFlow) + " меньше возможного " +
                        number(verdict.optimum.inputFlow) + " (ЛП)");
    if (verdict.inputImpossible && verdict.inputFlow > verdict.optimum.inputFlow)
        parts.push_back("вход " + number(verdict.inputFlow) + " больше возможного " +
                        number(verdict.optimum.inputFlow) + " (ЛП)");
    else if (verdict.inputImpossible)
        parts.push_back("вход " + number(verdict.inputFlow) + " невозможен (ЛП)");
    if (verdict.costAboveLp) parts.push_back("функционал выше оптимума ЛП " + number(verdict.optimum.costAtInput));
    if (verdict.costBelowLp) parts.push_back("функционал ниже оптимума ЛП " + number(verdict.optimum.costAtInput));
    std::string text;
    if (!parts.empty()) {
        text = "Решение не оптимально:";
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : "; ") + parts[i];
    }
    if (verdict.stalledPasses > 0) {
        const std::string stalled = noProgressText(verdict.stalledPasses);
        // Alone it opens the sentence: its first letter (two bytes) in capital.
        text += text.empty() ? "Р" + stalled.substr(std::string("р").size()) : "; " + stalled;
    }
    return text;
}

std::string lpNote(int negativeCapacityArc, const lp::Optimum& optimum) {
    if (negativeCapacityArc != 0)
        return "ЛП: не оценивается — дуга " + std::to_string(negativeCapacityArc) +
               " с отрицательной пропускной способностью";
    if (!optimum.solved) return "ЛП: не оценивается. " + optimum.reason;
    return "";
}

std::string lpNote(const EndVerdict& verdict) { return lpNote(verdict.negativeCapacityArc, verdict.optimum); }

bool precisionMayHelp(const EndVerdict& verdict, Precision precision) {
    return precision == Precision::single && !verdict.optimal() && verdict.outOfBoundsArcs.empty() &&
           !verdict.inputOverResource;
}

}  // namespace korvel
