// Seeded random networks for the cross-check, the fuzz corpus and the benchmarks.
// The same recipe gives the same text on every platform: no std distributions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel::proof {

enum class GainKind { unit, losses, gains, mixed };

const char* gainKindName(GainKind kind);

struct NetworkRecipe {
    int nodes = 3;
    int arcs = 3;
    GainKind kind = GainKind::unit;
    std::uint64_t seed = 0;
};

// A network text: a path from the source through every node to the sink, the
// remaining arcs at random (no loops), prices 0..20, capacities 1..20, gains by
// kind (losses 0.5..0.999, gains 1.001..1.5, mixed a third each of unit, loss
// and gain), and a resource that may or may not exceed what can be sent.
std::string generateNetwork(const NetworkRecipe& recipe);

// A network of any kind, for the verdict's audit: 2 to 50 nodes, up to 150
// arcs, loops, negative gains, capacities of 0 and of 1e9, prices of 0 and
// 1e-6 beside 88096.7 and 1e7, gains within 1e-5 of 1 and gains of 1000 and
// 1e-45, a resource from 0 to 1e9: each network draws its own mixture.
std::string generateWildNetwork(std::uint64_t seed);

// A network at the edges of the numbers, for the same audit: a resource from
// 1e15 up to 3e38, far above what the source's arcs carry or not, and numbers
// of every field from the subnormal (1e-310, 4.9e-324 and 1e-46, which the
// single precision cannot hold) and the underflowing (1e-400) up to 1e30 and
// 3e38, beside the wild kind's own oddities.
std::string generateExtremeNetwork(std::uint64_t seed);

// "kind nodes/arcs seed", for messages.
std::string describe(const NetworkRecipe& recipe);

// The cross-check's set: every kind at sizes from 3 nodes up to 50 nodes and
// 150 arcs, seedsPerSize networks of each kind and size.
std::vector<NetworkRecipe> proofSet(int seedsPerSize);

// The benchmark's set: 10 mixed and 10 unit networks of 50 nodes and 150 arcs.
std::vector<NetworkRecipe> benchmarkSet();

}  // namespace korvel::proof
