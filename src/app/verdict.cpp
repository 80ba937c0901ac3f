#include "app/verdict.h"

#include <charconv>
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

// A small or large amount in two digits, "3.2e-05", with a point in every locale.
std::string scientific(double value) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 1).ptr;
    return std::string(text, end);
}

template <typename Real>
constexpr Precision precisionOf() {
    return sizeof(Real) == sizeof(float) ? Precision::single : Precision::precise;
}

// Within `tolerance` of max(1, |scale|): NaN never is.
bool within(Ext amount, Ext tolerance, Ext scale) {
    return magnitude(amount) <= tolerance * larger(Ext{1}, magnitude(scale));
}

// Why the LP gives nothing to judge by, "" when it does.
std::string lpUnjudgedReason(const EndVerdict& v) {
    if (v.negativeCapacityArc != 0)
        return "дуга " + std::to_string(v.negativeCapacityArc) +
               " с отрицательной пропускной способностью";
    if (!v.optimum.solved || v.optimum.costAtInputUnknown) return v.optimum.reason;
    if (v.illConditioned) {
        const bool input = !within(v.optimum.inputDrift, lpInputTolerance, v.optimum.inputFlow);
        const double drift = input ? v.optimum.inputDrift : v.optimum.costDrift;
        const double scale =
            std::fmax(1.0, std::fabs(input ? v.optimum.inputFlow : v.optimum.costAtInput));
        const double tolerance = input ? lpInputTolerance : lpCostTolerance(v.precision);
        return std::string("сеть плохо обусловлена при ") +
               (v.precision == Precision::single ? "одинарной" : "двойной") +
               " точности: единица последнего разряда её чисел сдвигает " +
               (input ? "наибольший входной поток" : "наименьший функционал") + " ЛП на " +
               scientific(drift) + ", больше допуска " + scientific(tolerance * scale);
    }
    return "";
}

}  // namespace

Judgement EndVerdict::judgement() const {
    // A run stopped for making no progress may still have stopped at the
    // optimum: the LP says which.
    const bool faulty = !unbalancedNodes.empty() || !outOfBoundsArcs.empty() || inputOverResource ||
                        notFinite || inputMismatch || costMismatch;
    if (faulty) return Judgement::wrong;
    if (!lpJudges()) return Judgement::unjudged;
    return lpAgrees() ? Judgement::right : Judgement::wrong;
}

