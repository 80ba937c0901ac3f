// Nodes moved by hand over a layout of dot's: the arcs that meet them are drawn
// anew here, straight, since dot's chains of places belonged to the old places.
#include <algorithm>
#include <cmath>
#include <map>

#include "picture/layout.h"

namespace korvel::picture {

namespace {

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point times(Point a, double k) { return {a.x * k, a.y * k}; }

Point unit(Point d) {
    const double length = std::hypot(d.x, d.y);
    return length > 0 ? times(d, 1 / length) : Point{1, 0};
}

// Where a ray from the node's centre towards `towards` leaves its ellipse.
Point border(const NodePlace& node, Point towards) {
    const Point d = unit(minus(towards, node.centre));
    const double rx = node.width / 2;
    const double ry = node.height / 2;
    const double t = 1 / std::sqrt((d.x / rx) * (d.x / rx) + (d.y / ry) * (d.y / ry));
    return plus(node.centre, times(d, t));
}

// Room between arcs that join the same two nodes.
constexpr double bow = 30;
// The arrowhead's length, which the drawing puts between the line's end and the tip.
constexpr double headLength = 10;

// A straight arc from one node to the other, bent aside by `aside` points.
void straightArc(ArcPlace& arc, const NodePlace& from, const NodePlace& to, double aside) {
    const Point along = minus(to.centre, from.centre);
    const Point normal = unit({-along.y, along.x});
    const Point c1 = plus(plus(from.centre, times(along, 1.0 / 3)), times(normal, aside * 4 / 3));
    const Point c2 = plus(plus(from.centre, times(along, 2.0 / 3)), times(normal, aside * 4 / 3));
    const Point start = border(from, c1);
    arc.tip = border(to, c2);
    arc.hasTip = true;
    const Point end = minus(arc.tip, times(unit(minus(arc.tip, c2)), headLength));
    arc.spline = {start, c1, c2, end};
    // The middle of the curve.
    arc.label = times(plus(plus(start, end), times(plus(c1, c2), 3)), 1.0 / 8);
    arc.labelFromLeft = false;
    arc.placed = true;
}

void shift(ArcPlace& arc, Point by) {
    for (Point& p : arc.spline) p = plus(p, by);
    arc.tip = plus(arc.tip, by);
    arc.label = plus(arc.label, by);
}

}  // namespace

Layout placedByHand(const Layout& layout, const HandPlaces& places) {
    Layout out = layout;
    if (!out.ok) return out;
    std::vector<char> moved(out.nodes.size(), 0);
    std::vector<Point> by(out.nodes.size());
    for (const auto& [v, centre] : places) {
        if (v < 0 || static_cast<std::size_t>(v) >= out.nodes.size()) continue;
        NodePlace& node = out.nodes[static_cast<std::size_t>(v)];
        if (!node.placed) continue;
        by[static_cast<std::size_t>(v)] = minus(centre, node.centre);
        node.centre = centre;
        moved[static_cast<std::size_t>(v)] = 1;
    }
    const auto ends = [&](int j, int& from, int& to) {
        return std::visit(
            [&](const auto& net) {
                from = net.arcFrom[j];
                to = net.arcTo[j];
                return from >= 0 && to >= 0 && static_cast<std::size_t>(from) < out.nodes.size() &&
                       static_cast<std::size_t>(to) < out.nodes.size();
            },
            out.network);
    };
    // The arcs between each pair of nodes, one of them moved: bowed apart in turn.
    std::map<std::pair<int, int>, std::vector<int>> pairs;
    for (std::size_t i = 0; i < out.arcs.size(); ++i) {
        int from = 0;
        int to = 0;
        if (!out.arcs[i].placed || !ends(static_cast<int>(i) + 1, from, to)) continue;
        if (from == to) {
            if (moved[static_cast<std::size_t>(from)])
                shift(out.arcs[i], by[static_cast<std::size_t>(from)]);
            continue;
        }
        if (moved[static_cast<std::size_t>(from)] || moved[static_cast<std::size_t>(to)])
            pairs[{std::min(from, to), std::max(from, to)}].push_back(static_cast<int>(i));
    }
    for (const auto& [pair, arcs] : pairs) {
        const double count = static_cast<double>(arcs.size());
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            ArcPlace& arc = out.arcs[static_cast<std::size_t>(arcs[k])];
            int from = 0;
            int to = 0;
            ends(arcs[k] + 1, from, to);
            // Measured across the pair's own direction, so arcs both ways part too.
            double aside = (static_cast<double>(k) - (count - 1) / 2) * bow;
            if (from != pair.first) aside = -aside;
            straightArc(arc, out.nodes[static_cast<std::size_t>(from)],
                        out.nodes[static_cast<std::size_t>(to)], aside);
        }
    }
    for (const NodePlace& node : out.nodes) {
        if (!node.placed) continue;
        out.width = std::max(out.width, node.centre.x + node.width / 2);
        out.height = std::max(out.height, node.centre.y + node.height / 2);
    }
    for (const ArcPlace& arc : out.arcs) {
        if (!arc.placed) continue;
        out.width = std::max(out.width, arc.label.x + labelBoxHeight * 2);
        out.height = std::max(out.height, arc.label.y + labelBoxHeight);
    }
    return out;
}

}  // namespace korvel::picture
