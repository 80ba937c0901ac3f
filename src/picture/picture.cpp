/*
 * Builds the Picture that a front draws, by layering facts onto one value. buildPicture first
 * copies the network and solution tables into node and arc entries; the later steps mark those
 * entries, so they can run only afterwards. Then come the labels, the walk of the last flow
 * change, the caption and, where a check is given, its marks and verdict. Node v sits at index v
 * and arc j at index j - 1, and the later steps test numbers against these ranges before marking
 * an entry. The caption reads the walk, so the walk must be stored before it.
 */
#include "picture/picture.h"

#include "picture/short_number.h"
#include "picture/words.h"

namespace korvel::picture {

namespace {

// Every node and arc as the tables show them: numbers, class and flow state.
template <typename Real>
void tablesShown(const Tables<Real>& tables, const std::string& sep, Picture& picture) {
    const Network<Real>& net = tables.network;
    const Solution<Real>& sol = tables.solution;
    for (int v = 0; v < net.nodeCount; ++v) {
        PictureNode node;
        node.number = v;
        node.potential = shortNumber(sol.nodePotential[v], sep);
        node.isSource = v == net.source;
        node.isSink = v == net.sink;
        picture.nodes.push_back(node);
    }
    // Arcs are numbered from 1, and this order of pushes puts arc j at index j - 1, which the
    // marking steps below rely on.
    for (int j = 1; j <= net.arcCount; ++j) {
        PictureArc arc;
        arc.number = j;
        arc.from = net.arcFrom[j];
        arc.to = net.arcTo[j];
        // A flow of 2.5 on a capacity of 4 reads "2.5/4", since shortNumber drops the trailing
        // zeros of 2.500 and 4.000.
        arc.flowText =
            shortNumber(sol.arcFlow[j], sep) + "/" + shortNumber(net.arcCapacity[j], sep);
        arc.parameterText =
            "p " + shortNumber(net.arcPrice[j], sep) + "  k " + shortNumber(net.arcGain[j], sep);
        // An arc of a text being typed may end at no node yet: it is not drawn.
        const bool ends =
            arc.from >= 0 && arc.from < net.nodeCount && arc.to >= 0 && arc.to < net.nodeCount;
        // arcClassOf is asked only about an arc whose two ends are real nodes; flowStateOf is
        // asked whatever the ends are.
        arc.arcClass = ends ? arcClassOf(net, sol, j) : ArcClass::zero;
        arc.flowState = flowStateOf(net, sol, j);
        picture.arcs.push_back(arc);
    }
}

// Label arcs: of every labelled node but the source, and of the virtual node
// when the labelling closed an absorbing cycle.
template <typename Real>
void labelTree(const Tables<Real>& tables, const PassRecord<Real>* last, Picture& picture) {
    const int m = tables.network.nodeCount;
    const int n = tables.network.arcCount;
    // Without a record the labels come from the scratch array, which is read up to index m and so
    // needs m + 1 entries. A record may hold fewer labels: a node past its labelCount counts as
    // unlabelled.
    const auto labelOf = [&](int v) {
        if (last == nullptr) return tables.scratch.labelArc[v];
        return v < last->labelCount ? last->labelArc[v] : 0;
    };
    for (int v = 0; v <= m; ++v) {
        const int j = labelOf(v);
        // A nonzero label outside 1..n marks no arc, yet the next line still makes its node
        // labelled. For v == m only the arc can be marked, as the virtual node has no entry.
        if (j >= 1 && j <= n) picture.arcs[j - 1].labelArc = true;
        if (v < m) picture.nodes[v].labelled = j != 0;
    }
}

// The walk of a flow change, its arcs numbered in the order of the path line.
template <typename Real>
void flowChange(const PassRecord<Real>& last, int m, int n, Picture& picture) {
    const FlowWalk<Real>& walk = last.walk;
    for (int i = 0; i < walk.stepCount; ++i) {
        const WalkStep step = walk.steps[i];
        picture.path.push_back(step);
        // The places are a list because a walk may use an arc more than once: as third and fifth
        // step it gets 3 and 5.
        if (step.arc >= 1 && step.arc <= n) picture.arcs[step.arc - 1].pathOrder.push_back(i + 1);
        if (step.node >= 0 && step.node < m) picture.nodes[step.node].onPath = true;
    }
    // Each step pairs one node with one arc, so the node where the walk ends is kept apart and
    // marked here.
    picture.pathLastNode = walk.lastNode;
    if (walk.lastNode >= 0 && walk.lastNode < m) picture.nodes[walk.lastNode].onPath = true;
    picture.cycle = last.kind == PassKind::cycle;
    if (picture.cycle) {
        picture.cycleNode = last.cycleNode;
        if (last.cycleNode >= 0 && last.cycleNode < m) picture.nodes[last.cycleNode].onPath = true;
    }
}

// What the pass did, in one line.
template <typename Real>
std::string passCaption(const PassRecord<Real>* last, const Picture& picture) {
    // A null record is treated as kind none and ends in the empty caption.
    switch (last != nullptr ? last->kind : PassKind::none) {
        case PassKind::path:
        case PassKind::cycle:
            return substitute(picture.cycle ? translate("Picture", "Поглощающий цикл: %1")
                                            : translate("Picture", "Увеличивающий путь: %1"),
                              {pathLine(picture)});
        case PassKind::labelling:
            return translate("Picture", "Прорыва нет: меняются потенциалы");
        case PassKind::potentialsStep:
            return translate("Picture", "Потенциалы изменены");
        case PassKind::end:
            // The reasons are tried in order: a finished computation wins over noProgress, and
            // that over inputFlat.
            return last->end == EndReason::finished
                       ? translate("Picture", "Шага нет: расчет закончен")
                   : last->noProgress
                       ? translate("Picture", "Ничего не движется: расчет остановлен")
                   : last->inputFlat
                       ? translate("Picture", "Вход не растет: расчет остановлен")
                       : translate("Picture", "Шаг ничего не меняет: расчет остановлен");
        case PassKind::none:
            break;
    }
    return "";
}

// The check's marks: arcs not optimal, nodes out of balance, and its verdict
// after the caption.
template <typename Real>
void checkMarks(const CheckResult<Real>& check, const std::string& sep, Picture& picture,
                std::string& caption) {
    const int m = static_cast<int>(picture.nodes.size());
    const int n = static_cast<int>(picture.arcs.size());
    picture.checked = true;
    for (int j : check.nonOptimal)
        if (j >= 1 && j <= n) picture.arcs[j - 1].nonOptimal = true;
    for (const auto& entry : check.imbalances) {
        if (entry.node < 0 || entry.node >= m) continue;
        picture.nodes[entry.node].unbalanced = true;
        picture.nodes[entry.node].imbalance = shortNumber(entry.balance, sep);
    }
    // The numbers are listed as the check gave them, so {2, 5} becomes "2, 5". Imbalances show at
    // their nodes and not in the caption.
    std::string arcs;
    for (std::size_t i = 0; i < check.nonOptimal.size(); ++i)
        arcs += (i == 0 ? "" : ", ") + std::to_string(check.nonOptimal[i]);
    if (!caption.empty()) caption += ".  ";
    caption += arcs.empty()
                   ? translate("Picture", "Проверка: все дуги оптимальны")
                   : substitute(translate("Picture", "Проверка: неоптимальны дуги %1"), {arcs});
}

}  // namespace

template <typename Real>
Picture buildPicture(const Tables<Real>& tables, const Layout& layout,
                     const History<Real>& history) {
    Picture picture;
    // Only the address is kept, so the layout must outlive the picture.
    picture.layout = &layout;
    picture.virtualNode = tables.network.nodeCount;
    tablesShown(tables, history.separator, picture);
    // A record without labels is treated as no record: the labels then come from the scratch
    // array, no walk is shown and the caption starts empty.
    const PassRecord<Real>* last =
        history.last != nullptr && history.last->hasLabels() ? history.last : nullptr;
    labelTree(tables, last, picture);
    if (last != nullptr && last->changedFlow())
        flowChange(*last, tables.network.nodeCount, tables.network.arcCount, picture);
    std::string caption = passCaption(last, picture);
    if (history.check != nullptr) checkMarks(*history.check, history.separator, picture, caption);
    picture.caption = caption;
    return picture;
}

std::string pathLine(const Picture& picture) {
    return pathLine(picture.path, picture.pathLastNode);
}

// The template's body is in this source and not in the header, so a further Real type needs its
// own line here or its callers fail to link.
template Picture buildPicture(const Tables<float>&, const Layout&, const History<float>&);
template Picture buildPicture(const Tables<double>&, const Layout&, const History<double>&);

}  // namespace korvel::picture
