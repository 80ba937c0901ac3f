// The network picture of networks of the largest size (50 nodes, 150 arcs):
// the layout (dot's ranks and order, the places and lines computed here), the
// picture of a state drawn and written as SVG, the redrawing after a pass,
// and the window's view: its first drawing of a laid-out network and its
// redrawing after a pass, each painted once. The argument is the network's seed.
#include <benchmark/benchmark.h>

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

// The picture of the program's latest pass, as the window and korvel-cli draw it.
Picture latestPicture(const Program& program, LayoutCache& cache) {
    return program.visitPassModel(program.latestPass(),
                                  [&](const auto& pass) { return pictureOf(pass, cache); });
}

// A program on a generated 50/150 network, a few passes in, so that the
// picture has labels, a path and flows to show.
struct Session {
    MemoryTextBox box;
    FixedControls controls{false, RunMode::step};
    Program program{box, controls};
    std::string text;
    explicit Session(unsigned seed) : text(testing::wideNetworkText(seed)) {
        program.openText(text);
        for (int pass = 0; pass < 6 && program.computing(); ++pass) program.continuePress();
    }
    // One more pass; a computation at its end starts again.
    void pass() {
        if (!program.computing()) program.openText(text);
        program.continuePress();
    }
};

void layout(benchmark::State& state) {
    Session s(static_cast<unsigned>(state.range(0)));
    const LaidOutNetwork network =
        s.program.visitTables([](const auto& tables) { return LaidOutNetwork(tables.network); });
    for (auto _ : state) {
        const Layout result = layoutNetwork(network);
        benchmark::DoNotOptimize(result.width);
    }
}
BENCHMARK(layout)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// What the 150-million-instruction budget covers: layout, picture, drawing, SVG.
void layoutAndSvg(benchmark::State& state) {
    Session s(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        LayoutCache layouts;
        const std::string svg = svgOf(drawPicture(latestPicture(s.program, layouts)));
        benchmark::DoNotOptimize(svg.data());
    }
}
BENCHMARK(layoutAndSvg)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void redrawing(benchmark::State& state) {
    Session s(1);
    LayoutCache layouts;
    latestPicture(s.program, layouts);
    for (auto _ : state) {
        state.PauseTiming();
        s.pass();
        state.ResumeTiming();
        const Drawing drawing = drawPicture(latestPicture(s.program, layouts));
        benchmark::DoNotOptimize(drawing.groups.data());
    }
}
BENCHMARK(redrawing)->Unit(benchmark::kMicrosecond);

#ifdef KORVEL_BENCH_VIEW
struct ShownView {
    NetworkView view;
    explicit ShownView(Program& program) {
        view.resize(900, 600);
        view.show();
        view.setProgram(program);
        view.waitForLayout();
    }
};

// The scene built anew for a laid-out network, and painted.
void viewFirstDrawing(benchmark::State& state) {
    Session s(1);
    ShownView shown(s.program);
    for (auto _ : state) {
        shown.view.redrawScene();
        const QPixmap pixels = shown.view.viewport()->grab();
        benchmark::DoNotOptimize(pixels.cacheKey());
    }
}
BENCHMARK(viewFirstDrawing)->Unit(benchmark::kMillisecond);

// After a pass: the picture, its drawing, the scene's items brought up to date, painted.
void viewRedrawing(benchmark::State& state) {
    Session s(1);
    ShownView shown(s.program);
    for (auto _ : state) {
        state.PauseTiming();
        s.pass();
        state.ResumeTiming();
        shown.view.redrawNow();
        const QPixmap pixels = shown.view.viewport()->grab();
        benchmark::DoNotOptimize(pixels.cacheKey());
    }
}
BENCHMARK(viewRedrawing)->Unit(benchmark::kMillisecond);

// PNG export of the picture (without writing the file's bytes to a slow disk).
void viewExportPng(benchmark::State& state) {
    Session s(1);
    ShownView shown(s.program);
    const QString path = QStringLiteral("/tmp/korvel_picture_bench.png");
    for (auto _ : state) {
        QString message;
        benchmark::DoNotOptimize(shown.view.exportPng(path, message));
    }
}
BENCHMARK(viewExportPng)->Unit(benchmark::kMillisecond);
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
