#include "picture/picture.h"

#include "picture/short_number.h"
#include "report/check.h"

namespace korvel::picture {

template <typename Real>
ArcClass arcClassOf(const Network<Real>& net, int j) {
    const Real d = reducedCost(net, j);
    if (d > costTolerance<Real>) return ArcClass::above;
    if (d < -costTolerance<Real>) return ArcClass::below;
    return ArcClass::zero;
}

template <typename Real>
FlowState flowStateOf(const Network<Real>& net, int j) {
    // The check's tests: empty below the tolerance, full within it of the capacity.
    if (net.arcFlow[j] < flowTolerance<Real>) return FlowState::empty;
    if (residual(net, j) < flowTolerance<Real>) return FlowState::full;
    return FlowState::between;
}

template <typename Real>
Picture buildPicture(const Network<Real>& net, const Layout& layout, const History& history) {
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
    const auto labelOf = [&](int v) {
        if (history.labels == nullptr) return net.labelArc[v];
        const std::vector<int>& labels = history.labels->labelArc;
        return static_cast<std::size_t>(v) < labels.size() ? labels[v] : 0;
    };
    for (int v = 0; v <= m; ++v) {
        const int j = labelOf(v);
        if (j >= 1 && j <= n) picture.arcs[j - 1].labelArc = true;
        if (v < m) picture.nodes[v].labelled = j != 0;
    }

    if (history.lastPass == PassKind::flowChange) {
        const FlowWalk<Real>& walk = net.walk;
        for (int i = 0; i < walk.stepCount; ++i) {
            const WalkStep step = walk.steps[i];
            picture.path.push_back(step);
            if (step.arc >= 1 && step.arc <= n)
                picture.arcs[step.arc - 1].pathOrder.push_back(i + 1);
            if (step.node >= 0 && step.node < m) picture.nodes[step.node].onPath = true;
        }
        picture.pathLastNode = walk.lastNode;
        if (walk.lastNode >= 0 && walk.lastNode < m) picture.nodes[walk.lastNode].onPath = true;
        picture.cycle = net.pathEnd == m;
        if (picture.cycle) {
            picture.cycleNode = net.cycleNode;
            if (net.cycleNode >= 0 && net.cycleNode < m) picture.nodes[net.cycleNode].onPath = true;
        }
    }

    std::string caption;
    if (history.lastPass == PassKind::flowChange)
        caption =
            (picture.cycle ? "Поглощающий цикл: " : "Увеличивающий путь: ") + pathLine(picture);
    else if (history.lastPass == PassKind::labelling)
        caption = "Прорыва нет: меняются потенциалы";
    else if (history.lastPass == PassKind::potentialsChange)
        caption = "Потенциалы изменены";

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

Picture pictureOf(const Program& program, LayoutCache& cache, const std::string& separator) {
    const std::optional<LabelTree> labels = program.lastLabelling();
    History history;
    history.lastPass = program.lastPass();
    history.labels = labels ? &*labels : nullptr;
    history.checked = program.checkedSinceChange();
    history.separator = separator;
    return program.visitNetwork(
        [&](const auto& net) { return buildPicture(net, cache.layoutFor(net), history); });
}

std::string pathLine(const Picture& picture) {
    if (picture.path.empty()) return "";
    std::string line = "(";
    for (const WalkStep& step : picture.path)
        line += std::to_string(step.node) + ")<" + std::to_string(step.arc) + "<(";
    return line + std::to_string(picture.pathLastNode) + ")";
}

template ArcClass arcClassOf(const Network<float>&, int);
template ArcClass arcClassOf(const Network<double>&, int);
template FlowState flowStateOf(const Network<float>&, int);
template FlowState flowStateOf(const Network<double>&, int);
template Picture buildPicture(const Network<float>&, const Layout&, const History&);
template Picture buildPicture(const Network<double>&, const Layout&, const History&);

}  // namespace korvel::picture
