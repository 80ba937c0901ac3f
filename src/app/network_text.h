// The network text as fields: its header and arc lines split the way the
// reader splits them, checked field by field with the reader's own words, and
// rewritten for an edit of the table in one form for every front.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/precision.h"
#include "network/network_reader.h"
#include "network/text_box.h"

namespace korvel {

// One line: the first five blank-separated words, as typed, and what follows them.
struct NetworkLine {
    std::vector<std::string> fields;
    std::string note;  // after the fifth field, without the blanks around it
};

NetworkLine splitNetworkLine(std::string_view text);
// The fields parted by one blank, then the note after one more.
std::string canonicalLine(const NetworkLine& line);

// Lines [first, first + removed) of a text give way to `inserted`.
struct LineSplice {
    int first = 0;
    int removed = 0;
    std::vector<std::string> inserted;
};

// An edit of the text: splices in ascending order, each numbered in the text
// as it was, so that applying them from the last keeps the earlier numbers
// true. A refused edit has no splices and says why.
struct TextEdit {
    std::vector<LineSplice> splices;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};

void applyEdit(std::vector<std::string>& lines, const TextEdit& edit);

// A cell of the table: row 0 is the header, row j arc j; fields 0..4.
struct CellText {
    int row = 0;
    int field = 0;
    std::string text;
};

class NetworkText {
  public:
    static constexpr int fieldCount = 5;
    // A table holds at most this many rows, whatever a header announces.
    static constexpr int mostRows = 1000;

    NetworkText() : NetworkText(0, {}) {}
    // A text of `lineCount` lines, of which only the header and the arc lines are asked for.
    NetworkText(int lineCount, const std::function<std::string(int)>& line,
                Precision precision = Precision::single);
    NetworkText(const TextBox& box, Precision precision);
    explicit NetworkText(const std::vector<std::string>& lines,
                         Precision precision = Precision::single);

    // The arc rows: the header's n of them where the text has that many lines
    // after it, else as many as it has; where n is no count, the lines up to
    // the first empty one.
    int rows() const { return static_cast<int>(lines_.size()) - 1; }
    int textLines() const { return textLines_; }
    const NetworkLine& line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    // The text of a cell, empty where the line has no such field.
    std::string cell(int row, int field) const;
    // m where the header gives it within its range, else 0.
    int nodeCount() const { return context_.nodeCount; }

    // The reader's words for a cell as it stands, or for a text typed into it; empty where
    // the reader takes it.
    std::string refusal(int row, int field) const;
    std::string refusal(int row, int field, std::string_view text) const;
    // Whether any cell is refused.
    bool anyRefusal() const;

    // Each edit rewrites the lines it changes in the canonical form and leaves
    // every other line as it was; the arc count follows the rows.
    TextEdit setCells(const std::vector<CellText>& cells) const;
    TextEdit setCell(int row, int field, std::string_view text) const {
        return setCells({{row, field, std::string(text)}});
    }
    // A new arc before row `at` (1..rows()+1).
    TextEdit addArc(int at, const std::array<std::string, fieldCount>& fields) const;
    TextEdit deleteArc(int row) const;
    // Arc `row` to place `to` (1..rows()), the arcs between moving up or down by one.
    TextEdit moveArc(int row, int to) const;

    // An arc for the table to add: from the source to the sink, one unit at no cost.
    std::array<std::string, fieldCount> newArcFields() const;
    // The header and arc lines in the canonical form.
    std::vector<std::string> canonicalLines() const;

  private:
    std::string refusalOf(int row, int field, std::string_view text) const;
    TextEdit withArcCount(int count, LineSplice arcSplice) const;

    std::vector<NetworkLine> lines_;  // the header, then the arcs
    int textLines_ = 0;
    Precision precision_ = Precision::single;
    FieldContext context_;
};

// A small network to start from: the source, the sink and one arc.
std::string newNetworkText();

// The text with its header and arc lines in the canonical form and every other
// line as it was, each line ended by a line end.
std::string formatNetworkText(std::string_view text);

}  // namespace korvel
