#include "flow/method.h"

#include <array>
#include <cstdint>

namespace korvel {

namespace {

// Arc j is the label arc of one of its ends while the other end is labelled.
template <typename Real>
bool isLabelArc(const Network<Real>& net, int j) {
    const int from = net.arcFrom[j];
    const int to = net.arcTo[j];
    return (net.labelArc[to] == j && net.labelArc[from] != 0) || (net.labelArc[from] == j && net.labelArc[to] != 0);
}

}  // namespace

template <typename Real>
void changePotentials(Network<Real>& net) {
    constexpr Real costTol = costTolerance<Real>;
    const auto ext = [](Real x) { return static_cast<Ext>(x); };

    for (int v = 0; v < net.nodeCount; ++v) net.nodeDelta[v] = 0;
    for (int j = 1; j <= net.arcCount; ++j) net.arcDelta[j] = 0;
    net.nodeDelta[net.source] = 1;

    // Every node coefficient is set before any arc coefficient reads them. The
    // label arcs are found from the labelled nodes, each through its own label
    // arc; a node's coefficient is its own, so the order makes no difference.
    std::array<std::uint64_t, (maxArcs + 64) / 64> labelArcs{};
    for (int x = 0; x < net.nodeCount; ++x) {
        const int j = net.labelArc[x];
        if (j <= 0 || net.arcStatus[j] != ArcClass::zero || !isLabelArc(net, j)) continue;
        labelArcs[static_cast<std::size_t>(j) >> 6] |= std::uint64_t{1} << (j & 63);
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        net.nodeDelta[to] = static_cast<Real>(static_cast<Ext>(1) / ext(net.labelGain[to]));
        net.nodeDelta[from] = static_cast<Real>(static_cast<Ext>(1) / ext(net.labelGain[from]));
    }
    const auto labelArc = [&](int j) { return (labelArcs[static_cast<std::size_t>(j) >> 6] >> (j & 63) & 1) != 0; };
    for (int j = 1; j <= net.arcCount; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (net.arcStatus[j] != ArcClass::zero || labelArc(j)) continue;
        if (net.labelArc[from] == 0 && net.labelArc[to] == 0) continue;
        if (residual(net, j) < flowTolerance<Real>)
            net.arcDelta[j] =
                static_cast<Real>(ext(net.nodeDelta[from]) - ext(net.arcGain[j]) * ext(net.nodeDelta[to]));
    }

    // The least candidate above the tolerance; the lowest arc keeps a tie.
    net.theta = noStep<Real>;
    net.stepFound = false;
    const auto offer = [&](Real candidate, int j) {
        if (!net.stepFound || candidate < net.theta) {
            net.theta = candidate;
            net.thetaArc = j;
            net.stepFound = true;
        }
    };
    for (int j = 1; j <= net.arcCount; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        const Real d = static_cast<Real>((ext(net.nodeDelta[from]) - ext(net.arcGain[j]) * ext(net.nodeDelta[to])) -
                                         ext(net.arcDelta[j]));
        if (absOf(d) > costTol) {
            // The arc's reduced cost over its rate of fall. The shift is left out: for an arc
            // once full at zero reduced cost it would cancel the reduced cost and hide the step.
            const Ext reduced =
                ext(net.arcPrice[j]) - (ext(net.nodePotential[from]) - ext(net.arcGain[j]) * ext(net.nodePotential[to]));
            // Only a positive candidate counts: skip the division when the signs differ.
            if ((reduced > 0 && d > 0) || (reduced < 0 && d < 0)) {
                const Real c1 = static_cast<Real>(reduced / ext(d));
                // An arc off zero whose reduced cost reaches zero within the tolerance still
                // limits the step: stepping past it would leave it on the wrong side for good.
                if (c1 > costTol || (c1 > 0 && net.arcStatus[j] != ArcClass::zero)) offer(c1, j);
            }
        }
        if (absOf(net.arcDelta[j]) > costTol) {
            const Ext c2 = ext(net.arcShift[j]) / -ext(net.arcDelta[j]);
            if (c2 > costTol) offer(static_cast<Real>(c2), j);
        }
    }

    // A step too small to move any stored value would only repeat the same labelling.
    net.stepChanges = false;
    if (net.stepFound) {
        for (int v = 0; v < net.nodeCount && !net.stepChanges; ++v)
            net.stepChanges = changesStored(
                net.nodePotential[v],
                static_cast<Real>(ext(net.nodePotential[v]) + ext(net.theta) * ext(net.nodeDelta[v])));
        for (int j = 1; j <= net.arcCount && !net.stepChanges; ++j)
            net.stepChanges = changesStored(
                net.arcShift[j], static_cast<Real>(ext(net.arcShift[j]) + ext(net.theta) * ext(net.arcDelta[j])));
    }
}

template <typename Real>
void applyStep(Network<Real>& net) {
    const auto ext = [](Real x) { return static_cast<Ext>(x); };
    for (int v = 0; v < net.nodeCount; ++v)
        net.nodePotential[v] = static_cast<Real>(ext(net.nodePotential[v]) + ext(net.theta) * ext(net.nodeDelta[v]));
    for (int j = 1; j <= net.arcCount; ++j)
        net.arcShift[j] = static_cast<Real>(ext(net.arcShift[j]) + ext(net.theta) * ext(net.arcDelta[j]));
}

template void changePotentials(Network<float>&);
template void changePotentials(Network<double>&);
template void applyStep(Network<float>&);
template void applyStep(Network<double>&);

}  // namespace korvel
