// Graphviz's dot, asked for ranks and their order (see dot_ranks.h).
#include <gvc.h>
#include <locale.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "picture/dot_ranks.h"

extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
}

#ifndef __EMSCRIPTEN__
// dot finds a graph's components by marking its nodes with a one-byte counter
// that it keeps from one layout to the next (decompose() in Graphviz 2.42).
// Once in 255 uses the counter comes round to 1 just as acyclic() has left 1
// on every node; the ranking's second search then takes every node for seen,
// keeps edges it has freed, and the next phase reads freed memory: a crash after
// some hundred layouts in one process, a window open for an evening. The
// library calls decompose() through its procedure table, so this definition
// comes first (from the program, or from korvel-dot.so ahead of the libraries
// it loads): it clears the marks, which are read by nothing else before the
// search sets them, and hands over to the library's own. (The page's build
// compiles Graphviz with the same clearing patched in: web/graphviz-marks.patch.)
extern "C" __attribute__((visibility("default"))) void decompose(graph_t* g, int pass) {
    using Decompose = void (*)(graph_t*, int);
    static const auto library = reinterpret_cast<Decompose>(dlsym(RTLD_NEXT, "decompose"));
    for (node_t* n = agfstnode(g); n; n = agnxtnode(g, n)) ND_mark(n) = 0;
    library(g, pass);
}
#endif

