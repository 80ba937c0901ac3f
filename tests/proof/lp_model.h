// The two linear programs that a network's result is checked against, solved
// with GLPK's simplex.
#pragma once

#include <optional>
#include <vector>

#include "network/network.h"

namespace korvel::proof {

// The network's data as plain doubles, taken from the tables as read.
struct LpNetwork {
    int nodeCount = 0;
    int arcCount = 0;
    int source = 0;
    int sink = 0;
    double resource = 0;
    std::vector<int> from, to;  // arcs 1..n at 0..n-1
    std::vector<double> capacity, price, gain;
};

template <typename Real>
LpNetwork lpNetwork(const Network<Real>& net) {
    LpNetwork lp;
    lp.nodeCount = net.nodeCount;
    lp.arcCount = net.arcCount;
    lp.source = net.source;
    lp.sink = net.sink;
    lp.resource = net.resource;
    for (int j = 1; j <= net.arcCount; ++j) {
        lp.from.push_back(net.arcFrom[j]);
        lp.to.push_back(net.arcTo[j]);
        lp.capacity.push_back(net.arcCapacity[j]);
        lp.price.push_back(net.arcPrice[j]);
        lp.gain.push_back(net.arcGain[j]);
    }
    return lp;
}

// Least cost of a flow whose net outflow at the source is exactly `outflow`:
// 0 <= x <= capacity, every node other than the source and the sink balanced
// with the gains, the sink free. Empty when no such flow exists.
std::optional<double> leastCost(const LpNetwork& net, double outflow);

// The same with every node but the sink held at a given balance (what arrives
// minus what leaves; the source's entry is minus its outflow). With the
// balances of a computed flow, that flow is feasible as it stands: this tells
// a flow that is not the cheapest from one whose rounding only moves it on a
// network where a tiny imbalance is worth a lot.
std::optional<double> leastCostAt(const LpNetwork& net, const std::vector<double>& balance);

// What arrives minus what leaves at every node, for given arc flows.
std::vector<double> balances(const LpNetwork& net, const std::vector<double>& flow);

// The largest net outflow at the source, at most the resource, under the same
// bounds and balances.
std::optional<double> largestOutflow(const LpNetwork& net);

}  // namespace korvel::proof
