// korvel-cli --generate: an exercise to order, its network text on standard output.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "app/precision.h"
#include "network/language.h"

namespace korvel::cli {

struct GenerateOptions {
    bool generate = false;
    int nodes = 5;
    int arcs = 8;
    std::uint64_t seed = 1;
    int minSteps = 0;
    bool cycle = false;
    std::string end;  // "resource", "no-step" or empty for either
    int maxPasses = 0;
};

// --generate and the options of the order.
void declareGenerateOptions(CLI::App& app, GenerateOptions& o, Language language);

// Writes the exercise's text on standard output; returns the exit code (2 for an
// order that cannot be met, with the reason on standard error).
int printExercise(const GenerateOptions& o, Precision precision, Language language);

}  // namespace korvel::cli
