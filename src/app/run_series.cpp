/*
 * Builds the plot's points by walking the kept passes from the latest back and then reversing them
 * into pass order. The cost combines the prices of the computation's network with the flows of the
 * visited pass. Without a network, or when no pass was kept, the series is empty.
 */
#include "app/run_series.h"

#include <algorithm>

#include "app/program.h"

namespace korvel {

std::vector<PassPoint> runSeries(const Program& program) {
    std::vector<PassPoint> out;
    if (!program.hasNetwork()) return out;
    program.visitComputation([&](const auto& run) {
        if (run.history.empty()) return;
        const auto& net = run.tables.network;
        run.history.visitBackwards(run.tables,
                                   [&](int pass, const auto& solution, const auto& record) {
                                       PassPoint point;
                                       point.pass = pass;
                                       point.kind = record.kind;
                                       point.inputFlow = static_cast<double>(solution.inputFlow);
                                       point.outputFlow = static_cast<double>(solution.outputFlow);
                                       point.cost = flowCost(net, solution);
                                       // theta stays unset for other kinds of pass, so a reader
                                       // can tell a pass without a step from a step of 0.
                                       if (record.kind == PassKind::potentialsStep)
                                           point.theta = static_cast<double>(record.theta);
                                       out.push_back(point);
                                   });
        std::reverse(out.begin(), out.end());
    });
    return out;
}

}  // namespace korvel
