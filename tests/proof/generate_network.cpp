// Prints a generated network, to reproduce a case or make a sample.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "network_generator.h"

int main(int argc, char** argv) {
    using korvel::proof::GainKind;
    if (argc != 5) {
        std::fprintf(
            stderr,
            "usage: generate_network unit|losses|gains|mixed|wild|extreme NODES ARCS SEED\n");
        return 2;
    }
    // A network of every kind, or at the edges of the numbers, draws its own size: NODES and ARCS
    // are not read.
    if (std::strcmp(argv[1], "wild") == 0) {
        std::fputs(korvel::proof::generateWildNetwork(std::strtoull(argv[4], nullptr, 10)).c_str(),
                   stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "extreme") == 0) {
        std::fputs(
            korvel::proof::generateExtremeNetwork(std::strtoull(argv[4], nullptr, 10)).c_str(),
            stdout);
        return 0;
    }
    GainKind kind = GainKind::unit;
    for (GainKind k : {GainKind::unit, GainKind::losses, GainKind::gains, GainKind::mixed})
        if (std::strcmp(argv[1], korvel::proof::gainKindName(k)) == 0) kind = k;
    const korvel::proof::NetworkRecipe recipe{std::atoi(argv[2]), std::atoi(argv[3]), kind,
                                              std::strtoull(argv[4], nullptr, 10)};
    std::fputs(korvel::proof::generateNetwork(recipe).c_str(), stdout);
}
