#include "app/verdict.h"

#include <charconv>
#include <cmath>
#include <vector>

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
std::string lpUnjudgedReason(const EndVerdict& v, Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    if (v.negativeCapacityArc != 0)
        return t("дуга ", "arc ") + std::to_string(v.negativeCapacityArc) +
               t(" с отрицательной пропускной способностью", " has a negative capacity");
    if (!v.optimum.solved || v.optimum.costAtInputUnknown)
        return language == Language::english ? v.optimum.reasonEnglish : v.optimum.reason;
    if (v.illConditioned) {
        const bool input = !within(v.optimum.inputDrift, lpInputTolerance, v.optimum.inputFlow);
        const double drift = input           ? v.optimum.inputDrift
                             : v.costBounded ? v.costBoundDrift
                                             : v.optimum.costDrift;
        const double scale = std::fmax(1.0, std::fabs(input           ? v.optimum.inputFlow
                                                      : v.costBounded ? v.costBound
                                                                      : v.optimum.costAtInput));
        const double tolerance = input ? lpInputTolerance : lpCostTolerance(v.precision);
        const bool single = v.precision == Precision::single;
        if (language == Language::english)
            return std::string("the network is ill-conditioned in ") +
                   (single ? "single" : "double") +
                   " precision: one unit in the last place of its numbers moves the LP's " +
                   (input ? "most input flow" : "least cost") + " by " + scientific(drift) +
                   ", beyond the tolerance " + scientific(tolerance * scale);
        return std::string("сеть плохо обусловлена при ") + (single ? "одинарной" : "двойной") +
               " точности: единица последнего разряда её чисел сдвигает " +
               (input ? "наибольший входной поток" : "наименьший функционал") + " ЛП на " +
               scientific(drift) + ", больше допуска " + scientific(tolerance * scale);
    }
    return "";
}

// The least cost of a flow with the method's input, from below: with the
// potentials pi as the duals of the node rows (the sink's row is free, its pi
// 0), a flow x with that input costs
//     sum p_j x_j = sum d_j x_j + sum over nodes of pi(v) (v's net outflow)
//                 = sum d_j x_j + I pi(source) >= I pi(source) + sum c_j min(0, d_j),
// each reduced cost d_j = p_j - (pi(from) - k_j pi(to)) at its worst within
// the arc's bounds. Any potentials give a bound; the method's reach the least
// cost where its flow is optimal.
template <typename Real>
Ext potentialsBound(const Network<Real>& net, const Solution<Real>& sol) {
    const auto potential = [&](int v) {
        return v == net.sink ? Ext{0} : static_cast<Ext>(sol.nodePotential[v]);
    };
    Ext bound = static_cast<Ext>(sol.inputFlow) * potential(net.source);
    for (int j = 1; j <= net.arcCount; ++j) {
        const Ext reduced = static_cast<Ext>(net.arcPrice[j]) -
                            (potential(net.arcFrom[j]) -
                             static_cast<Ext>(net.arcGain[j]) * potential(net.arcTo[j]));
        if (reduced < 0) bound += reduced * static_cast<Ext>(net.arcCapacity[j]);
    }
    return bound;
}

}  // namespace

Judgement EndVerdict::judgement() const {
    // A run stopped for making no progress may still have stopped at the
    // optimum: the LP says which.
    if (faulty()) return Judgement::wrong;
    if (!lpJudges()) return Judgement::unjudged;
    return lpAgrees() ? Judgement::right : Judgement::wrong;
}

