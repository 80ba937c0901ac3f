// The results table of a pass as CSV for other programs: the arcs under their
// headings, a blank line, the nodes under theirs. Every front saves the same
// bytes: the window's "Сохранить таблицу как CSV" and the page's download.
#pragma once

#include <string>
#include <vector>

#include "app/results_rows.h"
#include "network/language.h"

namespace korvel {

// A CSV line of `cells`: a field holding the comma, a quote or a line end is
// quoted, so that no cell can split a row.
std::string csvLine(const std::vector<std::string>& cells);

// The rows under the headings in `language`. The rows' numbers are written as
// they were made: make them with "." for a CSV read whatever the locale.
std::string resultsCsv(const ResultsRows& rows, Language language);

}  // namespace korvel
