#include "network_generator.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace korvel::proof {

namespace {

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in lo..hi (inclusive).
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // A decimal in lo..hi with the given number of decimals, as text.
    std::string decimal(double lo, double hi, int decimals) {
        int scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        const int steps = between(static_cast<int>(lo * scale + 0.5), static_cast<int>(hi * scale + 0.5));
        char text[32];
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
    switch (random.between(0, 2)) {
        case 0:
            return "1";
        case 1:
            return random.decimal(0.5, 0.999, 3);
        default:
            return random.decimal(1.001, 1.5, 3);
    }
}

}  // namespace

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
    return std::string(gainKindName(recipe.kind)) + " " + std::to_string(recipe.nodes) + "/" + std::to_string(recipe.arcs) +
           " seed " + std::to_string(recipe.seed);
}

std::string generateNetwork(const NetworkRecipe& recipe) {
    Random random(recipe.seed * 0x2545f4914f6cdd1dULL + static_cast<std::uint64_t>(recipe.kind) * 131 +
                  static_cast<std::uint64_t>(recipe.nodes) * 7919 + static_cast<std::uint64_t>(recipe.arcs));
    const int m = recipe.nodes;
    std::vector<int> order(static_cast<std::size_t>(m));
    std::iota(order.begin(), order.end(), 0);
    for (int i = m - 1; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)], order[random.between(0, i)]);
    const int source = order.front();
    const int sink = order.back();

    std::vector<std::pair<int, int>> ends;
    for (int i = 0; i + 1 < m && static_cast<int>(ends.size()) < recipe.arcs; ++i)
        ends.emplace_back(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(i) + 1]);
    while (static_cast<int>(ends.size()) < recipe.arcs) {
        const int from = random.between(0, m - 1);
        int to = random.between(0, m - 2);
        if (to >= from) ++to;
        ends.emplace_back(from, to);
    }
    // Shuffle so that the backbone is not always arcs 1..m-1.
    for (int i = static_cast<int>(ends.size()) - 1; i > 0; --i)
        std::swap(ends[static_cast<std::size_t>(i)], ends[random.between(0, i)]);

    std::string text = std::to_string(m) + " " + std::to_string(ends.size()) + " " + std::to_string(source) + " " +
                       std::to_string(sink) + " " + random.decimal(1, 50, 2) + "\n";
    for (const auto& [from, to] : ends) {
        const std::string capacity = random.decimal(1, 20, 2);
        const std::string price = random.decimal(0, 20, 2);
        text += std::to_string(from) + " " + std::to_string(to) + " " + capacity + " " + price + " " +
                gainText(recipe.kind, random) + "\n";
    }
    return text;
}

std::vector<NetworkRecipe> proofSet(int seedsPerSize) {
    std::vector<NetworkRecipe> set;
    constexpr GainKind kinds[] = {GainKind::unit, GainKind::losses, GainKind::gains, GainKind::mixed};
    // Sizes from the smallest up; arcs between one and three per node, at most 150.
    constexpr int sizes[][2] = {{3, 3},   {3, 5},   {4, 6},   {5, 8},    {6, 12},   {8, 16},
                                {10, 25}, {15, 40}, {20, 60}, {30, 90},  {40, 120}, {50, 150}};
    for (GainKind kind : kinds)
        for (const auto& size : sizes)
            for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(seedsPerSize); ++seed) set.push_back({size[0], size[1], kind, seed});
    return set;
}

std::vector<NetworkRecipe> benchmarkSet() {
    std::vector<NetworkRecipe> set;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) set.push_back({50, 150, GainKind::mixed, 1000 + seed});
    for (std::uint64_t seed = 1; seed <= 10; ++seed) set.push_back({50, 150, GainKind::unit, 1000 + seed});
    return set;
}

}  // namespace korvel::proof
