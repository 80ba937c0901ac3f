#include "flow/driver.h"

#include <algorithm>

#include "flow/method.h"
#include "report/report.h"

namespace korvel {

namespace {

template <typename Real>
void keepLabels(const Network<Real>& net, PassRecord<Real>& record) {
    record.labelCount = net.nodeCount + 1;
    std::copy(net.labelArc.begin(), net.labelArc.begin() + record.labelCount, record.labelArc.begin());
    record.pathEnd = net.pathEnd;
    record.cycleNode = net.cycleNode;
}

}  // namespace

template <typename Real>
PassRecord<Real> runPass(Network<Real>& net, TextBox& box, bool intermediate, const std::string& separator) {
    PassRecord<Real> record;
    // The check becomes available with the second pass after a network was read,
    // and with a press after a computation that ended in its first pass.
    record.checkAvailable = net.iteration == 1;
    record.iteration = net.iteration;
    if (net.phase == 0) return record;

    ReportWriter<Real> report(box, net, separator);
    const auto end = [&](EndReason reason) {
        net.phase = 0;
        record.end = reason;
        computeTotalCost(net);
        report.totals();
        report.finalRows();
    };

    record.iteration = ++net.iteration;
    if (net.iteration == 1) net.idlePasses = net.flatPasses = 0;  // a network was just read
    if (net.idlePasses >= idlePassLimit || net.flatPasses >= flatPassLimit) {
        keepLabels(net, record);
        record.kind = PassKind::end;
        record.noProgress = net.idlePasses >= idlePassLimit;
        record.inputFlat = !record.noProgress;
        end(EndReason::stopped);
        return record;
    }
    ++net.flatPasses;  // back to 0 below where a flow change makes the input grow
    if (net.phase == 1) {
        net.cycleNode = -1;
        labelNodes(net);
        keepLabels(net, record);
        if (intermediate) report.labels();
        if (net.labelArc[net.pathEnd] == 0) {
            record.kind = PassKind::labelling;
            net.phase = 2;
            ++net.idlePasses;
            return record;
        }
        record.kind = net.cycleNode >= 0 ? PassKind::cycle : PassKind::path;
        const Real inputBefore = net.inputFlow;
        const Real outputBefore = net.outputFlow;
        const auto flowsBefore = net.arcFlow;
        changeFlow(net);
        bool moved = false;
        for (int i = 0; i < net.walk.stepCount; ++i) {
            const int j = net.walk.steps[i].arc;
            moved = moved || changesStored(flowsBefore[j], net.arcFlow[j]);
        }
        net.idlePasses = moved ? 0 : net.idlePasses + 1;
        if (net.inputFlow > inputBefore) net.flatPasses = 0;
        record.walk = net.walk;
        record.pathFlow = net.pathFlow;
        if (intermediate) {
            report.path();
            report.flowIncrement();
        }
        if (!resourceLeft(net))
            end(EndReason::resourceUsed);
        // A change that moves neither total (a cycle that absorbs nothing, as
        // negative gains can close) would be found again by the next labelling.
        else if (!changesStored(inputBefore, net.inputFlow) && !changesStored(outputBefore, net.outputFlow))
            end(EndReason::stopped);
        else
            resetLabels(net);
        return record;
    }

    // Phase 2: the step reads the labels that the labelling without breakthrough left.
    keepLabels(net, record);
    changePotentials(net);
    record.theta = net.theta;
    record.thetaArc = net.thetaArc;
    if (!net.stepFound) {
        record.kind = PassKind::end;
        end(EndReason::finished);
    } else if (!net.stepChanges) {
        record.kind = PassKind::end;
        end(EndReason::stopped);
    } else {
        record.kind = PassKind::potentialsStep;
        const auto potentialsBefore = net.nodePotential;
        applyStep(net);
        bool moved = false;
        for (int v = 0; v < net.nodeCount; ++v)
            moved = moved || changesStored(potentialsBefore[v], net.nodePotential[v]);
        net.idlePasses = moved ? 0 : net.idlePasses + 1;
        net.phase = 1;
        if (intermediate) report.potentialsStep();
        resetLabels(net);
    }
    return record;
}

template PassRecord<float> runPass(Network<float>&, TextBox&, bool, const std::string&);
template PassRecord<double> runPass(Network<double>&, TextBox&, bool, const std::string&);

}  // namespace korvel
