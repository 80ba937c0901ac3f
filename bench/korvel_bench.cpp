// Korvel's run to the end (report off, report on) against GLPK's simplex on the
// same network's least-cost LP, on 20 seeded networks of the largest size, in
// both precisions; then the ratios Korvel/GLPK per network and their medians.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/program.h"
#include "lp_model.h"
#include "network_generator.h"
#include "proof_run.h"

namespace korvel::proof {
namespace {

struct Case {
    std::string name;  // "mixed-1004"
    std::string text;
    LpNetwork lp;
    double inputFlow = 0;  // Korvel's, for the LP
};

std::vector<Case> cases(Precision precision) {
    std::vector<Case> out;
    for (const NetworkSpec& spec : benchmarkSet()) {
        Case c;
        c.name = std::string(gainKindName(spec.kind)) + "-" + std::to_string(spec.seed);
        c.text = generateNetwork(spec);
        const RunResult run = runToEnd(c.text, precision);
        c.lp = run.network;
        c.inputFlow = run.end.inputFlow;
        out.push_back(std::move(c));
    }
    return out;
}

// A press of Continue in the mode "До конца" on the network as read: each
// iteration starts from a copy of the program as Open left it, and the text box
// is cut back to the network text afterwards.
void korvelRun(benchmark::State& state, const Case& c, Precision precision, bool report) {
    MemoryTextBox box;
    FixedControls controls(report, modeToEnd);
    Program opened(box, controls);
    opened.setPrecision(precision);
    opened.openText(c.text);
    const int textLines = box.count();
    int passes = 0;
    int lines = 0;
    for (auto _ : state) {
        Program program = opened;
        program.continuePress();
        passes = program.iteration();
        lines = box.count() - textLines;
        while (box.count() > textLines) box.remove(box.count() - 1);
    }
    state.counters["passes"] = passes;
    state.counters["lines"] = lines;
}

// Repeat alone: the network read again from the text box, for the record.
void korvelRead(benchmark::State& state, const Case& c, Precision precision) {
    MemoryTextBox box;
    FixedControls controls;
    Program program(box, controls);
    program.setPrecision(precision);
    program.openText(c.text);
    for (auto _ : state) benchmark::DoNotOptimize(program.repeat().ok);
}

void glpkRun(benchmark::State& state, const Case& c) {
    for (auto _ : state) benchmark::DoNotOptimize(leastCost(c.lp, c.inputFlow));
}

// Keeps the mean real time of every run by name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    std::map<std::string, double> seconds;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRatios(const RatioReporter& reporter, const std::map<Precision, std::vector<Case>>& all) {
    for (const auto& [precision, list] : all) {
        const std::string p = precisionName(precision);
        std::printf("\nKorvel/GLPK, %s precision     off      on   (Korvel off, on, GLPK; reading the text, in us)\n",
                    p.c_str());
        std::map<std::string, std::vector<double>> off, on;
        for (const Case& c : list) {
            const auto time = [&](const std::string& what) {
                const auto it = reporter.seconds.find(what + "/" + p + "/" + c.name);
                return it == reporter.seconds.end() ? 0.0 : it->second;
            };
            const double glpk = time("glpk"), korvelOff = time("korvel_off"), korvelOn = time("korvel_on");
            const double read = time("korvel_read");
            if (glpk <= 0 || korvelOff <= 0 || korvelOn <= 0) continue;
            const std::string kind = c.name.substr(0, c.name.find('-'));
            for (const std::string& group : {kind, std::string("all")}) {
                off[group].push_back(korvelOff / glpk);
                on[group].push_back(korvelOn / glpk);
            }
            std::printf("  %-24s %6.2f  %6.2f   (%7.1f %7.1f %7.1f; %5.1f)\n", c.name.c_str(), korvelOff / glpk,
                        korvelOn / glpk, korvelOff * 1e6, korvelOn * 1e6, glpk * 1e6, read * 1e6);
        }
        for (const auto& [group, values] : off)
            std::printf("  median %-17s %6.2f  %6.2f\n", group.c_str(), median(values), median(on[group]));
    }
    std::printf("\nTargets on the median network (single precision): report off <= 1.0, report on <= 3.0\n");
}

}  // namespace
}  // namespace korvel::proof

int main(int argc, char** argv) {
    using namespace korvel;
    using namespace korvel::proof;
    benchmark::Initialize(&argc, argv);
    std::map<Precision, std::vector<Case>> all;
    for (Precision precision : {Precision::single, Precision::precise}) {
        all[precision] = cases(precision);
        const std::string p = precisionName(precision);
        for (const Case& c : all[precision]) {
            benchmark::RegisterBenchmark(("korvel_off/" + p + "/" + c.name).c_str(), korvelRun, c, precision, false);
            benchmark::RegisterBenchmark(("korvel_on/" + p + "/" + c.name).c_str(), korvelRun, c, precision, true);
            benchmark::RegisterBenchmark(("glpk/" + p + "/" + c.name).c_str(), glpkRun, c);
            benchmark::RegisterBenchmark(("korvel_read/" + p + "/" + c.name).c_str(), korvelRead, c, precision);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, all);
    benchmark::Shutdown();
}
