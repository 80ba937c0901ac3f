// The picture as plain shapes in picture coordinates (points, y downwards):
// what both the SVG writer and the window's view draw, so they show the same.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "picture/layout.h"
#include "picture/picture.h"

namespace korvel::picture {

struct Style {
    std::string stroke = "none";  // "#rrggbb" or "none"
    double strokeWidth = 1;
    std::string fill = "none";
    std::vector<double> dash;  // dash and gap lengths; empty: solid
    double opacity = 1;
    bool operator==(const Style&) const = default;
};

// A polyline, or cubic Bézier pieces (p0, then c1, c2, p per piece).
struct PathShape {
    std::vector<Point> points;
    bool cubic = false;
    bool closed = false;
    Style style;
    bool operator==(const PathShape&) const = default;
};

struct EllipseShape {
    Point centre;
    double rx = 0;
    double ry = 0;
    Style style;
    bool operator==(const EllipseShape&) const = default;
};

struct RectShape {
    Point corner;  // top left
    double width = 0;
    double height = 0;
    double radius = 0;
    Style style;
    bool operator==(const RectShape&) const = default;
};

enum class Anchor { start, middle, end };

struct TextShape {
    Point at;          // the anchor point on the text's middle line
    std::string text;  // UTF-8
    double size = 10;  // font size in points
    bool bold = false;
    std::string colour = "#000000";
    Anchor anchor = Anchor::middle;
    bool operator==(const TextShape&) const = default;
};

using Shape = std::variant<PathShape, EllipseShape, RectShape, TextShape>;

// One element of the picture: a node, an arc, the legend, the caption, or the
// message of a layout that failed.
struct Group {
    std::string id;     // "node-3", "arc-12", "legend", "caption", "message"
    std::string kind;   // "node", "arc", "legend", "caption", "message"
    std::string title;  // a tooltip
    std::vector<Shape> shapes;
};

struct Drawing {
    double width = 0;
    double height = 0;
    // Where the network lies, apart from the legend and the caption above it
    // (the window shows the legend fixed over its view).
    Point networkCorner;
    double networkWidth = 0;
    double networkHeight = 0;
    Point layoutOrigin;  // where the layout's (0, 0) lies in the drawing
    std::string background = "#ffffff";
    std::vector<Group> groups;  // in drawing order
};

// Colours of the arc classes and the marks, shared with the legend.
const char* classColour(ArcClass arcClass);
inline constexpr const char* pathColour = "#ffb300";
inline constexpr const char* warningColour = "#d50000";
inline constexpr const char* labelledFill = "#fff2b3";

Drawing drawPicture(const Picture& picture);

// Arcs and nodes of a text being typed that the reader would refuse: their
// lines and outlines red and dashed, their tooltip the reader's words. By
// group id ("arc-3", "node-7") and the words.
void markRefused(Drawing& drawing, const std::vector<std::pair<std::string, std::string>>& marks);

// The legend and the caption under it, from the top left corner, wrapped to a width.
Drawing legendDrawing(const std::string& caption, double maxWidth, bool withKey = true);

// The point at a fraction of the way along a spline, counted by its pieces.
Point pointAlong(const std::vector<Point>& points, double fraction);

}  // namespace korvel::picture
