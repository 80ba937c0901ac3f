// The potentials change: how far to move the potentials, and why so.
//
// The step. Every labelled node v moves its potential at the rate
// nodeDelta[v] = 1/labelGain[v] (the source's label gain is 1), every other
// node stands: a step theta adds theta * nodeDelta[v] to pi(v). An arc's reduced
// cost d = p - (pi(from) - k pi(to)) then falls by theta times its rate of fall
//     r = nodeDelta[from] - k nodeDelta[to].
//
// Why the tree stays at d = 0. A label crosses arc j forward times k and
// backward divided by k. If j runs from its labelled parent u to the node w it
// labels, labelGain[w] = labelGain[u] k, and
//     r = 1/labelGain[u] - k / (labelGain[u] k) = 0;
// if j runs from w to u (used backward), labelGain[w] = labelGain[u] / k, and
//     r = k/labelGain[u] - k/labelGain[u] = 0.
// So every label arc keeps its reduced cost, up to the rounding of the rates,
// and a labelled node reaches the source at the same price per unit as before.
// An arc with one end labelled has r != 0: its d moves towards zero or away.
//
// The arc shift. A class-0 arc at capacity (no room left) that is not a label
// arc may have its d carried off zero, since a full arc may rest at d < 0; that
// rate goes into arcDelta[j] = r, and applying the step adds theta * arcDelta[j]
// to arcShift[j]. The shift thus sums how far the steps have carried the arc's
// reduced cost while it lay at zero and full: its d has fallen by the shift
// since. Its rate of fall less arcDelta is only the rounding residue, so the
// first candidate below passes it over.
//
// The candidates, each the step at which something reaches zero:
// - the first, for an arc whose reduced cost moves: d / (r - arcDelta), where
//   its d reaches zero; for an arc off zero, the step after which labelling can
//   use it;
// - the second, for an arc being shifted: arcShift / -arcDelta, where its shift
//   returns to zero. Steps of other rates can have carried d one way; this one
//   carries it back, and the arc's reduced cost is where it lay when it was full
//   at zero: stepping past would leave a full arc with d > 0, which the flow may
//   not keep. That is why the shift is kept at all.
// theta is the least candidate above the tolerance; none means no arc limits
// the step: nothing more can reach the sink at any price.

#include <array>
#include <cstdint>
#include <vector>

#include "flow/method.h"

