// The end verdict and the network's LP in the terminal: the lines on standard
// error, the keys of the JSON, the LP file.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>

#include "app/program.h"

namespace korvel::cli {

// The verdict's line: why the answer is wrong or not judged (with the hint to
// try double precision where that may help), or a right one's rounding notes;
// with `lp` the LP's totals.
void writeVerdict(std::ostream& err, const Program& program, bool lp);

// "verdict" ("right", "wrong", "unjudged"), "optimal" (right), "nonOptimalArcs",
// "unbalancedNodes", "outOfBoundsArcs" and "lpAgrees" once the computation has
// ended; with `lp`, "lp" with the optimum.
void addVerdict(nlohmann::json& out, const Program& program, bool lp);

// The least-cost LP at the method's input so far, for any other solver.
bool exportLp(const Program& program, const std::string& path, std::string& message,
              bool mps = false);

}  // namespace korvel::cli
