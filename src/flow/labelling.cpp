#include "flow/method.h"

namespace korvel {

namespace {

template <typename Real>
int otherEnd(const Network<Real>& net, int arc, int node) {
    return net.arcFrom[arc] == node ? net.arcTo[arc] : net.arcFrom[arc];
}

// Whether v lies in the label subtree of w (v == w included).
template <typename Real>
bool descendsFrom(const Network<Real>& net, int v, int w) {
    for (int steps = 0; steps <= net.nodeCount; ++steps) {
        if (v == w) return true;
        const int arc = net.labelArc[v];
        if (arc <= 0) return false;
        v = otherEnd(net, arc, v);
    }
    return false;
}

// Takes the labels of w's subtree back. Returns false, clearing nothing, when
// the walk meets v: then the offer closes an absorbing cycle.
template <typename Real>
bool prune(Network<Real>& net, int w, int v) {
    for (int u = 0; u < net.nodeCount; ++u) net.nodeMark[u] = 0;
    net.nodeMark[w] = 1;
    bool marked = true;
    while (marked) {
        marked = false;
        for (int u = 0; u < net.nodeCount; ++u) {
            if (net.nodeMark[u] != 1) continue;
            for (int k = net.incidenceStart[u]; k < net.incidenceStart[u + 1]; ++k) {
                const int e = net.incidence[k];
                const int arc = e > 0 ? e : -e;
                if (arc == net.labelArc[u]) continue;
                const int x = e > 0 ? net.arcTo[arc] : net.arcFrom[arc];
                if (net.labelArc[x] != arc) continue;
                if (x == v) return false;
                net.nodeMark[x] = 1;
                marked = true;
            }
            net.nodeMark[u] = -1;
        }
    }
    for (int u = 0; u < net.nodeCount; ++u) {
        if (net.nodeMark[u] != -1) continue;
        net.labelArc[u] = 0;
        net.labelGain[u] = 0;
        net.labelFlow[u] = 0;
    }
    return true;
}

// The cycle: arc j from v to w and the label path from w down to v, closed
// through the virtual node.
template <typename Real>
void absorbingCycle(Network<Real>& net, int w, int v, int j, Real offered) {
    const int virtualNode = net.nodeCount;
    net.pathEnd = virtualNode;
    net.labelArc[virtualNode] = j;
    net.labelGain[virtualNode] = offered;
    // A unit that leaves w round the cycle comes back as offered/labelGain[w]
    // units, so the cycle absorbs q = 1 - offered/labelGain[w] of every unit it
    // carries. To take in the labelFlow[w] that can reach w, it must carry
    // labelFlow[w]/q: the amount before the arcs' bounds cut it down below.
    const Real q = static_cast<Real>(1.0L - static_cast<Ext>(offered) / static_cast<Ext>(net.labelGain[w]));
    Real amount = static_cast<Real>(static_cast<Ext>(net.labelFlow[w]) / static_cast<Ext>(q));
    net.cycleNode = w;

    int n = 0;
    for (int x = virtualNode; x != w && n <= net.nodeCount;) {
        const int a = net.labelArc[x];
        if (a <= 0) break;
        net.pathArcs[n++] = a;
        x = x == virtualNode ? v : otherEnd(net, a, x);
    }
    for (int u = w, i = n - 1; i >= 0; --i) {
        const int a = net.pathArcs[i];
        if (net.arcFrom[a] == u) {
            const Real room = static_cast<Real>(residual(net, a));
            amount = static_cast<Real>(static_cast<Ext>(minOf(amount, room)) * static_cast<Ext>(net.arcGain[a]));
            u = net.arcTo[a];
        } else {
            const Real back = static_cast<Real>(static_cast<Ext>(amount) / static_cast<Ext>(net.arcGain[a]));
            amount = minOf(back, net.arcFlow[a]);
            u = net.arcFrom[a];
        }
    }
    net.pathFlow = amount;
}

}  // namespace

template <typename Real>
void labelNodes(Network<Real>& net) {
    constexpr Real costTol = costTolerance<Real>;
    constexpr Real flowTol = flowTolerance<Real>;

    for (int j = 1; j <= net.arcCount; ++j) net.arcStatus[j] = classOf(reducedCost(net, j));

    bool changed = true;
    while (changed) {
        changed = false;
        for (int v = 0; v < net.nodeCount; ++v) {
            if (net.labelArc[v] == 0) continue;
            for (int k = net.incidenceStart[v]; k < net.incidenceStart[v + 1]; ++k) {
                const int e = net.incidence[k];
                const int j = e > 0 ? e : -e;
                if (net.arcStatus[j] != ArcClass::zero) continue;
                const Ext rest = residual(net, j);
                const Ext gainV = net.labelGain[v];
                if (net.arcFrom[j] == net.arcTo[j]) {
                    // A loop is a cycle of one arc. With a loss it absorbs what
                    // reaches its node; any other loop would only relabel the node
                    // through itself and cut it off the tree, so it is passed over.
                    // Under a negative label the cycle's amount would not be bounded
                    // by the loop's flow, so only positive labels use it.
                    if (!(gainV > 0) || !(rest >= flowTol) ||
                        !(static_cast<Ext>(net.arcGain[j]) <= 1.0L - static_cast<Ext>(costTol)))
                        continue;
                    absorbingCycle(net, v, v, j, static_cast<Real>(static_cast<Ext>(net.arcGain[j]) * gainV));
                    return;
                }
                int w;
                Real m;
                Real bound;
                // With negative gains a label's sign says which way a unit from the
                // source moves the arc: sending "forward" under a negative label takes
                // flow off the arc, so it needs flow on the arc rather than room.
                if (e > 0) {
                    if (gainV > 0 && !(rest >= flowTol)) continue;
                    if (gainV < 0 && !(net.arcFlow[j] >= flowTol)) continue;
                    w = net.arcTo[j];
                    m = net.arcGain[j];
                    bound = static_cast<Real>(rest * static_cast<Ext>(net.arcGain[j]));
                } else {
                    // Backward: the sign of gainV/k decides whether the step takes flow
                    // off the arc (needs flow) or puts it on (needs room).
                    const Ext r = gainV / static_cast<Ext>(net.arcGain[j]);
                    if (r > 0 && !(net.arcFlow[j] >= flowTol)) continue;
                    if (r < 0 && !(rest >= flowTol)) continue;
                    w = net.arcFrom[j];
                    m = static_cast<Real>(1.0L / static_cast<Ext>(net.arcGain[j]));
                    bound = net.arcFlow[j];
                }
                const Real reach = static_cast<Real>(static_cast<Ext>(net.labelFlow[v]) * static_cast<Ext>(m));

                if (net.labelArc[w] == 0) {
                    net.labelGain[w] = static_cast<Real>(gainV * static_cast<Ext>(m));
                    net.labelArc[w] = j;
                    net.labelFlow[w] = minOf(reach, bound);
                    changed = true;
                    if (w == net.sink) {
                        net.pathFlow = net.labelFlow[w];
                        net.pathEnd = net.sink;
                        return;
                    }
                    continue;
                }

                if (net.labelArc[v] == j) continue;
                const Real offered = static_cast<Real>(static_cast<Ext>(m) * gainV);
                const Ext gainW = net.labelGain[w];
                if (static_cast<Ext>(m) * gainW < 0 || static_cast<Ext>(offered) * gainW < 0) {
                    // Labels of opposite sign: a cycle only when v descends from w;
                    // otherwise there is no cycle to trace and the entry is passed over.
                    if (!descendsFrom(net, v, w)) continue;
                    absorbingCycle(net, w, v, j, offered);
                    return;
                }
                if (absOf(static_cast<Real>(static_cast<Ext>(offered) - gainW)) < costTol) continue;
                if (absOf(net.labelGain[w]) <= absOf(offered)) continue;
                if (!prune(net, w, v)) {
                    absorbingCycle(net, w, v, j, offered);
                    return;
                }
                net.labelGain[w] = offered;
                net.labelArc[w] = j;
                net.labelFlow[w] = minOf(reach, bound);
                changed = true;
            }
        }
    }
    net.pathEnd = net.sink;
}

template void labelNodes(Network<float>&);
template void labelNodes(Network<double>&);

}  // namespace korvel
