#include "flow/driver.h"

#include <algorithm>

#include "flow/method.h"
#include "report/number_format.h"
#include "report/report.h"

namespace korvel {

template <typename Real>
PassOutcome runPass(Network<Real>& net, TextBox& box, Controls& controls, const std::string& separator) {
    ReportWriter<Real> report(box, net, separator);
    const auto end = [&](const char* status) {
        net.phase = 0;
        net.finished = true;
        controls.showStatus(status);
        computeTotalCost(net);
        report.totals();
    };

    // The check becomes available with the second pass after a network was read.
    if (net.iteration == 1) controls.setCheckEnabled(true);
    ++net.iteration;
    controls.showIteration(integer(net.iteration));
    const int phase = net.phase;
    if (phase == 1) {
        net.cycleNode = -1;
        labelNodes(net);
        std::copy(net.labelArc.begin(), net.labelArc.begin() + net.nodeCount + 1, net.labelledArc.begin());
        net.labelledPathEnd = net.pathEnd;
        net.labelledCycleNode = net.cycleNode;
        if (controls.intermediateResults()) report.labels();
        if (net.labelArc[net.pathEnd] == 0) {
            net.phase = 2;
        } else {
            const Real inputBefore = net.inputFlow;
            const Real outputBefore = net.outputFlow;
            changeFlow(net);
            if (controls.intermediateResults()) {
                report.path();
                report.flowIncrement();
            }
            // A change that moves neither total (a cycle that absorbs nothing, as
            // negative gains can close) would be found again by the next labelling.
            if (!changesStored(inputBefore, net.inputFlow) && !changesStored(outputBefore, net.outputFlow))
                end(statusStopped);
            else if (resourceLeft(net))
                resetLabels(net);
            else
                end(statusResourceUsed);
        }
    } else if (phase == 2) {
        changePotentials(net);
        if (!net.stepFound) {
            end(statusFinished);
        } else if (!net.stepChanges) {
            end(statusStopped);
        } else {
            applyStep(net);
            net.phase = 1;
            if (controls.intermediateResults()) report.potentialsStep();
            resetLabels(net);
        }
    } else {
        --net.iteration;
    }
    controls.showIteration(integer(net.iteration));
    if (net.finished && net.phase == 0) {
        report.finalRows();
        net.finished = false;
        return PassOutcome::ended;
    }
    return phase == 0 ? PassOutcome::idle : PassOutcome::continued;
}

template PassOutcome runPass(Network<float>&, TextBox&, Controls&, const std::string&);
template PassOutcome runPass(Network<double>&, TextBox&, Controls&, const std::string&);

}  // namespace korvel