template <typename Real>
EndVerdict endVerdict(const Network<Real>& net, const Solution<Real>& sol,
                      const lp::Limits& limits) {
    const Ext tolerance = static_cast<Ext>(flowTolerance<Real>);
    const CheckResult<Real> result = checkSolution(net, sol);
    EndVerdict verdict;
    verdict.precision = precisionOf<Real>();
    verdict.nonOptimalArcs = result.nonOptimal;
    for (const auto& entry : result.netImbalances)
        if (entry.node != net.source && entry.node != net.sink)
            verdict.checkUnbalancedNodes.push_back(entry.node);

    // The balances at the scale of the flows through each node: what leaves it
    // and what its entering arcs deliver (a loop does both), against the largest
    // of those amounts, so that flows near 1e6 are judged by their own rounding.
    std::vector<Ext> balance(static_cast<std::size_t>(net.nodeCount), 0);
    std::vector<Ext> scale(static_cast<std::size_t>(net.nodeCount), 0);
    Ext cost = 0, costScale = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const Ext paid = static_cast<Ext>(net.arcPrice[j]) * static_cast<Ext>(sol.arcFlow[j]);
        cost += paid;
        costScale = larger(costScale, magnitude(paid));
        const Ext leaving = static_cast<Ext>(sol.arcFlow[j]);
        const Ext arriving = static_cast<Ext>(net.arcGain[j]) * leaving;
        const auto from = static_cast<std::size_t>(net.arcFrom[j]);
        const auto to = static_cast<std::size_t>(net.arcTo[j]);
        balance[from] += leaving;
        balance[to] -= arriving;
        scale[from] = larger(scale[from], magnitude(leaving));
        scale[to] = larger(scale[to], magnitude(arriving));
    }
    for (int v = 0; v < net.nodeCount; ++v) {
        const auto k = static_cast<std::size_t>(v);
        if (v != net.source && v != net.sink &&
            !(isFinite(balance[k]) && within(balance[k], tolerance, scale[k])))
            verdict.unbalancedNodes.push_back(v);
    }

    // An arc of negative capacity has no flow within its bounds; the check
    // declines it, and so do the bounds. A NaN flow is within no bounds.
    for (int j = 1; j <= net.arcCount; ++j) {
        if (net.arcCapacity[j] < 0) {
            if (verdict.negativeCapacityArc == 0) verdict.negativeCapacityArc = j;
            continue;
        }
        const Ext flow = static_cast<Ext>(sol.arcFlow[j]);
        const Ext capacity = static_cast<Ext>(net.arcCapacity[j]);
        const Ext slack = tolerance * larger(Ext{1}, capacity);
        if (!(flow >= -slack && flow - capacity <= slack)) verdict.outOfBoundsArcs.push_back(j);
    }

    verdict.inputFlow = static_cast<double>(sol.inputFlow);
    verdict.totalCost = static_cast<double>(sol.totalCost);
    verdict.resource = static_cast<double>(net.resource);
    verdict.notFinite = !std::isfinite(verdict.inputFlow) || !std::isfinite(verdict.totalCost);
    const auto source = static_cast<std::size_t>(net.source);
    verdict.arcsInput = static_cast<double>(balance[source]);
    verdict.arcsCost = static_cast<double>(cost);
    verdict.inputMismatch =
        !verdict.notFinite &&
        !within(balance[source] - static_cast<Ext>(sol.inputFlow), tolerance,
                larger(scale[source], magnitude(static_cast<Ext>(sol.inputFlow))));
    verdict.costMismatch =
        !verdict.notFinite &&
        !within(cost - static_cast<Ext>(sol.totalCost), lpCostTolerance(verdict.precision),
                larger(costScale, magnitude(static_cast<Ext>(sol.totalCost))));
    verdict.inputOverResource =
        !verdict.notFinite &&
        static_cast<Ext>(sol.inputFlow) - static_cast<Ext>(net.resource) >
            tolerance * larger(Ext{1}, magnitude(static_cast<Ext>(net.resource)));
    if (verdict.negativeCapacityArc != 0) return verdict;

    verdict.optimum = lp::solve(net, verdict.inputFlow, limits);
    const lp::Optimum& best = verdict.optimum;
    if (!best.solved || verdict.notFinite) return verdict;
    const double most = best.inputFlow;
    const double costTolerance = lpCostTolerance(verdict.precision);
    verdict.illConditioned =
        !within(best.inputDrift, lpInputTolerance, most) ||
        (!std::isnan(best.costAtInput) && !within(best.costDrift, costTolerance, best.costAtInput));
    verdict.inputShort =
        most - verdict.inputFlow > lpInputTolerance * std::fmax(1.0, std::fabs(most));
    // The LP gives no least cost at an input that no flow within the bounds and
    // the balances has: above its most (beyond the method's rounding), or below
    // the least.
    verdict.inputImpossible = std::isnan(best.costAtInput) && !best.costAtInputUnknown;
    if (!std::isnan(best.costAtInput)) {
        const double least = best.costAtInput;
        const double slack = costTolerance * std::fmax(1.0, std::fabs(least));
        verdict.costAboveLp = verdict.totalCost - least > slack;
        verdict.costBelowLp = least - verdict.totalCost > slack;
    }
    return verdict;
}

template EndVerdict endVerdict(const Network<float>& net, const Solution<float>& sol,
                               const lp::Limits& limits);
template EndVerdict endVerdict(const Network<double>& net, const Solution<double>& sol,
                               const lp::Limits& limits);

