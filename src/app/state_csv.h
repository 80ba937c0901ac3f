// The state a pass left as CSV for other programs: the arcs (their ends, flow,
// reduced cost, class and the bound the flow stands at), a blank line, the
// nodes (potential and imbalance). Nodes by name where the network has names;
// numbers in the shortest form that reads back to the same value, with a
// point whatever the locale.
#pragma once

#include <string>
#include <vector>

#include "app/pass_model.h"

namespace korvel {

template <typename Real>
std::string stateCsv(const PassModel<Real>& pass, const std::vector<std::string>& names);

extern template std::string stateCsv(const PassModel<float>&, const std::vector<std::string>&);
extern template std::string stateCsv(const PassModel<double>&, const std::vector<std::string>&);

}  // namespace korvel
