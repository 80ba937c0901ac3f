// Exercises to order: a network of the size asked for, with nice numbers
// (whole capacities, prices and resource, gains from a short list, so that
// work by hand stays in short fractions), whose run shows what the order asks.
// Candidates are drawn one after another from the seed and each is run through
// the program; the first that shows every feature asked for is the exercise.
// The drawing uses its own generator (splitmix64) and whole numbers only, so
// that the same order gives the same text on every machine and in the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/precision.h"
#include "flow/driver.h"
#include "network/language.h"
#include "network/outcome.h"

namespace korvel {

struct ExerciseOrder {
    int nodes = 5;
    int arcs = 8;
    std::uint64_t seed = 1;
    int minSteps = 0;              // at least this many potentials steps
    bool cycle = false;            // a flow change round an absorbing cycle
    std::optional<EndReason> end;  // resourceUsed or finished ("no step")
    int maxPasses = 0;             // at most this many passes; 0 for any number
    Precision precision = Precision::single;
};

// The gains a candidate's arcs draw from.
inline constexpr const char* exerciseGains[] = {"0.5", "0.8", "0.9", "1", "1.25", "2"};

// What a run to the end showed.
struct RunFeatures {
    int passes = 0;
    int potentialsSteps = 0;
    bool cycle = false;
    EndReason end = EndReason::none;
};

// Runs a network text to the end, step by step, at most `mostPasses` passes.
RunFeatures featuresOf(const std::string& text, Precision precision, int mostPasses);

// Whether a run shows every feature of the order.
bool meets(const RunFeatures& run, const ExerciseOrder& order);

// Candidates tried before an order is refused.
inline constexpr int exerciseCandidates = 3000;

struct Exercise : Outcome {
    std::string text;   // the network text, when ok
    int candidate = 0;  // which candidate it was, from 1
    RunFeatures run;
};

// The exercise, or a refusal that says why in the language: an order outside
// the limits (2..50 nodes, n−1..150 arcs, no more than m(m−1)), or one that no
// candidate met, with the nearest the candidates came.
Exercise generateExercise(const ExerciseOrder& order, Language language = Language::russian);

}  // namespace korvel