namespace korvel {

namespace {

// Arc j is the label arc of one of its ends while the other end is labelled.
template <bool F, typename Real>
bool isLabelArc(const Network<Real>& net, const Scratch<Real>& work, int j) {
    const int from = at<F>(net.arcFrom, j);
    const int to = at<F>(net.arcTo, j);
    return (at<F>(work.labelArc, to) == j && at<F>(work.labelArc, from) != 0) ||
           (at<F>(work.labelArc, from) == j && at<F>(work.labelArc, to) != 0);
}

// The arcs with a labelled end or an end at the source, in arc order, into
// `reach`; returns how many. Every arc is listed in its turn and the count
// moves on past the ones that count, so no branch depends on the labels.
template <typename Real>
int listReached(const Network<Real>& net, const Scratch<Real>& work, std::vector<int>& reach) {
    int count = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        reach[static_cast<std::size_t>(count)] = j;
        count += static_cast<int>(work.labelArc[from] != 0) |
                 static_cast<int>(work.labelArc[to] != 0) | static_cast<int>(from == net.source) |
                 static_cast<int>(to == net.source);
    }
    return count;
}

// Whether the step found moves any stored potential or shift.
template <bool F, typename Real>
bool stepMovesStored(const Network<Real>& net, const Solution<Real>& sol,
                     const Scratch<Real>& work) {
    const auto ext = [](Real x) { return static_cast<Ext>(x); };
    for (int v = 0; v < net.nodeCount; ++v)
        if (changesStored(at<F>(sol.nodePotential, v),
                          static_cast<Real>(ext(at<F>(sol.nodePotential, v)) +
                                            ext(work.theta) * ext(at<F>(work.nodeDelta, v)))))
            return true;
    for (int j = 1; j <= net.arcCount; ++j)
        if (changesStored(at<F>(sol.arcShift, j),
                          static_cast<Real>(ext(at<F>(sol.arcShift, j)) +
                                            ext(work.theta) * ext(at<F>(work.arcDelta, j)))))
            return true;
    return false;
}

template <bool F, typename Real>
[[gnu::noinline]] void stepCoefficients(const Network<Real>& net, const Solution<Real>& sol,
                                        Scratch<Real>& work, std::vector<int>& reach) {
    constexpr Real costTol = costTolerance<Real>;
    const auto ext = [](Real x) { return static_cast<Ext>(x); };

    for (int v = 0; v < net.nodeCount; ++v) at<F>(work.nodeDelta, v) = 0;
    for (int j = 1; j <= net.arcCount; ++j) at<F>(work.arcDelta, j) = 0;
    at<F>(work.nodeDelta, net.source) = 1;

    // Every node coefficient is set before any arc coefficient reads them. The
    // label arcs are found from the labelled nodes, each through its own label
    // arc; a node's coefficient is its own, so the order makes no difference.
    // Within the classic limits the label arcs are marked in a set of bits on
    // the stack as they are found; beyond them each arc is asked again below.
    [[maybe_unused]] std::array<std::uint64_t, (maxArcs + 64) / 64> labelArcs{};
    for (int x = 0; x < net.nodeCount; ++x) {
        const int j = at<F>(work.labelArc, x);
        if (j <= 0 || at<F>(work.arcStatus, j) != ArcClass::zero || !isLabelArc<F>(net, work, j))
            continue;
        if constexpr (F)
            labelArcs[static_cast<std::size_t>(j) >> 6] |= std::uint64_t{1} << (j & 63);
        const int from = at<F>(net.arcFrom, j);
        const int to = at<F>(net.arcTo, j);
        at<F>(work.nodeDelta, to) =
            static_cast<Real>(static_cast<Ext>(1) / ext(at<F>(work.labelGain, to)));
        at<F>(work.nodeDelta, from) =
            static_cast<Real>(static_cast<Ext>(1) / ext(at<F>(work.labelGain, from)));
    }
    // Only an arc with a labelled end (or an end at the source, whose rate is 1
    // whatever its label) can be shifted or move its reduced cost: for any
    // other both node rates and the shift's rate are zero, the fall below is a
    // zero (or NaN, for a gain that is not finite) and neither candidate passes
    // its test. Beyond the classic limits, where the labels reach a small part
    // of the network, those arcs are listed first, in arc order and without a
    // branch to mispredict, and only they are worked out; within them every arc
    // is, which costs less than listing them.
    const int count = F ? net.arcCount : listReached(net, work, reach);
    const auto reached = [&](int i) {
        if constexpr (F)
            return i + 1;
        else
            return reach[static_cast<std::size_t>(i)];
    };
    for (int i = 0; i < count; ++i) {
        const int j = reached(i);
        const int from = at<F>(net.arcFrom, j);
        const int to = at<F>(net.arcTo, j);
        if constexpr (F) {
            if (at<F>(work.arcStatus, j) != ArcClass::zero ||
                (labelArcs[static_cast<std::size_t>(j) >> 6] >> (j & 63) & 1) != 0)
                continue;
            if (at<F>(work.labelArc, from) == 0 && at<F>(work.labelArc, to) == 0) continue;
        } else {
            if (at<F>(work.arcStatus, j) != ArcClass::zero) continue;
            if (at<F>(work.labelArc, from) == 0 && at<F>(work.labelArc, to) == 0) continue;
            if (isLabelArc<F>(net, work, j)) continue;
        }
        if (residual<F>(net, sol, j) < flowTolerance<Real>)
            at<F>(work.arcDelta, j) =
                static_cast<Real>(ext(at<F>(work.nodeDelta, from)) -
                                  ext(at<F>(net.arcGain, j)) * ext(at<F>(work.nodeDelta, to)));
    }

    // The least candidate above the tolerance; the lowest arc keeps a tie.
    work.theta = noStep<Real>;
    work.stepFound = false;
    const auto offer = [&](Real candidate, int j, bool byShift) {
        if (!work.stepFound || candidate < work.theta) {
            work.theta = candidate;
            work.thetaArc = j;
            work.thetaByShift = byShift;
            work.stepFound = true;
        }
    };
    for (int i = 0; i < count; ++i) {
        const int j = reached(i);
        const int from = at<F>(net.arcFrom, j);
        const int to = at<F>(net.arcTo, j);
        // The rate of fall of the arc's reduced cost that its shift does not take up.
        const Real fall =
            static_cast<Real>((ext(at<F>(work.nodeDelta, from)) -
                               ext(at<F>(net.arcGain, j)) * ext(at<F>(work.nodeDelta, to))) -
                              ext(at<F>(work.arcDelta, j)));
        if (absOf(fall) > costTol) {
            // The first candidate: the arc's reduced cost over its rate of fall. The shift is left
            // out: for an arc once full at zero reduced cost it would cancel the reduced cost and
            // hide the step.
            const Ext reduced = ext(at<F>(net.arcPrice, j)) -
                                (ext(at<F>(sol.nodePotential, from)) -
                                 ext(at<F>(net.arcGain, j)) * ext(at<F>(sol.nodePotential, to)));
            // Only a positive candidate counts: skip the division when the signs differ.
            if ((reduced > 0 && fall > 0) || (reduced < 0 && fall < 0)) {
                const Real toZero = static_cast<Real>(reduced / ext(fall));
                // An arc off zero whose reduced cost reaches zero within the tolerance still
                // limits the step: stepping past it would leave it on the wrong side for good.
                if (toZero > costTol || (toZero > 0 && at<F>(work.arcStatus, j) != ArcClass::zero))
                    offer(toZero, j, false);
            }
        }
        if (absOf(at<F>(work.arcDelta, j)) > costTol) {
            // The second candidate: the step at which the arc's shift returns to zero.
            const Ext shiftBack = ext(at<F>(sol.arcShift, j)) / -ext(at<F>(work.arcDelta, j));
            if (shiftBack > costTol) offer(static_cast<Real>(shiftBack), j, true);
        }
    }

    // A step too small to move any stored value would only repeat the same labelling.
    work.stepChanges = work.stepFound && stepMovesStored<F>(net, sol, work);
}

template <bool F, typename Real>
void moveBy(const Network<Real>& net, Solution<Real>& sol, const Scratch<Real>& work) {
    const auto ext = [](Real x) { return static_cast<Ext>(x); };
    for (int v = 0; v < net.nodeCount; ++v)
        at<F>(sol.nodePotential, v) = static_cast<Real>(
            ext(at<F>(sol.nodePotential, v)) + ext(work.theta) * ext(at<F>(work.nodeDelta, v)));
    for (int j = 1; j <= net.arcCount; ++j)
        sol.arcShift[j] =
            static_cast<Real>(ext(sol.arcShift[j]) + ext(work.theta) * ext(work.arcDelta[j]));
}

}  // namespace

// A network within the classic limits is read straight from the tables' inline room.
template <typename Real>
void changePotentials(Tables<Real>& tables) {
    const Network<Real>& net = tables.network;
    std::vector<int>& reach = tables.classes.arcList;
    if (reach.size() <= static_cast<std::size_t>(net.arcCount))
        reach.resize(static_cast<std::size_t>(net.arcCount) + 1);
    if (withinClassicLimits(net))
        stepCoefficients<true>(net, tables.solution, tables.scratch, reach);
    else
        stepCoefficients<false>(net, tables.solution, tables.scratch, reach);
}

template <typename Real>
void applyStep(const Network<Real>& net, Solution<Real>& sol, const Scratch<Real>& work) {
    if (withinClassicLimits(net))
        moveBy<true>(net, sol, work);
    else
        moveBy<false>(net, sol, work);
}

template void changePotentials(Tables<float>&);
template void changePotentials(Tables<double>&);
template void applyStep(const Network<float>&, Solution<float>&, const Scratch<float>&);
template void applyStep(const Network<double>&, Solution<double>&, const Scratch<double>&);

}  // namespace korvel
