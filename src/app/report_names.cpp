/*
 * Finds what the number at a cursor position in a pass's report block stands for and names it in
 * Russian. reportNumberName sends the pass's own lines to rowName, by the row kind recorded for
 * each, and later lines to checkName. Both cut the line into tokens, pick one with tokenAt and use
 * its ordinal as an index into the record or the check, without parsing the digits. An ordinal
 * outside the data gives an empty name.
 */
#include "app/report_names.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "report/check.h"
#include "report/number_format.h"
#include "report/report.h"

namespace korvel {

namespace {

// Half-open byte range: end is the byte just past the token.
struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Runs of characters that `inside` accepts, from byte `from` on.
template <typename Inside>
std::vector<Token> runs(std::string_view text, std::size_t from, Inside inside) {
    std::vector<Token> out;
    std::size_t i = from;
    while (i < text.size()) {
        if (!inside(text[i])) {
            ++i;
            continue;
        }
        Token t{i, i};
        while (t.end < text.size() && inside(text[t.end])) ++t.end;
        out.push_back(t);
        i = t.end;
    }
    return out;
}

// Bytes other than space and tab belong to a word, so a multi-byte Cyrillic letter stays whole.
// Passing a header's length as `from` keeps the header out of the count, and the first value
// becomes token 0.
std::vector<Token> words(std::string_view text, std::size_t from) {
    return runs(text, from, [](char c) { return c != ' ' && c != '\t'; });
}

// The token under byte `at`, or the one just before it: a cursor after a
// number's last digit still names that number. -1 where none is.
int tokenAt(const std::vector<Token>& tokens, std::size_t at) {
    // Containment is tried over the whole list before the end rule, because tokens may touch: with
    // ranges 0-6 and 6-12, byte 6 belongs to the second, not to the end of the first.
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (at >= tokens[k].begin && at < tokens[k].end) return static_cast<int>(k);
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (at == tokens[k].end) return static_cast<int>(k);
    return -1;
}

// A token the report wrote as a number: it has a digit, or reads INF or NAN.
bool numeric(std::string_view token) {
    for (char c : token)
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) return true;
    return token.find("INF") != std::string_view::npos ||
           token.find("NAN") != std::string_view::npos;
}

std::string labelName(int node, int label) {
    std::string name = "метка узла " + integer(node) + ": ";
    if (label == -1) return name + "источник";
    if (label == 0) return name + "нет метки";
    return name + "дуга " + integer(label);
}

// Nodes and arcs alternate along the line, so the k-th number is a node for even k and an arc for
// odd k, both of step k / 2. With two steps, k = 0..4 gives steps[0].node, steps[0].arc,
// steps[1].node, steps[1].arc, lastNode; a larger k gives an empty name.
template <typename Real>
std::string pathName(const PassRecord<Real>& record, int nodeCount, int k) {
    const bool cycle = record.kind == PassKind::cycle;
    const FlowWalk<Real>& walk = record.walk;
    if (k % 2 == 1) {
        const int step = k / 2;
        if (step >= walk.stepCount) return {};
        return "дуга " + integer(walk.steps[step].arc) + (cycle ? " цикла" : " пути");
    }
    const int step = k / 2;
    if (step > walk.stepCount) return {};
    const int node = step < walk.stepCount ? walk.steps[step].node : walk.lastNode;
    // Nodes run 0..nodeCount-1, so nodeCount itself is no real node; in a cycle it marks the
    // closing, and the name gives cycleNode as well.
    if (cycle && node == nodeCount && record.cycleNode >= 0)
        return "узел " + integer(node) + ": цикл замыкается в узле " + integer(record.cycleNode);
    return "узел " + integer(node) + (cycle ? " цикла" : " пути");
}

std::string arcRowName(ReportRow row, int arc) {
    const std::string j = integer(arc);
    switch (row) {
        case ReportRow::arcFlow:
            return "поток по дуге " + j;
        case ReportRow::finalFlow:
            return "поток по дуге " + j + " (итог)";
        case ReportRow::arcDelta:
            return "скорость сдвига дуги " + j + " на единицу θ";
        default:
            return "сдвиг дуги " + j;
    }
}

std::string nodeRowName(ReportRow row, int node) {
    const std::string v = integer(node);
    switch (row) {
        case ReportRow::nodeDelta:
            return "скорость роста потенциала узла " + v + " на единицу θ";
        case ReportRow::finalPotential:
            return "потенциал узла " + v + " (итог)";
        default:
            return "потенциал узла " + v;
    }
}

// The name of a number on a line the pass wrote.
template <typename Real>
std::string rowName(const PassModel<Real>& pass, ReportRow row, std::string_view text,
                    std::size_t at) {
    const int m = pass.tables.network.nodeCount;
    const int n = pass.tables.network.arcCount;
    const PassRecord<Real>& record = pass.record;
    // Counts words from the start of the line, which suits the rows without a heading; the others
    // cut the line again in their own case.
    const int k = tokenAt(words(text, 0), at);
    switch (row) {
        case ReportRow::other:
            return {};
        case ReportRow::labels:
            if (k < 0 || k >= m || k >= record.labelCount) return {};
            return labelName(k, record.labelArc[static_cast<std::size_t>(k)]);
        case ReportRow::path: {
            // Digit runs are counted instead of words, so a sign written against a number cannot
            // shift the ordinal that pathName relies on.
            const int d = tokenAt(
                runs(text, 0, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }),
                at);
            return d < 0 ? std::string() : pathName(record, m, d);
        }
        case ReportRow::flowAmounts: {
            static constexpr const char* names[] = {
                "приращение потока из источника", "входной поток",
                "приращение потока в сток (с учетом коэффициентов)", "выходной поток"};
            const int t = tokenAt(words(text, std::strlen(flowHeader)), at);
            return t >= 0 && t < 4 ? names[t] : std::string();
        }
        case ReportRow::step: {
            const int t = tokenAt(words(text, std::strlen(stepHeader)), at);
            if (t == 0) return "шаг потенциалов θ";
            if (t == 1) return "дуга " + integer(record.thetaArc) + ", ограничившая θ";
            return {};
        }
        case ReportRow::totals: {
            static constexpr const char* names[] = {"входной поток (итог)", "выходной поток (итог)",
                                                    "функционал (итог): Σ цена·поток"};
            std::vector<Token> numbers;
            // Words without a digit are dropped, so ordinals 0, 1 and 2 fall on the totals
            // whatever text stands between them. INF and NAN still hold their place in the count.
            for (const Token& t : words(text, 0))
                if (numeric(text.substr(t.begin, t.end - t.begin))) numbers.push_back(t);
            const int t = tokenAt(numbers, at);
            return t >= 0 && t < 3 ? names[t] : std::string();
        }
        case ReportRow::arcFlow:
        case ReportRow::finalFlow:
        case ReportRow::arcDelta:
        case ReportRow::arcShift:
            // Arcs are numbered from 1 and nodes from 0, so token 0 is arc 1 here and node 0 in
            // the case below.
            return k >= 0 && k < n ? arcRowName(row, k + 1) : std::string();
        case ReportRow::nodeDelta:
        case ReportRow::potential:
        case ReportRow::finalPotential:
            return k >= 0 && k < m ? nodeRowName(row, k) : std::string();
    }
    return {};
}

