// The network as it is being typed, before it is read: what of it can be
// drawn, and what the reader would say of each arc and node that is wrong. A
// cell that does not read still leaves its arc drawn (with a stand-in number)
// where its ends are nodes, so that the picture follows the typing.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/network_text.h"
#include "app/precision.h"
#include "network/network.h"

namespace korvel {

class Program;

struct NetworkPreview {
    // The network drawn, in its start state. Nodes: the header's m, and more up
    // to the highest node an arc or S or T names (those beyond m are wrong). An
    // arc whose end is no node at all has the end -1: it is left out of the picture.
    std::variant<Tables<float>, Tables<double>> tables;
    // Arcs 1..n at 0..n-1: the reader's words for the arc line's first refused
    // cell, empty where the line reads.
    std::vector<std::string> arcRefusals;
    // Nodes 0..m-1 of the picture: the words of the first cell naming a node
    // beyond the header's m.
    std::vector<std::string> nodeRefusals;
    std::string headerRefusal;     // the header's first refused cell
    std::vector<int> arcsLeftOut;  // arcs that cannot be drawn, by their row
    int refusedRows = 0;           // lines (the header counted) with a refused cell
    // The first words of the reader for the text, in line order; empty where it reads.
    std::string firstRefusal;

    int nodeCount() const;
    int arcCount() const;
};

NetworkPreview networkPreview(const NetworkText& text, Precision precision);

// Whether the program has read just this network (a text that reads, in the
// precision of the computation): its picture is then the preview's.
bool previewIsRead(const NetworkPreview& preview, const Program& program);

}  // namespace korvel
