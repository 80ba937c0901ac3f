#include "flow/method.h"

#include <array>
#include <cstdint>

namespace korvel {

namespace {

// Arc j is the label arc of one of its ends while the other end is labelled.
template <typename Real>
bool isLabelArc(const Network<Real>& net, const Scratch<Real>& work, int j) {
    const int from = net.arcFrom[j];
    const int to = net.arcTo[j];
    return (work.labelArc[to] == j && work.labelArc[from] != 0) || (work.labelArc[from] == j && work.labelArc[to] != 0);
}

}  // namespace

template <typename Real>
void changePotentials(const Network<Real>& net, const Solution<Real>& sol, Scratch<Real>& work) {
    constexpr Real costTol = costTolerance<Real>;
    const auto ext = [](Real x) { return static_cast<Ext>(x); };

    for (int v = 0; v < net.nodeCount; ++v) work.nodeDelta[v] = 0;
    for (int j = 1; j <= net.arcCount; ++j) work.arcDelta[j] = 0;
    work.nodeDelta[net.source] = 1;

    // Every node coefficient is set before any arc coefficient reads them. The
    // label arcs are found from the labelled nodes, each through its own label
    // arc; a node's coefficient is its own, so the order makes no difference.
    std::array<std::uint64_t, (maxArcs + 64) / 64> labelArcs{};
    for (int x = 0; x < net.nodeCount; ++x) {
        const int j = work.labelArc[x];
        if (j <= 0 || work.arcStatus[j] != ArcClass::zero || !isLabelArc(net, work, j)) continue;
        labelArcs[static_cast<std::size_t>(j) >> 6] |= std::uint64_t{1} << (j & 63);
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        work.nodeDelta[to] = static_cast<Real>(1.0L / ext(work.labelGain[to]));
        work.nodeDelta[from] = static_cast<Real>(1.0L / ext(work.labelGain[from]));
    }
    const auto labelArc = [&](int j) { return (labelArcs[static_cast<std::size_t>(j) >> 6] >> (j & 63) & 1) != 0; };
    for (int j = 1; j <= net.arcCount; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (work.arcStatus[j] != ArcClass::zero || labelArc(j)) continue;
        if (work.labelArc[from] == 0 && work.labelArc[to] == 0) continue;
        if (residual(net, sol, j) < flowTolerance<Real>)
            work.arcDelta[j] =
                static_cast<Real>(ext(work.nodeDelta[from]) - ext(net.arcGain[j]) * ext(work.nodeDelta[to]));
    }

    // The least candidate above the tolerance; the lowest arc keeps a tie.
    work.theta = noStep<Real>;
    work.stepFound = false;
    const auto offer = [&](Real candidate, int j) {
        if (!work.stepFound || candidate < work.theta) {
            work.theta = candidate;
            work.thetaArc = j;
            work.stepFound = true;
        }
    };
    for (int j = 1; j <= net.arcCount; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        const Real d = static_cast<Real>((ext(work.nodeDelta[from]) - ext(net.arcGain[j]) * ext(work.nodeDelta[to])) -
                                         ext(work.arcDelta[j]));
        if (absOf(d) > costTol) {
            // The arc's reduced cost over its rate of fall. The shift is left out: for an arc
            // once full at zero reduced cost it would cancel the reduced cost and hide the step.
            const Ext reduced =
                ext(net.arcPrice[j]) - (ext(sol.nodePotential[from]) - ext(net.arcGain[j]) * ext(sol.nodePotential[to]));
            // Only a positive candidate counts: skip the division when the signs differ.
            if ((reduced > 0 && d > 0) || (reduced < 0 && d < 0)) {
                const Real c1 = static_cast<Real>(reduced / ext(d));
                // An arc off zero whose reduced cost reaches zero within the tolerance still
                // limits the step: stepping past it would leave it on the wrong side for good.
                if (c1 > costTol || (c1 > 0 && work.arcStatus[j] != ArcClass::zero)) offer(c1, j);
            }
        }
        if (absOf(work.arcDelta[j]) > costTol) {
            const Ext c2 = ext(sol.arcShift[j]) / -ext(work.arcDelta[j]);
            if (c2 > costTol) offer(static_cast<Real>(c2), j);
        }
    }

    // A step too small to move any stored value would only repeat the same labelling.
    work.stepChanges = false;
    if (work.stepFound) {
        for (int v = 0; v < net.nodeCount && !work.stepChanges; ++v)
            work.stepChanges = changesStored(
                sol.nodePotential[v],
                static_cast<Real>(ext(sol.nodePotential[v]) + ext(work.theta) * ext(work.nodeDelta[v])));
        for (int j = 1; j <= net.arcCount && !work.stepChanges; ++j)
            work.stepChanges = changesStored(
                sol.arcShift[j], static_cast<Real>(ext(sol.arcShift[j]) + ext(work.theta) * ext(work.arcDelta[j])));
    }
}

template <typename Real>
void applyStep(const Network<Real>& net, Solution<Real>& sol, const Scratch<Real>& work) {
    const auto ext = [](Real x) { return static_cast<Ext>(x); };
    for (int v = 0; v < net.nodeCount; ++v)
        sol.nodePotential[v] = static_cast<Real>(ext(sol.nodePotential[v]) + ext(work.theta) * ext(work.nodeDelta[v]));
    for (int j = 1; j <= net.arcCount; ++j)
        sol.arcShift[j] = static_cast<Real>(ext(sol.arcShift[j]) + ext(work.theta) * ext(work.arcDelta[j]));
}

template void changePotentials(const Network<float>&, const Solution<float>&, Scratch<float>&);
template void changePotentials(const Network<double>&, const Solution<double>&, Scratch<double>&);
template void applyStep(const Network<float>&, Solution<float>&, const Scratch<float>&);
template void applyStep(const Network<double>&, Solution<double>&, const Scratch<double>&);

}  // namespace korvel