std::string markerName(const ArcMark& mark) {
    const std::string arc = "дуга " + integer(mark.arc) + " оптимальна: ";
    if (std::strcmp(mark.marker, "--") == 0) return arc + "пустая (--)";
    if (std::strcmp(mark.marker, "++") == 0) return arc + "полная (++)";
    return arc + "поток между нулем и пропускной способностью (+-)";
}

// The name of a number on a line of a check after the pass: every check of the
// same state writes the same lines, the arcs' two, one per arc of negative
// capacity, and the imbalances'.
template <typename Real>
std::string checkName(const CheckResult<Real>& check, int lineOfChecks, std::string_view text,
                      std::size_t at) {
    const int negatives = static_cast<int>(check.negativeCapacity.size());
    const int line = lineOfChecks % (3 + negatives);
    if (line == 0) {
        const int t = tokenAt(words(text, std::strlen(optimalArcsHeader)), at);
        if (t < 0 || t >= static_cast<int>(check.optimal.size())) return {};
        return markerName(check.optimal[static_cast<std::size_t>(t)]);
    }
    if (line == 1) {
        const int t = tokenAt(words(text, std::strlen(nonOptimalArcsHeader)), at);
        if (t < 0 || t >= static_cast<int>(check.nonOptimal.size())) return {};
        return "дуга " + integer(check.nonOptimal[static_cast<std::size_t>(t)]) + " не оптимальна";
    }
    if (line < 2 + negatives)
        return "дуга " + integer(check.negativeCapacity[static_cast<std::size_t>(line - 2)]) +
               ": пропускная способность меньше 0, проверка ее не оценивает";
    // "v(  b)  " for each node: an entry runs to its closing parenthesis.
    std::vector<Token> entries;
    // Padding inside the parentheses would make words() break one entry in two, so entries are cut
    // at ')'. They touch: the blanks after one entry belong to the next, and a byte among them
    // names the following node.
    std::size_t from = std::strlen(imbalanceHeader);
    for (std::size_t close = text.find(')', from); close != std::string_view::npos;
         close = text.find(')', from)) {
        entries.push_back({from, close + 1});
        from = close + 1;
    }
    const int t = tokenAt(entries, at);
    if (t < 0 || t >= static_cast<int>(check.imbalances.size())) return {};
    return "дисбаланс узла " + integer(check.imbalances[static_cast<std::size_t>(t)].node);
}

}  // namespace

template <typename Real>
std::string reportNumberName(const PassModel<Real>& pass, int lineOfBlock, std::string_view text,
                             std::size_t at) {
    const ReportRows& rows = pass.record.rows;
    if (lineOfBlock < 0) return {};
    if (lineOfBlock < rows.count)
        return rowName(pass, rows.row[static_cast<std::size_t>(lineOfBlock)], text, at);
    return checkName(pass.check, lineOfBlock - rows.count, text, at);
}

// The template's body is in this file and the header declares these two as extern, so another Real
// needs a line in both places to link.
template std::string reportNumberName(const PassModel<float>&, int, std::string_view, std::size_t);
template std::string reportNumberName(const PassModel<double>&, int, std::string_view, std::size_t);

// The lead byte gives a character's length, and a 4-byte character takes two UTF-16 units. Column
// 3 of "метка" is byte 6. A column inside a surrogate pair lands after the character.
std::size_t utf8Offset(std::string_view text, int utf16Column) {
    std::size_t i = 0;
    int units = 0;
    while (i < text.size() && units < utf16Column) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        // The clamp keeps a sequence cut off at the end of the line from giving an offset past the
        // text.
        i = std::min(text.size(), i + length);
    }
    return i;
}

}  // namespace korvel
