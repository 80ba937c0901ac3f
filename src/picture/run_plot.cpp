/*
 * Lays out the plot of a run as groups of shapes, without drawing anything itself. runPlotDrawing
 * splits the given size into a main frame for the flows and the cost and a strip below for θ,
 * finds a scale for each from the largest magnitude, and maps pass numbers to x through one shared
 * function, so that curves, bars, marker and click columns line up. Groups are added from back to
 * front: key, frame, curves, bars, marker, and last the transparent columns that take the clicks.
 * The points must come in ascending order of pass.
 */
#include "picture/run_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "picture/words.h"

namespace korvel::picture {

namespace {

constexpr const char* inputColour = "#1f77b4";
constexpr const char* outputColour = "#2ca02c";
constexpr const char* costColour = "#d6620e";
constexpr const char* thetaColour = "#7b4fa8";
constexpr const char* viewColour = "#308cc6";
constexpr const char* frameColour = "#a0a0a0";
constexpr double fontSize = 10;
constexpr double lineHeight = 12;

// The largest finite magnitude of a series, 1 where it has none, so that a
// flat or empty series still has a scale.
template <typename Get>
double span(const std::vector<PlotPoint>& points, Get get) {
    // Magnitudes are compared, so -3 and 2 give 3. The result is above 0 in any case, which lets
    // callers divide by it.
    double top = 0;
    for (const auto& p : points) {
        const double v = get(p);
        if (std::isfinite(v)) top = std::max(top, std::fabs(v));
    }
    return top > 0 ? top : 1;
}

// Four significant digits, as the window's scale shows them, with a point.
std::string short4(double v) {
    char buffer[32];
    // snprintf follows the process's locale and may write a comma, hence the replacement below.
    // 12345.6 comes out as "1.235e+04".
    std::snprintf(buffer, sizeof buffer, "%.4g", v);
    std::string out = buffer;
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// The width a line of text takes, near enough for the key's spacing.
double textWidth(const std::string& text) {
    double chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "вход" is 8 bytes
    // but 4 characters, so 4 * 10 * 0.6 = 24 points.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++chars;
    return chars * fontSize * 0.6;
}

Style stroke(const char* colour, double width) {
    Style style;
    style.stroke = colour;
    style.strokeWidth = width;
    return style;
}

// The point's y is the middle line of the text, not its baseline, which is why callers place text
// half a lineHeight from an edge.
TextShape text(Point at, std::string words, Anchor anchor = Anchor::start) {
    TextShape shape;
    shape.at = at;
    shape.text = std::move(words);
    shape.size = fontSize;
    shape.colour = "#000000";
    shape.anchor = anchor;
    return shape;
}

// Edges rather than sizes; y grows downwards, so top is the smaller of the two.
struct Frame {
    double left, top, right, bottom;
};

}  // namespace

Drawing runPlotDrawing(const std::vector<PlotPoint>& points, int onView, double width,
                       double height) {
    Drawing drawing;
    drawing.width = width;
    drawing.height = height;
    // The two key lines fit above the main frame, and the θ caption fits in the gap between the
    // frames. At 300 by 200 the main frame spans y 28 to 144 and the strip 160 to 196, both from x
    // 6 to 294.
    const Frame area{6, lineHeight * 2 + 4, width - 6, height * 0.72};
    const Frame strip{area.left, area.bottom + lineHeight + 4, area.right, height - 4};
    // The first and last entries are taken as the ends of the range, which holds only for points
    // sorted by pass.
    const int first = points.empty() ? 0 : points.front().pass;
    const int last = points.empty() ? 0 : points.back().pass;
    // A single point goes to the middle, and the max keeps the divisor from being 0 when the
    // passes are equal. With edges 6 and 294 and passes 1 to 5, pass 2 lies at 6 + 288 * 1 / 4 =
    // 78.
    const auto xOf = [&](int pass) {
        if (points.size() < 2) return (area.left + area.right) / 2;
        return area.left + (area.right - area.left) * (pass - first) / std::max(1, last - first);
    };
    // Both flows share one scale, so their curves can be compared directly.
    const double flowTop = std::max(span(points, [](const auto& p) { return p.inputFlow; }),
                                    span(points, [](const auto& p) { return p.outputFlow; }));
    const double costTop = span(points, [](const auto& p) { return p.cost; });
    // A pass without θ counts as 0 here and so does not affect the scale.
    const double thetaTop = span(points, [](const auto& p) { return p.theta ? *p.theta : 0.0; });

    // The key, two lines: the flows on the left scale, the cost on its own.
    Group key{"plot-key", "key", "", {}};
    double x = 6;
    // Each item moves the shared x past itself: "вход" takes 13 + 24 + 8 = 45, so the next item
    // starts at 51. The second row therefore has to set x back first.
    const auto keyItem = [&](const char* colour, const std::string& words, double y) {
        key.shapes.push_back(PathShape{{{x, y}, {x + 10, y}}, false, false, stroke(colour, 2)});
        key.shapes.push_back(text({x + 13, y}, words));
        x += 13 + textWidth(words) + 8;
    };
    keyItem(inputColour, translate("RunPlot", "вход"), lineHeight / 2 + 1);
    keyItem(outputColour, translate("RunPlot", "выход"), lineHeight / 2 + 1);
    x = 6;
    keyItem(costColour, substitute(translate("RunPlot", "функционал ≤ %1"), {short4(costTop)}),
            lineHeight * 1.5 + 3);
    // keyItem refers to this group, so it must not be called after the move.
    drawing.groups.push_back(std::move(key));

    Group frame{"plot-frame", "frame", "", {}};
    for (const Frame& f : {area, strip})
        frame.shapes.push_back(RectShape{
            {f.left, f.top}, f.right - f.left, f.bottom - f.top, 0, stroke(frameColour, 1)});
    frame.shapes.push_back(text({area.left + 3, area.top + lineHeight / 2 + 1}, short4(flowTop)));
    frame.shapes.push_back(text({strip.left, strip.top - lineHeight / 2 - 1},
                                substitute(translate("RunPlot", "θ ≤ %1"), {short4(thetaTop)})));
    if (!points.empty()) {
        // The passes' range along the bottom.
        const double y = area.bottom - lineHeight / 2 - 1;
        frame.shapes.push_back(text({area.left + 3, y}, std::to_string(first)));
        frame.shapes.push_back(text({area.right - 3, y}, std::to_string(last), Anchor::end));
    }
    drawing.groups.push_back(std::move(frame));
    // An empty run still shows its key and frames; what follows needs at least one point.
    if (points.empty()) return drawing;

    // Values from 0 at the bottom to the top of their scale, held inside the frame.
    const auto line = [&](const char* id, const char* colour, double top, auto get) {
        PathShape path{{}, false, false, stroke(colour, 1.6)};
        for (const auto& p : points) {
            const double v = get(p);
            if (!std::isfinite(v)) continue;
            const double y = area.bottom - (area.bottom - area.top) * v / top;
            path.points.push_back({xOf(p.pass), std::clamp(y, area.top, area.bottom)});
        }
        drawing.groups.push_back(Group{id, "series", "", {path}});
    };
    // Later groups cover earlier ones, so the input curve stays visible where it coincides with
    // the output.
    line("plot-cost", costColour, costTop, [](const auto& p) { return p.cost; });
    line("plot-output", outputColour, flowTop, [](const auto& p) { return p.outputFlow; });
    line("plot-input", inputColour, flowTop, [](const auto& p) { return p.inputFlow; });

    // θ of each potentials step as a bar.
    Group theta{"plot-theta", "series", "", {}};
    for (const auto& p : points) {
        if (!p.theta || !std::isfinite(*p.theta)) continue;
        // The bar shows the magnitude of θ: in a strip 36 high with a top of 4, θ = 1 gives 9. The
        // minimum height of 1 below keeps a tiny or zero θ visible.
        const double h = (strip.bottom - strip.top) * std::min(1.0, std::fabs(*p.theta) / thetaTop);
        theta.shapes.push_back(
            PathShape{{{xOf(p.pass), strip.bottom}, {xOf(p.pass), strip.bottom - std::max(1.0, h)}},
                      false,
                      false,
                      stroke(thetaColour, 2)});
    }
    drawing.groups.push_back(std::move(theta));

    // The pass on view.
    const double mx = xOf(onView >= 0 ? onView : last);
    // One dashed line crosses both frames, tying the curves to the bar of the same pass.
    Style dashed = stroke(viewColour, 1);
    dashed.dash = {4, 2};
    drawing.groups.push_back(
        Group{"plot-view",
              "view",
              "",
              {PathShape{{{mx, area.top}, {mx, strip.bottom}}, false, false, dashed}}});

    // A column for each pass, halfway to its neighbours: a click there chooses it.
    const std::string tip = translate("RunPlot",
                                      "Входной и выходной поток, функционал (Σ цена·поток) и шаг θ "
                                      "по проходам; щелчок выбирает проход");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double here = xOf(points[i].pass);
        // Neighbours compute the same midpoint, so the columns meet without gap or overlap: passes
        // at x 78 and 150 meet at 114. The outer columns reach 4 points beyond the frame.
        const double from = i == 0 ? area.left - 4 : (xOf(points[i - 1].pass) + here) / 2;
        const double to =
            i + 1 == points.size() ? area.right + 4 : (here + xOf(points[i + 1].pass)) / 2;
        Style hit;
        // In SVG a shape with a fill takes clicks even at opacity 0, while one with fill "none"
        // would not.
        hit.fill = "#ffffff";
        hit.opacity = 0;
        // The id carries the pass number and not the index, so pass numbers must be distinct for
        // the ids to be unique.
        drawing.groups.push_back(
            Group{"pass-" + std::to_string(points[i].pass),
                  "pass",
                  tip,
                  {RectShape{{from, area.top}, to - from, strip.bottom - area.top, 0, hit}}});
    }
    return drawing;
}

}  // namespace korvel::picture
