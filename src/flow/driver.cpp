#include "flow/driver.h"

#include <algorithm>
#include <vector>

#include "flow/method.h"
#include "report/report.h"

namespace korvel {

namespace {

template <typename Real>
void keepLabels(const Network<Real>& net, const Scratch<Real>& work, PassRecord<Real>& record) {
    record.labelCount = net.nodeCount + 1;
    if (static_cast<int>(record.labelArc.size()) < record.labelCount)
        record.labelArc.resize(record.labelCount);
    std::copy(work.labelArc.begin(), work.labelArc.begin() + record.labelCount,
              record.labelArc.begin());
    record.pathEnd = work.pathEnd;
    record.cycleNode = work.cycleNode;
}

// The stop rules, each a reason to end the computation instead of going on.

// A run that has moved nothing for idlePassLimit passes would go on moving
// nothing (a step too small for the potentials but not for the shifts).
template <typename Real>
bool idleTooLong(const Scratch<Real>& work) {
    return work.idlePasses >= idlePassLimit;
}

// A run whose input has not grown for flatPassLimit passes crawls without
// getting anywhere.
template <typename Real>
bool flatTooLong(const Scratch<Real>& work) {
    return work.flatPasses >= flatPassLimit;
}

// A flow change that moves neither total (a cycle that absorbs nothing, as
// negative gains can close) would be found again by the next labelling.
template <typename Real>
bool totalsStood(Real inputBefore, Real outputBefore, const Solution<Real>& after) {
    return !changesStored(inputBefore, after.inputFlow) &&
           !changesStored(outputBefore, after.outputFlow);
}

// Whether the flow change moved the stored flow of an arc of its walk.
template <typename Real>
bool walkMovedFlow(const FlowWalk<Real>& walk, const std::vector<Real>& before,
                   const ArcTable<Real>& after) {
    for (int i = 0; i < walk.stepCount; ++i) {
        const int j = walk.steps[i].arc;
        if (changesStored(before[j], after[j])) return true;
    }
    return false;
}

template <typename Real>
bool stepMovedPotential(int nodeCount, const std::vector<Real>& before,
                        const NodeTable<Real>& after) {
    for (int v = 0; v < nodeCount; ++v)
        if (changesStored(before[v], after[v])) return true;
    return false;
}

// The pass of a run: keeps the tables, the box and the record together, and
// ends the computation with its totals and final rows.
template <typename Real>
class Pass {
  public:
    Pass(Tables<Real>& tables, TextBox& box, bool intermediate, const std::string& separator,
         Language language, PassRecord<Real>& record)
        : tables_(tables),
          net_(tables.network),
          sol_(tables.solution),
          work_(tables.scratch),
          report_(box, tables, separator, language),
          intermediate_(intermediate),
          record_(record) {
        report_.noteRowsIn(&record_.rows);
    }

    void run();

  private:
    void end(EndReason reason) {
        work_.phase = Phase::ended;
        record_.end = reason;
        computeTotalCost(net_, sol_);
        report_.totals();
        report_.finalRows();
    }
    void labelling();
    void flowChange();
    void potentialsChange();

