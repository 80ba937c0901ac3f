// The LP solvers' peer of a whole korvel-cli process: reads network files as
// korvel-cli --large --precision double does and solves the same two LPs (the
// most input, then the least cost at it) with GLPK or with CLP, writing each
// answer as "input cost". bench/verdict.sh counts its instructions beside
// korvel-cli's.
//
//   korvel_lp_peer glpk|clp FILE...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "clp_yardstick.h"
#include "glpk_yardstick.h"
#include "network/network_reader.h"
#include "network/text_box.h"

int main(int argc, char** argv) {
    using namespace korvel;
    if (argc < 3 || (std::strcmp(argv[1], "glpk") != 0 && std::strcmp(argv[1], "clp") != 0)) {
        std::fprintf(stderr, "usage: korvel_lp_peer glpk|clp FILE...\n");
        return 2;
    }
    const bool clp = std::strcmp(argv[1], "clp") == 0;
    int status = 0;
    for (int i = 2; i < argc; ++i) {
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
        const proof::GlpkAnswer answer = clp ? proof::clpAnswer(*net) : proof::glpkAnswer(*net);
        if (answer.solved)
            std::printf("%.6f %.6f\n", answer.inputFlow, answer.totalCost);
        else
            std::printf("not solved\n");
    }
    return status;
}
