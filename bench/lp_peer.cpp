// The LP solvers' peers of a whole korvel-cli process: each reads network files
// as korvel-cli --large --precision double does and solves the same two LPs
// (the most input, then the least cost at it), writing each answer as "input
// cost": korvel_glpk_peer with GLPK, korvel_clp_peer with CLP (built with
// KORVEL_PEER_CLP), korvel_lemon_peer with LEMON's network simplex on networks
// whose gains are all 1 (built with KORVEL_PEER_LEMON), each linked with its own
// solver alone. bench/verdict.sh counts their instructions beside korvel-cli's.
//
//   korvel_glpk_peer FILE...      korvel_clp_peer FILE...     korvel_lemon_peer FILE...
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#ifdef KORVEL_PEER_CLP
#include "clp_yardstick.h"
#elif defined(KORVEL_PEER_LEMON)
#include "lemon_yardstick.h"
#else
#include "glpk_yardstick.h"
#endif
#include "network/network_reader.h"
#include "network/text_box.h"

int main(int argc, char** argv) {
    using namespace korvel;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        MemoryTextBox box;
        box.setText(text.str());
        const auto net = std::make_unique<Network<double>>();
        if (!in || !readNetwork(box, *net, Language::english, largeLimits).ok) {
            std::fprintf(stderr, "%s: not read\n", argv[i]);
            status = 1;
            continue;
        }
#ifdef KORVEL_PEER_CLP
        const proof::GlpkAnswer answer = proof::clpAnswer(*net);
#elif defined(KORVEL_PEER_LEMON)
        const proof::GlpkAnswer answer = proof::lemonAnswer(*net);
#else
        const proof::GlpkAnswer answer = proof::glpkAnswer(*net);
#endif
        if (answer.solved)
            std::printf("%.6f %.6f\n", answer.inputFlow, answer.totalCost);
        else
            std::printf("not solved\n");
    }
    return status;
}
