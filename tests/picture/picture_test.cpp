/*
 * Runs networks through the program in step mode and checks the layout, the picture, the drawing
 * and the SVG made of each state against the program's own tables and report. A Session opens a
 * text, stepThrough presses Continue, and after a press a test asks the session for a Picture,
 * which holds the layout together with the state of nodes and arcs. Drawing and SVG tests pass
 * that picture on through drawPicture and svgOf, and read the result back by group ids such as
 * "arc-1" and "node-0". Other tests skip the session and fill Tables by hand, to set one flow or
 * price exactly. Tables number arcs from 1 while the vectors of layouts and pictures start at 0,
 * hence the many "- 1".
 */
#include "picture/picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/program.h"
#include "fixture.h"
#include "network/network_reader.h"
#include "network_generator.h"
#include "picture/drawing.h"
#include "picture/short_number.h"
#include "picture/svg_writer.h"
#include "repeated_layouts.h"
#include "wide_network.h"

namespace korvel::picture {
namespace {

using testing::FakeControls;

// The picture of the program's latest pass, as the window and korvel-cli draw it.
Picture latestPicture(const Program& program, LayoutCache& cache) {
    // The lambda is generic because the numeric type of a pass depends on the precision of the
    // run; whatever the type, the result is the same plain Picture.
    return program.visitPassModel(program.latestPass(),
                                  [&](const auto& pass) { return pictureOf(pass, cache); });
}

// Every sample network and a few generated ones, by name.
std::vector<std::pair<std::string, std::string>> networks() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : std::filesystem::directory_iterator(KORVEL_SAMPLES))
        if (entry.path().extension() == ".txt")
            out.emplace_back(entry.path().filename().string(),
                             testing::sampleText(entry.path().filename().c_str()));
    // A directory is listed in no particular order, so the samples are sorted by name to make each
    // run visit them alike. The generated networks are added afterwards and stay at the end.
    std::sort(out.begin(), out.end());
    out.emplace_back("generated 8/16", testing::wideNetworkText(3, 8, 16));
    out.emplace_back("generated 12/30", testing::wideNetworkText(5, 12, 30));
    return out;
}

// A program in step mode with the report on, keeping its labellings; its
// pictures laid out across, as korvel-cli draws them, or down, as a tall pane does.
struct Session {
    // The box and the controls are declared before the program because members are built in that
    // order and the program is constructed from both; it is also destroyed before them.
    MemoryTextBox box;
    FakeControls controls;
    Program program{box, controls};
    LayoutCache layouts;
    bool downwards = false;
    Layout down;  // laid out once, kept through the passes

    // The parameter hides the member of the same name, so the initialiser copies the argument into
    // the member. A text that cannot be read is reported with EXPECT, since a constructor cannot
    // hold the fatal ASSERT macros.
    explicit Session(const std::string& text, bool downwards = false) : downwards(downwards) {
        const Outcome read = program.openText(text);
        EXPECT_TRUE(read.ok) << read.message;
    }
    Picture picture() {
        if (!downwards) return latestPicture(program, layouts);
        // The ok flag doubles as the mark that the layout has been made: the first call computes
        // it and later calls reuse it. A layout that failed leaves the flag false and is tried
        // again at the next call.
        if (!down.ok) {
            LayoutSettings settings;
            settings.downwards = true;
            down = program.visitTables(
                [&](const auto& t) { return layoutNetwork(t.network, settings); });
        }
        return program.visitPassModel(program.latestPass(),
                                      [&](const auto& pass) { return pictureOn(pass, down); });
    }
    template <typename F>
    decltype(auto) tables(F&& f) const {
        // The return type is decltype(auto), so a callback may return a value, a reference or
        // nothing, and the caller gets just that. Callbacks that return a value let it outlive the
        // visit.
        return program.visitTables(std::forward<F>(f));
    }
    // The last path line of the report.
    std::string lastPathLine() const {
        const auto& lines = box.lines();
        // Searches backwards so that the latest heading wins, and returns the line after it. The
        // index is tested before it is decreased: with 5 lines i runs 4, 3, 2, 1, so i - 1 stays
        // valid, and with no lines or a single one the body does not run.
        for (std::size_t i = lines.size(); i-- > 1;)
            if (lines[i - 1] == "Увеличивающий поток путь (target<-Arc<-source)") return lines[i];
        // No heading in the report yet gives an empty string.
        return "";
    }
};

// Presses Continue pass by pass to the end, calling `each` after every pass.
template <typename F>
void stepThrough(Session& s, F&& each) {
    // The limit of 500 presses turns a computation that does not end into a failed expectation
    // instead of a test that hangs. The callback sees the state after each press but not the
    // starting state, which a test must check by itself.
    for (int pass = 0; pass < 500 && s.program.computing(); ++pass) {
        s.program.continuePress();
        each();
    }
    EXPECT_FALSE(s.program.computing()) << "the computation did not end";
}

// Tests against the node's bounding rectangle, widened by the slack on each side. This is looser
// than the ellipse: points inside the node and in the corners of the rectangle pass too.
bool within(Point p, const NodePlace& node, double slack) {
    return std::abs(p.x - node.centre.x) <= node.width / 2 + slack &&
           std::abs(p.y - node.centre.y) <= node.height / 2 + slack;
}

