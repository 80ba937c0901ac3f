// What the layout asks of Graphviz's dot: the ranks of a graph and the order
// within each, nothing more. The places are computed by the layout itself.
//
// This is the only part of the picture that calls Graphviz. The window and the
// page link it in (dot_linked.cpp); korvel-cli, which draws only when asked for
// --picture, loads it then from the module korvel-dot.so (dot_loaded.cpp), so
// that a run without a picture never loads Graphviz's libraries.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvel::picture {

struct DotRequest {
    std::vector<char> nodeShown;             // nodes 0..m-1; a node not shown is left out
    int source = -1;                         // on the first rank, or -1
    int sink = -1;                           // on the last rank, or -1
    std::vector<std::pair<int, int>> edges;  // from, to: shown nodes, never a loop
    std::string engine = "dot";
    std::string crossingLimit;  // dot's mclimit
};

// dot's ranks, read into items: a node of the graph, a virtual node carrying an
// edge across a rank, or an edge's label. Items are numbered rank by rank in
// dot's order.
struct DotChain {
    std::vector<int>
        items;       // from the edge's lower rank to its higher; empty where dot left it out
    int label = -1;  // the item of its label, or -1
    bool backwards = false;  // dot turned the edge round
};

struct DotRanks {
    bool ok = false;
    std::string errors;  // what Graphviz said when it failed
    int itemCount = 0;
    std::vector<std::vector<int>> ranks;  // items by rank, in dot's order
    std::vector<int> nodeItem;            // each node's item, -1 where dot left it out
    std::vector<DotChain> chains;         // one per edge of the request
};

// Ranks the request's graph with dot; one at a time, from any thread.
DotRanks rankWithDot(const DotRequest& request);

}  // namespace korvel::picture

// The module's entry (C linkage, so that dlsym finds it by this name). Both
// sides are built by the same compiler from the same header.
extern "C" void korvel_rank_with_dot(const korvel::picture::DotRequest* request,
                                     korvel::picture::DotRanks* ranks);
