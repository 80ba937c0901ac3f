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

// GLPK alone: its float simplex on the most input, then from that basis on the
// least cost at it, built from the network as read.
double glpkTwoLps(const Network<double>& net) {
    glp_term_out(GLP_OFF);
    glp_prob* lp = glp_create_prob();
    const auto row = [&](int v) { return v < net.sink ? v + 1 : v; };  // the sink has no row
    glp_add_rows(lp, net.nodeCount - 1);
    glp_add_cols(lp, net.arcCount);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    const auto entry = [&](int v, int col, double value) {
        if (v == net.sink || value == 0) return;
        ia.push_back(row(v)), ja.push_back(col), ar.push_back(value);
    };
    for (int j = 1; j <= net.arcCount; ++j) {
        glp_set_col_bnds(lp, j, net.arcCapacity[j] > 0 ? GLP_DB : GLP_FX, 0,
                         std::max(0.0, net.arcCapacity[j]));
        if (net.arcFrom[j] == net.arcTo[j]) {
            entry(net.arcFrom[j], j, 1 - net.arcGain[j]);
        } else {
            entry(net.arcFrom[j], j, 1);
            entry(net.arcTo[j], j, -net.arcGain[j]);
        }
        double input = 0;
        if (net.arcFrom[j] == net.source) input += 1;
        if (net.arcTo[j] == net.source) input -= net.arcGain[j];
        glp_set_obj_coef(lp, j, input);
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink && v != net.source) glp_set_row_bnds(lp, row(v), GLP_FX, 0, 0);
    glp_set_row_bnds(lp, row(net.source), GLP_UP, 0, net.resource);
    glp_set_obj_dir(lp, GLP_MAX);
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    double cost = -1;
    if (glp_simplex(lp, &parameters) == 0 && glp_get_status(lp) == GLP_OPT) {
        const double input = glp_get_obj_val(lp);
        glp_set_row_bnds(lp, row(net.source), GLP_FX, input, input);
        glp_set_obj_dir(lp, GLP_MIN);
        for (int j = 1; j <= net.arcCount; ++j) glp_set_obj_coef(lp, j, net.arcPrice[j]);
        if (glp_simplex(lp, &parameters) == 0 && glp_get_status(lp) == GLP_OPT)
            cost = glp_get_obj_val(lp);
    }
    glp_delete_prob(lp);
    return cost;
}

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
    for (auto _ : state) benchmark::DoNotOptimize(glpkTwoLps(net));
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
            benchmark::DoNotOptimize(glpkTwoLps(net));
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
