// Where the nodes and arcs of a network stand: computed by Graphviz's dot once
// per network read, so the picture keeps its places through the iterations.
#pragma once

#include <string>
#include <vector>

#include "network/network.h"

namespace korvel::picture {

struct Point {
    double x = 0;
    double y = 0;
};

struct NodePlace {
    Point centre;
    double width = 0;  // of the node's ellipse
    double height = 0;
};

struct ArcPlace {
    // Cubic Bézier pieces: p0, then three points (c1, c2, p) per piece.
    std::vector<Point> spline;
    Point tip;  // the arrowhead's point, at the end node's border
    bool hasTip = false;
    Point label;          // centre of the arc's label
    bool placed = false;  // false for an arc whose ends are not nodes
};

// What the layout depends on; another read of the same network keeps it.
struct NetworkShape {
    int nodeCount = 0;
    int source = 0;
    int sink = 0;
    std::vector<int> arcFrom;  // arcs 1..n at indices 0..n-1
    std::vector<int> arcTo;
    std::vector<std::string> arcText;  // the static part of each arc's label
    bool operator==(const NetworkShape&) const = default;
};

// Coordinates in points, y growing downwards, origin at the top left.
struct Layout {
    NetworkShape shape;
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

template <typename Real>
NetworkShape shapeOf(const Network<Real>& net);

// The static label of an arc: its price and gain.
template <typename Real>
std::string arcParameters(const Network<Real>& net, int j);

Layout layoutNetwork(const NetworkShape& shape);

// Keeps the last layout and lays out anew only when the network changes.
class LayoutCache {
  public:
    template <typename Real>
    const Layout& layoutFor(const Network<Real>& net) {
        NetworkShape shape = shapeOf(net);
        if (!valid_ || !(shape == layout_.shape)) {
            layout_ = layoutNetwork(shape);
            valid_ = true;
            ++computed_;
        }
        return layout_;
    }
    void clear() { valid_ = false; }
    int computed() const { return computed_; }  // layouts computed so far

  private:
    Layout layout_;
    bool valid_ = false;
    int computed_ = 0;
};

}  // namespace korvel::picture
