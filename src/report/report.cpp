/*
 * Turns the solver's tables into lines of text in the box, one block per method. Each line is
 * reserved at an upper bound of its length, filled in place through a moving end pointer, then
 * closed with the length really used. A tag goes to the optional row list after each line,
 * headings and blanks included, so tags and lines stay in step. The blocks only read the tables,
 * so their numbers are those standing at the moment of the call.
 */
#include "report/report.h"

#include <algorithm>

#include "report/number_format.h"

namespace korvel {

namespace {

// One line written straight into the box, its room reckoned beforehand.
class Line {
  public:
    // `room` is an upper bound in characters; the writers below do not check it, so the caller
    // must count every piece it will append. `start_` is declared before `end_`, which is
    // initialised from it.
    Line(TextBox& box, std::size_t room) : box_(box), start_(box.startLine(room)), end_(start_) {}

    Line& text(std::string_view piece) {
        end_ = std::copy(piece.begin(), piece.end(), end_);
        return *this;
    }
    Line& integer(int value) {
        end_ = writeInteger(end_, value);
        return *this;
    }
    template <typename Real>
    Line& real(Real value, int precision, int decimals, std::string_view separator) {
        end_ = writeFixed(end_, value, precision, decimals, separator);
        return *this;
    }
    template <typename Real>
    Line& reals(const Real* values, std::size_t count, int precision, int decimals,
                std::string_view separator) {
        end_ = writeFixedRow(end_, values, count, precision, decimals, separator);
        return *this;
    }
    // Closes the line at the length written, which may be less than the room reserved.
    int finish() { return box_.finishLine(static_cast<std::size_t>(end_ - start_)); }

  private:
    TextBox& box_;
    char* start_;
    char* end_;
};

// Size of an inclusive range: 1..3 gives 3, while an empty one such as 1..0 gives 0 instead of
// wrapping round.
std::size_t count(int first, int last) {
    return last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
}

}  // namespace

template <typename Real>
std::size_t ReportWriter<Real>::realRoom(int precision, int decimals) const {
    return fixedRoom(precision, decimals) + separator_.size();
}

// A line of numbers, each followed by a blank.
template <typename Real>
void ReportWriter<Real>::realRow(ReportRow kind, int first, int last, const Real* values,
                                 int precision, int decimals) {
    // `values` is indexed by node or arc number, so arc rows start at element 1. With a
    // one-character separator, fixed(8, 3) needs 8 + 5 + 3 + 1 = 17 characters, 18 with its blank.
    const std::size_t n = count(first, last);
    Line line(box_, n * (realRoom(precision, decimals) + 1));
    line.reals(values + first, n, precision, decimals, separator_).finish();
    note(kind);
}

template <typename Real>
void ReportWriter<Real>::labels() {
    add("");
    add(words_.labels);
    Line line(box_, count(0, net_.nodeCount - 1) * (integerRoom + 1));
    for (int i = 0; i < net_.nodeCount; ++i) line.integer(tables_.scratch.labelArc[i]).text(" ");
    line.finish();
    note(ReportRow::labels);
}

template <typename Real>
void ReportWriter<Real>::path() {
    add("");
    add(words_.path);
    const auto& walk = tables_.scratch.walk;
    // Each step takes two integers and the four signs ")<" and "<("; the 2 is for the outer
    // brackets. Two steps reserve 2 + 2 x 26 + 11 = 65, enough for "(2)<2<(1)<1<(0)".
    Line line(box_,
              2 + static_cast<std::size_t>(walk.stepCount) * (2 * integerRoom + 4) + integerRoom);
    line.text("(");
    for (int s = 0; s < walk.stepCount; ++s)
        line.integer(walk.steps[s].node).text(")<").integer(walk.steps[s].arc).text("<(");
    line.integer(walk.lastNode).text(")");
    line.finish();
    note(ReportRow::path);
}

template <typename Real>
void ReportWriter<Real>::flowIncrement() {
    const std::string_view header = words_.flow;
    // Two blanks are counted for each of the four amounts, though the last has none after it.
    Line line(box_, header.size() + 4 * (realRoom(8, 5) + 2));
    line.text(header);
    line.real(tables_.scratch.walk.taken, 8, 5, separator_).text("  ");
    line.real(tables_.solution.inputFlow, 8, 5, separator_).text("  ");
    line.real(tables_.scratch.pathFlow, 8, 5, separator_).text("  ");
    line.real(tables_.solution.outputFlow, 8, 5, separator_);
    // The amounts' line is closed and noted before realRow starts the next one.
    line.finish();
    note(ReportRow::flowAmounts);
    realRow(ReportRow::arcFlow, 1, net_.arcCount, tables_.solution.arcFlow.data(), 8, 3);
}

template <typename Real>
void ReportWriter<Real>::potentialsStep() {
    add("");
    const std::string_view header = words_.step;
    // The 3 is for the blanks between theta and its arc.
    Line line(box_, header.size() + realRoom(8, 5) + 3 + integerRoom);
    line.text(header)
        .real(tables_.scratch.theta, 8, 5, separator_)
        .text("   ")
        .integer(tables_.scratch.thetaArc);
    line.finish();
    note(ReportRow::step);
    realRow(ReportRow::nodeDelta, 0, net_.nodeCount - 1, tables_.scratch.nodeDelta.data(), 8, 3);
    realRow(ReportRow::arcDelta, 1, net_.arcCount, tables_.scratch.arcDelta.data(), 8, 3);
    realRow(ReportRow::potential, 0, net_.nodeCount - 1, tables_.solution.nodePotential.data(), 8,
            3);
    realRow(ReportRow::arcShift, 1, net_.arcCount, tables_.solution.arcShift.data(), 8, 3);
}

template <typename Real>
void ReportWriter<Real>::totals() {
    add("");
    const std::string_view header = words_.totals, input = words_.input, output = words_.output,
                           cost = words_.cost;
    // The gaps between the totals are part of the words themselves, so their sizes already cover
    // them.
    Line line(box_,
              header.size() + input.size() + output.size() + cost.size() + 3 * realRoom(10, 3));
    line.text(header).text(input).real(tables_.solution.inputFlow, 10, 3, separator_);
    line.text(output).real(tables_.solution.outputFlow, 10, 3, separator_);
    line.text(cost).real(tables_.solution.totalCost, 10, 3, separator_);
    line.finish();
    note(ReportRow::totals);
}

template <typename Real>
void ReportWriter<Real>::finalRows() {
    add(words_.finalFlows);
    realRow(ReportRow::finalFlow, 1, net_.arcCount, tables_.solution.arcFlow.data(), 7, 3);
    add(words_.finalPotentials);
    realRow(ReportRow::finalPotential, 0, net_.nodeCount - 1, tables_.solution.nodePotential.data(),
            7, 3);
}

// The member templates are defined in this source file, so another number type needs its own
// instantiation here to link.
template class ReportWriter<float>;
template class ReportWriter<double>;

}  // namespace korvel
