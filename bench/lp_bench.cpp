// The network's LP (src/lp) on the benchmark's 20 networks of 50 nodes and 150
// arcs, in both precisions: the whole solve (the most input, the least cost
// there, the least cost at Korvel's input: three simplex runs, each from the
// basis the last one left), one cold solve of the least-cost LP at Korvel's input
// for comparison, and the LP file. Ends with the median and the largest time of
// each (CPU time) over the networks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lp/linear_program.h"
#include "network/network_reader.h"
#include "network_generator.h"
#include "proof_run.h"

namespace korvel::proof {
namespace {

template <typename Real>
struct Case {
    Network<Real> net;
    double inputFlow = 0;         // Korvel's
    std::vector<double> atInput;  // net outflows: Korvel's input at the source, inner nodes 0
};

template <typename Real>
Case<Real> makeCase(const std::string& text, Precision precision) {
    Case<Real> c;
    MemoryTextBox box;
    box.setText(text);
    readNetwork(box, c.net);
    c.inputFlow = runToEnd(text, precision).end.inputFlow;
    c.atInput.assign(static_cast<std::size_t>(c.net.nodeCount), 0.0);
    c.atInput[static_cast<std::size_t>(c.net.source)] = c.inputFlow;
    return c;
}

template <typename Real>
void solveAll(benchmark::State& state, const Case<Real>& c) {
    for (auto _ : state) benchmark::DoNotOptimize(lp::solve(c.net, c.inputFlow));
}

template <typename Real>
void costAtInputCold(benchmark::State& state, const Case<Real>& c) {
    for (auto _ : state) benchmark::DoNotOptimize(lp::leastCostAt(c.net, c.atInput));
}

template <typename Real>
void writeFile(benchmark::State& state, const Case<Real>& c) {
    std::string message;
    for (auto _ : state)
        benchmark::DoNotOptimize(lp::writeCostLp(c.net, c.inputFlow, "/dev/null", message));
}

// Keeps each run's CPU time in microseconds by its name up to the network: on a
// shared machine the real time carries the other jobs' load.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            times_[name.substr(0, name.rfind('/'))].push_back(
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6);
        }
    }
    void printSummary() const {
        std::printf("\nCPU time over the networks (us)   median  largest\n");
        for (auto [name, values] : times_) {
            std::sort(values.begin(), values.end());
            const std::size_t n = values.size();
            const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
            std::printf("  %-30s %7.1f  %7.1f\n", name.c_str(), median, values.back());
        }
    }

  private:
    std::map<std::string, std::vector<double>> times_;
};

template <typename Real>
void registerAll(Precision precision, std::vector<Case<Real>>& store) {
    const auto recipes = benchmarkSet();
    store.reserve(recipes.size());
    for (const NetworkRecipe& recipe : recipes)
        store.push_back(makeCase<Real>(generateNetwork(recipe), precision));
    const std::string p = precisionName(precision);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const std::string network =
            std::string(gainKindName(recipes[i].kind)) + "-" + std::to_string(recipes[i].seed);
        const Case<Real>& c = store[i];
        benchmark::RegisterBenchmark(("lp_solve/" + p + "/" + network).c_str(), solveAll<Real>, c);
        benchmark::RegisterBenchmark(("lp_cost_at_input_cold/" + p + "/" + network).c_str(),
                                     costAtInputCold<Real>, c);
        benchmark::RegisterBenchmark(("lp_write/" + p + "/" + network).c_str(), writeFile<Real>, c);
    }
}

}  // namespace
}  // namespace korvel::proof

int main(int argc, char** argv) {
    using namespace korvel;
    using namespace korvel::proof;
    benchmark::Initialize(&argc, argv);
    std::vector<Case<float>> single;
    std::vector<Case<double>> precise;
    registerAll(Precision::single, single);
    registerAll(Precision::precise, precise);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
}
