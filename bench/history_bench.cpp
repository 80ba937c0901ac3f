// The history of a run: what it holds after the longest run of the benchmark
// set and of samples/large.txt (the counter historyBytes), what keeping it adds
// to a run to the end, and how long Back takes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "network_generator.h"

namespace korvel::proof {
namespace {

struct Case {
    std::string name;
    std::string text;
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int passesToEnd(const std::string& text, Precision precision) {
    MemoryTextBox box;
    FixedControls controls(false, RunMode::toEnd);
    Program program(box, controls);
    program.setPrecision(precision);
    program.openText(text);
    program.continuePress();
    return program.iteration();
}

// The benchmark set's network with the most passes, and the largest sample.
std::vector<Case> cases() {
    Case longest;
    int most = -1;
    for (const NetworkRecipe& recipe : benchmarkSet()) {
        const std::string text = generateNetwork(recipe);
        const int passes = passesToEnd(text, Precision::single);
        if (passes > most) {
            most = passes;
            longest = {"longest-" + std::string(gainKindName(recipe.kind)) + "-" +
                           std::to_string(recipe.seed),
                       text};
        }
    }
    return {longest, {"large.txt", fileText(KORVEL_SAMPLES "/large.txt")}};
}

std::size_t historyBytes(const Program& program) {
    return program.report().memoryBytes() +
           program.visitComputation([](const auto& run) { return run.history.memoryBytes(); });
}

// A run to the end with the report, as the window makes it, from the network as read.
void runToEnd(benchmark::State& state, const Case& c, Precision precision) {
    MemoryTextBox box;
    FixedControls controls(true, RunMode::toEnd);
    Program opened(box, controls);
    opened.setPrecision(precision);
    opened.openText(c.text);
    const std::vector<std::string> text = box.lines();
    std::size_t bytes = 0;
    int passes = 0;
    for (auto _ : state) {
        std::optional<Program> program(opened);
        program->continuePress();
        state.PauseTiming();
        bytes = historyBytes(*program);
        passes = program->iteration();
        program.reset();
        box.setText("");
        for (const auto& line : text) box.add(line);
        state.ResumeTiming();
    }
    state.counters["passes"] = passes;
    state.counters["historyBytes"] = static_cast<double>(bytes);
    state.counters["bytesPerPass"] = passes > 0 ? static_cast<double>(bytes) / passes : 0;
}

// Back from the end of the run down to the network as read, one press at a time.
void backToStart(benchmark::State& state, const Case& c, Precision precision) {
    MemoryTextBox box;
    FixedControls controls(true, RunMode::toEnd);
    Program ended(box, controls);
    ended.setPrecision(precision);
    ended.openText(c.text);
    ended.continuePress();
    const std::vector<std::string> report = box.lines();
    const int passes = ended.iteration();
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Program> program(ended);
        box.setText("");
        for (const auto& line : report) box.add(line);
        state.ResumeTiming();
        for (int p = 0; p < passes; ++p) program->back();
        state.PauseTiming();
        if (program->iteration() != 0) state.SkipWithError("Back did not reach the start");
        program.reset();
        state.ResumeTiming();
    }
    state.counters["passes"] = passes;
    state.counters["perBack"] = benchmark::Counter(
        passes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace
}  // namespace korvel::proof

int main(int argc, char** argv) {
    using namespace korvel;
    using namespace korvel::proof;
    static const std::vector<Case> all = cases();
    for (const Case& c : all) {
        for (const Precision precision : {Precision::single, Precision::precise}) {
            const std::string suffix = c.name + "/" + precisionName(precision);
            benchmark::RegisterBenchmark(("run_with_history/" + suffix).c_str(), runToEnd, c,
                                         precision)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("back_to_start/" + suffix).c_str(), backToStart, c,
                                         precision)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
