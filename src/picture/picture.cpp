#include "picture/picture.h"

#include "picture/short_number.h"
#include "report/check.h"

namespace korvel::picture {

template <typename Real>
Picture buildPicture(const Network<Real>& net, const Layout& layout, const History<Real>& history) {
    Picture picture;
    picture.layout = &layout;
    const int m = net.nodeCount;
    const int n = net.arcCount;
    const std::string& sep = history.separator;
    picture.virtualNode = m;

    for (int v = 0; v < m; ++v) {
        PictureNode node;
        node.number = v;
        node.potential = shortNumber(net.nodePotential[v], sep);
        node.isSource = v == net.source;
        node.isSink = v == net.sink;
        picture.nodes.push_back(node);
    }
    for (int j = 1; j <= n; ++j) {
        PictureArc arc;
        arc.number = j;
        arc.from = net.arcFrom[j];
        arc.to = net.arcTo[j];
        arc.flowText =
            shortNumber(net.arcFlow[j], sep) + "/" + shortNumber(net.arcCapacity[j], sep);
        arc.parameterText =
            "p " + shortNumber(net.arcPrice[j], sep) + "  k " + shortNumber(net.arcGain[j], sep);
        arc.arcClass = arcClassOf(net, j);
        arc.flowState = flowStateOf(net, j);
        picture.arcs.push_back(arc);
    }
    // Label arcs: of every labelled node but the source, and of the virtual node
    // when the labelling closed an absorbing cycle.
    const PassRecord<Real>* last = history.last != nullptr && history.last->hasLabels() ? history.last : nullptr;
    const auto labelOf = [&](int v) {
        if (last == nullptr) return net.labelArc[v];
        return v < last->labelCount ? last->labelArc[v] : 0;
    };
    for (int v = 0; v <= m; ++v) {
        const int j = labelOf(v);
        if (j >= 1 && j <= n) picture.arcs[j - 1].labelArc = true;
        if (v < m) picture.nodes[v].labelled = j != 0;
    }

    if (last != nullptr && last->changedFlow()) {
        const FlowWalk<Real>& walk = last->walk;
        for (int i = 0; i < walk.stepCount; ++i) {
            const WalkStep step = walk.steps[i];
            picture.path.push_back(step);
            if (step.arc >= 1 && step.arc <= n)
                picture.arcs[step.arc - 1].pathOrder.push_back(i + 1);
            if (step.node >= 0 && step.node < m) picture.nodes[step.node].onPath = true;
        }
        picture.pathLastNode = walk.lastNode;
        if (walk.lastNode >= 0 && walk.lastNode < m) picture.nodes[walk.lastNode].onPath = true;
        picture.cycle = last->kind == PassKind::cycle;
        if (picture.cycle) {
            picture.cycleNode = last->cycleNode;
            if (last->cycleNode >= 0 && last->cycleNode < m) picture.nodes[last->cycleNode].onPath = true;
        }
    }

    std::string caption;
    switch (last != nullptr ? last->kind : PassKind::none) {
        case PassKind::path:
        case PassKind::cycle:
            caption = (picture.cycle ? "Поглощающий цикл: " : "Увеличивающий путь: ") + pathLine(picture);
            break;
        case PassKind::labelling:
            caption = "Прорыва нет: меняются потенциалы";
            break;
        case PassKind::potentialsStep:
            caption = "Потенциалы изменены";
            break;
        case PassKind::end:
            caption = last->end == EndReason::finished ? "Шага нет: расчет закончен"
                      : last->noProgress                  ? "Ничего не движется: расчет остановлен"
                      : last->inputFlat                   ? "Вход не растет: расчет остановлен"
                                                          : "Шаг ничего не меняет: расчет остановлен";
            break;
        case PassKind::none:
            break;
    }

    if (history.checked) {
        picture.checked = true;
        const CheckResult<Real> check = checkSolution(net);
        for (int j : check.nonOptimal)
            if (j >= 1 && j <= n) picture.arcs[j - 1].nonOptimal = true;
        for (const auto& entry : check.imbalances) {
            if (entry.node < 0 || entry.node >= m) continue;
            picture.nodes[entry.node].unbalanced = true;
            picture.nodes[entry.node].imbalance = shortNumber(entry.balance, sep);
        }
        std::string verdict =
            check.nonOptimal.empty() ? "все дуги оптимальны" : "неоптимальны дуги";
        for (std::size_t i = 0; i < check.nonOptimal.size(); ++i)
            verdict += (i == 0 ? " " : ", ") + std::to_string(check.nonOptimal[i]);
        if (!caption.empty()) caption += ".  ";
        caption += "Проверка: " + verdict;
    }
    picture.caption = caption;
    return picture;
}

std::string pathLine(const Picture& picture) { return pathLine(picture.path, picture.pathLastNode); }

std::string pathLine(const std::vector<WalkStep>& path, int lastNode) {
    if (path.empty()) return "";
    std::string line = "(";
    for (const WalkStep& step : path) line += std::to_string(step.node) + ")<" + std::to_string(step.arc) + "<(";
    return line + std::to_string(lastNode) + ")";
}

template Picture buildPicture(const Network<float>&, const Layout&, const History<float>&);
template Picture buildPicture(const Network<double>&, const Layout&, const History<double>&);

}  // namespace korvel::picture
