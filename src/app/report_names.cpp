#include "app/report_names.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "report/check.h"
#include "report/number_format.h"
#include "report/report.h"

namespace korvel {

namespace {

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

std::vector<Token> words(std::string_view text, std::size_t from) {
    return runs(text, from, [](char c) { return c != ' ' && c != '\t'; });
}

// The token under byte `at`, or the one just before it: a cursor after a
// number's last digit still names that number. -1 where none is.
int tokenAt(const std::vector<Token>& tokens, std::size_t at) {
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

// "дуга 5" or "arc 5".
std::string arcWord(int arc, Language language) {
    return say(language, "дуга ", "arc ") + integer(arc);
}

std::string labelName(int node, int label, Language language) {
    std::string name = say(language, "метка узла ", "label of node ") + integer(node) + ": ";
    if (label == -1) return name + say(language, "источник", "the source");
    if (label == 0) return name + say(language, "нет метки", "no label");
    return name + arcWord(label, language);
}

template <typename Real>
std::string pathName(const PassRecord<Real>& record, int nodeCount, int k, Language language) {
    const bool cycle = record.kind == PassKind::cycle;
    const FlowWalk<Real>& walk = record.walk;
    const char* of =
        cycle ? say(language, " цикла", " of the cycle") : say(language, " пути", " of the path");
    if (k % 2 == 1) {
        const int step = k / 2;
        if (step >= walk.stepCount) return {};
        return arcWord(walk.steps[step].arc, language) + of;
    }
    const int step = k / 2;
    if (step > walk.stepCount) return {};
    const int node = step < walk.stepCount ? walk.steps[step].node : walk.lastNode;
    const std::string named = say(language, "узел ", "node ") + integer(node);
    if (cycle && node == nodeCount && record.cycleNode >= 0)
        return named + say(language, ": цикл замыкается в узле ", ": the cycle closes at node ") +
               integer(record.cycleNode);
    return named + of;
}

std::string arcRowName(ReportRow row, int arc, Language language) {
    const std::string j = integer(arc);
    switch (row) {
        case ReportRow::arcFlow:
            return say(language, "поток по дуге ", "flow on arc ") + j;
        case ReportRow::finalFlow:
            return say(language, "поток по дуге ", "flow on arc ") + j +
                   say(language, " (итог)", " (final)");
        case ReportRow::arcDelta:
            return say(language, "скорость сдвига дуги ", "rate of the shift of arc ") + j +
                   say(language, " на единицу θ", " per unit of θ");
        default:
            return say(language, "сдвиг дуги ", "shift of arc ") + j;
    }
}

std::string nodeRowName(ReportRow row, int node, Language language) {
    const std::string v = integer(node);
    switch (row) {
        case ReportRow::nodeDelta:
            return say(language, "скорость роста потенциала узла ",
                       "rate of growth of the potential of node ") +
                   v + say(language, " на единицу θ", " per unit of θ");
        case ReportRow::finalPotential:
            return say(language, "потенциал узла ", "potential of node ") + v +
                   say(language, " (итог)", " (final)");
        default:
            return say(language, "потенциал узла ", "potential of node ") + v;
    }
}

// The bytes of the header a line starts with, in whichever language the pass
// wrote it: the numbers follow it.
std::size_t headerLength(std::string_view text, const char* russian, const char* english) {
    if (text.starts_with(english)) return std::strlen(english);
    return text.starts_with(russian) ? std::strlen(russian) : 0;
}

// The name of a number on a line the pass wrote.
template <typename Real>
std::string rowName(const PassModel<Real>& pass, ReportRow row, std::string_view text,
                    std::size_t at, Language language) {
    const int m = pass.tables.network.nodeCount;
    const int n = pass.tables.network.arcCount;
    const PassRecord<Real>& record = pass.record;
    const int k = tokenAt(words(text, 0), at);
    const int english = language == Language::english ? 1 : 0;
    switch (row) {
        case ReportRow::other:
            return {};
        case ReportRow::labels:
            if (k < 0 || k >= m || k >= record.labelCount) return {};
            return labelName(k, record.labelArc[static_cast<std::size_t>(k)], language);
        case ReportRow::path: {
            const int d = tokenAt(
                runs(text, 0, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }),
                at);
            return d < 0 ? std::string() : pathName(record, m, d, language);
        }
        case ReportRow::flowAmounts: {
            static constexpr const char* names[2][4] = {
                {"приращение потока из источника", "входной поток",
                 "приращение потока в сток (с учетом коэффициентов)", "выходной поток"},
                {"increment of the flow out of the source", "input flow",
                 "increment of the flow into the sink (with the gains)", "output flow"}};
            const int t = tokenAt(
                words(text, headerLength(text, russianReport.flow, englishReport.flow)), at);
            return t >= 0 && t < 4 ? names[english][t] : std::string();
        }
        case ReportRow::step: {
            const int t = tokenAt(
                words(text, headerLength(text, russianReport.step, englishReport.step)), at);
            if (t == 0) return say(language, "шаг потенциалов θ", "potentials step θ");
            if (t == 1)
                return arcWord(record.thetaArc, language) +
                       say(language, ", ограничившая θ", ", which limited θ");
            return {};
        }
        case ReportRow::totals: {
            static constexpr const char* names[2][3] = {
                {"входной поток (итог)", "выходной поток (итог)",
                 "функционал (итог): Σ цена·поток"},
                {"input flow (final)", "output flow (final)", "cost (final): Σ price·flow"}};
            std::vector<Token> numbers;
            for (const Token& t : words(text, 0))
                if (numeric(text.substr(t.begin, t.end - t.begin))) numbers.push_back(t);
            const int t = tokenAt(numbers, at);
            return t >= 0 && t < 3 ? names[english][t] : std::string();
        }
        case ReportRow::arcFlow:
        case ReportRow::finalFlow:
        case ReportRow::arcDelta:
        case ReportRow::arcShift:
            return k >= 0 && k < n ? arcRowName(row, k + 1, language) : std::string();
        case ReportRow::nodeDelta:
        case ReportRow::potential:
        case ReportRow::finalPotential:
            return k >= 0 && k < m ? nodeRowName(row, k, language) : std::string();
    }
    return {};
}

std::string markerName(const ArcMark& mark, Language language) {
    const std::string arc =
        arcWord(mark.arc, language) + say(language, " оптимальна: ", " is optimal: ");
    if (std::strcmp(mark.marker, "--") == 0)
        return arc + say(language, "пустая (--)", "empty (--)");
    if (std::strcmp(mark.marker, "++") == 0) return arc + say(language, "полная (++)", "full (++)");
    return arc + say(language, "поток между нулем и пропускной способностью (+-)",
                     "flow between zero and the capacity (+-)");
}

// The name of a number on a line of a check after the pass: every check of the
// same state writes the same lines, the arcs' two, one per arc of negative
// capacity, and the imbalances'.
template <typename Real>
std::string checkName(const CheckResult<Real>& check, int lineOfChecks, std::string_view text,
                      std::size_t at, Language language) {
    const int negatives = static_cast<int>(check.negativeCapacity.size());
    const int line = lineOfChecks % (3 + negatives);
    if (line == 0) {
        const int t = tokenAt(
            words(text, headerLength(text, optimalArcsHeader, optimalArcsHeaderEnglish)), at);
        if (t < 0 || t >= static_cast<int>(check.optimal.size())) return {};
        return markerName(check.optimal[static_cast<std::size_t>(t)], language);
    }
    if (line == 1) {
        const int t = tokenAt(
            words(text, headerLength(text, nonOptimalArcsHeader, nonOptimalArcsHeaderEnglish)), at);
        if (t < 0 || t >= static_cast<int>(check.nonOptimal.size())) return {};
        return arcWord(check.nonOptimal[static_cast<std::size_t>(t)], language) +
               say(language, " не оптимальна", " is not optimal");
    }
    if (line < 2 + negatives)
        return arcWord(check.negativeCapacity[static_cast<std::size_t>(line - 2)], language) +
               say(language, ": пропускная способность меньше 0, проверка ее не оценивает",
                   ": its capacity is below 0, the check does not judge it");
    // "v(  b)  " for each node: an entry runs to its closing parenthesis.
    std::vector<Token> entries;
    std::size_t from = headerLength(text, imbalanceHeader, imbalanceHeaderEnglish);
    for (std::size_t close = text.find(')', from); close != std::string_view::npos;
         close = text.find(')', from)) {
        entries.push_back({from, close + 1});
        from = close + 1;
    }
    const int t = tokenAt(entries, at);
    if (t < 0 || t >= static_cast<int>(check.imbalances.size())) return {};
    return say(language, "дисбаланс узла ", "imbalance of node ") +
           integer(check.imbalances[static_cast<std::size_t>(t)].node);
}

}  // namespace

template <typename Real>
std::string reportNumberName(const PassModel<Real>& pass, int lineOfBlock, std::string_view text,
                             std::size_t at, Language language) {
    const ReportRows& rows = pass.record.rows;
    if (lineOfBlock < 0) return {};
    if (lineOfBlock < rows.count)
        return rowName(pass, rows.row[static_cast<std::size_t>(lineOfBlock)], text, at, language);
    return checkName(pass.check, lineOfBlock - rows.count, text, at, language);
}

template std::string reportNumberName(const PassModel<float>&, int, std::string_view, std::size_t,
                                      Language);
template std::string reportNumberName(const PassModel<double>&, int, std::string_view, std::size_t,
                                      Language);

std::size_t utf8Offset(std::string_view text, int utf16Column) {
    std::size_t i = 0;
    int units = 0;
    while (i < text.size() && units < utf16Column) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i = std::min(text.size(), i + length);
    }
    return i;
}

}  // namespace korvel
