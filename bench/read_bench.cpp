// Opening huge texts: a network followed by 15 MB of blank lines (read), a 15 MB
// line after a network and a 10 MB field (both refused), from a file through the
// loader and, for the blank lines, as typed text through the reader alone. Each
// reports the most heap that an open held at once ("peak_MB").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "app/program.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void counted(void* p) {
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

// The counting operators below hand out malloc's memory and give it back to free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    counted(p);
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

namespace {

const char* network = "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n";
constexpr std::size_t fifteen = 15'000'000;

std::string file(const std::string& name, const std::string& text) {
    const char* dir = std::getenv("TMPDIR");
    const std::string path =
        std::string(dir != nullptr ? dir : "/tmp") + "/korvel_read_bench_" + name + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each open into a fresh box, which the measure holds until the next.
void measure(benchmark::State& state, bool expectRead, const auto& open) {
    std::size_t peak = 0;
    int lines = 0;
    for (auto _ : state) {
        const std::size_t before = liveBytes;
        peakBytes = before;
        korvel::MemoryTextBox box;
        korvel::FixedControls controls;
        korvel::Program program(box, controls);
        const korvel::Outcome result = open(program);
        if (result.ok != expectRead) state.SkipWithError(("unexpected: " + result.message).c_str());
        peak = peakBytes - before;
        lines = box.count();
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["lines"] = lines;
}

void openFile(benchmark::State& state, const std::string& path, bool expectRead) {
    measure(state, expectRead, [&](korvel::Program& program) { return program.open(path); });
}

void typedText(benchmark::State& state, const std::string& text) {
    measure(state, true, [&](korvel::Program& program) { return program.openText(text); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string blank = std::string(network) + std::string(fifteen, '\n');
    const std::string blankFile = file("blank_lines", blank);
    const std::string longLine =
        file("long_line", std::string(network) + std::string(fifteen, '7') + "\n");
    const std::string longField =
        file("long_field", "3 1 0 2 10\n0 1 " + std::string(10'000'000, '7') + " 2 0.9\n");
    benchmark::RegisterBenchmark("open/15MB_of_blank_lines", openFile, blankFile, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open/15MB_line", openFile, longLine, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open/10MB_field", openFile, longField, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("typed/15MB_of_blank_lines", typedText, blank)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : {blankFile, longLine, longField}) std::remove(path.c_str());
}
