// The core alone, natively, as the page's binding drives it: a network text
// opened, a run to the end pass by pass into the in-memory box, with the
// intermediate results on and off. bench/web_bench.sh runs it beside the page
// to set the page's core, compiled to WebAssembly, against the same work here.
//
//   korvel_core_run_bench FILE [RUNS]     prints the median milliseconds of RUNS (21)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/program.h"

namespace {

using namespace korvel;

double runToEnd(const std::string& text, bool intermediate) {
    MemoryTextBox box;
    FixedControls controls(intermediate, RunMode::toEnd);
    Program program(box, controls);
    program.openText(text);
    program.startRun();
    const auto start = std::chrono::steady_clock::now();
    while (program.pass()) {
    }
    program.announce();
    const auto end = std::chrono::steady_clock::now();
    if (box.count() == 0) std::abort();  // keeps the box's lines
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> xs) {
    std::sort(xs.begin(), xs.end());
    return xs[xs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    for (const bool intermediate : {true, false}) {
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(runs));
        for (int i = 0; i < runs; ++i) times.push_back(runToEnd(text, intermediate));
        std::printf("%s %.3f\n", intermediate ? "on" : "off", median(times));
    }
    return 0;
}
