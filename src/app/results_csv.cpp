/*
 * Builds one CSV text from the arc and node result tables, arcs first, each under headings in the
 * chosen language.
 */
#include "app/results_csv.h"

namespace korvel {

namespace {

std::string csvField(const std::string& cell) {
    // A comma, quote or newline would break the cell apart, so it is wrapped in quotes and its own
    // quotes doubled: a"b becomes "a""b".
    if (cell.find_first_of(",\"\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (const char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

std::vector<std::string> headingTexts(const std::vector<Heading>& headings) {
    std::vector<std::string> out;
    out.reserve(headings.size());
    for (const Heading& heading : headings) out.push_back(heading.text);
    return out;
}

std::vector<std::string> cellTexts(const std::vector<TableCell>& cells) {
    std::vector<std::string> out;
    out.reserve(cells.size());
    for (const TableCell& cell : cells) out.push_back(cell.text);
    return out;
}

}  // namespace

std::string csvLine(const std::vector<std::string>& cells) {
    std::string out;
    // An empty cell still keeps its column: a, nothing, b gives a,,b.
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + csvField(cells[i]);
    return out + '\n';
}

std::string resultsCsv(const ResultsRows& rows, Language language) {
    std::string out = csvLine(headingTexts(arcHeadings(language)));
    for (const ArcTableRow& arc : rows.arcs) out += csvLine(cellTexts(arc.cells));
    // The extra newline leaves a blank line between the tables, even when there are no arcs.
    out += '\n' + csvLine(headingTexts(nodeHeadings(language)));
    for (const NodeTableRow& node : rows.nodes) out += csvLine(cellTexts(node.cells));
    return out;
}

}  // namespace korvel
