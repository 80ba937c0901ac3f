#include "app/network_text.h"

#include <algorithm>
#include <charconv>

namespace korvel {

namespace {

// The reader's blanks: fields are parted by them.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The result points into the argument's storage and must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A whole word read as an integer, as far as deciding how many rows there are.
bool wholeInteger(std::string_view word, int& value) {
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first.
    if (word.starts_with('+')) word.remove_prefix(1);
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The word must be used up to its end: "3x" stops at the x and is no integer. A number beyond
    // int's range comes back as an error.
    return !word.empty() && error == std::errc() && stop == end;
}

// In the precision the text will be read in: a number beyond float's range is
// refused in single precision alone.
std::string fieldRefusalIn(Precision precision, LineRole role, int line, int field,
                           std::string_view text, const FieldContext& context) {
    return precision == Precision::precise ? fieldRefusal<double>(role, line, field, text, context)
                                           : fieldRefusal<float>(role, line, field, text, context);
}

}  // namespace

// "0 1 10 1 1 spare  line" gives five fields and the note "spare  line", whose inner blanks stay.
// A line with fewer than five words returns from inside the loop with an empty note.
NetworkLine splitNetworkLine(std::string_view text) {
    NetworkLine line;
    std::size_t p = 0;
    while (line.fields.size() < NetworkText::fieldCount) {
        while (p < text.size() && isBlank(text[p])) ++p;
        if (p == text.size()) return line;
        const std::size_t start = p;
        while (p < text.size() && !isBlank(text[p])) ++p;
        line.fields.emplace_back(text.substr(start, p - start));
    }
    line.note = trimmed(text.substr(p));
    return line;
}

std::string canonicalLine(const NetworkLine& line) {
    std::string out;
    for (const std::string& field : line.fields) {
        if (!out.empty()) out += ' ';
        out += field;
    }
    if (!line.note.empty()) {
        if (!out.empty()) out += ' ';
        out += line.note;
    }
    return out;
}

void applyEdit(std::vector<std::string>& lines, const TextEdit& edit) {
    for (auto s = edit.splices.rbegin(); s != edit.splices.rend(); ++s) {
        // A splice beyond the end is clamped to an append: {5, 1, ...} on three lines removes
        // nothing and inserts after the third. Erase returns the place where the new lines go,
        // which stays valid when the erased range is empty.
        const auto first = lines.begin() + std::min<std::ptrdiff_t>(s->first, std::ssize(lines));
        const auto last = first + std::min<std::ptrdiff_t>(s->removed, lines.end() - first);
        lines.insert(lines.erase(first, last), s->inserted.begin(), s->inserted.end());
    }
}

NetworkText::NetworkText(int lineCount, const std::function<std::string(int)>& line,
                         Precision precision)
    : textLines_(lineCount), precision_(precision) {
    lines_.push_back(lineCount > 0 ? splitNetworkLine(line(0)) : NetworkLine{});
    int rows = 0;
    // A copy, not a reference: the push_back calls below may move the elements of lines_, and the
    // header is still read after them.
    const NetworkLine header = lines_.front();
    int announced = 0;
    // A header announcing 7 in a text of 4 lines gives 3 rows. A missing, negative or unreadable n
    // falls to counting lines up to the first blank one. With no lines at all the bound there is
    // -1, so the line function is not called.
    if (header.fields.size() > 1 && wholeInteger(header.fields[1], announced) && announced >= 0) {
        rows = std::min({announced, lineCount - 1, mostRows});
    } else {
        while (rows < std::min(lineCount - 1, mostRows) && !trimmed(line(rows + 1)).empty()) ++rows;
    }
    for (int j = 1; j <= rows; ++j) lines_.push_back(splitNetworkLine(line(j)));

    // What the checks of S, T and the arcs' ends need: m, S and T where they read.
    const auto reads = [&](int field, FieldContext context, int& value) {
        return static_cast<std::size_t>(field) < header.fields.size() &&
               fieldRefusalIn(precision_, LineRole::header, 0, field,
                              header.fields[static_cast<std::size_t>(field)], context)
                   .empty() &&
               wholeInteger(header.fields[static_cast<std::size_t>(field)], value);
    };
    int value = 0;
    // m has to come first, since S and T are checked against the node count it sets. A field that
    // is refused leaves its part of the context at the default.
    if (reads(0, {}, value)) context_.nodeCount = value;
    if (reads(2, {context_.nodeCount, -1, -1}, value)) context_.source = value;
    if (reads(3, {context_.nodeCount, -1, -1}, value)) context_.sink = value;
}

NetworkText::NetworkText(const TextBox& box, Precision precision)
    : NetworkText(
          box.count(), [&box](int i) { return box.line(i); }, precision) {}

NetworkText::NetworkText(const std::vector<std::string>& lines, Precision precision)
    : NetworkText(
          static_cast<int>(lines.size()),
          [&lines](int i) { return lines[static_cast<std::size_t>(i)]; }, precision) {}

std::string NetworkText::cell(int row, int field) const {
    const NetworkLine& l = line(row);
    return static_cast<std::size_t>(field) < l.fields.size()
               ? l.fields[static_cast<std::size_t>(field)]
               : std::string();
}

std::string NetworkText::refusalOf(int row, int field, std::string_view text) const {
    // An empty text is reported at the first cell alone, so that the same message does not stand
    // in all five.
    if (row == 0 && textLines_ == 0) return field == 0 ? emptyTextMessage() : std::string();
    const LineRole role = row == 0 ? LineRole::header : LineRole::arc;
    FieldContext context = context_;
    // m and n are judged without context: m is what the context is made from.
    if (row == 0 && field < 2) context = {};
    std::string said = fieldRefusalIn(precision_, role, row, field, text, context);
    if (said.empty() && row == 0 && field == 1) {
        int announced = 0;
        // The field check cannot see how long the text is, so the announced count is compared
        // here. With 4 lines there is room for 3 arcs, and n = 5 is refused as missing arc lines.
        // A refusal by the field check itself comes first.
        if (wholeInteger(text, announced) && announced > textLines_ - 1)
            said = missingArcLineMessage(textLines_, announced);
    }
    return said;
}

std::string NetworkText::refusal(int row, int field) const {
    return refusalOf(row, field, cell(row, field));
}

std::string NetworkText::refusal(int row, int field, std::string_view text) const {
    return refusalOf(row, field, trimmed(text));
}

bool NetworkText::anyRefusal() const {
    for (int row = 0; row <= rows(); ++row)
        for (int field = 0; field < fieldCount; ++field)
            if (!refusal(row, field).empty()) return true;
    return false;
}

// Changes gather in copies of the lines, so several cells of one line end up in one splice.
// Splices are made after the last cell has passed, which makes a refused edit leave nothing half
// done. The new values themselves are not checked against the reader here, apart from the blank
// cases below.
TextEdit NetworkText::setCells(const std::vector<CellText>& cells) const {
    std::vector<NetworkLine> changed(lines_.size());
    std::vector<bool> touched(lines_.size(), false);
    TextEdit edit;
    for (const CellText& c : cells) {
        if (c.row < 0 || c.row > rows() || c.field < 0 || c.field >= fieldCount) {
            edit.refusal = "no such cell";
            return edit;
        }
        const auto r = static_cast<std::size_t>(c.row);
        if (!touched[r]) changed[r] = lines_[r];
        touched[r] = true;
        std::vector<std::string>& fields = changed[r].fields;
        const std::string_view text = trimmed(c.text);
        // A cell left empty or holding a blank would shift the fields after it.
        if (text.empty() || text.find_first_of(" \t\v\f") != std::string_view::npos) {
            // The reader's words for the typed text come first; if it has none, those for an empty
            // cell are used.
            edit.refusal = refusalOf(c.row, c.field, text);
            if (edit.refusal.empty())
                edit.refusal =
                    fieldRefusalIn(precision_, c.row == 0 ? LineRole::header : LineRole::arc, c.row,
                                   c.field, {}, {});
            return edit;
        }
        // A field comes after the ones before it.
        if (static_cast<std::size_t>(c.field) > fields.size()) {
            // In a line of two fields, a text for field 4 is refused with the words for the
            // missing field 2. Field 2 itself may be appended, so cells filling up a short line
            // must be given in ascending field order.
            edit.refusal = refusalOf(c.row, static_cast<int>(fields.size()), {});
            return edit;
        }
        if (static_cast<std::size_t>(c.field) == fields.size())
            fields.emplace_back(text);
        else
            fields[static_cast<std::size_t>(c.field)] = text;
    }
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        if (!touched[r]) continue;
        const int row = static_cast<int>(r);
        // An empty text still has a header row in lines_ but no line to remove, hence the 0.
        // Walking the rows upwards yields the ascending order that applyEdit relies on.
        edit.splices.push_back({row, row < textLines_ ? 1 : 0, {canonicalLine(changed[r])}});
    }
    return edit;
}