namespace korvel::picture {

namespace {

// The dot engine is linked in, so no plugin configuration is read from disk.
lt_symlist_t builtinPlugins[] = {
    {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
    {nullptr, nullptr},
};

// Graphviz keeps global state (the error sink, attribute defaults, dot's
// working storage): one layout at a time, from whichever thread.
std::mutex graphvizMutex;

// Graphviz writes its errors to one process-wide sink; while a layout runs
// (under the mutex) they are collected here.
std::string* graphvizErrors = nullptr;

int collectError(char* text) {
    if (graphvizErrors != nullptr && text != nullptr) *graphvizErrors += text;
    return 0;
}

// The kind of node dot adds to carry an arc across a rank (its const.h, where
// the value is named VIRTUAL, is not installed).
constexpr char virtualNodeType = 1;

char* cstr(const char* text) { return const_cast<char*>(text); }

void set(void* object, const char* name, const std::string& value) {
    agsafeset(object, cstr(name), cstr(value.c_str()), cstr(""));
}

// While a layout runs: Graphviz's errors collected, its warnings silenced, and
// numbers read with a point on this thread. Taken under graphvizMutex.
class GraphvizSession {
  public:
    GraphvizSession() {
        graphvizErrors = &errors_;
        agseterr(AGERR);  // the engine's warnings are no business of the user, its errors are
        agseterrf(&collectError);
        agreseterrors();
        // Graphviz reads its attributes ("0.15") with strtod: on this thread, for
        // the layout's time, numbers have a point whatever the process locale.
        if (c_) previous_ = uselocale(c_);
    }
    ~GraphvizSession() {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
        agseterrf(nullptr);
        graphvizErrors = nullptr;
    }
    GraphvizSession(const GraphvizSession&) = delete;
    GraphvizSession& operator=(const GraphvizSession&) = delete;

    // The errors collected, without the line end Graphviz leaves.
    std::string errors() const {
        std::string text = errors_;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }

  private:
    std::string errors_;
    locale_t c_ = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

// The request as dot's graph: the source and the sink on the first and the
// last rank, each edge with a label dot gives a place of its own.
struct DotGraph {
    Agraph_t* graph = nullptr;
    std::vector<Agnode_t*> nodes;  // null for a node not shown
    std::vector<Agedge_t*> edges;
};

DotGraph dotGraph(const DotRequest& request) {
    const int m = static_cast<int>(request.nodeShown.size());
    DotGraph dot;
    Agraph_t* g = agopen(cstr("network"), Agdirected, nullptr);
    dot.graph = g;
    set(g, "mclimit", request.crossingLimit);
    // dot stops after ordering the ranks (its phase 2): the places are computed by the layout.
    set(g, "phase", "2");
    set(g, "splines", "none");
    // Each edge's label is a node of dot's on the middle rank of the edge, so
    // that the order of the ranks leaves it its own place beside its edge.
    agattr(g, AGEDGE, cstr("label"), cstr(""));
    agattr(g, AGNODE, cstr("label"), cstr(""));

    // Every object is anonymous. Graphviz identifies a named object by the
    // address of its interned name, and dot looks an edge up by those
    // identifiers (to pair an edge with one running the other way), so with
    // names a pair of parallel arcs came out in an order that depended on where
    // earlier layouts had left the allocator. Anonymous objects are numbered in
    // the order they are made: the same network gets the same layout whatever
    // was laid out before it in the process.
    dot.nodes.assign(static_cast<std::size_t>(m), nullptr);
    for (int v = 0; v < m; ++v)
        if (request.nodeShown[v]) dot.nodes[v] = agnode(g, nullptr, 1);
    if (request.source >= 0) {
        Agraph_t* first = agsubg(g, nullptr, 1);
        set(first, "rank", "source");
        agsubnode(first, dot.nodes[request.source], 1);
    }
    if (request.sink >= 0) {
        Agraph_t* last = agsubg(g, nullptr, 1);
        set(last, "rank", "sink");
        agsubnode(last, dot.nodes[request.sink], 1);
    }
    for (const auto& [from, to] : request.edges) {
        Agedge_t* e = agedge(g, dot.nodes[from], dot.nodes[to], nullptr, 1);
        set(e, "label", "0");
        dot.edges.push_back(e);
    }
    return dot;
}

// dot's ranks and their order, and each edge's chain through them.
DotRanks readRanks(const DotGraph& dot) {
    Agraph_t* g = dot.graph;
    DotRanks r;
    std::unordered_map<Agnode_t*, int> itemOf;
    for (int k = GD_minrank(g); k <= GD_maxrank(g); ++k) {
        const rank_t& rank = GD_rank(g)[k];
        if (rank.n <= 0) continue;
        r.ranks.emplace_back();
        for (int i = 0; i < rank.n; ++i) {
            itemOf[rank.v[i]] = r.itemCount;
            r.ranks.back().push_back(r.itemCount++);
        }
    }
    r.nodeItem.assign(dot.nodes.size(), -1);
    for (std::size_t v = 0; v < dot.nodes.size(); ++v) {
        if (dot.nodes[v] == nullptr) continue;
        const auto found = itemOf.find(dot.nodes[v]);
        if (found != itemOf.end()) r.nodeItem[v] = found->second;
    }
    r.chains.resize(dot.edges.size());
    for (std::size_t j = 0; j < dot.edges.size(); ++j) {
        Agedge_t* e = dot.edges[j];
        if (ED_to_virt(e) == nullptr) continue;
        DotChain& chain = r.chains[j];
        Agedge_t* ve = ED_to_virt(e);
        chain.backwards = agtail(ve) != agtail(e);
        const auto tail = itemOf.find(agtail(ve));
        if (tail == itemOf.end()) continue;
        chain.items.push_back(tail->second);
        while (ve != nullptr) {
            Agnode_t* h = aghead(ve);
            const auto found = itemOf.find(h);
            if (found == itemOf.end()) break;
            chain.items.push_back(found->second);
            if (ND_node_type(h) != virtualNodeType) break;
            if (ND_label(h) != nullptr && ND_label(h) == ED_label(e)) chain.label = found->second;
            ve = ND_out(h).size > 0 ? ND_out(h).list[0] : nullptr;
        }
    }
    return r;
}

}  // namespace

DotRanks rankWithDot(const DotRequest& request) {
    DotRanks ranks;
    std::lock_guard<std::mutex> lock(graphvizMutex);
    const GraphvizSession session;
    std::unique_ptr<GVC_t, decltype(&gvFreeContext)> gvc(gvContextPlugins(builtinPlugins, 0),
                                                         &gvFreeContext);
    const DotGraph dot = dotGraph(request);
    const int status = gvLayout(gvc.get(), dot.graph, request.engine.c_str());
    if (status != 0 || agerrors() > 0) {
        ranks.errors = session.errors();
        if (status == 0) gvFreeLayout(gvc.get(), dot.graph);
        agclose(dot.graph);
        return ranks;
    }
    ranks = readRanks(dot);
    ranks.ok = true;
    gvFreeLayout(gvc.get(), dot.graph);
    agclose(dot.graph);
    return ranks;
}

}  // namespace korvel::picture

extern "C" __attribute__((visibility("default"))) void korvel_rank_with_dot(
    const korvel::picture::DotRequest* request, korvel::picture::DotRanks* ranks) {
    try {
        *ranks = korvel::picture::rankWithDot(*request);
    } catch (const std::exception& e) {
        *ranks = {};
        ranks->errors = e.what();
    }
}