std::string verdictText(const EndVerdict& verdict) {
    const Judgement judgement = verdict.judgement();
    std::vector<std::string> parts;
    std::string opening;
    if (judgement == Judgement::right) {
        std::string text;
        if (!verdict.nonOptimalArcs.empty())
            parts.push_back("дуги " + joined(verdict.nonOptimalArcs));
        if (!verdict.checkUnbalancedNodes.empty())
            parts.push_back("узлы " + joined(verdict.checkUnbalancedNodes));
        for (std::size_t i = 0; i < parts.size(); ++i)
            text +=
                (i == 0 ? "; правило проверки не выполняется только из-за округления: " : "; ") +
                parts[i];
        if (verdict.stalledPasses > 0) text += "; " + noProgressText(verdict.stalledPasses);
        return text.empty() ? "" : "Решение оптимально" + text;
    }
    if (judgement == Judgement::unjudged) {
        opening = "Решение не проверено:";
        parts.push_back(lpUnjudgedReason(verdict));
        if (!verdict.nonOptimalArcs.empty())
            parts.push_back("правило проверки не выполняется в дугах " +
                            joined(verdict.nonOptimalArcs));
        if (verdict.stalledPasses > 0) parts.push_back(noProgressText(verdict.stalledPasses));
    } else {
        opening = "Решение не оптимально:";
        if (!verdict.nonOptimalArcs.empty())
            parts.push_back("дуги " + joined(verdict.nonOptimalArcs));
        if (!verdict.unbalancedNodes.empty())
            parts.push_back("узлы " + joined(verdict.unbalancedNodes));
        if (!verdict.outOfBoundsArcs.empty())
            parts.push_back("дуги " + joined(verdict.outOfBoundsArcs) + " вне границ");
        if (verdict.notFinite) parts.push_back("вход или функционал не число");
        if (verdict.inputMismatch)
            parts.push_back("вход " + number(verdict.inputFlow) +
                            " не равен потоку из источника по дугам " + number(verdict.arcsInput));
        if (verdict.costMismatch)
            parts.push_back("функционал " + number(verdict.totalCost) +
                            " не равен стоимости потоков по дугам " + number(verdict.arcsCost));
        if (verdict.inputOverResource)
            parts.push_back("вход " + number(verdict.inputFlow) + " больше ресурса " +
                            number(verdict.resource));
        if (verdict.lpJudges()) {
            if (verdict.inputShort)
                parts.push_back("вход " + number(verdict.inputFlow) + " меньше возможного " +
                                number(verdict.optimum.inputFlow) + " (ЛП)");
            if (verdict.inputImpossible && verdict.inputFlow > verdict.optimum.inputFlow)
                parts.push_back("вход " + number(verdict.inputFlow) + " больше возможного " +
                                number(verdict.optimum.inputFlow) + " (ЛП)");
            else if (verdict.inputImpossible)
                parts.push_back("вход " + number(verdict.inputFlow) + " невозможен (ЛП)");
            if (verdict.costAboveLp)
                parts.push_back("функционал выше оптимума ЛП " +
                                number(verdict.optimum.costAtInput));
            if (verdict.costBelowLp)
                parts.push_back("функционал ниже оптимума ЛП " +
                                number(verdict.optimum.costAtInput));
        }
    }
    std::string text;
    if (!parts.empty()) {
        text = opening;
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : "; ") + parts[i];
    }
    if (judgement == Judgement::wrong && verdict.stalledPasses > 0) {
        const std::string stalled = noProgressText(verdict.stalledPasses);
        // Alone it opens the sentence: its first letter (two bytes) in capital.
        text += text.empty() ? "Р" + stalled.substr(std::string("р").size()) : "; " + stalled;
    }
    if (judgement == Judgement::wrong && !verdict.lpJudges() && !text.empty() &&
        !lpUnjudgedReason(verdict).empty())
        text += " (ЛП не проверил: " + lpUnjudgedReason(verdict) + ")";
    return text;
}

std::string lpNote(int negativeCapacityArc, const lp::Optimum& optimum) {
    if (negativeCapacityArc != 0)
        return "ЛП: не оценивается — дуга " + std::to_string(negativeCapacityArc) +
               " с отрицательной пропускной способностью";
    if (!optimum.solved) return "ЛП: не оценивается — " + optimum.reason;
    return "";
}

bool precisionMayHelp(const EndVerdict& verdict, Precision precision) {
    if (precision != Precision::single) return false;
    switch (verdict.judgement()) {
        case Judgement::right:
            return false;
        case Judgement::unjudged:
            return verdict
                .illConditioned;  // a limit or a negative capacity stays in double precision
        case Judgement::wrong:
            break;
    }
    return verdict.outOfBoundsArcs.empty() && !verdict.inputOverResource;
}

}  // namespace korvel
