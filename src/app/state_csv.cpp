/*
 * Writes a pass's arcs and then its nodes as two CSV tables in one string, each row going through
 * csvLine for its quoting. Column names are fixed English words, independent of the interface
 * language, and the classes and bounds use the stable keys from results_rows.
 */
#include "app/state_csv.h"

#include <charconv>
#include <cmath>

#include "app/node_names.h"
#include "app/results_csv.h"
#include "app/results_rows.h"

namespace korvel {

namespace {

// The shortest text that reads back as the same double; not-a-number and the
// infinities as the report writes them.
std::string number(double value) {
    // Handled first because to_chars would spell these values in its own way, such as "nan" and
    // "inf".
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char text[32];
    // The shortest form of a double takes at most 24 characters, so the buffer can't run out. No
    // terminating zero is written; result.ptr marks the end.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

// A float is widened exactly before printing, so 0.1f appears as 0.10000000149011612.
template <typename Real>
std::string stateCsv(const PassModel<Real>& pass, const std::vector<std::string>& names) {
    std::string out = csvLine({"arc", "from", "to", "flow", "reduced_cost", "class", "at_bound"});
    for (const ArcRow<Real>& arc : pass.arcs)
        out += csvLine({std::to_string(arc.arc), nodeLabel(names, arc.from),
                        nodeLabel(names, arc.to), number(static_cast<double>(arc.flow)),
                        number(static_cast<double>(arc.reducedCost)), keyOf(arc.arcClass),
                        boundKeyOf(arc.flowState)});
    out += '\n' + csvLine({"node", "potential", "imbalance"});
    // A missing imbalance leaves its field empty, which a reader can tell from 0.
    for (const NodeRow<Real>& node : pass.nodes)
        out += csvLine({nodeLabel(names, node.node), number(static_cast<double>(node.potential)),
                        node.imbalance ? number(static_cast<double>(*node.imbalance)) : ""});
    return out;
}

template std::string stateCsv(const PassModel<float>&, const std::vector<std::string>&);
template std::string stateCsv(const PassModel<double>&, const std::vector<std::string>&);

}  // namespace korvel
