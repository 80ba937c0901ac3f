// Korvel's run to the end (report off, report on) against GLPK's simplex giving
// the same answer (the LP of the most input, then the LP of the least cost at
// it), on 20 seeded networks of the largest size, in both precisions; then the
// ratios Korvel/GLPK per network and their medians.
//
// With --instructions it runs each piece once under callgrind instead and marks
// where each begins and ends, for counts that the machine's load does not move:
// bench/instructions.sh runs it and prints the ratios.
#include <benchmark/benchmark.h>
#include <glpk.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORVEL_CALLGRIND 1
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/program.h"
#include "glpk_yardstick.h"
#include "lp/linear_program.h"
#include "network_generator.h"
#include "proof_run.h"

namespace korvel::proof {
namespace {

struct Case {
    std::string name;  // "mixed-1004"
    std::string text;
    Network<double> lp;
};

bool near(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

std::vector<Case> cases(Precision precision) {
    std::vector<Case> out;
    for (const NetworkRecipe& recipe : benchmarkSet()) {
        Case c;
        c.name = std::string(gainKindName(recipe.kind)) + "-" + std::to_string(recipe.seed);
        c.text = generateNetwork(recipe);
        const RunResult run = runToEnd(c.text, precision);
        c.lp = run.network;
        const GlpkAnswer glpk = glpkAnswer(c.lp);
        if (!glpk.solved || !near(run.end.inputFlow, glpk.inputFlow) ||
            !near(run.end.totalCost, glpk.totalCost))
            std::fprintf(stderr, "%s %s: Korvel %.9g at %.9g, GLPK %.9g at %.9g\n", c.name.c_str(),
                         precisionName(precision), run.end.inputFlow, run.end.totalCost,
                         glpk.inputFlow, glpk.totalCost);
        out.push_back(std::move(c));
    }
    return out;
}

// A press of Continue in the mode "До конца" on the network as read: each
// iteration starts from a copy of the program as Open left it, and the text box
// is cut back to the network text afterwards.
void korvelRun(benchmark::State& state, const Case& c, Precision precision, bool report) {
    MemoryTextBox box;
    FixedControls controls(report, RunMode::toEnd);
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
    for (auto _ : state) benchmark::DoNotOptimize(glpkAnswer(c.lp));
}

// Keeps the real time of every benchmark by name, for the ratios: the median
// of the repetitions when there are some, else the mean of the one run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double time =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = time;
            else if (run.run_type == Run::RT_Iteration)
                seconds[name] = time;
        }
    }
    double time(const std::string& name) const {
        for (const auto* table : {&medians, &seconds})
            if (const auto it = table->find(name); it != table->end()) return it->second;
        return 0;
    }