// The header with n set to `count` and one more splice of the arc lines.
TextEdit NetworkText::withArcCount(int count, LineSplice arcSplice) const {
    TextEdit edit;
    // n is the second field, so without a first one the count would land in m's place.
    if (textLines_ == 0 || lines_.front().fields.empty()) {
        edit.refusal = refusalOf(0, 0, lines_.front().fields.empty() ? "" : cell(0, 0));
        return edit;
    }
    NetworkLine header = lines_.front();
    if (header.fields.size() < 2)
        header.fields.push_back(std::to_string(count));
    else
        header.fields[1] = std::to_string(count);
    edit.splices.push_back({0, 1, {canonicalLine(header)}});
    edit.splices.push_back(std::move(arcSplice));
    return edit;
}

TextEdit NetworkText::addArc(int at, const std::array<std::string, fieldCount>& fields) const {
    at = std::clamp(at, 1, rows() + 1);
    NetworkLine arc;
    arc.fields.assign(fields.begin(), fields.end());
    // The new n follows the rows, not the announced count: a header announcing 5 above 3 arc lines
    // is rewritten with 4. Inserting at rows() + 1 puts the arc after the last one.
    return withArcCount(rows() + 1, {at, 0, {canonicalLine(arc)}});
}

TextEdit NetworkText::deleteArc(int row) const {
    if (row < 1 || row > rows()) return {{}, "no such arc"};
    return withArcCount(rows() - 1, {row, 1, {}});
}

