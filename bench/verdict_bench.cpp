// The end verdict beside the LP solvers, for bench/verdict.sh.
//
//   korvel_verdict_bench --instructions   under callgrind: on the 20 benchmark
//       networks of 50/150, in both precisions, the verdict of an ended run
//       (the certificate, and the LP only where it does not close), GLPK's two
//       float LPs and CLP's, each between a reset and a dump named
//       verdict|glpk|clp / precision / network; on those of unit gains also
//       the method alone (a run to the end, report off) and LEMON's network
//       simplex, named method|lemon / precision / network
//   korvel_verdict_bench --scale [ROUNDS]  natively, at 5000/15000 in double
//       precision: the method alone, CLP's and GLPK's two LPs, and the verdict,
//       each the best CPU time of ROUNDS (3) taken in turns in the same minute
//   korvel_verdict_bench --write DIR       the networks of both as text files
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORVEL_CALLGRIND 1
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <type_traits>

#include "app/program.h"
#include "clp_yardstick.h"
#include "glpk_yardstick.h"
#include "lemon_yardstick.h"
#include "network_generator.h"
#include "proof_run.h"

namespace korvel::proof {
namespace {

const NetworkRecipe scaleRecipe{5000, 15000, GainKind::mixed, 2001};

std::string nameOf(const NetworkRecipe& recipe) {
    return std::string(gainKindName(recipe.kind)) + "-" + std::to_string(recipe.seed);
}

struct Opened {
    MemoryTextBox box;
    FixedControls controls{false, RunMode::toEnd};
    Program program{box, controls};
    Opened(const std::string& text, Precision precision, bool large) {
        program.setPrecision(precision);
        if (large) program.setLimits(largeLimits);
        program.setHistoryKept(false);
        program.openText(text);
    }
};

// The network as the tables hold it, in doubles (sized as the tables are).
Network<double> networkOf(const Program& program) {
    return program.visitTables([](const auto& tables) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(tables)>, Tables<double>>)
            return tables.network;
        else
            return widened(tables.network);
    });
}

int countInstructions() {
#ifdef KORVEL_CALLGRIND
    if (RUNNING_ON_VALGRIND == 0) {
        std::fprintf(stderr, "--instructions: run under valgrind --tool=callgrind\n");
        return 2;
    }
    // Twice each, the second counted: without the first touch of its memory.
    const auto measure = [](const std::string& name, auto&& prepare, auto&& work) {
        for (int round = 0; round < 2; ++round) {
            auto piece = prepare();
            if (round == 1) CALLGRIND_ZERO_STATS;
            work(*piece);
            if (round == 1) CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    };
    for (Precision precision : {Precision::single, Precision::precise}) {
        const std::string p = precisionName(precision);
        for (const NetworkRecipe& recipe : benchmarkSet()) {
            const std::string text = generateNetwork(recipe);
            const std::string name = p + "/" + nameOf(recipe);
            measure(
                "verdict/" + name,
                [&] {
                    auto opened = std::make_unique<Opened>(text, precision, false);
                    opened->program.continuePress();
                    return opened;
                },
                [](Opened& o) { benchmark::DoNotOptimize(o.program.verdict()->judgement()); });
            const Opened read(text, precision, false);
            const Network<double> net = networkOf(read.program);
            const auto copy = [&] { return std::make_unique<Network<double>>(net); };
            measure("glpk/" + name, copy,
                    [](const Network<double>& n) { benchmark::DoNotOptimize(glpkAnswer(n)); });
            measure("clp/" + name, copy,
                    [](const Network<double>& n) { benchmark::DoNotOptimize(clpAnswer(n)); });
            if (recipe.kind != GainKind::unit) continue;
            measure(
                "method/" + name, [&] { return std::make_unique<Opened>(text, precision, false); },
                [](Opened& o) { o.program.continuePress(); });
            measure("lemon/" + name, copy,
                    [](const Network<double>& n) { benchmark::DoNotOptimize(lemonAnswer(n)); });
        }
    }
    return 0;
#else
    std::fprintf(stderr, "--instructions: built without valgrind/callgrind.h\n");
    return 2;
#endif
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int timeScale(int rounds) {
    const std::string text = generateNetwork(scaleRecipe);
    double method = 1e300, verdict = 1e300, clp = 1e300, glpk = 1e300;
    int passes = 0;
    std::string judged;
    for (int round = 0; round < rounds; ++round) {
        Opened opened(text, Precision::precise, true);
        double start = cpuSeconds();
        opened.program.continuePress();
        method = std::min(method, cpuSeconds() - start);
        passes = opened.program.iteration();
        start = cpuSeconds();
        const auto& v = opened.program.verdict();
        verdict = std::min(verdict, cpuSeconds() - start);
        judged = v && v->judgement() == Judgement::right ? "right" : "not right";
        const Network<double> net = networkOf(opened.program);
        start = cpuSeconds();
        benchmark::DoNotOptimize(clpAnswer(net));
        clp = std::min(clp, cpuSeconds() - start);
        start = cpuSeconds();
        benchmark::DoNotOptimize(glpkAnswer(net));
        glpk = std::min(glpk, cpuSeconds() - start);
    }
    std::printf("scale 5000/15000 passes %d method %.4f verdict %.4f clp %.4f glpk %.4f %s\n",
                passes, method, verdict, clp, glpk, judged.c_str());
    return 0;
}

int writeTexts(const std::string& dir) {
    for (const NetworkRecipe& recipe : benchmarkSet()) {
        std::ofstream out(dir + "/" + nameOf(recipe) + ".txt", std::ios::binary);
        out << generateNetwork(recipe);
        if (!out) return 1;
    }
    std::ofstream out(dir + "/scale-5000-15000.txt", std::ios::binary);
    out << generateNetwork(scaleRecipe);
    return out ? 0 : 1;
}

}  // namespace
}  // namespace korvel::proof

int main(int argc, char** argv) {
    using namespace korvel::proof;
    if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0) return countInstructions();
    if (argc > 1 && std::strcmp(argv[1], "--scale") == 0)
        return timeScale(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0) return writeTexts(argv[2]);
    std::fprintf(stderr,
                 "usage: korvel_verdict_bench --instructions | --scale [ROUNDS] | --write DIR\n");
    return 2;
}
