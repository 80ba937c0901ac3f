// Runs a network text to the end through Program and holds what the proof compares.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/program.h"
#include "lp/linear_program.h"

namespace korvel::proof {

// Far above any run of the proof set; only a guard against a run that never ends.
inline constexpr int passLimit = 200000;

// Networks of each kind and size in the proof set; KORVEL_PROOF_SEEDS searches deeper.
inline int seedsPerSize() {
    const char* text = std::getenv("KORVEL_PROOF_SEEDS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 100;
}

// The network as the tables of either precision hold it, in doubles: every
// float is a double exactly.
template <typename Real>
Network<double> widened(const Network<Real>& net) {
    Network<double> wide;
    wide.nodeCount = net.nodeCount;
    wide.arcCount = net.arcCount;
    wide.source = net.source;
    wide.sink = net.sink;
    wide.resource = static_cast<double>(net.resource);
    for (int j = 1; j <= net.arcCount; ++j) {
        wide.arcFrom[j] = net.arcFrom[j];
        wide.arcTo[j] = net.arcTo[j];
        wide.arcCapacity[j] = static_cast<double>(net.arcCapacity[j]);
        wide.arcPrice[j] = static_cast<double>(net.arcPrice[j]);
        wide.arcGain[j] = static_cast<double>(net.arcGain[j]);
    }
    return wide;
}

struct RunResult {
    bool read = false;
    bool ended = false;
    Snapshot end;
    EndVerdict verdict;
    Network<double> network;  // as the tables hold it
};

inline RunResult runToEnd(const std::string& text, Precision precision) {
    MemoryTextBox box;
    FixedControls controls;
    Program program(box, controls);
    program.setPrecision(precision);
    RunResult result;
    result.read = program.openText(text).ok;
    if (!result.read) return result;
    for (int passes = 0; passes < passLimit && program.pass(); ++passes) {
    }
    result.ended = !program.computing();
    result.end = program.snapshot();
    if (program.verdict()) result.verdict = *program.verdict();
    result.network =
        program.visitTables([](const auto& tables) { return widened(tables.network); });
    return result;
}

}  // namespace korvel::proof
