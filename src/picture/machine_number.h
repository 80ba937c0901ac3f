// Numbers written for machines (SVG attributes, Graphviz attributes): always a
// decimal point, whatever the process's locale (a Russian one writes a comma).
#pragma once

#include <string>

namespace korvel::picture {

// `value` in fixed-point form with exactly `decimals` decimals ("0.944444").
std::string machineNumber(double value, int decimals);

}  // namespace korvel::picture
