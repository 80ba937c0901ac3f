#include "picture/run_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace korvel::picture {
namespace {

const Group& group(const Drawing& d, const std::string& id) {
    for (const Group& g : d.groups)
        if (g.id == id) return g;
    ADD_FAILURE() << "no group " << id;
    static const Group none;
    return none;
}

const PathShape& path(const Drawing& d, const std::string& id, std::size_t i = 0) {
    return std::get<PathShape>(group(d, id).shapes.at(i));
}

// The plot a front draws: where each pass lies, that its column takes its
// clicks, the pass on view and the scales, from the drawing alone.
TEST(RunPlot, PassesLieWhereTheirColumnsAndTheMarkAre) {
    const std::vector<PlotPoint> points = {
        {0, 0, 0, 0, {}},  {1, 0, 0, 0, {}},   {2, 0, 0, 0, 2.0},
        {3, 6, 4, -5, {}}, {4, 9, 7, 30, 4.0},
    };
    const Drawing d = runPlotDrawing(points, 2, 320, 150);
    const PathShape& input = path(d, "plot-input");
    ASSERT_EQ(input.points.size(), points.size());
    const double bottom = input.points[0].y;
    // The largest flow at the top of the frame, a negative cost held at the bottom.
    const auto& frame = std::get<RectShape>(group(d, "plot-frame").shapes.at(0));
    EXPECT_DOUBLE_EQ(input.points[4].y, frame.corner.y);
    EXPECT_DOUBLE_EQ(bottom, frame.corner.y + frame.height);
    EXPECT_DOUBLE_EQ(path(d, "plot-cost").points[3].y, bottom);
    EXPECT_LT(path(d, "plot-output").points[4].y, bottom);

    for (std::size_t i = 0; i < points.size(); ++i) {
        const Group& column = group(d, "pass-" + std::to_string(points[i].pass));
        const auto& r = std::get<RectShape>(column.shapes.at(0));
        EXPECT_LT(r.corner.x, input.points[i].x) << i;
        EXPECT_GT(r.corner.x + r.width, input.points[i].x) << i;
        if (i > 0) {
            const auto& before =
                std::get<RectShape>(group(d, "pass-" + std::to_string(i - 1)).shapes.at(0));
            EXPECT_DOUBLE_EQ(before.corner.x + before.width, r.corner.x) << "no gap, no overlap";
        }
    }
    EXPECT_DOUBLE_EQ(path(d, "plot-view").points[0].x, input.points[2].x);
    EXPECT_DOUBLE_EQ(path(runPlotDrawing(points, -1, 320, 150), "plot-view").points[0].x,
                     input.points[4].x)
        << "-1 marks the latest pass";

    // A bar for each potentials step only, the largest θ the strip's full height.
    const Group& theta = group(d, "plot-theta");
    ASSERT_EQ(theta.shapes.size(), 2U);
    const auto& strip = std::get<RectShape>(group(d, "plot-frame").shapes.at(1));
    const PathShape& largest = std::get<PathShape>(theta.shapes[1]);
    EXPECT_DOUBLE_EQ(largest.points[0].x, input.points[4].x);
    EXPECT_DOUBLE_EQ(largest.points[0].y - largest.points[1].y, strip.height);
    const PathShape& half = std::get<PathShape>(theta.shapes[0]);
    EXPECT_DOUBLE_EQ(half.points[0].y - half.points[1].y, strip.height / 2);
}

TEST(RunPlot, NothingReadDrawsTheFrameAlone) {
    const Drawing d = runPlotDrawing({}, -1, 320, 150);
    for (const Group& g : d.groups) EXPECT_TRUE(g.id == "plot-key" || g.id == "plot-frame") << g.id;
}

}  // namespace
}  // namespace korvel::picture
