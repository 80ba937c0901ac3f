// A network of the largest size, 50 nodes and 150 arcs, as a network text:
// every node reachable from the source, a few arcs running backwards.
#pragma once

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace korvel::testing {

inline std::string wideNetworkText(unsigned seed = 1, int nodes = 50, int arcs = 150) {
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const double gains[] = {1, 1, 0.9, 0.8, 0.75, 0.5, 1.1, 1.25};
    std::set<std::pair<int, int>> used;
    std::ostringstream text;
    text << nodes << ' ' << arcs << " 0 " << nodes - 1 << " 100\n";
    int written = 0;
    const auto arc = [&](int from, int to) {
        used.insert({from, to});
        text << from << ' ' << to << ' ' << 1 + below(30) << ' ' << below(10) << ' '
             << gains[below(8)] << '\n';
        ++written;
    };
    for (int v = 1; v < nodes; ++v) arc(below(v), v);
    while (written < arcs) {
        const int from = below(nodes);
        const int to = below(nodes);
        if (from != to && !used.contains({from, to})) arc(from, to);
    }
    return text.str();
}

}  // namespace korvel::testing
