#include "picture/layout.h"

#include <gvc.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "picture/machine_number.h"
#include "picture/short_number.h"

extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
}

namespace korvel::picture {

namespace {

// The dot engine is linked in, so no plugin configuration is read from disk.
lt_symlist_t builtinPlugins[] = {
    {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
    {nullptr, nullptr},
};

// Graphviz keeps global state (the error sink, attribute defaults): one layout at a time.
std::mutex graphvizMutex;

void set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
              const_cast<char*>(""));
}

// What dot sizes an arc's label by: the widest text that the drawing writes there.
std::string layoutLabel(const NetworkShape& shape, int j) {
    const std::string& parameters = shape.arcText[j - 1];
    const std::size_t split = parameters.find('\n');
    const std::string capacity = parameters.substr(0, split);
    const std::string rest = split == std::string::npos ? "" : parameters.substr(split + 1);
    const std::string flow(std::max<std::size_t>(capacity.size(), 6), '0');
    return "[" + std::to_string(j) + "] " + flow + "/" + capacity + "\n" + rest;
}

Point toPicture(pointf p, const boxf& bb) { return {p.x - bb.LL.x, bb.UR.y - p.y}; }

}  // namespace

template <typename Real>
std::string arcParameters(const Network<Real>& net, int j) {
    return shortNumber(net.arcCapacity[j]) + "\np " + shortNumber(net.arcPrice[j]) + "  k " +
           shortNumber(net.arcGain[j]);
}

template <typename Real>
NetworkShape shapeOf(const Network<Real>& net) {
    NetworkShape shape;
    shape.nodeCount = net.nodeCount;
    shape.source = net.source;
    shape.sink = net.sink;
    for (int j = 1; j <= net.arcCount; ++j) {
        shape.arcFrom.push_back(net.arcFrom[j]);
        shape.arcTo.push_back(net.arcTo[j]);
        shape.arcText.push_back(arcParameters(net, j));
    }
    return shape;
}

Layout layoutNetwork(const NetworkShape& shape) {
    Layout layout;
    layout.shape = shape;
    const int m = shape.nodeCount;
    const int n = static_cast<int>(shape.arcFrom.size());
    layout.nodes.resize(static_cast<std::size_t>(std::max(m, 0)));
    layout.arcs.resize(static_cast<std::size_t>(n));
    if (m <= 0) {
        layout.ok = true;
        return layout;
    }

    std::lock_guard<std::mutex> lock(graphvizMutex);
    agseterr(AGMAX);  // warnings of the engine are no business of the user
    std::unique_ptr<GVC_t, decltype(&gvFreeContext)> gvc(gvContextPlugins(builtinPlugins, 0),
                                                         &gvFreeContext);
    Agraph_t* g = agopen(const_cast<char*>("network"), Agdirected, nullptr);
    set(g, "rankdir", "LR");
    set(g, "nodesep", "0.35");
    set(g, "ranksep", "0.7");
    set(g, "outputorder", "edgesfirst");
    agattr(g, AGNODE, const_cast<char*>("shape"), const_cast<char*>("ellipse"));
    agattr(g, AGNODE, const_cast<char*>("fixedsize"), const_cast<char*>("true"));
    agattr(g, AGNODE, const_cast<char*>("width"),
           const_cast<char*>(machineNumber(nodeWidth / 72, 6).c_str()));
    agattr(g, AGNODE, const_cast<char*>("height"),
           const_cast<char*>(machineNumber(nodeHeight / 72, 6).c_str()));
    agattr(g, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
    agattr(g, AGEDGE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(g, AGEDGE, const_cast<char*>("fontsize"),
           const_cast<char*>(machineNumber(labelFontSize, 6).c_str()));
    agattr(g, AGEDGE, const_cast<char*>("label"), const_cast<char*>(""));

    std::vector<Agnode_t*> nodes(static_cast<std::size_t>(m));
    for (int v = 0; v < m; ++v)
        nodes[v] = agnode(g, const_cast<char*>(std::to_string(v).c_str()), 1);
    // The source on the first rank, the sink on the last: the flow reads left to right.
    const bool sourceOk = shape.source >= 0 && shape.source < m;
    const bool sinkOk = shape.sink >= 0 && shape.sink < m && shape.sink != shape.source;
    if (sourceOk) {
        Agraph_t* first = agsubg(g, const_cast<char*>("first"), 1);
        set(first, "rank", "source");
        agsubnode(first, nodes[shape.source], 1);
    }
    if (sinkOk) {
        Agraph_t* last = agsubg(g, const_cast<char*>("last"), 1);
        set(last, "rank", "sink");
        agsubnode(last, nodes[shape.sink], 1);
    }
    std::vector<Agedge_t*> edges(static_cast<std::size_t>(n), nullptr);
    for (int j = 1; j <= n; ++j) {
        const int from = shape.arcFrom[j - 1];
        const int to = shape.arcTo[j - 1];
        if (from < 0 || from >= m || to < 0 || to >= m) continue;
        Agedge_t* e =
            agedge(g, nodes[from], nodes[to], const_cast<char*>(std::to_string(j).c_str()), 1);
        set(e, "label", layoutLabel(shape, j));
        edges[j - 1] = e;
    }

    if (gvLayout(gvc.get(), g, "dot") != 0) {
        agclose(g);
        layout.message = "Graphviz: раскладка dot не выполнена";
        return layout;
    }
    const boxf bb = GD_bb(g);
    layout.width = bb.UR.x - bb.LL.x;
    layout.height = bb.UR.y - bb.LL.y;
    for (int v = 0; v < m; ++v) {
        NodePlace& place = layout.nodes[v];
        place.centre = toPicture(ND_coord(nodes[v]), bb);
        place.width = ND_width(nodes[v]) * 72;
        place.height = ND_height(nodes[v]) * 72;
    }
    for (int j = 1; j <= n; ++j) {
        Agedge_t* e = edges[j - 1];
        if (e == nullptr) continue;
        ArcPlace& place = layout.arcs[j - 1];
        const splines* spl = ED_spl(e);
        if (spl != nullptr && spl->size > 0) {
            const bezier& bz = spl->list[0];
            for (int i = 0; i < bz.size; ++i) place.spline.push_back(toPicture(bz.list[i], bb));
            if (bz.eflag) {
                place.tip = toPicture(bz.ep, bb);
                place.hasTip = true;
            }
        }
        if (ED_label(e) != nullptr) place.label = toPicture(ED_label(e)->pos, bb);
        place.placed = !place.spline.empty();
    }
    gvFreeLayout(gvc.get(), g);
    agclose(g);
    layout.ok = true;
    return layout;
}

template NetworkShape shapeOf(const Network<float>&);
template NetworkShape shapeOf(const Network<double>&);
template std::string arcParameters(const Network<float>&, int);
template std::string arcParameters(const Network<double>&, int);

}  // namespace korvel::picture
