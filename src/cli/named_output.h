// The nodes' names beside the numbers in korvel-cli's JSON and trace, for a
// network whose text names its nodes (a CSV list, a JSON network, a text with
// a names note).
#pragma once

#include <nlohmann/json.hpp>

#include "app/program.h"

namespace korvel::cli {

// "nodes" (the names in node order), "potentials" by name and "arcs" (each
// arc's ends by name and its flow), where the network has names; nothing else.
template <typename Json>
void addNames(Json& out, const Program& program, const Snapshot& state, bool arcs = true);

extern template void addNames(nlohmann::json&, const Program&, const Snapshot&, bool);
extern template void addNames(nlohmann::ordered_json&, const Program&, const Snapshot&, bool);

}  // namespace korvel::cli