  private:
    std::map<std::string, double> medians, seconds;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The ratios come from runs taken in turns, a short block of Korvel off, one of
// Korvel on, one of GLPK, round after round, so that a drift of the machine's
// speed (large on a shared machine) touches all three alike while each block
// runs warm; each ratio is the median over the rounds of the blocks' means.
struct Ratios {
    double off = 0;
    double on = 0;
};

Ratios pairedRatios(const Case& c, Precision precision) {
    using Clock = std::chrono::steady_clock;
    MemoryTextBox box;
    FixedControls quiet(false, RunMode::toEnd), verbose(true, RunMode::toEnd);
    Program openedOff(box, quiet), openedOn(box, verbose);
    for (Program* p : {&openedOff, &openedOn}) {
        p->setPrecision(precision);
        p->openText(c.text);
    }
    const int textLines = box.count();
    const auto block = [](auto&& work) {  // mean time of a run over about 15 ms
        work();
        const auto start = Clock::now();
        int runs = 0;
        do {
            work();
            ++runs;
        } while (Clock::now() - start < std::chrono::milliseconds(15));
        return std::chrono::duration<double>(Clock::now() - start).count() / runs;
    };
    const auto press = [&](const Program& opened) {
        Program program = opened;
        program.continuePress();
        while (box.count() > textLines) box.remove(box.count() - 1);
    };
    std::vector<double> off, on;
    for (int round = 0; round < 7; ++round) {
        const double korvelOff = block([&] { press(openedOff); });
        const double korvelOn = block([&] { press(openedOn); });
        const double glpk = block([&] { benchmark::DoNotOptimize(glpkAnswer(c.lp)); });
        off.push_back(korvelOff / glpk);
        on.push_back(korvelOn / glpk);
    }
    return {median(off), median(on)};
}

void printRatios(const RatioReporter& reporter, const std::map<Precision, std::vector<Case>>& all) {
    for (const auto& [precision, list] : all) {
        const std::string p = precisionName(precision);
        std::printf(
            "\nKorvel/GLPK, %s precision     off      on   (Korvel off, on, GLPK; reading the "
            "text, in us)\n",
            p.c_str());
        std::map<std::string, std::vector<double>> off, on;
        for (const Case& c : list) {
            const auto time = [&](const std::string& what) {
                return reporter.time(what + "/" + p + "/" + c.name);
            };
            const double glpk = time("glpk"), korvelOff = time("korvel_off"),
                         korvelOn = time("korvel_on");
            const double read = time("korvel_read");
            if (glpk <= 0 || korvelOff <= 0 || korvelOn <= 0) continue;  // filtered out
            const Ratios ratios = pairedRatios(c, precision);
            const std::string kind = c.name.substr(0, c.name.find('-'));
            for (const std::string& group : {kind, std::string("all")}) {
                off[group].push_back(ratios.off);
                on[group].push_back(ratios.on);
            }
            std::printf("  %-24s %6.2f  %6.2f   (%7.1f %7.1f %7.1f; %5.1f)\n", c.name.c_str(),
                        ratios.off, ratios.on, korvelOff * 1e6, korvelOn * 1e6, glpk * 1e6,
                        read * 1e6);
        }
        for (const auto& [group, values] : off)
            std::printf("  median %-17s %6.2f  %6.2f\n", group.c_str(), median(values),
                        median(on[group]));
    }
    std::printf(
        "\nTargets on the median network (single precision): report off <= 0.6, report on <= "
        "2.0\n");
}

// Each piece once more after a first run (lazy binding and first-touch work stay
// out), between a reset and a dump of callgrind's counters named after it.
int countInstructions() {
#ifdef KORVEL_CALLGRIND
    if (RUNNING_ON_VALGRIND == 0) {
        std::fprintf(
            stderr,
            "--instructions: run under valgrind --tool=callgrind (bench/instructions.sh)\n");
        return 2;
    }
    const auto measure = [](const std::string& name, auto&& prepare, auto&& work) {
        for (int round = 0; round < 2; ++round) {
            auto piece = prepare();
            if (round == 1) CALLGRIND_ZERO_STATS;
            work(piece);
            if (round == 1) CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    };
    for (Precision precision : {Precision::single, Precision::precise}) {
        const std::string p = precisionName(precision);
        for (const Case& c : cases(precision)) {
            for (const bool report : {false, true}) {
                MemoryTextBox box;
                FixedControls controls(report, RunMode::toEnd);
                Program opened(box, controls);
                opened.setPrecision(precision);
                opened.openText(c.text);
                const int textLines = box.count();
                measure(
                    std::string(report ? "korvel_on/" : "korvel_off/") + p + "/" + c.name,
                    [&] {
                        while (box.count() > textLines) box.remove(box.count() - 1);
                        return opened;
                    },
                    [](Program& program) { program.continuePress(); });
            }
            // The end verdict of the run: the check, the bounds, the balances and
            // the LP solved exactly, as korvel-cli asks for it at the end.
            {
                MemoryTextBox box;
                FixedControls controls(false, RunMode::toEnd);
                Program ended(box, controls);
                ended.setPrecision(precision);
                ended.openText(c.text);
                ended.continuePress();
                measure(
                    "verdict/" + p + "/" + c.name, [&] { return ended; },
                    [](Program& program) {
                        benchmark::DoNotOptimize(program.verdict()->judgement());
                    });
            }
            measure(
                "glpk/" + p + "/" + c.name, [&] { return c.lp; },
                [](const Network<double>& lp) { benchmark::DoNotOptimize(glpkAnswer(lp)); });
        }
    }
    return 0;
#else
    std::fprintf(stderr, "--instructions: built without valgrind/callgrind.h\n");
    return 2;
#endif
}

}  // namespace
}  // namespace korvel::proof

int main(int argc, char** argv) {
    using namespace korvel;
    using namespace korvel::proof;
    // The machine's speed drifts: unless told otherwise, five short repetitions of
    // every benchmark in random order, and the median of each.
    if (argc == 2 && std::strcmp(argv[1], "--instructions") == 0) return countInstructions();
    std::vector<char*> arguments(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* a : arguments)
        repetitionsGiven |= std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.1",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    if (!repetitionsGiven)
        for (std::string& d : defaults) arguments.push_back(d.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    std::map<Precision, std::vector<Case>> all;
    for (Precision precision : {Precision::single, Precision::precise}) {
        all[precision] = cases(precision);
        const std::string p = precisionName(precision);
        for (const Case& c : all[precision]) {
            benchmark::RegisterBenchmark(("korvel_off/" + p + "/" + c.name).c_str(), korvelRun, c,
                                         precision, false);
            benchmark::RegisterBenchmark(("korvel_on/" + p + "/" + c.name).c_str(), korvelRun, c,
                                         precision, true);
            benchmark::RegisterBenchmark(("glpk/" + p + "/" + c.name).c_str(), glpkRun, c);
            benchmark::RegisterBenchmark(("korvel_read/" + p + "/" + c.name).c_str(), korvelRead, c,
                                         precision);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, all);
    benchmark::Shutdown();
}
