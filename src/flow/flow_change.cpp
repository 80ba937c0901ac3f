#include "flow/method.h"
#include "flow/stored_arithmetic.h"

namespace korvel {

template <typename Real>
void changeFlow(const Network<Real>& net, Solution<Real>& sol, Scratch<Real>& work) {
    const auto ext = [](Real x) { return static_cast<Ext>(x); };
    if (work.pathEnd == net.sink)
        sol.outputFlow = static_cast<Real>(ext(work.pathFlow) + ext(sol.outputFlow));

    int v = work.pathEnd;
    int j = work.labelArc[v];
    Real a = work.pathFlow;
    const int closing = work.cycleNode >= 0 ? work.cycleNode : work.pathEnd;
    work.walk.stepCount = 0;
    // The label chain is a tree, so the walk is bounded; the bound only guards the table.
    const auto room = static_cast<int>(work.walk.steps.size());
    while (j > 0 && work.walk.stepCount < room) {
        work.walk.steps[work.walk.stepCount++] = WalkStep{v, j};
        const bool forward = v == work.pathEnd ? net.arcTo[j] == closing : net.arcTo[j] == v;
        Real& flow = sol.arcFlow[j];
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
        j = work.labelArc[v];
        // Round an absorbing cycle the walk comes back to the node where it
        // closed, with `a` what must leave that node into the cycle. The pathFlow
        // that comes back round covers part of it; only the rest comes up the
        // chain from the source.
        if (v == work.cycleNode) a = static_cast<Real>(ext(a) - ext(work.pathFlow));
    }
    sol.inputFlow = static_cast<Real>(ext(a) + ext(sol.inputFlow));
    work.walk.lastNode = v;
    work.walk.taken = a;
}

template <typename Real>
int changeLimit(const Network<Real>& net, const Scratch<Real>& work) {
    if (work.cycleNode >= 0 && work.cycleLimit > 0) return work.cycleLimit;
    // Every label is min(what its parent's label brings over the arc, the arc's
    // bound), with the parent's label as it stands (relabelling a node takes its
    // subtree's labels back). So the first node from the end whose label is not
    // what its parent brought was cut by its arc; none means the source's label.
    int v = work.cycleNode >= 0 ? work.cycleNode : work.pathEnd;
    for (int steps = 0; steps < net.nodeCount; ++steps) {
        const int j = work.labelArc[v];
        if (j <= 0) break;
        const bool forward = net.arcTo[j] == v;
        const int u = forward ? net.arcFrom[j] : net.arcTo[j];
        const Real factor =
            forward ? net.arcGain[j]
                    : static_cast<Real>(static_cast<Ext>(1) / static_cast<Ext>(net.arcGain[j]));
        const Real reach = product(work.labelFlow[u], factor);
        if (work.labelFlow[v] < reach) return j;
        v = u;
    }
    return 0;
}

template <typename Real>
bool resourceLeft(const Network<Real>& net, const Solution<Real>& sol) {
    return static_cast<Ext>(net.resource) - static_cast<Ext>(sol.inputFlow) > flowTolerance<Real>;
}

template <typename Real>
void computeTotalCost(const Network<Real>& net, Solution<Real>& sol) {
    sol.totalCost = 0;
    for (int j = 1; j <= net.arcCount; ++j)
        sol.totalCost =
            static_cast<Real>(static_cast<Ext>(sol.arcFlow[j]) * static_cast<Ext>(net.arcPrice[j]) +
                              static_cast<Ext>(sol.totalCost));
}

template void changeFlow(const Network<float>&, Solution<float>&, Scratch<float>&);
template void changeFlow(const Network<double>&, Solution<double>&, Scratch<double>&);
template int changeLimit(const Network<float>&, const Scratch<float>&);
template int changeLimit(const Network<double>&, const Scratch<double>&);
template bool resourceLeft(const Network<float>&, const Solution<float>&);
template bool resourceLeft(const Network<double>&, const Solution<double>&);
template void computeTotalCost(const Network<float>&, Solution<float>&);
template void computeTotalCost(const Network<double>&, Solution<double>&);

}  // namespace korvel
