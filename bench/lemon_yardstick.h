// LEMON's network simplex as the yardstick on networks whose gains are all 1,
// where the method's problem is a minimum-cost flow: the most input up to the
// resource, and the least cost at it. The source supplies the resource and the
// sink takes it; an arc straight from the source to the sink, dearer per unit
// than any path through the network, carries what the network cannot, so the
// cheapest flow sends through the network the most it can, as cheaply as it can.
#pragma once

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <cmath>
#include <vector>

#include "glpk_yardstick.h"
#include "network/network.h"

namespace korvel::proof {

inline GlpkAnswer lemonAnswer(const Network<double>& net) {
    using Graph = lemon::SmartDigraph;
    Graph graph;
    graph.reserveNode(net.nodeCount);
    graph.reserveArc(net.arcCount + 1);
    std::vector<Graph::Node> nodes;
    for (int v = 0; v < net.nodeCount; ++v) nodes.push_back(graph.addNode());
    Graph::ArcMap<double> capacity(graph), price(graph);
    double dearest = 1;  // more than any path can cost per unit
    for (int j = 1; j <= net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (net.arcFrom[k] == net.arcTo[k]) continue;  // a loop of gain 1 carries nothing
        const Graph::Arc a = graph.addArc(nodes[static_cast<std::size_t>(net.arcFrom[k])],
                                          nodes[static_cast<std::size_t>(net.arcTo[k])]);
        capacity[a] = std::max(0.0, net.arcCapacity[k]);
        price[a] = net.arcPrice[k];
        dearest += std::abs(net.arcPrice[k]);
    }
    const Graph::Arc bypass = graph.addArc(nodes[static_cast<std::size_t>(net.source)],
                                           nodes[static_cast<std::size_t>(net.sink)]);
    capacity[bypass] = net.resource;
    price[bypass] = dearest;

    lemon::NetworkSimplex<Graph, double, double> simplex(graph);
    simplex.upperMap(capacity).costMap(price).stSupply(nodes[static_cast<std::size_t>(net.source)],
                                                       nodes[static_cast<std::size_t>(net.sink)],
                                                       net.resource);
    GlpkAnswer answer;
    if (simplex.run() != lemon::NetworkSimplex<Graph, double, double>::OPTIMAL) return answer;
    const double around = simplex.flow(bypass);
    answer.solved = true;
    answer.inputFlow = net.resource - around;
    answer.totalCost = simplex.totalCost() - around * dearest;
    return answer;
}

}  // namespace korvel::proof