    Tables<Real>& tables_;
    const Network<Real>& net_;
    Solution<Real>& sol_;
    Scratch<Real>& work_;
    ReportWriter<Real> report_;
    bool intermediate_;
    PassRecord<Real>& record_;
};

template <typename Real>
void Pass<Real>::run() {
    // The check becomes available with the second pass after a network was read,
    // and with a press after a computation that ended in its first pass.
    record_.checkAvailable = work_.iteration == 1;
    record_.iteration = work_.iteration;
    if (work_.phase == Phase::ended) return;

    record_.iteration = ++work_.iteration;
    if (work_.iteration == 1) work_.idlePasses = work_.flatPasses = 0;  // a network was just read
    if (idleTooLong(work_) || flatTooLong(work_)) {
        keepLabels(net_, work_, record_);
        record_.kind = PassKind::end;
        record_.noProgress = idleTooLong(work_);
        record_.inputFlat = !record_.noProgress;
        end(EndReason::stopped);
        return;
    }
    ++work_.flatPasses;  // back to 0 below where a flow change makes the input grow
    if (work_.phase == Phase::labelling) {
        labelling();
    } else {
        potentialsChange();
    }
}

template <typename Real>
void Pass<Real>::labelling() {
    work_.cycleNode = -1;
    labelNodes(tables_);
    keepLabels(net_, work_, record_);
    if (intermediate_) report_.labels();
    if (work_.labelArc[work_.pathEnd] == 0) {
        record_.kind = PassKind::labelling;
        work_.phase = Phase::potentials;
        ++work_.idlePasses;
        return;
    }
    flowChange();
}

template <typename Real>
void Pass<Real>::flowChange() {
    record_.kind = work_.cycleNode >= 0 ? PassKind::cycle : PassKind::path;
    const Real inputBefore = sol_.inputFlow;
    const Real outputBefore = sol_.outputFlow;
    std::vector<Real>& flowsBefore = tables_.classes.before;
    flowsBefore.assign(sol_.arcFlow.begin(), sol_.arcFlow.begin() + net_.arcCount + 1);
    record_.limitArc = changeLimit(net_, work_);
    changeFlow(net_, sol_, work_);
    work_.idlePasses =
        walkMovedFlow(work_.walk, flowsBefore, sol_.arcFlow) ? 0 : work_.idlePasses + 1;
    if (sol_.inputFlow > inputBefore) work_.flatPasses = 0;
    record_.walk = work_.walk;
    record_.pathFlow = work_.pathFlow;
    if (intermediate_) {
        report_.path();
        report_.flowIncrement();
    }
    if (!resourceLeft(net_, sol_))
        end(EndReason::resourceUsed);
    else if (totalsStood(inputBefore, outputBefore, sol_))
        end(EndReason::stopped);
    else
        resetLabels(net_, sol_, work_);
}

// The step reads the labels that the labelling without breakthrough left.
template <typename Real>
void Pass<Real>::potentialsChange() {
    keepLabels(net_, work_, record_);
    changePotentials(tables_);
    record_.theta = work_.theta;
    record_.thetaArc = work_.thetaArc;
    record_.thetaByShift = work_.thetaByShift;
    if (!work_.stepFound) {
        record_.kind = PassKind::end;
        end(EndReason::finished);
        return;
    }
    // A step too small to move any stored potential or shift would only repeat the same labelling.
    if (!work_.stepChanges) {
        record_.kind = PassKind::end;
        end(EndReason::stopped);
        return;
    }
    record_.kind = PassKind::potentialsStep;
    std::vector<Real>& potentialsBefore = tables_.classes.before;
    potentialsBefore.assign(sol_.nodePotential.begin(),
                            sol_.nodePotential.begin() + net_.nodeCount);
    applyStep(net_, sol_, work_);
    const bool moved = stepMovedPotential(net_.nodeCount, potentialsBefore, sol_.nodePotential);
    work_.idlePasses = moved ? 0 : work_.idlePasses + 1;
    work_.phase = Phase::labelling;
    if (intermediate_) report_.potentialsStep();
    resetLabels(net_, sol_, work_);
}

}  // namespace

template <typename Real>
PassRecord<Real> runPass(Tables<Real>& tables, TextBox& box, bool intermediate,
                         const std::string& separator, Language language) {
    PassRecord<Real> record;
    Pass<Real>(tables, box, intermediate, separator, language, record).run();
    return record;
}

template PassRecord<float> runPass(Tables<float>&, TextBox&, bool, const std::string&, Language);
template PassRecord<double> runPass(Tables<double>&, TextBox&, bool, const std::string&, Language);

}  // namespace korvel
