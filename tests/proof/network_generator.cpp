/*
 * Turns a seed into the text of a network: a head line of node count, arc count, source, sink and
 * resource, then a line per arc with its ends, capacity, price and gain. Each generator call owns
 * one Random and takes every choice from it in sequence, so nothing is shared between calls and
 * equal arguments give equal text. The sequence of draws is therefore part of the result: a draw
 * added, dropped or moved changes what comes after it. The set functions draw nothing and only
 * list recipes, which callers pass on to generateNetwork and describe.
 */
#include "network_generator.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <numeric>

namespace korvel::proof {

namespace {

// splitmix64: small, fast and the same everywhere.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The state steps by an odd constant and wraps modulo 2^64, so it passes through every 64-bit
    // value before it repeats, whatever the seed, 0 included. The shifts and multiplications only
    // scramble the copy handed out.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in lo..hi (inclusive).
    int between(int lo, int hi) {
        // The + 1 makes hi reachable: between(5, 8) takes a remainder by 4 and gives 5..8. Needs
        // hi >= lo; with hi equal to lo the answer is fixed, but a draw is still used up.
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // A decimal in lo..hi with the given number of decimals, as text.
    std::string decimal(double lo, double hi, int decimals) {
        int scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        // Works in whole steps of the last decimal, for bounds not below 0; adding 0.5 before the
        // cut rounds a product that falls just under its integer. 0.5..0.999 with 3 decimals
        // becomes 500..999.
        const int steps =
            between(static_cast<int>(lo * scale + 0.5), static_cast<int>(hi * scale + 0.5));
        char text[32];
        // The fraction is padded with zeros to its full width: 1005 steps at scale 1000 print as
        // 1.005, where a bare remainder would print 1.5.
        std::snprintf(text, sizeof text, "%d.%0*d", steps / scale, decimals, steps % scale);
        return text;
    }

  private:
    std::uint64_t state_;
};

std::string gainText(GainKind kind, Random& random) {
    switch (kind) {
        case GainKind::unit:
            return "1";
        case GainKind::losses:
            return random.decimal(0.5, 0.999, 3);
        case GainKind::gains:
            return random.decimal(1.001, 1.5, 3);
        case GainKind::mixed:
            break;
    }
    // Reached by mixed, and by any kind added without a case of its own.
    switch (random.between(0, 2)) {
        case 0:
            return "1";
        case 1:
            return random.decimal(0.5, 0.999, 3);
        default:
            return random.decimal(1.001, 1.5, 3);
    }
}

// One of the listed texts, or a decimal in lo..hi.
std::string pick(Random& random, std::initializer_list<const char*> odd, double lo, double hi,
                 int oddPercent) {
    // Takes two draws whichever way it goes, so the percentage does not shift the draws that
    // follow. At 0 percent no odd text is ever chosen. The odd values stay text because some, such
    // as 1e-400, are too small for a double to hold.
    if (random.between(1, 100) <= oddPercent)
        return *(odd.begin() + random.between(0, static_cast<int>(odd.size()) - 1));
    return random.decimal(lo, hi, 3);
}

}  // namespace

std::string generateWildNetwork(std::uint64_t seed) {
    Random random(seed * 0x9e3779b97f4a7c15ULL + 17);
    // One network in four may have up to 50 nodes, the others stay at 8 or fewer. At least 2 are
    // needed for a sink apart from the source.
    const int m = random.between(1, 4) == 1 ? random.between(2, 50) : random.between(2, 8);
    // 50 nodes could draw up to 152 arcs, hence the cut to 150.
    const int n = std::min(150, random.between(1, 3 * m + 2));
    const int source = random.between(0, m - 1);
    // Draws among one node fewer and steps over the source, which keeps the other nodes equally
    // likely: with 5 nodes and source 2, a draw of 0..3 becomes 0, 1, 3 or 4.
    int sink = random.between(0, m - 2);
    if (sink >= source) ++sink;
    // Each network draws how often each oddity comes: none at all for a third of them.
    const int oddCapacity = random.between(0, 2) * 15;
    const int oddPrice = random.between(0, 2) * 15;
    // Four levels here, 0, 15, 30 or 45 percent, so gains stay plain in a quarter of the networks.
    const int oddGain = random.between(0, 3) * 15;
    const int loops = random.between(0, 2) * 5;
    std::string text = std::to_string(m) + " " + std::to_string(n) + " " + std::to_string(source) +
                       " " + std::to_string(sink) + " " +
                       pick(random, {"0", "1e9", "1000000", "0.001"}, 1, 50, 20) + "\n";
    for (int j = 0; j < n; ++j) {
        int from = random.between(0, m - 1);
        int to = from;
        if (random.between(1, 100) > loops) {
            to = random.between(0, m - 2);
            if (to >= from) ++to;
        }
        // The first arc leaves the source, and half the time goes straight to the sink. Otherwise
        // it keeps the end drawn above, which can be the source itself. Nothing else ties the
        // source to the sink, so there may be no path between them.
        if (j == 0) from = source, to = sink == source ? sink : random.between(0, 1) ? sink : to;
        const std::string capacity =
            pick(random, {"0", "1e9", "1000000", "0.0001"}, 0, 20, oddCapacity);
        const std::string price =
            pick(random, {"0", "0.000001", "88096.7", "10000000", "100000"}, 0, 20, oddPrice);
        std::string gain =
            pick(random, {"1000", "1e-45", "0.99999", "1.00001", "-1", "-2.5", "0.001", "50", "1"},
                 0.5, 1.5, oddGain);
        text += std::to_string(from) + " " + std::to_string(to) + " " + capacity + " " + price +
                " " + gain + "\n";
    }
    return text;
}

std::string generateExtremeNetwork(std::uint64_t seed) {
    // Another multiplier and offset than the wild kind's, so the same seed starts a different
    // stream.
    Random random(seed * 0xd1b54a32d192ed03ULL + 29);
    const int m = random.between(1, 4) == 1 ? random.between(2, 50) : random.between(2, 6);
    const int n = std::min(150, random.between(1, 3 * m + 2));
    const int source = random.between(0, m - 1);
    int sink = random.between(0, m - 2);
    if (sink >= source) ++sink;
    // Most networks take a huge resource; each draws how often a field goes to an edge.
    const int oddCapacity = random.between(0, 3) * 10;
    const int oddPrice = random.between(0, 3) * 10;
    const int oddGain = random.between(0, 3) * 10;
    std::string text =
        std::to_string(m) + " " + std::to_string(n) + " " + std::to_string(source) + " " +
        std::to_string(sink) + " " +
        pick(random, {"1e15", "1e17", "1e30", "3e38", "1e38", "123456789012345678"}, 0, 50, 75) +
        "\n";
    for (int j = 0; j < n; ++j) {
        int from = random.between(0, m - 1);
        int to = from;
        // Loops come at a fixed 1 arc in 20 here, not at a rate drawn per network.
        if (random.between(1, 20) > 1) {
            to = random.between(0, m - 2);
            if (to >= from) ++to;
        }
        if (j == 0) from = source, to = random.between(0, 1) ? sink : to;
        const std::string capacity = pick(
            random,
            {"1e-310", "4.9e-324", "1e-400", "1e-46", "1e-30", "1e15", "1e30", "3e38", "1e9", "0"},
            0, 20, oddCapacity);
        const std::string price =
            pick(random, {"1e-310", "4.9e-324", "1e-400", "1e-46", "1e-30", "1e15", "1e30", "0"}, 0,
                 20, oddPrice);
        const std::string gain = pick(random,
                                      {"1e-310", "4.9e-324", "1e-46", "1e-45", "1e-30", "1e30",
                                       "1e15", "1000", "0.001", "-1e-310", "1.00001", "-2.5"},
                                      0.5, 1.5, oddGain);
        text += std::to_string(from) + " " + std::to_string(to) + " " + capacity + " " + price +
                " " + gain + "\n";
    }
    return text;
}

const char* gainKindName(GainKind kind) {
    switch (kind) {
        case GainKind::unit:
            return "unit";
        case GainKind::losses:
            return "losses";
        case GainKind::gains:
            return "gains";
        case GainKind::mixed:
            break;
    }
    return "mixed";
}

std::string describe(const NetworkRecipe& recipe) {
    return std::string(gainKindName(recipe.kind)) + " " + std::to_string(recipe.nodes) + "/" +
           std::to_string(recipe.arcs) + " seed " + std::to_string(recipe.seed);
}

std::string generateNetwork(const NetworkRecipe& recipe) {
    // Every field of the recipe enters the seed, so recipes that differ in one field start from
    // different states. The kind enters by its enumerator's number: reordering GainKind would
    // change the generated networks.
    Random random(
        recipe.seed * 0x2545f4914f6cdd1dULL + static_cast<std::uint64_t>(recipe.kind) * 131 +
        static_cast<std::uint64_t>(recipe.nodes) * 7919 + static_cast<std::uint64_t>(recipe.arcs));
    const int m = recipe.nodes;
    std::vector<int> order(static_cast<std::size_t>(m));
    std::iota(order.begin(), order.end(), 0);
    // Shuffled by hand, since std::shuffle may use its generator differently in each standard
    // library.
    for (int i = m - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[random.between(0, i)]);
    const int source = order.front();
    const int sink = order.back();

    std::vector<std::pair<int, int>> ends;
    // The path along the shuffled order takes nodes - 1 arcs, so 3 nodes and 3 arcs leave one arc
    // to chance. With fewer arcs than that it stops before the sink.
    for (int i = 0; i + 1 < m && static_cast<int>(ends.size()) < recipe.arcs; ++i)
        ends.emplace_back(order[static_cast<std::size_t>(i)],
                          order[static_cast<std::size_t>(i) + 1]);
    // These arcs may repeat a pair already present or close a cycle. Needs at least 2 nodes, as
    // the other end is drawn from the nodes that remain.
    while (static_cast<int>(ends.size()) < recipe.arcs) {
        const int from = random.between(0, m - 1);
        int to = random.between(0, m - 2);
        if (to >= from) ++to;
        ends.emplace_back(from, to);
    }
    // Shuffle so that the backbone is not always arcs 1..m-1.
    for (int i = static_cast<int>(ends.size()) - 1; i > 0; --i)
        std::swap(ends[static_cast<std::size_t>(i)], ends[random.between(0, i)]);

    std::string text = std::to_string(m) + " " + std::to_string(ends.size()) + " " +
                       std::to_string(source) + " " + std::to_string(sink) + " " +
                       random.decimal(1, 50, 2) + "\n";
    for (const auto& [from, to] : ends) {
        // Capacity and price are drawn into variables first because C++ leaves the order open in
        // which the operands of + are evaluated; drawn inside the sum, they could swap between
        // compilers.
        const std::string capacity = random.decimal(1, 20, 2);
        const std::string price = random.decimal(0, 20, 2);
        text += std::to_string(from) + " " + std::to_string(to) + " " + capacity + " " + price +
                " " + gainText(recipe.kind, random) + "\n";
    }
    return text;
}

std::vector<NetworkRecipe> proofSet(int seedsPerSize) {
    std::vector<NetworkRecipe> set;
    constexpr GainKind kinds[] = {GainKind::unit, GainKind::losses, GainKind::gains,
                                  GainKind::mixed};
    // Sizes from the smallest up; arcs between one and three per node, at most 150.
    constexpr int sizes[][2] = {{3, 3},   {3, 5},   {4, 6},   {5, 8},   {6, 12},   {8, 16},
                                {10, 25}, {15, 40}, {20, 60}, {30, 90}, {40, 120}, {50, 150}};
    // 4 kinds by 12 sizes: 100 seeds per size give 4800 recipes. Seeds start again at 1 for each
    // kind and size.
    for (GainKind kind : kinds)
        for (const auto& size : sizes)
            for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(seedsPerSize); ++seed)
                set.push_back({size[0], size[1], kind, seed});
    return set;
}

std::vector<NetworkRecipe> benchmarkSet() {
    std::vector<NetworkRecipe> set;
    // Seeds 1001..1010 keep these networks apart from the proof set's of the same size, as long as
    // that uses no more than 1000 seeds per size.
    for (std::uint64_t seed = 1; seed <= 10; ++seed)
        set.push_back({50, 150, GainKind::mixed, 1000 + seed});
    for (std::uint64_t seed = 1; seed <= 10; ++seed)
        set.push_back({50, 150, GainKind::unit, 1000 + seed});
    return set;
}

}  // namespace korvel::proof
