/*
 * Builds the rows for one pass from a view of it: the tables, the pass's record and a fresh check
 * of the solution. Arc and node rows are filled first, and the check's findings, the labels and
 * the walk are then marked on them by index. Arcs count from 1 and their rows from 0, so arc j is
 * found at j - 1, while node v is at v.
 */
#include "app/pass_model.h"

namespace korvel {

template <typename Real>
PassModel<Real> passModel(const PassView<Real>& view, int pass) {
    PassModel<Real> model;
    model.pass = pass;
    model.tables = view.tables;
    model.record = view.last;
    model.checked = view.checked;
    const Network<Real>& net = model.tables.network;
    const Solution<Real>& sol = model.tables.solution;
    model.check = checkSolution(net, sol);

    // The labels of the pass's labelling: those its record kept, or for the
    // network as read the source's alone.
    const PassRecord<Real>& record = model.record;
    const auto labelOf = [&](int v) {
        if (!record.hasLabels()) return model.tables.scratch.labelArc[v];
        // Nodes past the labels kept in the record count as unlabelled.
        return v < record.labelCount ? record.labelArc[v] : 0;
    };

    for (int j = 1; j <= net.arcCount; ++j) {
        ArcRow<Real> row;
        row.arc = j;
        row.from = net.arcFrom[j];
        row.to = net.arcTo[j];
        row.flow = sol.arcFlow[j];
        row.capacity = net.arcCapacity[j];
        row.price = net.arcPrice[j];
        row.gain = net.arcGain[j];
        row.reducedCost = reducedCost(net, sol, j);
        row.arcClass = classOf(row.reducedCost);
        row.flowState = flowStateOf(net, sol, j);
        model.arcs.push_back(row);
    }
    for (const ArcMark& mark : model.check.optimal) {
        model.arcs[mark.arc - 1].optimal = true;
        model.arcs[mark.arc - 1].marker = mark.marker;
    }
    for (int j : model.check.negativeCapacity) model.arcs[j - 1].judged = false;

    for (int v = 0; v < net.nodeCount; ++v) {
        NodeRow<Real> row;
        row.node = v;
        row.potential = sol.nodePotential[v];
        row.isSource = v == net.source;
        row.isSink = v == net.sink;
        row.labelArc = labelOf(v);
        model.nodes.push_back(row);
    }
    for (const auto& entry : model.check.imbalances)
        model.nodes[entry.node].imbalance = entry.balance;
    // Label arcs: of every labelled node, and of the virtual node when the
    // labelling closed an absorbing cycle.
    for (int v = 0; v <= net.nodeCount; ++v) {
        // The source's label is -1 and an unlabelled node's is 0, so neither names an arc to mark.
        const int j = labelOf(v);
        if (j >= 1 && j <= net.arcCount) model.arcs[j - 1].labelArc = true;
    }
    // Without a flow change the record's walk is not read and onPath stays false throughout.
    if (record.changedFlow()) {
        const FlowWalk<Real>& walk = record.walk;
        for (int i = 0; i < walk.stepCount; ++i) {
            // A step may name the virtual node, numbered nodeCount, which has no row; the range
            // tests keep such steps from indexing outside the vectors.
            const WalkStep step = walk.steps[i];
            if (step.arc >= 1 && step.arc <= net.arcCount) model.arcs[step.arc - 1].onPath = true;
            if (step.node >= 0 && step.node < net.nodeCount) model.nodes[step.node].onPath = true;
        }
        if (walk.lastNode >= 0 && walk.lastNode < net.nodeCount)
            model.nodes[walk.lastNode].onPath = true;
    }
    return model;
}

template PassModel<float> passModel(const PassView<float>&, int);
template PassModel<double> passModel(const PassView<double>&, int);

}  // namespace korvel
