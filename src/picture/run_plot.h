// The run at a glance as a drawing, the window's plot beside the timeline for a
// front that draws SVG: the input, the output and the cost over the passes, the
// potentials steps' θ as bars in a strip below, the pass on view marked. Each
// pass has a transparent column of its own ("pass-7") for a front to take clicks.
#pragma once

#include <optional>
#include <vector>

#include "picture/drawing.h"

namespace korvel::picture {

struct PlotPoint {
    int pass = 0;
    double inputFlow = 0;
    double outputFlow = 0;
    double cost = 0;
    std::optional<double> theta;
};

// `onView` -1: the latest pass; width and height in points.
Drawing runPlotDrawing(const std::vector<PlotPoint>& points, int onView, double width,
                       double height);

}  // namespace korvel::picture
