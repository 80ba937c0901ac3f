// COIN-OR CLP beside GLPK as the benchmarks' yardstick: the same two LPs (the
// most input, then from that basis the least cost at it), by CLP's dual
// simplex for the first and its primal simplex for the second, which starts
// feasible from the basis the first left (the faster pair on the benchmark
// networks).
#pragma once

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <algorithm>
#include <vector>

#include "glpk_yardstick.h"
#include "network/network.h"

namespace korvel::proof {

inline GlpkAnswer clpAnswer(const Network<double>& net) {
    const auto row = [&](int v) { return v < net.sink ? v : v - 1; };  // the sink has no row
    const int rows = net.nodeCount - 1;
    std::vector<CoinBigIndex> start{0};
    std::vector<int> index;
    std::vector<double> value, lower(static_cast<std::size_t>(net.arcCount), 0.0),
        upper(lower.size()), input(lower.size()), price(lower.size());
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j) + 1;  // the tables' arc j + 1
        const auto entry = [&](int v, double a) {
            if (v == net.sink || a == 0) return;
            index.push_back(row(v));
            value.push_back(a);
        };
        if (net.arcFrom[k] == net.arcTo[k]) {
            entry(net.arcFrom[k], 1 - net.arcGain[k]);
        } else {
            entry(net.arcFrom[k], 1);
            entry(net.arcTo[k], -net.arcGain[k]);
        }
        start.push_back(static_cast<CoinBigIndex>(index.size()));
        upper[static_cast<std::size_t>(j)] = std::max(0.0, net.arcCapacity[k]);
        double in = 0;
        if (net.arcFrom[k] == net.source) in += 1;
        if (net.arcTo[k] == net.source) in -= net.arcGain[k];
        input[static_cast<std::size_t>(j)] = in;
        price[static_cast<std::size_t>(j)] = net.arcPrice[k];
    }
    std::vector<double> rowLower(static_cast<std::size_t>(rows), 0.0), rowUpper(rowLower);
    rowLower[static_cast<std::size_t>(row(net.source))] = -COIN_DBL_MAX;
    rowUpper[static_cast<std::size_t>(row(net.source))] = net.resource;

    ClpSimplex model;
    model.setLogLevel(0);
    model.loadProblem(net.arcCount, rows, start.data(), index.data(), value.data(), lower.data(),
                      upper.data(), input.data(), rowLower.data(), rowUpper.data());
    model.setOptimizationDirection(-1);  // the most input
    GlpkAnswer answer;
    model.dual();
    if (model.status() != 0) return answer;
    const int s = row(net.source);
    answer.inputFlow = model.primalRowSolution()[s];  // the source's net outflow
    model.setRowBounds(s, answer.inputFlow, answer.inputFlow);
    for (int j = 0; j < net.arcCount; ++j)
        model.setObjectiveCoefficient(j, price[static_cast<std::size_t>(j)]);
    model.setOptimizationDirection(1);
    model.primal(1);
    if (model.status() != 0) return answer;
    answer.solved = true;
    answer.totalCost = model.objectiveValue();
    return answer;
}

}  // namespace korvel::proof
