#include "app/run_series.h"

#include "app/program.h"

namespace korvel {

std::vector<PassPoint> runSeries(const Program& program) {
    std::vector<PassPoint> out;
    if (!program.hasNetwork()) return out;
    program.visitComputation([&](const auto& run) {
        if (run.history.empty()) return;
        const auto& net = run.tables.network;
        for (int pass = run.history.first(); pass <= run.history.latest(); ++pass) {
            const auto& entry = run.history.entry(pass);
            PassPoint point;
            point.pass = pass;
            point.kind = entry.record.kind;
            point.inputFlow = static_cast<double>(entry.solution.inputFlow);
            point.outputFlow = static_cast<double>(entry.solution.outputFlow);
            point.cost = flowCost(net, entry.solution);
            if (entry.record.kind == PassKind::potentialsStep)
                point.theta = static_cast<double>(entry.record.theta);
            out.push_back(point);
        }
    });
    return out;
}

}  // namespace korvel
