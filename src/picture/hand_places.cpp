// Nodes moved by hand over a layout of dot's, and a network edited on the
// picture kept over the layout it had: the arcs that meet a node in a new place
// are drawn anew here, straight, since dot's chains of places belonged to the old places.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

bool endsOf(const Layout& layout, int j, int& from, int& to) {
    return std::visit(
        [&](const auto& net) {
            from = net.arcFrom[j];
            to = net.arcTo[j];
            return from >= 0 && to >= 0 && static_cast<std::size_t>(from) < layout.nodes.size() &&
                   static_cast<std::size_t>(to) < layout.nodes.size();
        },
        layout.network);
}

// The arcs flagged in `redrawn` run straight between their nodes; those
// between the same two nodes are bowed apart in turn.
void straighten(Layout& out, const std::vector<char>& redrawn) {
    std::map<std::pair<int, int>, std::vector<int>> pairs;
    for (std::size_t i = 0; i < out.arcs.size(); ++i) {
        int from = 0;
        int to = 0;
        if (!redrawn[i] || !endsOf(out, static_cast<int>(i) + 1, from, to)) continue;
        pairs[{std::min(from, to), std::max(from, to)}].push_back(static_cast<int>(i));
    }
    for (const auto& [pair, arcs] : pairs) {
        const double count = static_cast<double>(arcs.size());
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            ArcPlace& arc = out.arcs[static_cast<std::size_t>(arcs[k])];
            int from = 0;
            int to = 0;
            endsOf(out, arcs[k] + 1, from, to);
            // Measured across the pair's own direction, so arcs both ways part too.
            double aside = (static_cast<double>(k) - (count - 1) / 2) * bow;
            if (from != pair.first) aside = -aside;
            straightArc(arc, out.nodes[static_cast<std::size_t>(from)],
                        out.nodes[static_cast<std::size_t>(to)], aside);
        }
    }
}

// The size takes in every node and every arc's label.
void growToFit(Layout& out) {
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
    // Loops move with their node; other arcs at a moved node are drawn anew.
    std::vector<char> redrawn(out.arcs.size(), 0);
    for (std::size_t i = 0; i < out.arcs.size(); ++i) {
        int from = 0;
        int to = 0;
        if (!out.arcs[i].placed || !endsOf(out, static_cast<int>(i) + 1, from, to)) continue;
        if (from == to) {
            if (moved[static_cast<std::size_t>(from)])
                shift(out.arcs[i], by[static_cast<std::size_t>(from)]);
            continue;
        }
        redrawn[i] = moved[static_cast<std::size_t>(from)] || moved[static_cast<std::size_t>(to)];
    }
    straighten(out, redrawn);
    growToFit(out);
    return out;
}

Layout keptLayout(const Layout& fresh, const Layout& before, Point spot) {
    if (!fresh.ok || !before.ok) return fresh;
    Layout out = fresh;
    out.width = before.width;
    out.height = before.height;
    const std::size_t nodes = out.nodes.size();
    std::vector<char> kept(nodes, 0);
    std::vector<Point> by(nodes);  // from the fresh place to the kept one
    for (std::size_t v = 0; v < nodes && v < before.nodes.size(); ++v) {
        if (!out.nodes[v].placed || !before.nodes[v].placed) continue;
        by[v] = minus(before.nodes[v].centre, out.nodes[v].centre);
        out.nodes[v].centre = before.nodes[v].centre;
        kept[v] = 1;
    }
    // New nodes in a row from the spot, each clear of every node already placed
    // and of the labels of the arcs drawn before.
    const auto clear = [&](Point at, std::size_t self) {
        for (std::size_t v = 0; v < nodes; ++v) {
            if (v == self || !out.nodes[v].placed || (!kept[v] && v > self)) continue;
            if (std::abs(out.nodes[v].centre.x - at.x) < nodeWidth * 1.25 &&
                std::abs(out.nodes[v].centre.y - at.y) < nodeHeight * 1.5)
                return false;
        }
        // A label is about this wide; one drawn from the left begins at its point.
        constexpr double labelHalf = 40;
        for (const ArcPlace& arc : before.arcs) {
            const double middle = arc.label.x + (arc.labelFromLeft ? labelHalf : 0);
            if (arc.placed && std::abs(middle - at.x) < nodeWidth / 2 + labelHalf + 4 &&
                std::abs(arc.label.y - at.y) < (nodeHeight + labelBoxHeight) / 2 + 4)
                return false;
        }
        return true;
    };
    // The free place nearest the spot on a grid of half a node, ring by ring.
    const auto nearestFree = [&](const NodePlace& node, std::size_t self) {
        const auto within = [&](Point p) {
            return Point{std::max(p.x, node.width / 2), std::max(p.y, node.height / 2)};
        };
        const double dx = nodeWidth / 2;
        const double dy = nodeHeight / 2;
        for (int ring = 0; ring < 200; ++ring) {
            std::optional<Point> best;
            double bestDistance = 0;
            for (int i = -ring; i <= ring; ++i)
                for (int j = -ring; j <= ring; ++j) {
                    if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                    const Point at = within({spot.x + i * dx, spot.y + j * dy});
                    const double distance = std::hypot(at.x - spot.x, at.y - spot.y);
                    if (clear(at, self) && (!best || distance < bestDistance)) {
                        best = at;
                        bestDistance = distance;
                    }
                }
            if (best) return *best;
        }
        return within(spot);
    };
    for (std::size_t v = 0; v < nodes; ++v) {
        if (kept[v] || !out.nodes[v].placed) continue;
        const Point at = nearestFree(out.nodes[v], v);
        by[v] = minus(at, out.nodes[v].centre);
        out.nodes[v].centre = at;
    }
    // The arcs of the layout before, by their ends in turn.
    std::map<std::pair<int, int>, std::vector<std::size_t>> lines;
    for (std::size_t i = before.arcs.size(); i-- > 0;) {
        int from = 0;
        int to = 0;
        if (before.arcs[i].placed && endsOf(before, static_cast<int>(i) + 1, from, to))
            lines[{from, to}].push_back(i);
    }
    std::vector<char> redrawn(out.arcs.size(), 0);
    for (std::size_t i = 0; i < out.arcs.size(); ++i) {
        int from = 0;
        int to = 0;
        if (!out.arcs[i].placed || !endsOf(out, static_cast<int>(i) + 1, from, to)) continue;
        const auto f = static_cast<std::size_t>(from);
        const auto t = static_cast<std::size_t>(to);
        std::vector<std::size_t>& same = lines[{from, to}];
        if (kept[f] && kept[t] && !same.empty()) {
            out.arcs[i] = before.arcs[same.back()];
            same.pop_back();
        } else if (from == to) {
            shift(out.arcs[i], by[f]);
        } else {
            redrawn[i] = 1;
        }
    }
    straighten(out, redrawn);
    growToFit(out);
    return out;
}

}  // namespace korvel::picture