namespace {

// The answer's own faults, whatever the optimum: the check's arcs, the
// balances, the bounds and the totals.
template <typename Real>
void judgeOwnAnswer(const Network<Real>& net, const Solution<Real>& sol, EndVerdict& verdict) {
    const Ext tolerance = static_cast<Ext>(flowTolerance<Real>);
    const CheckResult<Real> result = checkSolution(net, sol);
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
}

// Past the classic limits GLPK starts from the method's flow, which it then
// only has to confirm; within them it solves from its own start, as the
// figures of the classic networks have always been found.
template <typename Real>
std::vector<double> startFlow(const Network<Real>& net, const Solution<Real>& sol) {
    std::vector<double> start;
    if (!withinClassicLimits(net))
        for (int j = 1; j <= net.arcCount; ++j)
            start.push_back(static_cast<double>(sol.arcFlow[j]));
    return start;
}

// The answer against the network's LP: first the certificate of the method's
// own flow and potentials, which settles a right answer in linear time; where
// it does not close, the most input and the least cost at the method's input
// by the simplex, or past the classic limits the potentials' bound.
template <typename Real>
void judgeAgainstLp(const Network<Real>& net, const Solution<Real>& sol, const lp::Limits& limits,
                    const NodeTable<Real>* rates, EndVerdict& verdict) {
    if (!verdict.faulty()) {
        verdict.certificate =
            lp::certify(net, sol, rates,
                        {lpInputTolerance, lp::inputSlack, lpCostTolerance(verdict.precision)});
        verdict.certified = verdict.certificate.closes;
        if (verdict.certified) return;
    }
    const std::vector<double> start = startFlow(net, sol);
    verdict.optimum = lp::solve(net, verdict.inputFlow, limits, start.empty() ? nullptr : &start);
    const lp::Optimum& best = verdict.optimum;
    const double costTolerance = lpCostTolerance(verdict.precision);
    // GLPK's exact simplex, which confirms a float optimum the float check does
    // not pass, runs out of time on thousands of rows; past the classic limits
    // the potentials may judge the cost in its place.
    if ((!best.solved || best.costAtInputUnknown) && !verdict.notFinite && !start.empty() &&
        best.inputFound && best.limitReached) {
        verdict.costBound = static_cast<double>(potentialsBound(net, sol));
        // Above the bound the bound is no yardstick: C_m may lie anywhere between.
        verdict.costBounded = std::isfinite(verdict.costBound) &&
                              verdict.totalCost - verdict.costBound <=
                                  costTolerance * std::fmax(1.0, std::fabs(verdict.totalCost));
    }
    if ((!best.solved && !verdict.costBounded) || verdict.notFinite) return;
    const double most = best.inputFlow;
    verdict.illConditioned =
        !within(best.inputDrift, lpInputTolerance, most) ||
        (!std::isnan(best.costAtInput) && !within(best.costDrift, costTolerance, best.costAtInput));
    verdict.inputShort =
        most - verdict.inputFlow > lpInputTolerance * std::fmax(1.0, std::fabs(most));
    if (verdict.costBounded) {
        // The bound's own drift, from the method's flow and potentials.
        std::vector<double> dual(static_cast<std::size_t>(net.nodeCount), 0.0);
        for (int v = 0; v < net.nodeCount; ++v)
            if (v != net.sink) dual[v] = static_cast<double>(sol.nodePotential[v]);
        verdict.costBoundDrift = lp::costDriftAt(net, start, dual);
        verdict.illConditioned = verdict.illConditioned ||
                                 !within(verdict.costBoundDrift, costTolerance, verdict.costBound);
        // No flow has more than I*; and none with the method's input costs less than
        // the bound: below it, the flow's own imbalances paid for the difference.
        verdict.inputImpossible =
            verdict.inputFlow - most > lp::inputSlack * std::fmax(1.0, std::fabs(most));
        verdict.costBelowLp = verdict.costBound - verdict.totalCost >
                              costTolerance * std::fmax(1.0, std::fabs(verdict.costBound));
        return;
    }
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
}

}  // namespace

template <typename Real>
EndVerdict endVerdict(const Network<Real>& net, const Solution<Real>& sol, const lp::Limits& limits,
                      const NodeTable<Real>* rates) {
    EndVerdict verdict;
    verdict.precision = precisionOf<Real>();
    judgeOwnAnswer(net, sol, verdict);
    if (verdict.negativeCapacityArc == 0) judgeAgainstLp(net, sol, limits, rates, verdict);
    return verdict;
}

template EndVerdict endVerdict(const Network<float>& net, const Solution<float>& sol,
                               const lp::Limits& limits, const NodeTable<float>* rates);
template EndVerdict endVerdict(const Network<double>& net, const Solution<double>& sol,
                               const lp::Limits& limits, const NodeTable<double>* rates);

template <typename Real>
lp::Optimum lpOptimum(const Network<Real>& net, const Solution<Real>& sol,
                      const lp::Limits& limits) {
    const std::vector<double> start = startFlow(net, sol);
    return lp::solve(net, static_cast<double>(sol.inputFlow), limits,
                     start.empty() ? nullptr : &start);
}

template lp::Optimum lpOptimum(const Network<float>& net, const Solution<float>& sol,
                               const lp::Limits& limits);
template lp::Optimum lpOptimum(const Network<double>& net, const Solution<double>& sol,
                               const lp::Limits& limits);

