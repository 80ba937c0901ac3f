// The method on generated networks past the classic limits (50/150, 200/600,
// 1000/3000, 5000/15000 nodes/arcs, gains mixed), beside GLPK's simplex on the
// same network's two LPs (the most input, then the least cost at it), in double
// precision: the method alone (no report, no history), the same with the
// history the window keeps for Back, and GLPK.
//
//   korvel_scale_bench                 times (Google Benchmark)
//   korvel_scale_bench --instructions [all]  under callgrind, one dump per piece
//                                            (bench/scale.sh; all: 5000/15000 too)
//   korvel_scale_bench --write DIR     the network texts, for whole korvel-cli runs
#include <benchmark/benchmark.h>
#include <glpk.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORVEL_CALLGRIND 1
#endif

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/program.h"
#include "glpk_yardstick.h"
#include "network_generator.h"

namespace korvel::proof {
namespace {

struct Size {
    int nodes;
    int arcs;
};
constexpr Size sizes[] = {{50, 150}, {200, 600}, {1000, 3000}, {5000, 15000}};

std::string nameOf(Size size) {
    return std::to_string(size.nodes) + "-" + std::to_string(size.arcs);
}

std::string textOf(Size size) {
    return generateNetwork({size.nodes, size.arcs, GainKind::mixed, 2001});
}

// A program with the network read, ready for one press in "До конца".
struct Opened {
    MemoryTextBox box;
    FixedControls controls{false, RunMode::toEnd};
    Program program{box, controls};
    Opened(const std::string& text, bool history) {
        program.setPrecision(Precision::precise);
        program.setLimits(largeLimits);
        program.setHistoryKept(history);
        program.openText(text);
    }
};

Network<double> networkOf(const std::string& text) {
    Opened opened(text, false);
    return opened.program.visitTables([](const auto& tables) {
        Network<double> out;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(tables)>, Tables<double>>)
            out = tables.network;
        return out;
    });
}

void method(benchmark::State& state, Size size, bool history) {
    const std::string text = textOf(size);
    int passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Opened opened(text, history);
        state.ResumeTiming();
        opened.program.continuePress();
        passes = opened.program.iteration();
    }
    state.counters["passes"] = passes;
}

void glpk(benchmark::State& state, Size size) {
    const Network<double> net = networkOf(textOf(size));
    for (auto _ : state) benchmark::DoNotOptimize(glpkAnswer(net));
}

int countInstructions(bool all) {
#ifdef KORVEL_CALLGRIND
    for (const Size size : sizes) {
        // 5000/15000 takes minutes under callgrind: only when asked for.
        if (size.nodes > 1000 && !all) continue;
        const std::string text = textOf(size);
        for (const bool history : {false, true}) {
            Opened opened(text, history);
            CALLGRIND_ZERO_STATS;
            opened.program.continuePress();
            const std::string name = std::string(history ? "history/" : "method/") + nameOf(size) +
                                     "/" + std::to_string(opened.program.iteration());
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
        const Network<double> net = networkOf(text);
        const std::string name = "glpk/" + nameOf(size) + "/0";
        for (int round = 0; round < 2; ++round) {  // the second without first-touch work
            if (round == 1) CALLGRIND_ZERO_STATS;
            benchmark::DoNotOptimize(glpkAnswer(net));
            if (round == 1) CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    }
    return 0;
#else
    std::fprintf(stderr, "--instructions: built without valgrind/callgrind.h\n");
    return 2;
#endif
}

int writeTexts(const std::string& dir) {
    for (const Size size : sizes) {
        std::ofstream out(dir + "/scale-" + nameOf(size) + ".txt", std::ios::binary);
        out << textOf(size);
        if (!out) return 1;
    }
    return 0;
}

}  // namespace
}  // namespace korvel::proof

int main(int argc, char** argv) {
    using namespace korvel::proof;
    if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0)
        return countInstructions(argc > 2 && std::strcmp(argv[2], "all") == 0);
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0) return writeTexts(argv[2]);
    for (const Size size : sizes) {
        benchmark::RegisterBenchmark(("method/" + nameOf(size)).c_str(), method, size, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("history/" + nameOf(size)).c_str(), method, size, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("glpk/" + nameOf(size)).c_str(), glpk, size)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
