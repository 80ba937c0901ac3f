// The picture of the current state of a computation: what each node and arc
// shows, on the places of a layout. Drawn by the SVG writer and the window alike.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "flow/driver.h"
#include "network/network.h"
#include "picture/layout.h"
#include "report/check.h"

namespace korvel::picture {

struct PictureNode {
    int number = 0;
    std::string name;       // where the network names its nodes
    std::string potential;  // the potential as written
    bool isSource = false;
    bool isSink = false;
    bool labelled = false;    // in the label tree of the last labelling
    bool onPath = false;      // reached by the walk of the last flow change
    bool unbalanced = false;  // listed by the check
    std::string imbalance;    // the check's imbalance, when listed
};

struct PictureArc {
    int number = 0;
    int from = 0;
    int to = 0;
    std::string flowText;       // "flow/capacity"
    std::string parameterText;  // "p price  k gain"
    ArcClass arcClass = ArcClass::zero;
    FlowState flowState = FlowState::empty;
    bool labelArc = false;       // carries a label of the last labelling
    std::vector<int> pathOrder;  // 1-based places in the walk of the last flow change
    bool nonOptimal = false;     // listed as not optimal by the check
};

// The inputs beyond the tables: what the commands since the read have done.
template <typename Real>
struct History {
    const PassRecord<Real>* last = nullptr;    // the last pass since the read, if any
    const CheckResult<Real>* check = nullptr;  // the check, where one came since the last pass
    std::string separator = ".";               // decimal separator of the numbers shown
};

struct Picture {
    const Layout* layout = nullptr;
    std::vector<PictureNode> nodes;  // nodes 0..m-1
    std::vector<PictureArc> arcs;    // arcs 1..n at indices 0..n-1
    // The walk of the last flow change in order: the path line's (node, arc) steps,
    // the first node being the virtual one on an absorbing cycle, then the source.
    std::vector<WalkStep> path;
    int pathLastNode = -1;
    bool cycle = false;
    int virtualNode = 0;  // nodeCount: the virtual node's number
    int cycleNode = -1;   // the real node the virtual one stands for
    bool checked = false;
    std::string caption;  // one line under the legend
};

template <typename Real>
Picture buildPicture(const Tables<Real>& tables, const Layout& layout,
                     const History<Real>& history);

// The picture of a pass as the program's model of it gives it: its tables,
// its record and the check where one came after it, on a layout of its network.
template <typename Model>
Picture pictureOn(const Model& pass, const Layout& layout, const std::string& separator = ".") {
    using Real = std::remove_cvref_t<decltype(pass.tables.network.resource)>;
    History<Real> history;
    history.last = &pass.record;
    history.check = pass.shownCheck();
    history.separator = separator;
    Picture picture = buildPicture(pass.tables, layout, history);
    if constexpr (requires { pass.names; })
        for (PictureNode& node : picture.nodes)
            if (static_cast<std::size_t>(node.number) < pass.names.size())
                node.name = pass.names[static_cast<std::size_t>(node.number)];
    return picture;
}

// The same, laid out by the cache.
template <typename Model>
Picture pictureOf(const Model& pass, LayoutCache& cache, const std::string& separator = ".") {
    return pictureOn(pass, cache.layoutFor(pass.tables.network), separator);
}

// The path line of the report, "(3)<4<(1)<1<(0)", from the picture's path; the
// same from a walk's steps is the network's (network/network.h).
std::string pathLine(const Picture& picture);
using korvel::pathLine;

}  // namespace korvel::picture