namespace {

// The reasons of a wrong answer, each a few words.
std::vector<std::string> wrongReasons(const EndVerdict& verdict, Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    std::vector<std::string> parts;
    if (!verdict.nonOptimalArcs.empty())
        parts.push_back(t("дуги ", "arcs ") + joined(verdict.nonOptimalArcs));
    if (!verdict.unbalancedNodes.empty())
        parts.push_back(t("узлы ", "nodes ") + joined(verdict.unbalancedNodes));
    if (!verdict.outOfBoundsArcs.empty())
        parts.push_back(t("дуги ", "arcs ") + joined(verdict.outOfBoundsArcs) +
                        t(" вне границ", " out of bounds"));
    if (verdict.notFinite)
        parts.push_back(t("вход или функционал не число", "the input or the cost is not a number"));
    const std::string input = t("вход ", "input ") + number(verdict.inputFlow);
    if (verdict.inputMismatch)
        parts.push_back(input +
                        t(" не равен потоку из источника по дугам ",
                          " is not the source's outflow by the arcs ") +
                        number(verdict.arcsInput));
    if (verdict.costMismatch)
        parts.push_back(
            t("функционал ", "cost ") + number(verdict.totalCost) +
            t(" не равен стоимости потоков по дугам ", " is not the cost of the arcs' flows ") +
            number(verdict.arcsCost));
    if (verdict.inputOverResource)
        parts.push_back(input + t(" больше ресурса ", " above the resource ") +
                        number(verdict.resource));
    if (verdict.lpJudges()) {
        const std::string most = number(verdict.optimum.inputFlow) + t(" (ЛП)", " (LP)");
        // An input no flow has is not also short of the most: one reason, not two.
        if (verdict.inputShort && !verdict.inputImpossible)
            parts.push_back(input + t(" меньше возможного ", " below the possible ") + most);
        if (verdict.inputImpossible && verdict.inputFlow > verdict.optimum.inputFlow)
            parts.push_back(input + t(" больше возможного ", " above the possible ") + most);
        else if (verdict.inputImpossible)
            parts.push_back(input + t(" невозможен (ЛП)", " impossible (LP)"));
        if (verdict.costAboveLp)
            parts.push_back(t("функционал выше оптимума ЛП ", "cost above the LP's optimum ") +
                            number(verdict.optimum.costAtInput));
        if (verdict.costBelowLp && verdict.costBounded)
            parts.push_back(t("функционал ниже наименьшего возможного по потенциалам ",
                              "cost below the least possible by the potentials ") +
                            number(verdict.costBound));
        else if (verdict.costBelowLp)
            parts.push_back(t("функционал ниже оптимума ЛП ", "cost below the LP's optimum ") +
                            number(verdict.optimum.costAtInput));
    }
    return parts;
}

}  // namespace

std::string verdictText(const EndVerdict& verdict, Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    const Judgement judgement = verdict.judgement();
    std::vector<std::string> parts;
    std::string opening;
    if (judgement == Judgement::right) {
        std::string text;
        if (!verdict.nonOptimalArcs.empty())
            parts.push_back(t("дуги ", "arcs ") + joined(verdict.nonOptimalArcs));
        if (!verdict.checkUnbalancedNodes.empty())
            parts.push_back(t("узлы ", "nodes ") + joined(verdict.checkUnbalancedNodes));
        for (std::size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? t("; правило проверки не выполняется только из-за округления: ",
                                "; the check's rule fails only by rounding: ")
                            : "; ") +
                    parts[i];
        if (verdict.stalledPasses > 0)
            text += "; " + noProgressText(verdict.stalledPasses, language);
        return text.empty() ? "" : t("Решение оптимально", "The solution is optimal") + text;
    }
    if (judgement == Judgement::unjudged) {
        opening = t("Решение не проверено:", "The solution is not judged:");
        parts.push_back(lpUnjudgedReason(verdict, language));
        if (!verdict.nonOptimalArcs.empty())
            parts.push_back(
                t("правило проверки не выполняется в дугах ", "the check's rule fails on arcs ") +
                joined(verdict.nonOptimalArcs));
        if (verdict.stalledPasses > 0)
            parts.push_back(noProgressText(verdict.stalledPasses, language));
    } else {
        opening = t("Решение не оптимально:", "The solution is not optimal:");
        parts = wrongReasons(verdict, language);
    }
    std::string text;
    if (!parts.empty()) {
        text = opening;
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : "; ") + parts[i];
    }
    if (judgement == Judgement::wrong && verdict.stalledPasses > 0) {
        const std::string stalled = noProgressText(verdict.stalledPasses, language);
        // Alone it opens the sentence: its first letter in capital (two bytes in Russian).
        const std::string capital = t("Р", "C");
        const std::size_t small = t("р", "c").size();
        text += text.empty() ? capital + stalled.substr(small) : "; " + stalled;
    }
    const std::string unjudged = lpUnjudgedReason(verdict, language);
    if (judgement == Judgement::wrong && !verdict.lpJudges() && !text.empty() && !unjudged.empty())
        text += t(" (ЛП не проверил: ", " (the LP did not judge: ") + unjudged + ")";
    return text;
}

std::string lpNote(int negativeCapacityArc, const lp::Optimum& optimum, Language language) {
    const auto t = [language](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    if (negativeCapacityArc != 0)
        return t("ЛП: не оценивается — дуга ", "LP: not judged — arc ") +
               std::to_string(negativeCapacityArc) +
               t(" с отрицательной пропускной способностью", " has a negative capacity");
    if (!optimum.solved)
        return t("ЛП: не оценивается — ", "LP: not judged — ") +
               (language == Language::english ? optimum.reasonEnglish : optimum.reason);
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
