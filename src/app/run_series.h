// The run at a glance: the input, the output and the cost of the flows after
// every kept pass, and the potentials steps' θ, for a plot beside the timeline
// and for the trace.
#pragma once

#include <optional>
#include <vector>

#include "flow/driver.h"
#include "network/network.h"

namespace korvel {

class Program;

// Σ price·flow over the arcs, in double: what the flows of a pass cost, at
// every pass (the method itself sums its cost only at the end).
template <typename Real>
double flowCost(const Network<Real>& net, const Solution<Real>& sol) {
    double cost = 0;
    for (int j = 1; j <= net.arcCount; ++j)
        cost += static_cast<double>(net.arcPrice[j]) * static_cast<double>(sol.arcFlow[j]);
    return cost;
}

struct PassPoint {
    int pass = 0;  // its iteration; 0 for the network as read
    PassKind kind = PassKind::none;
    double inputFlow = 0;
    double outputFlow = 0;
    double cost = 0;              // Σ price·flow as the pass left the flows
    std::optional<double> theta;  // the step of a potentials step
};

// One point for every pass kept, firstPass()..latestPass(); none before a read.
std::vector<PassPoint> runSeries(const Program& program);

}  // namespace korvel
