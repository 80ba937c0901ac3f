/*
 * Turns a picture and its layout into a list of groups of shapes in drawing coordinates, later
 * groups lying over earlier ones. legendDrawing lays the legend and the caption at the top, and
 * the height it returns is where drawPicture puts the layout's origin; each point of the layout is
 * then moved by that offset. The highlight comes first, then the arcs, then the nodes. markRefused
 * works afterwards on the finished drawing and finds its targets by group id and by the colours
 * and sizes of their shapes, so those must stay in step with the code that makes them.
 */
#include "picture/drawing.h"

#include <algorithm>
#include <cmath>

#include "picture/words.h"

namespace korvel::picture {

namespace {

constexpr double margin = 16;
constexpr const char* ink = "#263238";
// For what should stand back: the legend's arc samples and signs, the second line of an arc's
// label, and the imbalance of a source or sink.
constexpr const char* quietInk = "#546e7a";
constexpr double arcWidth = 1.4;
// The numbers of the path's order and of a node's imbalance: the smallest
// texts of the picture, as large as the arcs' labels so that a picture fitted
// to a pane keeps them all readable alike.
constexpr double badgeFontSize = labelFontSize;
constexpr double labelArcWidth = 3.4;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

Style stroke(const std::string& colour, double width, std::vector<double> dash = {}) {
    Style s;
    s.stroke = colour;
    s.strokeWidth = width;
    s.dash = std::move(dash);
    return s;
}

// With no outline given the stroke is the word "none", which markRefused compares against to pass
// over a path without a line.
Style filled(const std::string& colour, const std::string& outline = "none", double width = 1) {
    Style s;
    s.fill = colour;
    s.stroke = outline;
    s.strokeWidth = width;
    return s;
}

TextShape text(Point at, std::string content, double size, const std::string& colour = ink,
               bool bold = false, Anchor anchor = Anchor::middle) {
    TextShape t;
    t.at = at;
    t.text = std::move(content);
    t.size = size;
    t.colour = colour;
    t.bold = bold;
    t.anchor = anchor;
    return t;
}

// The points are one start and then three for each cubic piece, two controls and an end: 4 points
// make one piece, 7 make two. The offset takes them from the layout's coordinates to the
// drawing's.
PathShape spline(const std::vector<Point>& points, Point offset, Style style) {
    PathShape p;
    for (Point q : points) p.points.push_back(q + offset);
    p.cubic = true;
    p.style = std::move(style);
    return p;
}

// The cubic Bézier formula: t = 0 gives p0, t = 1 gives p3, and at 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8.
Point bezierAt(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<double> dashOf(FlowState state, double width) {
    // Dash and gap grow with the line's width: 6.4 and 4.4 for a line of 1.4, 8.4 and 6.4 for one
    // of 3.4. An empty list means a solid line.
    if (state == FlowState::empty) return {5 + width, 3 + width};
    return {};
}

// The arc's line: a dashed line when empty, solid when it carries flow, and a
// hollow double line when full.
void arcStroke(std::vector<Shape>& out, const std::vector<Point>& points, Point offset,
               const std::string& colour, FlowState state, bool bold) {
    const double width = bold ? labelArcWidth : arcWidth;
    if (state == FlowState::full) {
        // The wide line must come first, as the white one over it makes the hollow: 5 wide under
        // 1.4 of white leaves two coloured lines of 1.8 each, and for a bold arc 7 leaves two of
        // 2.8.
        out.push_back(spline(points, offset, stroke(colour, width + 3.6)));
        // markRefused knows this middle line by its white and leaves it alone; in another colour
        // it would be painted over and the arc would no longer look hollow.
        out.push_back(spline(points, offset, stroke("#ffffff", 1.4)));
    } else {
        out.push_back(spline(points, offset, stroke(colour, width, dashOf(state, width))));
    }
}

PathShape arrowhead(Point from, Point tip, const std::string& colour, double size) {
    Point d = tip - from;
    const double length = std::hypot(d.x, d.y);
    PathShape p;
    // Points that coincide give no direction, and dividing by the length would fail, so the path
    // stays without points.
    if (length <= 0) return p;
    d = d * (1 / length);
    const Point base = tip - d * size;
    const Point normal{-d.y, d.x};
    // For size 10, a tip at (20, 0) reached from the left gives the corners (20, 0), (10, 4.5) and
    // (10, -4.5): 10 long and 9 wide.
    p.points = {tip, base + normal * (size * 0.45), base - normal * (size * 0.45)};
    p.closed = true;
    p.style = filled(colour, colour, 1);
    return p;
}

// Lays the legend's items in rows. Call place with an item's width before drawing it, as that may
// move x and y to a new row, and advance after it. `right` keeps the farthest x reached in any
// row, from which the frame gets its width.
struct LegendCursor {
    double x = 0;
    double y = 0;
    double left = 0;
    double maxWidth = 0;
    double right = 0;
    static constexpr double rowHeight = 20;
    void place(double width) {
        // With left 16 and a width of 320 the row ends at 336, so an item of 50 at x = 300 moves
        // down. An item at the start of a row stays there however wide it is, or it would leave an
        // empty row behind.
        if (x > left && x + width > left + maxWidth) {
            x = left;
            y += rowHeight;
        }
    }
    void advance(double width) {
        x += width;
        right = std::max(right, x);
    }
};

constexpr double legendFont = 10;

void legendText(Group& g, LegendCursor& c, const std::string& content,
                const std::string& colour = ink, bool bold = false) {
    const double w = textWidth(content, legendFont, bold);
    c.place(w);
    g.shapes.push_back(text({c.x, c.y}, content, legendFont, colour, bold, Anchor::start));
    // The 14 is the gap to the next item; place does not count it, so an item may end right at the
    // row's edge.
    c.advance(w + 14);
}

// A short piece of line, drawn as the arcs are, with its caption.
void legendLine(Group& g, LegendCursor& c, const std::string& caption, const std::string& colour,
                FlowState state, bool bold, bool halo = false) {
    const double sample = 28;
    const double w = sample + 6 + textWidth(caption, legendFont);
    c.place(w);
    // A straight line given as one cubic piece, so that the sample passes through the same
    // arcStroke as the arcs and cannot come to differ from them.
    const std::vector<Point> line{{c.x, c.y}, {c.x + 9, c.y}, {c.x + 19, c.y}, {c.x + sample, c.y}};
    // Added before the line, so that it lies under it as the path's highlight does in the picture.
    if (halo) {
        Style s = stroke(pathColour, 10);
        s.opacity = 0.6;
        g.shapes.push_back(spline(line, {}, s));
    }
    arcStroke(g.shapes, line, {}, colour, state, bold);
    g.shapes.push_back(
        text({c.x + sample + 6, c.y}, caption, legendFont, ink, false, Anchor::start));
    c.advance(w + 14);
}

Group legend(double maxWidth, double top) {
    Group g;
    g.id = "legend";
    g.kind = "legend";
    g.title = translate("Picture", "Легенда");
    LegendCursor c;
    c.left = c.x = margin;
    // y is the middle of a row, not its top: the first row's middle is half a row below `top`, and
    // the frame's bottom is reckoned from the last row in the same way.
    c.y = top + LegendCursor::rowHeight / 2;
    c.maxWidth = maxWidth;
    legendText(g, c, translate("Picture", "Приведённая стоимость d:"), ink, true);
    legendLine(g, c, "d < 0", classColour(ArcClass::below), FlowState::between, false);
    legendLine(g, c, "d = 0 (±0.00003)", classColour(ArcClass::zero), FlowState::between, false);
    legendLine(g, c, "d > 0", classColour(ArcClass::above), FlowState::between, false);
    // A heading starts its own row even where the row before has room left.
    c.x = c.left;
    c.y += LegendCursor::rowHeight;
    legendText(g, c, translate("Picture", "Дуги:"), ink, true);
    legendLine(g, c, translate("Picture", "пустая"), quietInk, FlowState::empty, false);
    legendLine(g, c, translate("Picture", "с потоком"), quietInk, FlowState::between, false);
    legendLine(g, c, translate("Picture", "полная"), quietInk, FlowState::full, false);
    legendLine(g, c, translate("Picture", "дуга-метка"), quietInk, FlowState::between, true);
    legendLine(g, c, translate("Picture", "путь или цикл"), quietInk, FlowState::between, false,
               true);
    {
        const std::string caption = translate("Picture", "помеченный узел");
        const double w = 24 + textWidth(caption, legendFont);
        // The width covers the sample and its caption together, so that a row's end never parts
        // them.
        c.place(w);
        g.shapes.push_back(EllipseShape{{c.x + 9, c.y}, 9, 6, filled(labelledFill, ink, 1.2)});
        g.shapes.push_back(text({c.x + 24, c.y}, caption, legendFont, ink, false, Anchor::start));
        c.advance(w + 14);
    }
    {
        const std::string caption = translate("Picture", "нарушение по проверке");
        const double w = 20 + textWidth(caption, legendFont);
        c.place(w);
        g.shapes.push_back(EllipseShape{{c.x + 7, c.y}, 7, 7, filled(warningColour)});
        g.shapes.push_back(text({c.x + 7, c.y}, "!", 10, "#ffffff", true));
        g.shapes.push_back(text({c.x + 20, c.y}, caption, legendFont, ink, false, Anchor::start));
        c.advance(w + 14);
    }
    c.x = c.left;
    c.y += LegendCursor::rowHeight;
    for (const std::string& words :
         {translate("Picture", "[j] поток/пропускная способность"), translate("Picture", "p цена"),
          translate("Picture", "k коэффициент"), translate("Picture", "π потенциал"),
          translate("Picture", "S исток"), translate("Picture", "T сток")})
        legendText(g, c, words, quietInk);
    // The frame's size is known only once the rows are laid, yet it must lie under them, so it is
    // put in at the front last. It is the legend's only rectangle, and legendDrawing reads the
    // legend's extent from it.
    g.shapes.insert(g.shapes.begin(), RectShape{{margin / 2, top - 4},
                                                c.right - margin / 2 + 4,
                                                c.y + LegendCursor::rowHeight / 2 + 4 - (top - 4),
                                                4,
                                                filled("#f7f9fa", "#cfd8dc", 1)});
    return g;
}

}  // namespace

const char* classColour(ArcClass arcClass) {
    switch (arcClass) {
        case ArcClass::below:
            return "#c62828";
        case ArcClass::zero:
            return "#2e7d32";
        case ArcClass::above:
            return "#1565c0";
    }
    // Reached only by a value outside the enumeration.
    return ink;
}

// The point at a fraction of the curve's length, from 0 at its start to 1 at its end; a fraction
// outside that range is clamped. No points give the origin, and fewer than four, too few for a
// cubic piece, give the middle one of the list.
Point pointAlong(const std::vector<Point>& points, double fraction) {
    if (points.empty()) return {};
    if (points.size() < 4) return points[points.size() / 2];
    // By length, each piece measured along a few chords of it.
    constexpr int steps = 8;
    // Neighbouring pieces share a point, so 7 points make 2 pieces and piece k starts at point 3k.
    const std::size_t pieces = (points.size() - 1) / 3;
    std::vector<double> lengths(pieces, 0);
    double total = 0;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        const std::size_t i = piece * 3;
        Point last = points[i];
        for (int k = 1; k <= steps; ++k) {
            const Point p = bezierAt(points[i], points[i + 1], points[i + 2], points[i + 3],
                                     static_cast<double>(k) / steps);
            lengths[piece] += std::hypot(p.x - last.x, p.y - last.y);
            last = p;
        }
        total += lengths[piece];
    }
    double left = total * std::clamp(fraction, 0.0, 1.0);
    // Whole pieces are passed until the rest falls within one: with lengths 30 and 10 a fraction
    // of 0.78 is 31.2, which leaves 1.2 in the second piece and t = 0.12. The loop stops at the
    // last piece even if rounding leaves a little over.
    std::size_t piece = 0;
    while (piece + 1 < pieces && left > lengths[piece]) left -= lengths[piece++];
    // Within a piece t is taken in proportion to length, which is close rather than exact on a
    // bent curve. A piece of no length would divide by zero, so its start is used.
    const double t = lengths[piece] > 0 ? std::clamp(left / lengths[piece], 0.0, 1.0) : 0;
    const std::size_t i = piece * 3;
    return bezierAt(points[i], points[i + 1], points[i + 2], points[i + 3], t);
}

Drawing legendDrawing(const std::string& captionText, double maxWidth, bool withKey) {
    Drawing drawing;
    Group legendGroup = withKey ? legend(maxWidth, margin) : Group{};
    // Without the key the caption moves up to the top: its y is 14 and the drawing's height 38.
    double legendBottom = withKey ? margin : 0;
    double right = 0;
    // Only the frame is measured, as it encloses all the other shapes of the legend. The group
    // must be read here, before it is moved into the drawing below.
    for (const Shape& s : legendGroup.shapes)
        if (const auto* r = std::get_if<RectShape>(&s)) {
            legendBottom = std::max(legendBottom, r->corner.y + r->height);
            right = std::max(right, r->corner.x + r->width);
        }

    Group caption;
    caption.id = "caption";
    caption.kind = "caption";
    const double captionY = legendBottom + 14;
    caption.shapes.push_back(text({margin, captionY}, captionText, 11, ink, true, Anchor::start));
    caption.title = captionText;
    right = std::max(right, margin + textWidth(captionText, 11, true));

    drawing.width = right + margin;
    // drawPicture takes this height as the y of the layout's origin, so the space under the
    // caption is also its distance from the network.
    drawing.height = captionY + 24;
    if (withKey) drawing.groups.push_back(std::move(legendGroup));
    drawing.groups.push_back(std::move(caption));
    return drawing;
}

namespace {

// Where the layout put arc j and node v; null where it did not.
const ArcPlace* arcPlaceOf(const Layout& layout, int j) {
    // Arcs are numbered from 1, so arc j stands at j - 1; nodes below are numbered from 0 and
    // stand at their own number. The pointers lead into the layout and last no longer than it
    // does.
    if (j < 1 || static_cast<std::size_t>(j) > layout.arcs.size()) return nullptr;
    const ArcPlace& place = layout.arcs[j - 1];
    return place.placed ? &place : nullptr;
}

const NodePlace* nodePlaceOf(const Layout& layout, int v) {
    if (v < 0 || static_cast<std::size_t>(v) >= layout.nodes.size()) return nullptr;
    return layout.nodes[v].placed ? &layout.nodes[v] : nullptr;
}

// A layout that failed: its reason where the network would be.
void failedLayout(const Layout& layout, Point offset, Drawing& drawing) {
    // Replaces the sizes that drawPicture set from the layout with those of the message. It reads
    // networkCorner and the drawing's width, so both must be set before the call.
    Group message;
    message.id = "message";
    message.kind = "message";
    message.title = layout.message;
    const double w = textWidth(layout.message, 12);
    message.shapes.push_back(
        text({offset.x, offset.y + 12}, layout.message, 12, warningColour, false, Anchor::start));
    drawing.groups.push_back(std::move(message));
    drawing.networkWidth = offset.x + w + margin;
    drawing.networkHeight = 24 + 2 * margin;
    // Only ever widens, so a short message does not cut off the legend.
    drawing.width = std::max(drawing.width, drawing.networkWidth);
    drawing.height = drawing.networkCorner.y + drawing.networkHeight;
}

// The highlight of the last flow change, which lies under everything else.
Group pathHighlight(const Picture& picture, const Layout& layout, Point offset) {
    Group path;
    path.id = "path";
    path.kind = "path";
    path.title = pathLine(picture);
    for (const PictureArc& arc : picture.arcs) {
        const ArcPlace* place = arcPlaceOf(layout, arc.number);
        // An empty order means that the arc is not on the path; an arc without a place has no line
        // to highlight.
        if (arc.pathOrder.empty() || place == nullptr) continue;
        Style s = stroke(pathColour, 11);
        s.opacity = 0.55;
        std::vector<Point> points = place->spline;
        // Carries the highlight on under the arrowhead. The three points are one more cubic piece,
        // straight from the line's end to the tip, so the list keeps the form that spline needs.
        if (place->hasTip) points.insert(points.end(), {points.back(), place->tip, place->tip});
        path.shapes.push_back(spline(points, offset, s));
    }
    for (const PictureNode& node : picture.nodes) {
        const NodePlace* place = nodePlaceOf(layout, node.number);
        if (!node.onPath || place == nullptr) continue;
        Style s = stroke(pathColour, 8);
        s.opacity = 0.55;
        path.shapes.push_back(
            EllipseShape{place->centre + offset, place->width / 2 + 2, place->height / 2 + 2, s});
    }
    return path;
}

// An arc's label: "[j] flow/capacity" over its price and gain, on a pale box,
// with a red "!" where the check found it not optimal.
void arcLabel(const PictureArc& arc, Point at, bool fromLeft, std::vector<Shape>& shapes) {
    const std::string first = "[" + std::to_string(arc.number) + "] " + arc.flowText;
    const double w = labelBoxWidth(first, arc.parameterText);
    // With fromLeft the given point is the label's left edge, otherwise its centre; from here on
    // at.x is the centre. A box 60 wide given at x = 100 gets its centre at 130 and reaches from
    // 100 to 160.
    if (fromLeft) at.x += w / 2;
    Style back = filled("#ffffff");
    back.opacity = 0.85;
    shapes.push_back(
        RectShape{{at.x - w / 2, at.y - labelBoxHeight / 2}, w, labelBoxHeight, 3, back});
    const std::string textColour = arc.nonOptimal ? warningColour : ink;
    shapes.push_back(
        text({at.x, at.y - labelBoxHeight / 4}, first, labelFontSize, textColour, arc.nonOptimal));
    shapes.push_back(text({at.x, at.y + labelBoxHeight / 4}, arc.parameterText, labelFontSize,
                          arc.nonOptimal ? warningColour : quietInk));
    if (arc.nonOptimal) {
        // Away from the line: before a label under its line, after one beside it.
        const Point badge{fromLeft ? at.x + w / 2 + 9 : at.x - w / 2 - 9, at.y};
        shapes.push_back(EllipseShape{badge, 7, 7, filled(warningColour)});
        shapes.push_back(text(badge, "!", 10, "#ffffff", true));
    }
}

// A node as an arc's title names it: by its name where it has one.
std::string nodeCalled(const std::vector<PictureNode>& nodes, int v) {
    // `nodes` is read by node number, so it must be in that order. A number outside the list is
    // shown as it is.
    const bool named = v >= 0 && static_cast<std::size_t>(v) < nodes.size() &&
                       !nodes[static_cast<std::size_t>(v)].name.empty();
    return named ? nodes[static_cast<std::size_t>(v)].name : std::to_string(v);
}

Group arcGroup(const PictureArc& arc, const std::vector<PictureNode>& nodes, const Layout& layout,
               Point offset) {
    Group g;
    g.id = "arc-" + std::to_string(arc.number);
    g.kind = "arc";
    g.title = substitute(translate("Picture", "Дуга %1: %2 → %3, %4, %5"),
                         {std::to_string(arc.number), nodeCalled(nodes, arc.from),
                          nodeCalled(nodes, arc.to), arc.flowText, arc.parameterText});
    const ArcPlace* place = arcPlaceOf(layout, arc.number);
    // An arc without a place still gives a group with its id and title, only without shapes;
    // nodeGroup does the same.
    if (place == nullptr) return g;
    const std::string colour = classColour(arc.arcClass);
    arcStroke(g.shapes, place->spline, offset, colour, arc.flowState, arc.labelArc);
    // The line stops short of the node and the head fills the rest, pointing from the line's end
    // to the tip. Bold arcs get a larger head.
    if (place->hasTip)
        g.shapes.push_back(arrowhead(place->spline.back() + offset, place->tip + offset, colour,
                                     arc.labelArc ? 12 : 10));
    arcLabel(arc, place->label + offset, place->labelFromLeft, g.shapes);
    if (!arc.pathOrder.empty()) {
        std::string order;
        // An arc may hold several places in the path's order; 2 and 5 are shown as "2,5".
        for (int k : arc.pathOrder) order += (order.empty() ? "" : ",") + std::to_string(k);
        // Near the head, clear of the label in the middle.
        const Point mid = pointAlong(place->spline, 0.78) + offset;
        // Widens with the text: one 20 wide gives a radius of 14, while a single digit keeps at
        // least 8.
        const double r = std::max(8.0, textWidth(order, badgeFontSize, true) / 2 + 4);
        g.shapes.push_back(EllipseShape{mid, r, 8.5, filled(pathColour, "#6d4c00", 1)});
        g.shapes.push_back(text(mid, order, badgeFontSize, "#3e2700", true));
    }
    return g;
}

// A node's name as it fits inside its ellipse with the suffix ("S", "T"):
// its first characters and "…" where it is longer; the whole name stands in
// the title.
std::string shortName(const std::string& name, const std::string& suffix, double size) {
    const double room = nodeWidth - 18;
    // Measured in bold, as the name is drawn; measured in the plain face it could come out too
    // wide for the ellipse.
    if (textWidth(name + suffix, size, true) <= room) return name + suffix;
    std::string cut = name;
    while (!cut.empty()) {
        // Back by one character, its continuation bytes with it.
        std::size_t at = cut.size() - 1;
        while (at > 0 && (static_cast<unsigned char>(cut[at]) & 0xC0) == 0x80) --at;
        // Cuts at the first byte of the last character, so that what is left remains whole UTF-8.
        cut.resize(at);
        std::string shown = cut;
        shown += "…";
        shown += suffix;
        if (textWidth(shown, size, true) <= room) break;
    }
    // Where not even one character fits, the loop ends with an empty name and only "…" and the
    // suffix are shown.
    return cut + "…" + suffix;
}

Group nodeGroup(const PictureNode& node, const Layout& layout, Point offset) {
    Group g;
    g.id = "node-" + std::to_string(node.number);
    g.kind = "node";
    g.title = substitute(translate("Picture", "Узел %1"), {std::to_string(node.number)});
    if (!node.name.empty()) g.title += " — " + node.name;
    if (node.isSource) g.title += translate("Picture", " (исток)");
    if (node.isSink) g.title += translate("Picture", " (сток)");
    g.title += substitute(translate("Picture", ", потенциал %1"), {node.potential});
    if (node.unbalanced)
        g.title += substitute(translate("Picture", ", дисбаланс %1"), {node.imbalance});
    const NodePlace* place = nodePlaceOf(layout, node.number);
    if (place == nullptr) return g;
    const Point c = place->centre + offset;
    const double rx = place->width / 2;
    const double ry = place->height / 2;
    const bool terminal = node.isSource || node.isSink;
    // A source or sink gets a double outline: this full-size ellipse, and the usual one drawn 3.5
    // inside it. The order matters, as both are filled and the larger would cover the smaller.
    if (terminal) g.shapes.push_back(EllipseShape{c, rx, ry, filled("#ffffff", ink, 1.2)});
    const double inset = terminal ? 3.5 : 0;
    g.shapes.push_back(
        EllipseShape{c, rx - inset, ry - inset,
                     filled(node.labelled ? labelledFill : "#ffffff", ink, terminal ? 1.2 : 1.5)});
    // A node that is both source and sink gets both letters, " S T".
    const std::string suffix = std::string(node.isSource ? " S" : "") + (node.isSink ? " T" : "");
    const std::string name = node.name.empty() ? std::to_string(node.number) + suffix
                                               : shortName(node.name, suffix, nodeFontSize + 1);
    g.shapes.push_back(text({c.x, c.y - 6.5}, name, nodeFontSize + 1, ink, true));
    g.shapes.push_back(text({c.x, c.y + 7.5}, "π " + node.potential, nodeFontSize - 1, ink));
    if (node.unbalanced) {
        // The source and the sink are out of balance by design; inner nodes are faults.
        const std::string colour = terminal ? quietInk : warningColour;
        const std::string value = "Δ " + node.imbalance;
        const double w = textWidth(value, badgeFontSize, true) + 8;
        // To the right above the node. The box is 14 high and starts 10 above the ellipse's top,
        // so its lower edge comes 4 below that top, though off to the side where the ellipse
        // curves away.
        const Point corner{c.x + rx * 0.45, c.y - ry - 10};
        g.shapes.push_back(RectShape{corner, w, 14, 7, filled("#ffffff", colour, 1.2)});
        g.shapes.push_back(
            text({corner.x + w / 2, corner.y + 7}, value, badgeFontSize, colour, true));
    }
    return g;
}

}  // namespace

Drawing drawPicture(const Picture& picture) {
    // Stands in for an absent layout, so that the code below needs no null checks. It is not
    // treated as a failed one: the test of `ok` further down asks first whether the picture has a
    // layout.
    static const Layout empty;
    const Layout& layout = picture.layout != nullptr ? *picture.layout : empty;

    // The legend wraps to the network's width, so a small network is not dwarfed by it.
    Drawing drawing = legendDrawing(picture.caption, std::max(layout.width, 320.0));
    // The layout's own origin in the drawing. The network's area begins one margin above it and at
    // the left edge, so that it has the same margin on all four sides.
    const Point offset{margin, drawing.height};
    drawing.layoutOrigin = offset;
    drawing.networkCorner = {0, offset.y - margin};
    drawing.networkWidth = offset.x + layout.width + margin;
    drawing.networkHeight = layout.height + 2 * margin;
    // The width from legendDrawing already ends with a margin, so it is taken off before comparing
    // and put back once: 400 for the legend and 500 for the layout give max(384, 516) + 16 = 532.
    drawing.width = std::max(drawing.width - margin, offset.x + layout.width) + margin;
    drawing.height = offset.y + layout.height + margin;
    // After the sizes, which failedLayout partly reads and partly replaces, and before the groups,
    // as a failed layout gets its message instead of them.
    if (picture.layout != nullptr && !layout.ok) {
        failedLayout(layout, offset, drawing);
        return drawing;
    }
    // The order of the groups is the order of drawing: arcs cover the highlight, and the filled
    // nodes cover the ends of both.
    drawing.groups.push_back(pathHighlight(picture, layout, offset));
    for (const PictureArc& arc : picture.arcs)
        drawing.groups.push_back(arcGroup(arc, picture.nodes, layout, offset));
    for (const PictureNode& node : picture.nodes)
        drawing.groups.push_back(nodeGroup(node, layout, offset));
    return drawing;
}

// Repaints the groups named in `marks`, pairs of a group's id and its new title. The ids are those
// made above, such as "arc-5" or "node-3"; an id that no group has is passed over, and of two
// marks with the same id the first counts. Texts and boxes keep their colours.
void markRefused(Drawing& drawing, const std::vector<std::pair<std::string, std::string>>& marks) {
    for (Group& group : drawing.groups) {
        const auto mark = std::find_if(marks.begin(), marks.end(),
                                       [&](const auto& m) { return m.first == group.id; });
        if (mark == marks.end()) continue;
        group.title = mark->second;
        for (Shape& shape : group.shapes) {
            if (auto* path = std::get_if<PathShape>(&shape)) {
                // Passes over the white middle of a full arc, so that it stays a double line, and
                // paths without a stroke.
                if (path->style.stroke == "none" || path->style.stroke == "#ffffff") continue;
                path->style.stroke = warningColour;
                if (path->closed) {
                    path->style.fill = warningColour;  // the arrowhead
                } else {
                    path->style.dash = {7, 4};
                    // Thin lines are raised to 1.8, while a full arc's outer line of 5 keeps its
                    // width.
                    path->style.strokeWidth = std::max(path->style.strokeWidth, 1.8);
                }
            } else if (auto* ellipse = std::get_if<EllipseShape>(&shape)) {
                // The node's outline (the first ellipse of its group), not its badges.
                if (ellipse->rx < nodeWidth / 4) continue;
                ellipse->style.stroke = warningColour;
                ellipse->style.dash = {6, 3};
                ellipse->style.strokeWidth = std::max(ellipse->style.strokeWidth, 2.0);
            }
        }
    }
}

}  // namespace korvel::picture
