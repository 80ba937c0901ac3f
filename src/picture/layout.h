// Where the nodes and arcs of a network stand: computed by Graphviz's dot once
// per network read, so the picture keeps its places through the iterations.
// dot ranks the nodes and orders them, each arc's label taking a place of its
// own beside it; the arcs' lines are drawn here along dot's chain of places.
#pragma once

#include <string>
#include <utility>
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
};

struct ArcPlace {
    // Cubic Bézier pieces: p0, then three points (c1, c2, p) per piece.
    std::vector<Point> spline;
    Point tip;  // the arrowhead's point, at the end node's border
    bool hasTip = false;
    Point label;          // centre of the arc's label, beside its line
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

// The width of a text in the drawing's sans-serif font, estimated.
double textWidth(const std::string& text, double size, bool bold = false);

// The box of an arc's label as the drawing draws it: two lines of labelFontSize.
double labelBoxWidth(const std::string& firstLine, const std::string& secondLine);
inline constexpr double labelBoxHeight = 2 * labelFontSize + 3;

template <typename Real>
NetworkShape shapeOf(const Network<Real>& net);

// The static label of an arc: its price and gain.
template <typename Real>
std::string arcParameters(const Network<Real>& net, int j);

// How dot is asked; a test names an engine that does not exist to see a failure.
struct LayoutSettings {
    std::string engine = "dot";
};

// Safe to call from any thread: Graphviz runs one layout at a time.
Layout layoutNetwork(const NetworkShape& shape, const LayoutSettings& settings = {});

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
    int computed() const { return computed_; }  // layouts computed and stored so far

    // A layout computed elsewhere (off the window's thread), kept for its network.
    bool holds(const NetworkShape& shape) const { return valid_ && shape == layout_.shape; }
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
