#include "flow/method.h"

namespace korvel {

template <typename Real>
void changeFlow(Network<Real>& net) {
    const auto ext = [](Real x) { return static_cast<Ext>(x); };
    if (net.pathEnd == net.sink) net.outputFlow = static_cast<Real>(ext(net.pathFlow) + ext(net.outputFlow));

    int v = net.pathEnd;
    int j = net.labelArc[v];
    Real a = net.pathFlow;
    const int closing = net.cycleNode >= 0 ? net.cycleNode : net.pathEnd;
    net.walk.stepCount = 0;
    // The label chain is a tree, so the walk is bounded; the bound only guards the table.
    while (j > 0 && net.walk.stepCount <= maxWalkSteps) {
        net.walk.steps[net.walk.stepCount++] = WalkStep{v, j};
        const bool forward = v == net.pathEnd ? net.arcTo[j] == closing : net.arcTo[j] == v;
        Real& flow = net.arcFlow[j];
        const Ext gain = net.arcGain[j];
        // The walk goes from the end back to the source; `a` is what the node
        // just left must receive more. A forward arc with flow >= 0 must carry
        // a/k more at its start (never above its capacity); a backward arc with
        // flow > 0 carries a less at its start, so its end gets a*k less (never
        // below 0). The rows for a negative flow (from a negative capacity) mirror
        // these with the arc's ends exchanged, and no bound applies to them.
        if (forward) {
            if (flow >= 0) {
                a = static_cast<Real>(ext(a) / gain);
                flow = static_cast<Real>(ext(flow) + ext(a));
                if (flow > net.arcCapacity[j]) flow = net.arcCapacity[j];
            } else {
                flow = static_cast<Real>(ext(flow) + ext(a));
                a = static_cast<Real>(ext(a) * gain);
            }
            v = net.arcFrom[j];
        } else {
            if (flow > 0) {
                flow = static_cast<Real>(ext(flow) - ext(a));
                if (flow < 0) flow = 0;
                a = static_cast<Real>(ext(a) * gain);
            } else {
                a = static_cast<Real>(ext(a) / gain);
                flow = static_cast<Real>(ext(flow) - ext(a));
            }
            v = net.arcTo[j];
        }
        j = net.labelArc[v];
        // Round an absorbing cycle the walk comes back to the node where it
        // closed, with `a` what must leave that node into the cycle. The pathFlow
        // that comes back round covers part of it; only the rest comes up the
        // chain from the source.
        if (v == net.cycleNode) a = static_cast<Real>(ext(a) - ext(net.pathFlow));
    }
    net.inputFlow = static_cast<Real>(ext(a) + ext(net.inputFlow));
    net.walk.lastNode = v;
    net.walk.taken = a;
}

template <typename Real>
bool resourceLeft(const Network<Real>& net) {
    return static_cast<Ext>(net.resource) - static_cast<Ext>(net.inputFlow) > flowTolerance<Real>;
}

template <typename Real>
void computeTotalCost(Network<Real>& net) {
    net.totalCost = 0;
    for (int j = 1; j <= net.arcCount; ++j)
        net.totalCost = static_cast<Real>(static_cast<Ext>(net.arcFlow[j]) * static_cast<Ext>(net.arcPrice[j]) +
                                          static_cast<Ext>(net.totalCost));
}

template void changeFlow(Network<float>&);
template void changeFlow(Network<double>&);
template bool resourceLeft(const Network<float>&);
template bool resourceLeft(const Network<double>&);
template void computeTotalCost(Network<float>&);
template void computeTotalCost(Network<double>&);

}  // namespace korvel