TEST(ShortNumber, WritesAtMostThreeDecimalsWithoutTrailingZeros) {
    // The cases fix the edges of the format: 0.0005 is rounded up to 0.001, -0.0004 becomes 0
    // without a minus sign, 100 keeps its zeros although they are trailing, and 1e9 goes over to
    // an exponent of three digits. The separator is the caller's choice.
    const struct {
        long double value;
        const char* separator;
        const char* text;
    } cases[] = {
        {2, ".", "2"},          {1.8L, ".", "1.8"},   {0.333333L, ".", "0.333"},
        {-1.25L, ".", "-1.25"}, {-0.0004L, ".", "0"}, {10, ".", "10"},
        {2.5L, ",", "2,5"},     {1e9L, ".", "1E009"}, {0.0005L, ".", "0.001"},
        {100, ",", "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortNumber(c.value, c.separator), c.text) << static_cast<double>(c.value);
}

// Across (left to right) as korvel-cli draws, and down (top to bottom) as a tall pane does.
TEST(Layout, PlacesEveryNodeAndArcFromSourceToSinkAcrossOrDown) {
    auto all = networks();
    all.emplace_back("50/150", testing::wideNetworkText());
    // Nodes without arcs, as the window's "Добавить узел" leaves them at first.
    all.emplace_back("nodes without arcs", "5 2 0 1 10\n0 1 10 1 1\n0 1 5 2 1\n");
    for (const bool down : {false, true})
        for (const auto& [name, text] : all) {
            SCOPED_TRACE(name + (down ? " down" : " across"));
            Session s(text, down);
            const Picture picture = s.picture();
            ASSERT_NE(picture.layout, nullptr);
            const Layout& layout = *picture.layout;
            ASSERT_TRUE(layout.ok) << layout.message;
            // The tuple holds copies, so the four numbers can be used after the visit ends.
            const auto [m, n, source, sink] = s.tables([](const auto& t) {
                return std::tuple{t.network.nodeCount, t.network.arcCount, t.network.source,
                                  t.network.sink};
            });
            // Both sizes are fatal checks because the loops below index the layout by the node and
            // arc numbers of the network.
            ASSERT_EQ(static_cast<int>(layout.nodes.size()), m);
            ASSERT_EQ(static_cast<int>(layout.arcs.size()), n);
            for (int v = 0; v < m; ++v) {
                const NodePlace& a = layout.nodes[v];
                EXPECT_GE(a.centre.x - a.width / 2, -0.5);
                EXPECT_LE(a.centre.x + a.width / 2, layout.width + 0.5);
                EXPECT_GE(a.centre.y - a.height / 2, -0.5);
                EXPECT_LE(a.centre.y + a.height / 2, layout.height + 0.5);
                for (int u = 0; u < v; ++u) {
                    const NodePlace& b = layout.nodes[u];
                    // Two nodes are apart when their bounding rectangles are separated along at
                    // least one axis. Nodes 40 wide whose centres lie 40 apart horizontally just
                    // touch, and that passes.
                    const bool apart =
                        std::abs(a.centre.x - b.centre.x) >= (a.width + b.width) / 2 ||
                        std::abs(a.centre.y - b.centre.y) >= (a.height + b.height) / 2;
                    EXPECT_TRUE(apart) << "nodes " << u << " and " << v << " overlap";
                }
                // The direction in which the network runs: y when it is laid out down, x when
                // across. The same two comparisons below then serve both directions.
                const auto along = [&](const NodePlace& p) {
                    return down ? p.centre.y : p.centre.x;
                };
                // The comparison is strict and includes nodes without arcs: nothing may share the
                // source's place along this direction, nor, below, the sink's.
                if (v != source) {
                    EXPECT_GT(along(a), along(layout.nodes[source])) << "node " << v;
                }
                if (v != sink) {
                    EXPECT_LT(along(a), along(layout.nodes[sink])) << "node " << v;
                }
            }
            s.tables([&](const auto& t) {
                for (int j = 1; j <= n; ++j) {
                    const ArcPlace& arc = layout.arcs[j - 1];
                    // A fatal check inside the lambda leaves only the lambda, which is enough to
                    // keep the spline and the tip of an arc that was not placed from being read.
                    ASSERT_TRUE(arc.placed) << "arc " << j;
                    ASSERT_TRUE(arc.hasTip) << "arc " << j;
                    // The line runs from the border of its start node to the border of its end
                    // node.
                    EXPECT_TRUE(within(arc.spline.front(), layout.nodes[t.network.arcFrom[j]], 3))
                        << "arc " << j;
                    EXPECT_TRUE(within(arc.tip, layout.nodes[t.network.arcTo[j]], 3))
                        << "arc " << j;
                }
            });
        }
}

// The edges of a rectangle in layout coordinates, with y growing downwards, so top is the smaller
// number.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// An arc's label as the drawing writes it: two lines of labelFontSize round
// the label's centre, as wide as the wider line.
Box labelBox(const PictureArc& arc, const Layout& layout) {
    // A copy, because the point may have to be shifted to the label's centre.
    Point at = layout.arcs[arc.number - 1].label;
    const double w =
        labelBoxWidth("[" + std::to_string(arc.number) + "] " + arc.flowText, arc.parameterText);
    // With labelFromLeft the layout's point is the middle of the label's left edge rather than its
    // centre. For a point at x = 100 and a width of 40 the centre becomes 120 and the box runs
    // from 100 to 140.
    if (layout.arcs[arc.number - 1].labelFromLeft) at.x += w / 2;
    return {at.x - w / 2, at.y - labelBoxHeight / 2, at.x + w / 2, at.y + labelBoxHeight / 2};
}

// Exact: squeezed by the ellipse's axes, the box stays a box and the ellipse
// becomes a circle.
bool overlaps(const Box& b, const NodePlace& node) {
    const double rx = node.width / 2;
    const double ry = node.height / 2;
    // Clamping the centre into the box gives the box's point nearest to it, and dy is stretched by
    // rx / ry to turn the ellipse into a circle of radius rx. For a node 60 by 40, a box 18 above
    // the centre gives 18 * 30 / 20 = 27, less than 30, so they overlap; at 20 it gives 30 and
    // they only touch, which does not count.
    const double dx = std::clamp(node.centre.x, b.left, b.right) - node.centre.x;
    const double dy = (std::clamp(node.centre.y, b.top, b.bottom) - node.centre.y) * rx / ry;
    return dx * dx + dy * dy < rx * rx;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far the box lies from the nearest point of the arc's line.
double distance(const Box& b, const ArcPlace& arc) {
    // A line with fewer than four points has no curve to measure and yields this huge distance,
    // which fails the check of the caller.
    double best = 1e9;
    const std::vector<Point>& p = arc.spline;
    // The spline is a chain of cubic Bezier curves in which each one starts at the point where the
    // last ended. Seven points therefore make two curves, beginning at i = 0 and i = 3.
    for (std::size_t i = 0; i + 3 < p.size(); i += 3)
        for (int k = 0; k <= 16; ++k) {
            // Each curve is sampled at 17 points, t = 0 to 1 in sixteenths. The true distance can
            // be a little smaller than the one found, not larger, so the check errs on the strict
            // side.
            const double t = k / 16.0, u = 1 - t;
            const double x = u * u * u * p[i].x + 3 * u * u * t * p[i + 1].x +
                             3 * u * t * t * p[i + 2].x + t * t * t * p[i + 3].x;
            const double y = u * u * u * p[i].y + 3 * u * u * t * p[i + 1].y +
                             3 * u * t * t * p[i + 2].y + t * t * t * p[i + 3].y;
            // Clamping the sample into the box gives the nearest point of the box; a sample inside
            // the box gives 0.
            best = std::min(best, std::hypot(x - std::clamp(x, b.left, b.right),
                                             y - std::clamp(y, b.top, b.bottom)));
        }
    return best;
}

// In every state of the computation, on every sample and on networks of the
// largest size: each label lies beside its own arc, clear of every node and
// of every other label, and the drawing draws it where it is computed.
TEST(Layout, NodesWithoutArcsStandAmongTheOthers) {
    for (const bool down : {false, true}) {
        // Nodes 2, 3 and 4 appear in no arc: both arcs run from 0 to 1.
        Session s("5 2 0 1 10\n0 1 10 1 1\n0 1 5 2 1\n", down);
        const Layout& layout = *s.picture().layout;
        ASSERT_TRUE(layout.ok);
        // Five nodes in two ranks: nowhere near as large as a hundred nodes.
        EXPECT_LT(std::max(layout.width, layout.height), 100 * nodeWidth) << down;
    }
}

TEST(Layout, NodesPlacedByHandTakeTheirArcsAlong) {
    // Two arcs 0 -> 1, one back, a loop at 1 and an arc 0 -> 2 that stays as dot drew it.
    Session s("3 5 0 2 10\n0 1 1 0 1\n0 1 2 0 1\n1 0 3 0 1\n1 1 1 0 0.5\n0 2 1 0 1\n");
    // The Picture is a temporary here, so this reference depends on the session keeping the
    // layout, in its cache or in its member down.
    const Layout& dot = *s.picture().layout;
    ASSERT_TRUE(dot.ok);
    const Point to{dot.nodes[1].centre.x + 200, dot.nodes[1].centre.y + 300};
    // Only node 1 is given a place. The checks below compare with the layout before the move, so
    // placedByHand must leave its argument as it was.
    const Layout moved = placedByHand(dot, {{1, to}});
    EXPECT_EQ(moved.nodes[1].centre, to);
    EXPECT_EQ(moved.nodes[0].centre, dot.nodes[0].centre);
    // Arc 5 joins nodes 0 and 2, neither of which moved, so its spline must be the same point for
    // point.
    EXPECT_EQ(moved.arcs[4].spline, dot.arcs[4].spline);
    // Each arc between 0 and 1 ends on the border of the node it enters, bowed apart
    // from the others: no two labels at one place.
    const auto onBorder = [](const NodePlace& node, Point p) {
        // Divided by the half axes, a point on the ellipse satisfies x * x + y * y = 1. For a node
        // 60 wide, the point 30 to the right of the centre gives 1 and 0.
        const double x = (p.x - node.centre.x) / (node.width / 2);
        const double y = (p.y - node.centre.y) / (node.height / 2);
        return std::abs(x * x + y * y - 1) < 1e-6;
    };
    for (int j : {0, 1}) EXPECT_TRUE(onBorder(moved.nodes[1], moved.arcs[j].tip)) << j;
    EXPECT_TRUE(onBorder(moved.nodes[0], moved.arcs[2].tip));
    // Arcs 1, 2 and 3 all join nodes 0 and 1, so each pair of them is compared. Straight lines
    // would put the three labels at one place; more than a label's height must lie between them.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
        const Point la = moved.arcs[a].label;
        const Point lb = moved.arcs[b].label;
        EXPECT_GT(std::hypot(la.x - lb.x, la.y - lb.y), labelBoxHeight) << a << " " << b;
    }
    // The loop moves with its node; the layout grows to take the node in.
    EXPECT_NEAR(moved.arcs[3].label.x - dot.arcs[3].label.x, 200, 1e-9);
    EXPECT_NEAR(moved.arcs[3].label.y - dot.arcs[3].label.y, 300, 1e-9);
    // The node's right and lower edges are compared, not its centre, because the whole ellipse has
    // to fit into the enlarged layout.
    EXPECT_GE(moved.width, to.x + moved.nodes[1].width / 2);
    EXPECT_GE(moved.height, to.y + moved.nodes[1].height / 2);
}

TEST(Layout, EveryLabelLiesBesideItsArcClearOfNodesAndOtherLabels) {
    auto all = networks();
    all.emplace_back("50/150 seed 11", testing::wideNetworkText(11));
    all.emplace_back("50/150 seed 12", testing::wideNetworkText(12));
    for (const bool down : {false, true})
        for (const auto& [name, text] : all) {
            SCOPED_TRACE(name + (down ? " down" : " across"));
            Session s(text, down);
            // Counts the states checked to the end. A fatal failure leaves the lambda before the
            // increment, and the last expectation proves that at least one pass was checked
            // besides the start.
            int states = 0;
            const auto checkState = [&] {
                const Picture picture = s.picture();
                const Layout& layout = *picture.layout;
                ASSERT_TRUE(layout.ok) << layout.message;
                const Drawing drawing = drawPicture(picture);
                std::vector<Box> boxes;
                for (const PictureArc& arc : picture.arcs) {
                    const Box box = labelBox(arc, layout);
                    boxes.push_back(box);
                    for (const NodePlace& node : layout.nodes)
                        ASSERT_FALSE(overlaps(box, node))
                            << "the label of arc " << arc.number << " covers the node at "
                            << node.centre.x << "," << node.centre.y;
                    // The label may stand off its line by at most 6 units, measured from the edge
                    // of its box rather than from its centre.
                    EXPECT_LE(distance(box, layout.arcs[arc.number - 1]), 6)
                        << "arc " << arc.number;
                    const auto group = std::find_if(
                        drawing.groups.begin(), drawing.groups.end(), [&](const Group& g) {
                            return g.id == "arc-" + std::to_string(arc.number);
                        });
                    ASSERT_NE(group, drawing.groups.end());
                    // Index 2 is the place of RectShape among the alternatives of the Shape
                    // variant, which the std::get below takes for granted. Reordering the
                    // alternatives means changing this number. The first rectangle of the group is
                    // taken as the label's background.
                    const auto rect = std::find_if(group->shapes.begin(), group->shapes.end(),
                                                   [](const Shape& x) { return x.index() == 2; });
                    ASSERT_NE(rect, group->shapes.end());
                    const RectShape& r = std::get<RectShape>(*rect);
                    // The drawing may shift the layout as a whole, so the label is not compared
                    // with absolute coordinates. If its box starts at 100 and is drawn at 112, the
                    // shift is 12, and node 0 with its centre at 50 must be drawn at 62.
                    const Point offset{r.corner.x - box.left, r.corner.y - box.top};
                    EXPECT_NEAR(r.width, box.right - box.left, 1e-9) << "arc " << arc.number;
                    EXPECT_NEAR(r.height, box.bottom - box.top, 1e-9) << "arc " << arc.number;
                    const NodePlace& first = layout.nodes.front();
                    const auto node = std::find_if(drawing.groups.begin(), drawing.groups.end(),
                                                   [](const Group& g) { return g.id == "node-0"; });
                    ASSERT_NE(node, drawing.groups.end());
                    const auto& ellipse = std::get<EllipseShape>(node->shapes.front());
                    EXPECT_NEAR(ellipse.centre.x - first.centre.x, offset.x, 1e-9);
                    EXPECT_NEAR(ellipse.centre.y - first.centre.y, offset.y, 1e-9);
                }
                // Each pair is compared once. The numbers in the message hold because picture.arcs
                // stands in the order of arc numbers.
                for (std::size_t a = 0; a < boxes.size(); ++a)
                    for (std::size_t b = 0; b < a; ++b)
                        EXPECT_FALSE(overlaps(boxes[a], boxes[b]))
                            << "labels of arcs " << b + 1 << " and " << a + 1;
                ++states;
            };
            // The starting state needs its own call, since stepThrough calls back only after a
            // press.
            checkState();
            stepThrough(s, checkState);
            EXPECT_GT(states, 1);
        }
}

TEST(Layout, IsComputedOncePerNetworkAndKeptThroughTheIterations) {
    Session s(testing::sampleText("cycle.txt"));
    // The nodes are copied, not referenced, so that a layout replaced during the run would show up
    // as a difference.
    const std::vector<NodePlace> first = s.picture().layout->nodes;
    stepThrough(s, [&] {
        const Picture picture = s.picture();
        ASSERT_EQ(picture.layout->nodes.size(), first.size());
        for (std::size_t v = 0; v < first.size(); ++v) {
            EXPECT_EQ(picture.layout->nodes[v].centre.x, first[v].centre.x);
            EXPECT_EQ(picture.layout->nodes[v].centre.y, first[v].centre.y);
        }
    });
    // computed() counts the layouts really made. It stays at 1 through all passes and through a
    // repeat of the same network, then goes to 2 and 3 with the two texts opened below.
    EXPECT_EQ(s.layouts.computed(), 1);
    ASSERT_TRUE(s.program.repeat().ok);
    s.picture();
    EXPECT_EQ(s.layouts.computed(), 1) << "the same network again keeps its layout";
    ASSERT_TRUE(s.program.openText(testing::sampleText("example.txt")).ok);
    s.picture();
    EXPECT_EQ(s.layouts.computed(), 2);
    ASSERT_TRUE(s.program.openText("3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 4 5 1\n").ok);
    s.picture();
    EXPECT_EQ(s.layouts.computed(), 3) << "a changed capacity changes the label, so the layout";
}

TEST(Layout, AFailureOfGraphvizIsReportedAndDrawnAsItsMessage) {
    Session s(testing::sampleText("cycle.txt"));
    LayoutSettings settings;
    // An engine name that Graphviz does not know makes the layout fail without any special
    // network.
    settings.engine = "no-such-engine";
    const Layout failed =
        s.tables([&](const auto& t) { return layoutNetwork(t.network, settings); });
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find("Graphviz"), std::string::npos) << failed.message;
    EXPECT_NE(failed.message.find("no-such-engine"), std::string::npos) << failed.message;
    // The history must have the same numeric type as the tables, and that type is taken from the
    // network's resource field. An empty history is enough, since only the failed layout matters
    // here.
    const Drawing drawing = s.tables([&](const auto& t) {
        return drawPicture(
            buildPicture(t, failed, History<std::remove_cvref_t<decltype(t.network.resource)>>{}));
    });
    int nodes = 0;
    bool message = false;
    // Groups for nodes and arcs may exist as long as they are empty, so their shapes are counted,
    // not the groups themselves.
    for (const Group& g : drawing.groups) {
        if (g.kind == "node" || g.kind == "arc") nodes += static_cast<int>(g.shapes.size());
        if (g.kind == "message")
            message = std::get<TextShape>(g.shapes.at(0)).text == failed.message;
    }
    EXPECT_EQ(nodes, 0);
    EXPECT_TRUE(message);
    // The next layout is not troubled by the error before it.
    const Layout next = s.tables([](const auto& t) { return layoutNetwork(t.network); });
    EXPECT_TRUE(next.ok) << next.message;
}

// The window and the page lay out one network after another in one process;
// each must come out as korvel-cli, which lays out once, draws it. Parallel
// arcs beside an arc the other way (the generated gains networks have them)
// once came out in an order that depended on the layouts made before.
TEST(Layout, DoesNotDependOnTheLayoutsMadeBefore) {
    std::vector<Network<float>> nets;
    for (const proof::NetworkRecipe& recipe : proof::proofSet(1)) {
        MemoryTextBox box;
        box.setText(proof::generateNetwork(recipe));
        // The network is added empty and then read in place, so nets.back() is the one being
        // filled.
        nets.emplace_back();
        ASSERT_TRUE(readNetwork(box, nets.back()).ok) << proof::describe(recipe);
    }
    std::vector<Layout> first;
    for (const Network<float>& net : nets) first.push_back(layoutNetwork(net));
    // The comparison is exact, without a tolerance, because the same input must give the same
    // numbers. The sizes are compared first, which keeps the indexing below within both layouts.
    const auto same = [](const Layout& a, const Layout& b) {
        if (a.nodes.size() != b.nodes.size() || a.arcs.size() != b.arcs.size()) return false;
        for (std::size_t v = 0; v < a.nodes.size(); ++v)
            if (!(a.nodes[v].centre == b.nodes[v].centre)) return false;
        for (std::size_t j = 0; j < a.arcs.size(); ++j)
            if (a.arcs[j].spline != b.arcs[j].spline || !(a.arcs[j].label == b.arcs[j].label))
                return false;
        return true;
    };
    for (int round = 0; round < 2; ++round)
        for (std::size_t k = 0; k < nets.size(); ++k) {
            // Round 0 goes backwards and round 1 forwards. With three networks the order is 2, 1,
            // 0 and then 0, 1, 2, so network 1 follows network 2 once and network 0 once, and a
            // trace left by the one before would show.
            const std::size_t i = round == 0 ? nets.size() - 1 - k : k;
            EXPECT_TRUE(same(layoutNetwork(nets[i]), first[i]))
                << proof::describe(proof::proofSet(1)[i]) << ", round " << round;
        }
}

// See repeated_layouts.h; korvel-cli's module runs the same in dot_module_test.cpp.
TEST(Layout, LaysOutAlikeHundredsOfTimesInOneProcess) { EXPECT_EQ(layoutsUnlikeTheFirst(), 0); }

// The highlighted path is the walk of the last flow change, step by step, and
// reads as the report's path line; it follows the label tree of its labelling.
TEST(Picture, HighlightsThePathOfTheLastFlowChangeInTheOrderOfThePathLine) {
    // The two counters guard against a test that passes because nothing happened: the samples
    // together must bring more than three flow changes, at least one of them along a cycle.
    int flowChanges = 0;
    int cycles = 0;
    for (const auto& [name, text] : networks()) {
        SCOPED_TRACE(name);
        Session s(text);
        stepThrough(s, [&] {
            const Picture picture = s.picture();
            // An arc is highlighted exactly when it has at least one place in the path. A set is
            // used so that an arc walked more than once counts once.
            const std::set<int> highlighted = [&] {
                std::set<int> arcs;
                for (const PictureArc& arc : picture.arcs)
                    if (!arc.pathOrder.empty()) arcs.insert(arc.number);
                return arcs;
            }();
            std::set<int> litNodes;
            for (const PictureNode& node : picture.nodes)
                if (node.onPath) litNodes.insert(node.number);

            // After any other kind of pass the highlighting of the earlier flow change must be
            // gone, and there is no path to compare.
            if (s.program.lastPass() != PassKind::path && s.program.lastPass() != PassKind::cycle) {
                EXPECT_TRUE(picture.path.empty());
                EXPECT_TRUE(highlighted.empty());
                EXPECT_TRUE(litNodes.empty());
                return;
            }
            ++flowChanges;
            if (picture.cycle) ++cycles;
            EXPECT_EQ(pathLine(picture), s.lastPathLine());
            s.tables([&](const auto& t) {
                ASSERT_EQ(static_cast<int>(picture.path.size()), t.scratch.walk.stepCount);
                std::set<int> walkArcs;
                // Each step names one arc and one node, so the walk has one node more than it has
                // steps; that last node is put in first.
                std::set<int> walkNodes{t.scratch.walk.lastNode};
                for (int i = 0; i < t.scratch.walk.stepCount; ++i) {
                    const WalkStep step = t.scratch.walk.steps[i];
                    EXPECT_EQ(picture.path[i], step) << "step " << i;
                    walkArcs.insert(step.arc);
                    // Real nodes are numbered from 0 to nodeCount - 1. The number nodeCount stands
                    // for the cycle's node met a second time, and is turned back into the real
                    // one: with 4 nodes, a step at node 4 lights up cycleNode.
                    walkNodes.insert(step.node == t.network.nodeCount ? t.scratch.cycleNode
                                                                      : step.node);
                    const PictureArc& arc = picture.arcs[step.arc - 1];
                    // Places in the path are counted from 1, so step 0 of the walk appears as 1.
                    // An arc holds a list of them, hence the search.
                    EXPECT_NE(std::find(arc.pathOrder.begin(), arc.pathOrder.end(), i + 1),
                              arc.pathOrder.end());
                    EXPECT_TRUE(arc.labelArc)
                        << "arc " << step.arc << " of the walk is a label arc";
                }
                EXPECT_EQ(picture.pathLastNode, t.scratch.walk.lastNode);
                EXPECT_EQ(highlighted, walkArcs);
                EXPECT_EQ(litNodes, walkNodes);
                for (int v : walkNodes) EXPECT_TRUE(picture.nodes[v].labelled) << "node " << v;
            });
            const Drawing drawing = drawPicture(picture);
            const auto path = std::find_if(drawing.groups.begin(), drawing.groups.end(),
                                           [](const Group& g) { return g.id == "path"; });
            ASSERT_NE(path, drawing.groups.end());
            // The path group holds one shape for each distinct arc and node. Both counts come from
            // sets, so a repeated arc or node does not add a shape.
            EXPECT_EQ(path->shapes.size(), highlighted.size() + litNodes.size());
        });
    }
    EXPECT_GT(flowChanges, 3);
    EXPECT_GT(cycles, 0);
}

// A loop with a loss at the source is an absorbing cycle of one arc: the loop
// is the whole cycle, numbered 1, and the source is both its node and the end.
TEST(Picture, ShowsACycleOfOneLoop) {
    Session s("2 2 0 1 10\n0 0 10 0 0.5\n0 1 5 0 1\n");
    s.program.continuePress();
    ASSERT_EQ(s.program.lastPass(), PassKind::cycle);
    const Picture picture = s.picture();
    EXPECT_TRUE(picture.cycle);
    EXPECT_EQ(picture.cycleNode, 0);
    // The network has nodes 0 and 1, so (2) is the number past the last node and means the cycle's
    // node, here node 0, reached again by arc 1.
    EXPECT_EQ(pathLine(picture), "(2)<1<(0)");
    EXPECT_EQ(pathLine(picture), s.lastPathLine());
    EXPECT_EQ(picture.caption, "Поглощающий цикл: (2)<1<(0)");
    EXPECT_EQ(picture.arcs[0].pathOrder, std::vector<int>{1});
    EXPECT_TRUE(picture.arcs[1].pathOrder.empty());
    EXPECT_TRUE(picture.nodes[0].onPath);
    EXPECT_FALSE(picture.nodes[1].onPath);
    ASSERT_TRUE(picture.layout->arcs[0].placed);
    const Drawing drawing = drawPicture(picture);
    const auto path = std::find_if(drawing.groups.begin(), drawing.groups.end(),
                                   [](const Group& g) { return g.id == "path"; });
    ASSERT_NE(path, drawing.groups.end());
    EXPECT_EQ(path->shapes.size(), 2u);  // the loop and its node
}

// A run stopped for making no progress says which stop under the picture.
TEST(Picture, CaptionOfARunThatStoppedMoving) {
    const struct {
        const char* text;
        Precision precision;
        const char* caption;
    } cases[] = {
        {"3 3 0 2 19\n0 1 3 7314.27 1\n1 2 1 167840 1\n0 2 8 20188.4 1\n", Precision::single,
         "Ничего не движется: расчет остановлен"},
        // Crawls: the input never grows.
        {"6 4 0 5 100\n2 3 15 1254.832 1000\n0 1 2 5635.534 10000\n1 4 20 5317.781 0.0001\n0 2 16 "
         "6681.646 1e-06\n",
         Precision::precise, "Вход не растет: расчет остановлен"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Session s(c.text);
        s.controls.ticked = false;
        // The session has already opened the text, so the new settings take hold through repeat(),
        // which starts the run again.
        s.program.setPrecision(c.precision);
        ASSERT_TRUE(s.program.repeat().ok);
        // Twice the limit leaves room for passes that do make progress before the stop, and still
        // ends the loop if the program does not stop by itself.
        for (int pass = 0; pass < 2 * flatPassLimit && s.program.computing(); ++pass)
            s.program.pass();
        ASSERT_FALSE(s.program.computing());
        EXPECT_EQ(s.picture().caption, c.caption);
    }
}

// The label tree shown is the last labelling's: the one in the tables after a
// labelling without breakthrough, and still that one after the potentials step
// that reset the tables' labels.
TEST(Picture, ShowsTheLabelTreeOfTheLastLabelling) {
    int potentialsSteps = 0;
    for (const auto& [name, text] : networks()) {
        SCOPED_TRACE(name);
        Session s(text);
        std::vector<bool> lastTree;
        const Picture start = s.picture();
        // Before the first pass only the source carries a label.
        for (const PictureNode& node : start.nodes) EXPECT_EQ(node.labelled, node.isSource);
        stepThrough(s, [&] {
            const Picture picture = s.picture();
            std::vector<bool> tree;
            for (const PictureNode& node : picture.nodes) tree.push_back(node.labelled);
            if (s.program.lastPass() == PassKind::labelling) {
                s.tables([&](const auto& t) {
                    // A zero in labelArc means that the node has no label, and this is what the
                    // picture's labelled flag must reflect.
                    for (int v = 0; v < t.network.nodeCount; ++v)
                        EXPECT_EQ(tree[v], t.scratch.labelArc[v] != 0) << "node " << v;
                    for (int j = 1; j <= t.network.arcCount; ++j) {
                        // The search covers nodeCount + 1 entries, one more than there are nodes,
                        // because the extra entry holds the arc that closes a cycle. Without it
                        // that arc would wrongly be expected not to be a label arc.
                        const bool labels =
                            std::find(t.scratch.labelArc.begin(),
                                      t.scratch.labelArc.begin() + t.network.nodeCount + 1,
                                      j) != t.scratch.labelArc.begin() + t.network.nodeCount + 1;
                        EXPECT_EQ(picture.arcs[j - 1].labelArc, labels) << "arc " << j;
                    }
                });
            } else if (s.program.lastPass() == PassKind::potentialsStep) {
                // The tables have lost their labels by now, so the tree is compared with the one
                // seen after the previous press.
                ++potentialsSteps;
                EXPECT_EQ(tree, lastTree);
            }
            // Stored only after the comparison; done earlier, the tree would be compared with
            // itself.
            lastTree = tree;
        });
    }
    EXPECT_GT(potentialsSteps, 2);
}

// The first shape in an arc's group is its main line. The reference points into the drawing, so
// the drawing must outlive it.
const PathShape& mainStroke(const Drawing& drawing, int arc) {
    const std::string id = "arc-" + std::to_string(arc);
    const auto g = std::find_if(drawing.groups.begin(), drawing.groups.end(),
                                [&](const Group& x) { return x.id == id; });
    EXPECT_NE(g, drawing.groups.end());
    return std::get<PathShape>(g->shapes.front());
}

TEST(Picture, ColoursFollowTheArcClassesOfLabelling) {
    for (const auto& [name, text] : networks()) {
        SCOPED_TRACE(name);
        Session s(text);
        stepThrough(s, [&] {
            // Labelling classified the arcs under the potentials that still stand.
            const PassKind last = s.program.lastPass();
            // Other passes are left out because arcStatus may then belong to potentials that have
            // since changed.
            if (last != PassKind::labelling && last != PassKind::path && last != PassKind::cycle)
                return;
            const Picture picture = s.picture();
            const Drawing drawing = drawPicture(picture);
            s.tables([&](const auto& t) {
                for (int j = 1; j <= t.network.arcCount; ++j) {
                    EXPECT_EQ(picture.arcs[j - 1].arcClass, t.scratch.arcStatus[j]) << "arc " << j;
                    EXPECT_EQ(mainStroke(drawing, j).style.stroke,
                              classColour(t.scratch.arcStatus[j]));
                }
            });
        });
    }
}

TEST(Picture, ClassBoundsAreThoseOfLabelling) {
    // One arc 0 -> 1 with gain 1 and potentials 0: the reduced cost is the price.
    const struct {
        float price;
        ArcClass expected;
    } cases[] = {{0, ArcClass::zero},          {0.00003f, ArcClass::zero},
                 {-0.00003f, ArcClass::zero},  {0.00004f, ArcClass::above},
                 {-0.00004f, ArcClass::below}, {2, ArcClass::above}};
    std::set<std::string> colours;
    for (const auto& c : cases) {
        Tables<float> t = testing::tablesFrom("2 1 0 1 10\n0 1 5 0 1\n");
        // The price is written straight into the tables, so the value tested does not pass through
        // the reader of the text.
        t.network.arcPrice[1] = c.price;
        EXPECT_EQ(arcClassOf(t.network, t.solution, 1), c.expected) << c.price;
        colours.insert(classColour(c.expected));
    }
    // The six cases cover three classes, and each must have a colour of its own.
    EXPECT_EQ(colours.size(), 3u);
}

TEST(Picture, TellsEmptyAndFullArcsApart) {
    // The arc's capacity is 10. A flow within 0.000005 of either end counts as being at that end,
    // and a negative flow counts as empty.
    const struct {
        float flow;
        FlowState expected;
    } cases[] = {{0, FlowState::empty},  {0.000005f, FlowState::empty},
                 {-1, FlowState::empty}, {5, FlowState::between},
                 {10, FlowState::full},  {9.999995f, FlowState::full}};
    for (const auto& c : cases) {
        Tables<float> t = testing::tablesFrom("2 1 0 1 10\n0 1 10 0 1\n");
        t.solution.arcFlow[1] = c.flow;
        EXPECT_EQ(flowStateOf(t.network, t.solution, 1), c.expected) << c.flow;
        LayoutCache layouts;
        const Drawing drawing =
            drawPicture(buildPicture(t, layouts.layoutFor(t.network), History<float>{}));
        const std::string id = "arc-1";
        const auto g = std::find_if(drawing.groups.begin(), drawing.groups.end(),
                                    [&](const Group& x) { return x.id == id; });
        ASSERT_NE(g, drawing.groups.end());
        const auto& line = std::get<PathShape>(g->shapes[0]);
        // The state shows in the strokes: an empty arc has a dashed main line and the others a
        // solid one. A full arc has a white line as the second shape, drawn over the first so that
        // it looks double.
        EXPECT_EQ(!line.style.dash.empty(), c.expected == FlowState::empty) << c.flow;
        const bool doubled = std::get<PathShape>(g->shapes[1]).style.stroke == "#ffffff";
        EXPECT_EQ(doubled, c.expected == FlowState::full) << c.flow;
    }
}

TEST(Picture, MarksWhatTheCheckFoundUntilTheNextPass) {
    Session s(testing::sampleText("example.txt"));
    EXPECT_FALSE(s.picture().checked);
    s.program.check();
    EXPECT_TRUE(s.picture().checked);
    EXPECT_NE(s.picture().caption.find("Проверка: все дуги оптимальны"), std::string::npos);
    s.program.continuePress();
    EXPECT_FALSE(s.picture().checked);

    // A full arc with a positive reduced cost is not optimal, and the flow
    // that it brings to node 1 goes nowhere.
    Tables<float> t = testing::tablesFrom("3 2 0 2 10\n0 1 5 1 1\n1 2 5 0 1\n");
    // Arc 1 is filled to its capacity of 5 at price 1 while arc 2 carries nothing, so with gain 1
    // node 1 receives 5 and passes on 0. That is the imbalance of "5" expected below.
    t.solution.arcFlow[1] = 5;
    LayoutCache layouts;
    History<float> history;
    Picture picture = buildPicture(t, layouts.layoutFor(t.network), history);
    EXPECT_FALSE(picture.arcs[0].nonOptimal) << "no marks without a check";
    EXPECT_FALSE(picture.nodes[1].unbalanced);
    const CheckResult<float> check = checkSolution(t.network, t.solution);
    // The history holds a pointer, so the result of the check must live until the picture has been
    // built.
    history.check = &check;
    picture = buildPicture(t, layouts.layoutFor(t.network), history);
    EXPECT_TRUE(picture.arcs[0].nonOptimal);
    // Arc 2 has price 0 and no flow; its reduced cost is zero, and such an arc is optimal at any
    // flow.
    EXPECT_FALSE(picture.arcs[1].nonOptimal);
    EXPECT_NE(picture.caption.find("неоптимальны дуги 1"), std::string::npos);
    EXPECT_TRUE(picture.nodes[0].unbalanced);
    EXPECT_TRUE(picture.nodes[1].unbalanced);
    EXPECT_EQ(picture.nodes[1].imbalance, "5");
    EXPECT_FALSE(picture.nodes[2].unbalanced);
    const Drawing drawing = drawPicture(picture);
    const std::string svg = svgOf(drawing);
    EXPECT_NE(svg.find(warningColour), std::string::npos);
}

// Every g element's id, and the text of the node groups.
struct SvgContent {
    // Ids must be unique, which parseSvg checks as it collects them.
    std::set<std::string> ids;
    std::map<std::string, std::vector<std::string>> texts;
    double width = 0;
};

SvgContent parseSvg(const QByteArray& svg) {
    SvgContent content;
    QXmlStreamReader xml(svg);
    // Remembers the g element opened last, and texts are credited to it. The elements are not
    // tracked as a tree, so a text has to follow the tag of its own group directly, without
    // another group in between.
    std::string group;
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (root) {
            EXPECT_EQ(xml.name().toString(), "svg");
            EXPECT_EQ(xml.namespaceUri().toString(), "http://www.w3.org/2000/svg");
            content.width = xml.attributes().value("width").toDouble();
            root = false;
        } else if (xml.name() == QStringLiteral("g")) {
            group = xml.attributes().value("id").toString().toStdString();
            // insert reports false in second when the id is already there, which exposes a
            // duplicate.
            EXPECT_TRUE(content.ids.insert(group).second) << "id " << group << " twice";
        } else if (xml.name() == QStringLiteral("text")) {
            content.texts[group].push_back(xml.readElementText().toStdString());
        }
    }
    // A syntax error also makes atEnd() true and so ends the loop quietly; only this check tells a
    // broken document from a finished one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    return content;
}

TEST(Svg, IsWellFormedAndHoldsEveryNodeAndArc) {
    auto all = networks();
    all.emplace_back("50/150", testing::wideNetworkText(2));
    for (const auto& [name, text] : all) {
        SCOPED_TRACE(name);
        Session s(text);
        // After the first flow change the caption holds the path line with its "<".
        stepThrough(s, [&] {});
        // The check adds its marks and its words to the picture, so the SVG is tested with as much
        // content as possible.
        s.program.check();
        const std::string svg = svgOf(drawPicture(s.picture()));
        const SvgContent content = parseSvg(QByteArray::fromStdString(svg));
        EXPECT_GT(content.width, 0);
        s.tables([&](const auto& t) {
            for (int v = 0; v < t.network.nodeCount; ++v) {
                const std::string id = "node-" + std::to_string(v);
                ASSERT_TRUE(content.ids.contains(id)) << id;
                const auto& texts = content.texts.at(id);
                ASSERT_FALSE(texts.empty());
                // The first line begins with the node's number, which a space and more words may
                // follow. If there is no space, find returns npos and the whole text is compared.
                EXPECT_EQ(texts[0].substr(0, texts[0].find(' ')), std::to_string(v));
                EXPECT_EQ(texts[1], "π " + shortNumber(t.solution.nodePotential[v]));
            }
            for (int j = 1; j <= t.network.arcCount; ++j)
                EXPECT_TRUE(content.ids.contains("arc-" + std::to_string(j))) << j;
        });
        EXPECT_TRUE(content.ids.contains("legend"));
    }
}

TEST(Svg, EscapesMarkupInTexts) {
    Drawing drawing;
    drawing.width = drawing.height = 10;
    Group g;
    g.id = "a&b";
    g.title = "<\"x\">";
    TextShape t;
    // The character 0x01 is not allowed in XML 1.0 even as an escape, so it has to be dropped,
    // while the angle brackets and the ampersand must come back unchanged after parsing.
    t.text = "(3)<4<(1) & \x01";
    g.shapes.push_back(t);
    drawing.groups.push_back(g);
    const SvgContent content = parseSvg(QByteArray::fromStdString(svgOf(drawing)));
    EXPECT_TRUE(content.ids.contains("a&b"));
    EXPECT_EQ(content.texts.at("a&b").at(0), "(3)<4<(1) & ");
}

TEST(Svg, WriteReportsAFileThatCannotBeWritten) {
    std::string message;
    // The directory does not exist, so the file cannot be opened; the failure must come back as
    // false together with a message.
    EXPECT_FALSE(writeSvg("/nonexistent-directory/picture.svg", Drawing{}, message));
    EXPECT_FALSE(message.empty());
}

// The window runs under the user's locale, whose numbers may have a decimal
// comma: the layout and the SVG must come out the same as under "C".
TEST(Locale, PictureNumbersIgnoreTheProcessLocale) {
    const char* comma = nullptr;
    if (!testing::commaLocale(comma))
        GTEST_SKIP() << "no locale with a decimal comma (localedef failed)";
    // The computation ends before any locale is switched, so both pictures show the same state and
    // can differ only in how numbers are read and written.
    Session s(testing::sampleText("example.txt"));
    stepThrough(s, [] {});
    s.program.check();
    struct Made {
        Layout layout;
        std::string svg;
    };
    // Everything is made anew under the given locale: the layout directly, and the SVG through a
    // cache of its own. A shared cache would hand the second call the layout made under the first
    // locale.
    const auto make = [&](const char* locale) {
        EXPECT_NE(setlocale(LC_ALL, locale), nullptr) << locale;
        Made made;
        made.layout = s.tables([](const auto& t) { return layoutNetwork(t.network); });
        LayoutCache cache;
        made.svg = svgOf(drawPicture(latestPicture(s.program, cache)));
        return made;
    };
    const Made plain = make("C");
    const Made local = make(comma);
    // The separator is copied before the locale is set back, and "C" is restored before the first
    // fatal check, so a failure here does not leave the comma locale to the tests that follow.
    const std::string separator = localeconv()->decimal_point;
    setlocale(LC_ALL, "C");
    ASSERT_EQ(separator, ",");
    ASSERT_TRUE(plain.layout.ok);
    ASSERT_TRUE(local.layout.ok);
    ASSERT_EQ(local.layout.nodes.size(), plain.layout.nodes.size());
    for (std::size_t v = 0; v < plain.layout.nodes.size(); ++v) {
        EXPECT_EQ(local.layout.nodes[v].width, plain.layout.nodes[v].width) << "node " << v;
        EXPECT_EQ(local.layout.nodes[v].centre.x, plain.layout.nodes[v].centre.x) << "node " << v;
        EXPECT_EQ(local.layout.nodes[v].centre.y, plain.layout.nodes[v].centre.y) << "node " << v;
    }
    EXPECT_EQ(local.layout.width, plain.layout.width);
    EXPECT_EQ(local.svg, plain.svg);
    // Looks for a comma between two digits inside an attribute value, as in x="1,5". Coordinates
    // written as "10,20" would match as well, so the writer must separate them in another way.
    EXPECT_FALSE(std::regex_search(local.svg, std::regex("=\"[^\"]*[0-9],[0-9]")));
}

TEST(Cli, WritesThePictureOfTheFinalState) {
    const auto out = std::filesystem::temp_directory_path() / "korvel_cli_picture.svg";
    // Removes a picture left by an earlier run, which could otherwise pass for the output of this
    // one.
    std::filesystem::remove(out);
    const std::string command = std::string(KORVEL_CLI) + " --steps 1 --quiet --picture " +
                                out.string() + " " + KORVEL_SAMPLES + "/cycle.txt >/dev/null 2>&1";
    // The command must exit with 0. Its own output is thrown away, so only the file and the exit
    // status are tested.
    ASSERT_EQ(std::system(command.c_str()), 0);
    QFile file(QString::fromStdString(out.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const SvgContent content = parseSvg(file.readAll());
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(content.ids.contains("node-" + std::to_string(v)));
    // One step of the cycle sample closes the absorbing cycle; its path line is the caption.
    ASSERT_FALSE(content.texts.at("caption").empty());
    // The cycle sample has 4 nodes, so (4) is the number past the last one and stands for the
    // cycle's node met again. Read from the right, the walk leaves the source 0 by arc 1, goes on
    // from node 1 by arc 3, and closes the cycle from node 2 by arc 4.
    EXPECT_NE(content.texts.at("caption")[0].find("(4)<4<(2)<3<(1)<1<(0)"), std::string::npos);
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace korvel::picture
