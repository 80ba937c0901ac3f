// The results table of a pass as rows of cells, in the interface language:
// every arc (its ends, flow and capacity, price, gain, reduced cost, class and
// the check's marker) and every node (its potential, imbalance and label). The
// class and the marker are values a front styles and finds rows by; their
// words are here, as every cell's text and sort key.
#pragma once

#include <string>
#include <vector>

#include "app/pass_model.h"
#include "network/language.h"

namespace korvel {

// The check's marker of an arc.
enum class CheckMark {
    empty,       // "--": optimal at no flow
    full,        // "++": optimal at full capacity
    between,     // "+-": optimal between its bounds
    notOptimal,  // the check's condition fails
    declined,    // a negative capacity, which the check does not judge
};

// The marker's and the class's stable names ("notOptimal", "below"), for a
// front's styles and its machine-read output.
const char* keyOf(CheckMark mark);
const char* keyOf(ArcClass arcClass);
// The bound a flow stands at, as machine-read output names it: "lower", "upper", "no".
const char* boundKeyOf(FlowState state);
// Their words in the table: "--", "неопт." / "not opt.", "c < 0"; "d > 0".
const char* wordOf(CheckMark mark, Language language);
const char* wordOf(ArcClass arcClass);

// A cell: its text and the number a column sorts it by.
struct TableCell {
    std::string text;
    double key = 0;
    bool operator==(const TableCell&) const = default;
};

// A column's heading and what it stands for (empty where the heading says it all).
struct Heading {
    std::string text;
    std::string tip;
};

struct ArcTableRow {
    int arc = 0;
    ArcClass arcClass = ArcClass::zero;
    CheckMark mark = CheckMark::empty;
    std::vector<TableCell> cells;  // in the order of arcHeadings()
};

struct NodeTableRow {
    int node = 0;
    std::vector<TableCell> cells;  // in the order of nodeHeadings()
};

struct ResultsRows {
    std::vector<ArcTableRow> arcs;    // arcs 1..n at 0..n-1
    std::vector<NodeTableRow> nodes;  // nodes 0..m-1
};

std::vector<Heading> arcHeadings(Language language);
std::vector<Heading> nodeHeadings(Language language);

// The rows of a pass's model, numbers with the separator.
template <typename Real>
ResultsRows resultsRows(const PassModel<Real>& pass, Language language,
                        const std::string& separator);

extern template ResultsRows resultsRows(const PassModel<float>&, Language, const std::string&);
extern template ResultsRows resultsRows(const PassModel<double>&, Language, const std::string&);

// The marker of an arc's row as the check left it.
template <typename Real>
CheckMark checkMarkOf(const ArcRow<Real>& arc) {
    if (!arc.judged) return CheckMark::declined;
    if (!arc.optimal) return CheckMark::notOptimal;
    const std::string marker = arc.marker;
    return marker == "++"   ? CheckMark::full
           : marker == "+-" ? CheckMark::between
                            : CheckMark::empty;
}

}  // namespace korvel
