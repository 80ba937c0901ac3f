// The comparison with the LP as a front shows it: the verdict's lines, the
// totals, the arcs and the nodes as rows of texts (the differences marked),
// their headings and the note below, in the interface language.
#pragma once

#include <string>
#include <vector>

#include "app/comparison.h"
#include "network/language.h"

namespace korvel {

struct ComparisonRow {
    std::vector<std::string> cells;
    bool marked = false;  // a difference from the LP that stands out
};

struct ComparisonView {
    std::vector<std::string> verdict;  // its lines
    std::vector<std::string> totalHeadings, arcHeadings, nodeHeadings;
    std::vector<ComparisonRow> totals;  // input, output, cost, cost at the method's input
    std::vector<ComparisonRow> arcs;
    std::vector<ComparisonRow> nodes;
    std::string note;  // what the LP's columns are and what is marked
};

// Numbers with the separator, five decimals: a difference of 1e-4 shows.
ComparisonView comparisonView(const Comparison& comparison, Language language,
                              const std::string& separator);
inline ComparisonView comparisonView(const Program& program, Language language,
                                     const std::string& separator) {
    return comparisonView(compareWithLp(program, language), language, separator);
}

}  // namespace korvel
