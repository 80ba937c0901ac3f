// The network picture of a network of the largest size (50 nodes, 150 arcs):
// the layout by dot, the first drawing after a read (layout, picture, shapes,
// SVG), and the redrawing after a command, which keeps the layout.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/program.h"
#include "picture/drawing.h"
#include "picture/svg_writer.h"
#include "wide_network.h"

#ifdef KORVEL_BENCH_VIEW
#include <QApplication>

#include "gui/network_view.h"
#endif

namespace korvel::picture {
namespace {

// A program on a generated 50/150 network, a few passes in, so that the
// picture has labels, a path and flows to show.
struct Session {
    MemoryTextBox box;
    FixedControls controls{false, RunMode::step};
    Program program{box, controls};
    Session() {
        program.openText(testing::wideNetworkText(1));
        for (int pass = 0; pass < 6 && program.computing(); ++pass) program.continuePress();
    }
};

void layout(benchmark::State& state) {
    Session s;
    const NetworkShape shape = s.program.visitNetwork([](const auto& net) { return shapeOf(net); });
    for (auto _ : state) {
        const Layout result = layoutNetwork(shape);
        benchmark::DoNotOptimize(result.width);
    }
}
BENCHMARK(layout)->Unit(benchmark::kMillisecond);

void firstDrawing(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        LayoutCache layouts;
        const std::string svg = svgOf(drawPicture(pictureOf(s.program, layouts)));
        benchmark::DoNotOptimize(svg.data());
    }
}
BENCHMARK(firstDrawing)->Unit(benchmark::kMillisecond);

void redrawing(benchmark::State& state) {
    Session s;
    LayoutCache layouts;
    pictureOf(s.program, layouts);
    for (auto _ : state) {
        const Drawing drawing = drawPicture(pictureOf(s.program, layouts));
        benchmark::DoNotOptimize(drawing.groups.data());
    }
}
BENCHMARK(redrawing)->Unit(benchmark::kMicrosecond);

#ifdef KORVEL_BENCH_VIEW
// The window's view: the layout, the picture and the scene of Qt items.
void viewFirstDrawing(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        NetworkView view;
        view.resize(600, 400);
        view.show();
        view.setProgram(s.program);
        view.redrawNow();
        benchmark::DoNotOptimize(view.scene());
    }
}
BENCHMARK(viewFirstDrawing)->Unit(benchmark::kMillisecond);

void viewRedrawing(benchmark::State& state) {
    Session s;
    NetworkView view;
    view.resize(600, 400);
    view.show();
    view.setProgram(s.program);
    view.redrawNow();
    for (auto _ : state) view.redrawNow();
}
BENCHMARK(viewRedrawing)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace korvel::picture

int main(int argc, char** argv) {
#ifdef KORVEL_BENCH_VIEW
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