TextEdit NetworkText::moveArc(int row, int to) const {
    if (row < 1 || row > rows() || to < 1 || to > rows()) return {{}, "no such arc"};
    // An edit without splices and without a refusal: it counts as ok and changes nothing.
    if (row == to) return {};
    // The lines between are written in the canonical form too, in their new order.
    const int first = std::min(row, to);
    const int last = std::max(row, to);
    std::vector<std::string> moved;
    for (int j = first; j <= last; ++j) moved.push_back(canonicalLine(line(j)));
    if (row < to)
        std::rotate(moved.begin(), moved.begin() + 1, moved.end());
    else
        std::rotate(moved.rbegin(), moved.rbegin() + 1, moved.rend());
    TextEdit edit;
    edit.splices.push_back({first, last - first + 1, std::move(moved)});
    return edit;
}

std::array<std::string, NetworkText::fieldCount> NetworkText::newArcFields() const {
    // Source and sink are taken as a pair: with S = 1 and T unread, mixing in the default would
    // give an arc from 1 to 1.
    const bool ends = context_.source >= 0 && context_.sink >= 0;
    return {ends ? std::to_string(context_.source) : "0",
            ends ? std::to_string(context_.sink) : "1", "1", "0", "1"};
}

std::vector<std::string> NetworkText::canonicalLines() const {
    std::vector<std::string> out;
    // lines_ holds an empty header even for an empty text; without this return formatting would
    // make a line out of nothing.
    if (textLines_ == 0) return out;
    for (const NetworkLine& l : lines_) out.push_back(canonicalLine(l));
    return out;
}

std::string newNetworkText() { return "2 1 0 1 10\n0 1 10 1 1\n"; }

std::string formatNetworkText(std::string_view text) {
    const std::vector<std::string> lines = splitLines(text);
    // The default precision will do, as it affects field checks and not how lines are split or
    // counted.
    const NetworkText network(lines);
    std::string out;
    for (const std::string& l : network.canonicalLines()) out += l + '\n';
    // The canonical lines are the header and the arcs, so their number is the index of the first
    // line to copy unchanged.
    for (std::size_t i = network.canonicalLines().size(); i < lines.size(); ++i)
        out += lines[i] + '\n';
    return out;
}

}  // namespace korvel
