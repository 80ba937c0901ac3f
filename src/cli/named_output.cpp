/*
 * Merges a solver snapshot into the caller's JSON under node names. Potentials come first, keyed
 * by name; arcs follow on request, read through the program's table visitor. Unnamed networks
 * leave the object untouched.
 */
#include "cli/named_output.h"

#include "app/node_names.h"
#include "cli/output.h"

namespace korvel::cli {

template <typename Json>
void addNames(Json& out, const Program& program, const Snapshot& state, bool arcs) {
    const std::vector<std::string>& names = program.nodeNames();
    if (names.empty()) return;
    if (arcs) out["nodes"] = names;
    Json potentials = Json::object();
    // Stops at the shorter array; a repeated name keeps its last potential.
    for (std::size_t v = 0; v < names.size() && v < state.nodePotential.size(); ++v)
        potentials[names[v]] = jsonReal<Json>(state.nodePotential[v]);
    out["potentials"] = potentials;
    if (!arcs) return;
    Json list = Json::array();
    program.visitTables([&](const auto& tables) {
        const auto& net = tables.network;
        // Arcs count from 1 but flows from 0: arc 3 reads arcFlow[2].
        for (int j = 1; j <= net.arcCount && static_cast<std::size_t>(j) <= state.arcFlow.size();
             ++j) {
            Json arc = Json::object();
            arc["from"] = nodeLabel(names, net.arcFrom[static_cast<std::size_t>(j)]);
            arc["to"] = nodeLabel(names, net.arcTo[static_cast<std::size_t>(j)]);
            arc["flow"] = jsonReal<Json>(state.arcFlow[static_cast<std::size_t>(j) - 1]);
            list.push_back(arc);
        }
    });
    out["arcs"] = list;
}

// The template body lives here, so other sources can link just these two JSON types.
template void addNames(nlohmann::json&, const Program&, const Snapshot&, bool);
template void addNames(nlohmann::ordered_json&, const Program&, const Snapshot&, bool);

}  // namespace korvel::cli
