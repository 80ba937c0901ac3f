// Where the nodes and arcs of a network stand: computed by Graphviz's dot once
// per network read, so the picture keeps its places through the iterations.
// dot ranks the nodes and orders them, each arc's label taking a place of its
// own beside it; the arcs' lines are drawn here along dot's chain of places.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "network/network.h"

namespace korvel::picture {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct NodePlace {
    Point centre;
    double width = 0;  // of the node's ellipse
    double height = 0;
    bool placed = true;  // false for a node left out of a partial layout
};

struct ArcPlace {
    // Cubic Bézier pieces: p0, then three points (c1, c2, p) per piece.
    std::vector<Point> spline;
    Point tip;  // the arrowhead's point, at the end node's border
    bool hasTip = false;
    Point label;  // centre of the arc's label, beside its line
    // The label's left end rather than its centre: the label stands to the right
    // of a line that runs down, its width that of its text.
    bool labelFromLeft = false;
    bool placed = false;  // false for an arc whose ends are not nodes
};

// The network a layout is made for, in the precision it was read in (which
// the arcs' texts follow); another read of the same network keeps the layout.
using LaidOutNetwork = std::variant<Network<float>, Network<double>>;

// Whether two networks are laid out alike: the same nodes, source, sink and
// arcs with the same numbers (the resource is not drawn).
template <typename Real>
bool laidOutAlike(const Network<Real>& a, const Network<Real>& b) {
    return sameNodesAndArcs(a, b);
}
inline bool laidOutAlike(const LaidOutNetwork& a, const LaidOutNetwork& b) {
    return a.index() == b.index() &&
           std::visit(
               [&](const auto& net) {
                   return laidOutAlike(net, std::get<std::decay_t<decltype(net)>>(b));
               },
               a);
}

// How dot is asked and what it lays out; a test names an engine that does not
// exist to see a failure.
struct LayoutSettings {
    std::string engine = "dot";
    // Ranks from the top down rather than from the left: the shape of a tall pane.
    bool downwards = false;
    // The arcs laid out, 1..n at 0..n-1, and the nodes at their ends with the
    // source and the sink; empty: the whole network.
    std::vector<char> arcsShown;
    bool operator==(const LayoutSettings&) const = default;
};

// Coordinates in points, y growing downwards, origin at the top left.
struct Layout {
    LaidOutNetwork network;
    LayoutSettings settings;  // what it was made with
    double width = 0;
    double height = 0;
    std::vector<NodePlace> nodes;  // nodes 0..m-1
    std::vector<ArcPlace> arcs;    // arcs 1..n at indices 0..n-1
    bool ok = false;
    std::string message;  // why not, when !ok
};

// Sizes shared by the layout and the drawing.
inline constexpr double nodeWidth = 68;
inline constexpr double nodeHeight = 40;
inline constexpr double labelFontSize = 10;
inline constexpr double nodeFontSize = 11;

// The width of a text in the drawing's sans-serif font, estimated.
double textWidth(const std::string& content, double size, bool bold = false);

// The box of an arc's label as the drawing draws it: two lines of labelFontSize.
double labelBoxWidth(const std::string& firstLine, const std::string& secondLine);
inline constexpr double labelBoxHeight = 2 * labelFontSize + 3;

// The static label of an arc: its price and gain.
template <typename Real>
std::string arcParameters(const Network<Real>& net, int j);

// Safe to call from any thread: Graphviz runs one layout at a time.
Layout layoutNetwork(const LaidOutNetwork& network, const LayoutSettings& settings = {});

// Nodes placed by hand: their centres in a layout's coordinates, by node number.
using HandPlaces = std::map<int, Point>;
// The layout with the nodes placed by hand moved there. Arcs at a moved node
// run straight between their nodes' borders, those between the same two nodes
// bowed apart; loops move with their node; the size takes the new places in.
Layout placedByHand(const Layout& layout, const HandPlaces& places);

// A fresh layout of an edited network over the layout shown before the edit:
// every node that was there keeps its place, and every arc whose ends kept
// theirs keeps its line (arcs matched by their ends, in turn, so that a row
// deleted or added moves no other arc). New nodes go to the first free place
// from `spot` rightwards, new arcs run straight. The size only grows.
Layout keptLayout(const Layout& fresh, const Layout& before, Point spot);

// Networks of more nodes than this open in the view of the label tree and the
// path only; pictures of more nodes than the other (in that view, more arcs)
// are not laid out, and the view says so.
inline constexpr int treeViewNodes = 200;
inline constexpr int largestPicture = 2000;

// Keeps the last layout and lays out anew only when the network changes.
class LayoutCache {
  public:
    template <typename Real>
    const Layout& layoutFor(const Network<Real>& net) {
        if (!holds(net)) {
            layout_ = layoutNetwork(net);
            valid_ = true;
            ++computed_;
        }
        return layout_;
    }
    void clear() { valid_ = false; }
    int computed() const { return computed_; }  // layouts computed and stored so far

    // A layout computed elsewhere (off the window's thread), kept for its network.
    template <typename Real>
    bool holds(const Network<Real>& net) const {
        const auto* laidOut = std::get_if<Network<Real>>(&layout_.network);
        return valid_ && laidOut != nullptr && laidOutAlike(*laidOut, net) &&
               layout_.settings.arcsShown.empty() && !layout_.settings.downwards;
    }
    bool holds(const LaidOutNetwork& network, const LayoutSettings& settings) const {
        return valid_ && laidOutAlike(network, layout_.network) &&
               layout_.settings.arcsShown == settings.arcsShown &&
               layout_.settings.downwards == settings.downwards;
    }
    void store(Layout layout) {
        layout_ = std::move(layout);
        valid_ = true;
        ++computed_;
    }
    const Layout* current() const { return valid_ ? &layout_ : nullptr; }

  private:
    Layout layout_;
    bool valid_ = false;
    int computed_ = 0;
};

}  // namespace korvel::picture
