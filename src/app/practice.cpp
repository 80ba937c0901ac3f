/*
 * Grades a learner's answers about the next pass of the computation by running that pass ahead of
 * time on a copy of the tables. The trial run's tables and record become keyed values in
 * passParts, and Grader compares each typed entry with the value under the same key, adding a hint
 * and marks for the picture where it is wrong. Practice keeps the state between calls: follow must
 * notice a new pass or run before grade counts a try, and grade tells the caller whether the pass
 * is to be held back. The first grading of a pass is what counts in PracticeRecord and its score
 * line. A PracticePlan read from the network text narrows down which parts are asked.
 */
#include "app/practice.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/controls.h"
#include "app/pass_keys.h"
#include "app/program.h"
#include "app/run_series.h"
#include "network/text_box.h"
#include "report/number_format.h"

namespace korvel {

const char* numberFormName(NumberForm form) {
    switch (form) {
        case NumberForm::integer:
            return "integer";
        case NumberForm::decimal:
            return "decimal";
        case NumberForm::fraction:
            return "fraction";
        case NumberForm::product:
            return "product";
        case NumberForm::none:
            break;
    }
    return "";
}

namespace {

// Whole numbers share the vector of doubles with the reals. A 32-bit int fits a double without
// loss, which is what lets sameNumber compare integers exactly.
PartValue integerValue(int n) { return {PartValue::Type::integer, {static_cast<double>(n)}, {}}; }
PartValue realValue(double x) { return {PartValue::Type::real, {x}, {}}; }
PartValue wordValue(std::string word) { return {PartValue::Type::word, {}, std::move(word)}; }

}  // namespace

// Turns a finished pass into keyed values. `after` must be the tables as that pass left them,
// because flows, potentials, totals and the counter come from there, while the walk, the step and
// the labels come from the record. Which keys are present depends on what the pass did, and the
// absence of a key is how the grader learns that the pass has no such part.
template <typename Real>
std::vector<PassPart> passParts(const Tables<Real>& after, const PassRecord<Real>& record,
                                const std::string& status) {
    const Network<Real>& net = after.network;
    const Solution<Real>& sol = after.solution;
    std::vector<PassPart> parts;
    parts.push_back({"iteration", integerValue(after.scratch.iteration)});
    parts.push_back({"kind", wordValue(keyOf(record.kind))});
    parts.push_back({"status", wordValue(status)});
    parts.push_back({"inputFlow", realValue(static_cast<double>(sol.inputFlow))});
    parts.push_back({"outputFlow", realValue(static_cast<double>(sol.outputFlow))});
    parts.push_back({"totalCost", realValue(static_cast<double>(sol.totalCost))});
    // Σ price·flow of the flows the pass left, at every pass.
    parts.push_back({"cost", realValue(flowCost(net, sol))});
    PartValue flows{PartValue::Type::reals, {}, {}};
    // Arcs count from 1 and nodes from 0, so the flow of arc j lands at index j - 1 while the
    // potential of node v lands at index v.
    for (int j = 1; j <= net.arcCount; ++j) flows.numbers.push_back(sol.arcFlow[j]);
    parts.push_back({"arcFlow", flows});
    PartValue potentials{PartValue::Type::reals, {}, {}};
    for (int v = 0; v < net.nodeCount; ++v) potentials.numbers.push_back(sol.nodePotential[v]);
    parts.push_back({"nodePotential", potentials});
    if (record.changedFlow()) {
        // In the order of the report's path line: from the end of the path back to the source.
        PartValue arcs{PartValue::Type::integers, {}, {}};
        for (int s = 0; s < record.walk.stepCount; ++s)
            arcs.numbers.push_back(record.walk.steps[s].arc);
        parts.push_back({"pathArcs", arcs});
    }
    // A step found: the one applied, or the one that would have moved nothing
    // (not a run stopped for want of progress: that pass computes no step).
    if (record.kind == PassKind::potentialsStep ||
        (record.kind == PassKind::end && record.end == EndReason::stopped && !record.noProgress &&
         !record.inputFlat)) {
        parts.push_back({"theta", realValue(static_cast<double>(record.theta))});
        parts.push_back({"thetaArc", integerValue(record.thetaArc)});
    }
    const bool labelled = record.kind == PassKind::labelling || record.changedFlow();
    if (labelled) {
        PartValue labels{PartValue::Type::integers, {}, {}};
        // A node at or past labelCount gets 0, the value for unlabelled, so the list has nodeCount
        // entries however few the labelling reached. With 5 nodes and a labelCount of 3, the last
        // two entries are 0, and the learner has to give those as well.
        for (int v = 0; v < net.nodeCount; ++v)
            labels.numbers.push_back(v < record.labelCount ? record.labelArc[v] : 0);
        parts.push_back({"labelArcs", labels});
    }
    if (record.kind == PassKind::cycle)
        parts.push_back({"cycleNode", integerValue(record.cycleNode)});
    if (record.changedFlow()) {
        parts.push_back({"amount", realValue(static_cast<double>(record.walk.taken))});
        parts.push_back({"limitArc", integerValue(record.limitArc)});
    }
    return parts;
}

// The body of the template is in this source file, so both precisions are instantiated here for
// callers elsewhere to link against.
template std::vector<PassPart> passParts(const Tables<float>&, const PassRecord<float>&,
                                         const std::string&);
template std::vector<PassPart> passParts(const Tables<double>&, const PassRecord<double>&,
                                         const std::string&);

namespace {

// The result is a view into the caller's text, so the string behind it has to outlive it. Blanks
// and tabs are cut; a line end or any other white space stays.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// One decimal number, a point or a comma before its decimals; whether the text had any.
bool readFactor(std::string_view text, double& value, bool& decimals) {
    text = trimmed(text);
    // from_chars accepts a leading minus but no plus, so one plus is dropped first; "++3" is still
    // refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Refusing an empty factor is also what turns away "3*" and "/2", where a sign has nothing on
    // one side.
    if (text.empty() || text.size() > 40) return false;
    std::string digits(text);
    // A comma is read as the decimal sign and not as a separator of thousands: "1,5" is 1.5 and
    // "1,000" is 1. "1,000.5" turns into "1.000.5", which from_chars does not read to its end, so
    // it is refused.
    std::replace(digits.begin(), digits.end(), ',', '.');
    decimals = digits.find_first_of(".eE") != std::string::npos;
    // from_chars would also take words such as "inf" and "nan"; letting through digits, points,
    // signs and the exponent letter keeps them out. It needs the unsigned char cast because
    // isdigit is undefined for negative values.
    for (char c : digits)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    const char* end = digits.data() + digits.size();
    // The whole text has to be used up, so "2-3" fails at the second sign, and a number beyond a
    // double's range, such as 1e999, comes back as an error. from_chars ignores the locale, which
    // is why the comma could be replaced by a point beforehand.
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

ReadNumber readNumber(std::string_view text) {
    // The signs of a product as people type them: *, × and ·.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        // Each of these signs takes two bytes in UTF-8. The extra step here and the loop's own
        // step pass over both bytes, leaving a single `*` for the parser below.
        if (rest.starts_with("×") || rest.starts_with("·")) {
            plain += '*';
            ++i;
        } else {
            plain += text[i];
        }
    }
    // Each early return below hands back this object as constructed; ok, value and form are set
    // together at the end, so a refused entry does not carry half a result.
    ReadNumber read;
    const std::string_view whole = trimmed(plain);
    if (whole.empty()) return read;
    long double value = 1;
    int factors = 0;
    bool divided = false, multiplied = false, decimals = false;
    std::size_t begin = 0;
    // The first factor is multiplied into 1, and the rest are applied strictly from left to right:
    // "2*3/4" goes through 2 and 6 to 1.5, and "12/2*3" is 18, not 2.
    char sign = '*';
    // The test is <= and not < so that a sign at the very end leads to one more round with an
    // empty factor, which is refused. With < the entry "3*" would pass as 3.
    while (begin <= whole.size()) {
        const std::size_t end = std::min(whole.find_first_of("*/", begin), whole.size());
        double factor = 0;
        bool hasDecimals = false;
        // A factor is counted once it has read, so eight factors are accepted and a ninth refuses
        // the whole entry.
        if (!readFactor(whole.substr(begin, end - begin), factor, hasDecimals) || ++factors > 8)
            return read;
        decimals = decimals || hasDecimals;
        if (sign == '/') {
            if (factor == 0) return read;
            value /= static_cast<long double>(factor);
        } else {
            value *= static_cast<long double>(factor);
        }
        if (end == whole.size()) break;
        sign = whole[end];
        (sign == '/' ? divided : multiplied) = true;
        begin = end + 1;
    }
    // Factors that are finite one by one may still multiply out of range on platforms where long
    // double is no wider than double.
    read.ok = std::isfinite(value);
    read.value = value;
    // A multiplication outranks a division, and either outranks decimals: "2*3/4" is a product,
    // "1.5/3" a fraction, and "2.0" or "2e3" a decimal. The form tells how the entry was read and
    // has no say in whether it is right.
    read.form = multiplied ? NumberForm::product
                : divided  ? NumberForm::fraction
                : decimals ? NumberForm::decimal
                           : NumberForm::integer;
    return read;
}

int PassGrade::right() const {
    return static_cast<int>(std::count_if(parts.begin(), parts.end(),
                                          [](const PartGrade& part) { return part.right; }));
}

namespace {

bool sameReal(long double answer, double expected) {
    // Within half a unit of the third decimal: the report's rounding of the
    // value is right, one unit off is not (whichever way the value rounds);
    // and what a double's rounding of the two adds.
    const long double slack =
        0.0005L + 4 * std::numeric_limits<double>::epsilon() *
                      std::fmax(1.0L, std::fabs(static_cast<long double>(expected)));
    // For an expected 12.3456 the answer 12.346 is 0.0004 away and right, while 12.345 is 0.0006
    // away and wrong. The half unit does not grow with the value, so large values need their three
    // decimals too.
    return std::fabs(answer - static_cast<long double>(expected)) <= slack;
}

// The text a non-finite value takes in the trace.
std::string nonFinite(double x) { return std::isnan(x) ? "NAN" : x > 0 ? "INF" : "-INF"; }

// The sizes are compared first because this form of std::equal takes the length of the first range
// on trust and would read past a shorter second one. Case is ignored byte by byte, which in the
// default C locale covers Latin letters, enough for the kind names and for NAN and INF.
bool sameWord(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One entry against one expected number; the form it was read in.
bool sameNumber(const std::string& text, double expected, bool integral, NumberForm& form) {
    // A value that is not finite cannot be typed as a number, since readNumber refuses such words.
    // The entry must then be the word itself, and `form` is left as the caller set it.
    if (!std::isfinite(expected)) return sameWord(text, nonFinite(expected));
    const ReadNumber read = readNumber(text);
    if (!read.ok) return false;
    form = read.form;
    // A whole number has to match exactly, with no slack, but in whatever form it was typed: "6/2"
    // and "3.0" are both right for arc 3.
    if (integral) return read.value == static_cast<long double>(expected);
    return sameReal(read.value, expected);
}

// Compares answers with the parts of one pass and words the hints in one language. It keeps
// references to the tables and the record, so both must outlive it; gradePass builds it and drops
// it within one call. The separator is copied into a string of its own.
template <typename Real>
class Grader {
  public:
    Grader(const Tables<Real>& after, const PassRecord<Real>& record, Language language,
           std::string_view separator)
        : net_(after.network),
          sol_(after.solution),
          record_(record),
          language_(language),
          separator_(separator) {}

    // A null part means the pass has nothing under the answer's key: the answer gets a dash and a
    // hint, and nothing is compared. Otherwise the type of the value chooses the comparison, as a
    // word, one number or a list. Single values need exactly one item, so an extra item makes the
    // answer wrong even if the first one matches.
    PartGrade grade(const PassPart* part, const PartAnswer& answer) const {
        PartGrade out;
        out.key = answer.key;
        if (part == nullptr) {
            out.expected = "—";
            out.hint =
                say(language_, "у этого прохода нет такой части", "this pass has no such part");
            return out;
        }
        out.value = part->value;
        out.expected = shown(part->key, part->value);
        const PartValue& value = part->value;
        const bool integral =
            value.type == PartValue::Type::integer || value.type == PartValue::Type::integers;
        if (value.type == PartValue::Type::word) {
            out.right = !answer.items.empty() && answer.items.size() == 1 &&
                        sameWord(answer.items.front(), value.word);
        } else if (value.type == PartValue::Type::integer || value.type == PartValue::Type::real) {
            out.right = answer.items.size() == 1 &&
                        sameNumber(answer.items.front(), value.numbers.front(), integral, out.form);
        } else {
            out.right = sameList(answer, value, integral, out);
            // A path read from the source on is the same path.
            if (!out.right && answer.key == "pathArcs") {
                PartAnswer reversed = answer;
                std::reverse(reversed.items.begin(), reversed.items.end());
                // The second reading works on a copy of the grade, so when it fails too, the arcs
                // marked are those found in the order the learner typed. For a path listed as 5 2
                // 1, the answer 1 2 5 fails the first time and passes here.
                PartGrade again = out;
                again.right = sameList(reversed, value, integral, again);
                if (again.right) out = again;
            }
        }
        if (!out.right) {
            // Hints and marks are made only once the reversed path has had its chance, so a path
            // accepted that way carries neither.
            hint(*part, answer, out);
            markNamed(answer, out);
        }
        return out;
    }

  private:
    bool sameList(const PartAnswer& answer, const PartValue& value, bool integral,
                  PartGrade& out) const {
        // The lists are emptied because the grade passed in for a reversed path is a copy that
        // already holds the marks of the first reading.
        out.wrongArcs.clear();
        out.wrongNodes.clear();
        bool right = answer.items.size() == value.numbers.size();
        // Only the common length is compared. A list that is too short or too long is wrong by its
        // size alone, but the entries it does have are still checked, so the picture can show
        // which of them are off.
        const std::size_t n = std::min(answer.items.size(), value.numbers.size());
        for (std::size_t i = 0; i < n; ++i) {
            NumberForm form = NumberForm::none;
            if (sameNumber(answer.items[i], value.numbers[i], integral, form)) {
                // The list takes the first form among its right entries that is more than a plain
                // integer: 1, 2.5, 3/4 moves from none to integer to decimal and stays there.
                if (out.form == NumberForm::none || out.form == NumberForm::integer)
                    out.form = form;
                continue;
            }
            right = false;
            const int index = static_cast<int>(i);
            // The position of an entry tells what it belongs to: index 0 is arc 1 in a list of
            // flows, but node 0 in a list of potentials or labels.
            if (answer.key == "arcFlow") out.wrongArcs.push_back(index + 1);
            if (answer.key == "nodePotential" || answer.key == "labelArcs")
                out.wrongNodes.push_back(index);
            if (answer.key == "pathArcs" || answer.key == "labelArcs") {
                // In these two lists the entry itself names an arc, so the arc the learner named
                // is marked as well. For labels both marks appear: a wrong 4 at index 2 marks node
                // 2 and arc 4. Entries of 0 or -1, and numbers beyond the last arc, mark no arc.
                const ReadNumber named = readNumber(answer.items[i]);
                const int arc = named.ok ? static_cast<int>(named.value) : 0;
                if (arc >= 1 && arc <= net_.arcCount) out.wrongArcs.push_back(arc);
            }
        }
        return right;
    }

    // The arc or node a single answer named wrongly, for the picture.
    void markNamed(const PartAnswer& answer, PartGrade& out) const {
        // Lists were marked entry by entry in sameList, so only single answers go on. A number
        // that names no arc or node of this network is passed over, so the picture is not asked
        // for something it cannot show.
        if (answer.list || answer.items.size() != 1) return;
        const ReadNumber named = readNumber(answer.items.front());
        if (!named.ok) return;
        const int n = static_cast<int>(named.value);
        if ((answer.key == "thetaArc" || answer.key == "limitArc") && n >= 1 && n <= net_.arcCount)
            out.wrongArcs.push_back(n);
        if (answer.key == "cycleNode" && n >= 0 && n < net_.nodeCount) out.wrongNodes.push_back(n);
    }

    // The right value as the report writes it.
    std::string shown(const std::string& key, const PartValue& value) const {
        const auto number = [&](double x) {
            // These are the same words sameNumber accepts for such a value, so the answer shown
            // can be typed back as it stands.
            if (!std::isfinite(x)) return nonFinite(x);
            if (value.type == PartValue::Type::integer || value.type == PartValue::Type::integers)
                return integer(static_cast<int>(x));
            if (key == "amount" || key == "theta") return fixed(x, 8, 5, separator_);
            if (key == "arcFlow" || key == "nodePotential") return fixed(x, 8, 3, separator_);
            return fixed(x, 10, 3, separator_);
        };
        switch (value.type) {
            case PartValue::Type::word:
                return value.word;
            case PartValue::Type::integer:
            case PartValue::Type::real:
                return number(value.numbers.front());
            case PartValue::Type::integers:
            case PartValue::Type::reals:
                break;
        }
        std::string list;
        for (double x : value.numbers) list += (list.empty() ? "" : " ") + number(x);
        return list;
    }

    std::string arcWords(int j) const { return integer(j); }

    // The first node whose label the answer gets wrong, told by what its arc is.
    std::string labelHint(const PartValue& value, const PartAnswer& answer) const {
        // Only the first wrong label is explained. The tests run from the plainest mistake to the
        // subtlest: the wrong number of entries, the source's -1, an arc that does not touch the
        // node, an arc outside class 0, and at last a label that is missing or chosen wrongly. The
        // order matters, since each later hint takes the earlier ones as ruled out.
        if (answer.items.size() != value.numbers.size())
            return say(language_, "нужна метка каждого из ", "give the label of each of the ") +
                   integer(net_.nodeCount) +
                   say(language_, " узлов: дуга метки, 0 — без метки, −1 — источник",
                       " nodes: its label arc, 0 unlabelled, −1 the source");
        for (std::size_t i = 0; i < value.numbers.size(); ++i) {
            const int v = static_cast<int>(i);
            const int expected = static_cast<int>(value.numbers[i]);
            const ReadNumber read = readNumber(answer.items[i]);
            // An entry that does not read is treated as 0 for the choice of hint. The read.ok test
            // on the next line is still needed, or such an entry would be skipped as right at a
            // node where 0 is expected.
            const int given = read.ok ? static_cast<int>(read.value) : 0;
            if (read.ok && read.value == expected) continue;
            // This catches both directions: -1 given to a node that is not the source, and
            // anything else given to the source itself.
            if (given == -1 || expected == -1)
                return say(language_, "метку −1 несет только источник (узел ",
                           "only the source (node ") +
                       integer(net_.source) + say(language_, ")", ") carries the label −1");
            if (given >= 1 && given <= net_.arcCount) {
                if (net_.arcFrom[given] != v && net_.arcTo[given] != v)
                    return say(language_, "дуга ", "arc ") + arcWords(given) +
                           say(language_, " не подходит к узлу ", " does not touch node ") +
                           integer(v);
                if (arcClassOf(net_, sol_, given) != ArcClass::zero)
                    return say(language_, "приведённая стоимость дуги ",
                               "the reduced cost of arc ") +
                           arcWords(given) +
                           say(language_, " не равна 0, она не несёт метку",
                               " is not 0: it carries no label");
            }
            // What remains is an arc of class 0 that touches the node, a 0, or a number that names
            // no arc. What was typed explains nothing further, so the hint goes by what the node
            // should have had.
            if (expected == 0)
                return say(language_, "узел ", "node ") + integer(v) +
                       say(language_,
                           " не получает метку: разметка не доходит до него по дугам класса 0 с "
                           "запасом",
                           " gets no label: the labelling does not reach it over arcs of class 0 "
                           "with room");
            return say(language_, "узел ", "node ") + integer(v) +
                   say(language_,
                       " получает метку по дуге класса 0: разметка просматривает размеченные узлы "
                       "по порядку, а дуги каждого — по списку инцидентности",
                       " is labelled by an arc of class 0: the labelling scans the labelled nodes "
                       "in order, and the arcs of each by its incidence list");
        }
        return {};
    }

    // The words depend on the key alone, except for `kind`, which also looks at the phase and the
    // sink, and `labelArcs`, which looks at what was typed. Keys without words of their own, such
    // as `iteration` and `status`, fall through to the general hint at the end. A new part needs a
    // branch here to get a better one.
    void hint(const PassPart& part, const PartAnswer& answer, PartGrade& out) const {
        const std::string& key = part.key;
        // This is the condition under which passParts gives `labelArcs`, so the hint about labels
        // reaching the sink appears just for passes that have labels to look at.
        const bool labellingPhase = record_.kind == PassKind::labelling || record_.changedFlow();
        if (key == "labelArcs") {
            out.hint = labelHint(part.value, answer);
        } else if (key == "kind") {
            out.hint =
                labellingPhase
                    ? say(language_, "посмотрите, доходит ли метка до стока (узел ",
                          "see whether a label reaches the sink (node ") +
                          integer(net_.sink) +
                          say(language_,
                              ") по дугам класса 0 и не замыкает ли разметка поглощающий цикл",
                              ") over the arcs of class 0, and whether the labelling closes an "
                              "absorbing cycle")
                    : say(language_,
                          "посмотрите, ограничивает ли шаг потенциалов хоть одна дуга между "
                          "размеченным и неразмеченным узлами",
                          "see whether any arc between a labelled and an unlabelled node limits "
                          "the potentials step");
        } else if (key == "cycleNode") {
            out.hint = say(language_,
                           "цикл замыкается в узле, куда разметка приходит второй раз, с большим "
                           "усилением",
                           "the cycle closes at the node the labelling reaches a second time, "
                           "with a greater gain");
        } else if (key == "pathArcs") {
            out.hint = say(language_,
                           "путь идет от стока (или от узла, где замыкается цикл) назад по дугам "
                           "меток к источнику",
                           "the path runs from the sink (or the node where the cycle closes) "
                           "back over the label arcs to the source");
        } else if (key == "amount") {
            out.hint = say(language_,
                           "из источника берется наименьшее из оставшегося ресурса и запасов дуг "
                           "пути, приведенных к источнику через усиления меток",
                           "the source gives the least of the resource left and the room of the "
                           "path's arcs, taken back to the source through the labels' gains");
        } else if (key == "limitArc") {
            out.hint = say(language_,
                           "величину изменения ограничивает дуга пути, которая первой "
                           "заполняется или опустошается; 0 — если ее ограничил ресурс источника",
                           "the change is limited by the path's arc that fills or empties first; "
                           "0 when the source's resource limited it");
        } else if (key == "inputFlow" || key == "outputFlow") {
            out.hint =
                say(language_, "вход растет на взятое из источника, выход — на пришедшее в сток",
                    "the input grows by what the source gave, the output by what reached "
                    "the sink");
        } else if (key == "theta") {
            out.hint = say(language_,
                           "шаг θ — наименьшее отношение приведенной стоимости дуги к скорости ее "
                           "изменения среди дуг между размеченным и неразмеченным узлами",
                           "the step θ is the least ratio of an arc's reduced cost to the rate at "
                           "which it changes, among the arcs between a labelled and an unlabelled "
                           "node");
        } else if (key == "thetaArc") {
            out.hint = say(language_,
                           "θ ограничивает дуга, чья приведенная стоимость первой доходит до 0 "
                           "(или заполненная дуга, чей сдвиг возвращается к нулю)",
                           "θ is limited by the arc whose reduced cost reaches 0 first (or a full "
                           "arc whose shift returns to zero)");
        } else if (key == "totalCost" || key == "cost") {
            out.hint = say(language_, "стоимость — сумма произведений цены дуги на поток по ней",
                           "the cost is the sum of each arc's price times its flow");
        } else if (key == "arcFlow") {
            out.hint = say(language_, "поток меняется только на дугах пути или цикла",
                           "the flow changes only on the arcs of the path or the cycle");
        } else if (key == "nodePotential") {
            out.hint = say(language_,
                           "потенциалы меняются только шагом потенциалов: у размеченных узлов — "
                           "на θ, умноженное на скорость узла",
                           "the potentials change only by a potentials step: those of the "
                           "labelled nodes by θ times the node's rate");
        } else {
            out.hint = say(language_, "посмотрите, что пишет отчет после этого прохода",
                           "see what the report writes after this pass");
        }
    }

    const Network<Real>& net_;
    const Solution<Real>& sol_;
    const PassRecord<Real>& record_;
    Language language_;
    std::string separator_;
};

}  // namespace

// Gives one grade for each answer, in the order of the answers; a part of the pass that no answer
// names is not graded. The parts are built once and stay unchanged until the return, so the
// pointers handed to the grader remain valid.
template <typename Real>
PassGrade gradePass(const Tables<Real>& after, const PassRecord<Real>& record,
                    const std::string& status, const std::vector<PartAnswer>& answers,
                    Language language, std::string_view separator) {
    const std::vector<PassPart> parts = passParts(after, record, status);
    const Grader<Real> grader(after, record, language, separator);
    PassGrade grade;
    grade.iteration = after.scratch.iteration;
    for (const PartAnswer& answer : answers) {
        const auto found = std::find_if(parts.begin(), parts.end(),
                                        [&](const PassPart& p) { return p.key == answer.key; });
        grade.parts.push_back(grader.grade(found == parts.end() ? nullptr : &*found, answer));
    }
    return grade;
}

template PassGrade gradePass(const Tables<float>&, const PassRecord<float>&, const std::string&,
                             const std::vector<PartAnswer>&, Language, std::string_view);
template PassGrade gradePass(const Tables<double>&, const PassRecord<double>&, const std::string&,
                             const std::vector<PartAnswer>&, Language, std::string_view);

// Chooses what to ask from the parts the pass has, in their order there. Input and output are
// asked after a path or a cycle or at the end, and the total cost at the end only. A labelling
// pass that does not end the run thus asks for `kind` and `labelArcs`. The flow and potential
// lists, the running cost, the counter and the status are parts too, but are not asked.
std::vector<std::string> askedParts(const ComingPass& pass) {
    const bool flowChanged = pass.kind == PassKind::path || pass.kind == PassKind::cycle;
    std::vector<std::string> asked;
    for (const PassPart& part : pass.parts) {
        const std::string& key = part.key;
        const bool what = key == "kind" || key == "labelArcs" || key == "cycleNode" ||
                          key == "pathArcs" || key == "amount" || key == "limitArc" ||
                          key == "theta" || key == "thetaArc";
        const bool totals =
            (key == "inputFlow" || key == "outputFlow") && (flowChanged || pass.ended);
        if (what || totals || (key == "totalCost" && pass.ended)) asked.push_back(key);
    }
    return asked;
}

namespace {

// The coming pass run on a copy of the computation's tables.
template <typename Visitor>
auto onComingPass(const Program& program, Visitor&& visitor)
    -> std::optional<decltype(visitor(Tables<float>{}, PassRecord<float>{}, std::string{}))> {
    if (!program.computing()) return std::nullopt;
    return program.visitComputation([&](const auto& run) {
        using Result = decltype(visitor(Tables<float>{}, PassRecord<float>{}, std::string{}));
        // runPass changes the tables it is given. Working on a copy leaves the program's
        // computation before the pass, so the real run can still make it afterwards.
        auto tables = run.tables;
        // What the trial pass writes goes into this local box and is dropped with it, so the
        // learner's report does not show the pass before it is made.
        MemoryTextBox box;
        const auto record = runPass(tables, box, false, ".", program.reportLanguage());
        // Kind none means there was no pass to make; callers see the same empty result as when
        // nothing is being computed.
        if (record.kind == PassKind::none) return std::optional<Result>();
        // The program has not made the pass yet, so its own status is the one from before it. That
        // still holds for a pass that leaves the run going, but a pass that ends the run needs the
        // status of its end reason.
        const std::string status =
            record.ended() ? statusOf(record.end, program.reportLanguage()) : program.status();
        // The result type is deduced from a call with float tables, so a visitor has to return the
        // same type for double tables as well.
        return std::optional<Result>(visitor(tables, record, status));
    });
}

}  // namespace

// Each call runs the pass again and nothing is kept between calls, so the result fits the program
// as it stands now, at the cost of a full pass. It holds the right answers, so it should not be
// shown as it is before grading.
std::optional<ComingPass> comingPass(const Program& program) {
    return onComingPass(program,
                        [](const auto& tables, const auto& record, const std::string& status) {
                            return ComingPass{tables.scratch.iteration, record.kind, record.ended(),
                                              passParts(tables, record, status)};
                        });
}

// Grading happens inside the visit because the grader refers to the trial tables, which are gone
// once onComingPass returns. The PassGrade that comes out holds its own values.
std::optional<PassGrade> gradeComingPass(const Program& program,
                                         const std::vector<PartAnswer>& answers, Language language,
                                         std::string_view separator) {
    return onComingPass(program,
                        [&](const auto& tables, const auto& record, const std::string& status) {
                            return gradePass(tables, record, status, answers, language, separator);
                        });
}

std::string partCaption(std::string_view key, Language language) {
    struct Caption {
        std::string_view key;
        const char* russian;
        const char* english;
    };
    // There is a row for each key that panelParts can return. A key added there needs a row here
    // too, or its bare name is shown as the caption.
    static constexpr Caption captions[] = {
        {"kind", "Исход прохода", "Outcome of the pass"},
        {"labelArcs", "Дуги меток узлов 0, 1, … (0 — без метки, −1 — источник)",
         "Label arcs of nodes 0, 1, … (0 unlabelled, −1 the source)"},
        {"cycleNode", "Узел, где замыкается цикл", "Node where the cycle closes"},
        {"pathArcs", "Дуги пути от стока к источнику",
         "Arcs of the path from the sink to the source"},
        {"amount", "Взято из источника", "Taken from the source"},
        {"limitArc", "Ограничивает дуга (0 — ресурс источника)",
         "Limited by arc (0 the source's resource)"},
        {"inputFlow", "Вход", "Input"},
        {"outputFlow", "Выход", "Output"},
        {"theta", "Шаг потенциалов θ", "Potentials step θ"},
        {"thetaArc", "Дуга, ограничивающая θ", "Arc limiting θ"},
        {"totalCost", "Стоимость в конце расчета", "Cost at the end"},
    };
    for (const Caption& caption : captions)
        if (caption.key == key) return say(language, caption.russian, caption.english);
    return std::string(key);
}

// The first text of each choice is compared with what keyOf gives for the pass, so it has to stay
// the same name, whatever the caption says. The labelling phase has three outcomes to choose from
// and the potentials phase two.
std::vector<OutcomeChoice> outcomeChoices(bool labellingPhase, Language language) {
    if (labellingPhase)
        return {{"path", say(language, "прорыв к стоку", "breakthrough to the sink")},
                {"cycle", say(language, "поглощающий цикл", "absorbing cycle")},
                {"labelling", say(language, "ни стока, ни цикла: менять потенциалы",
                                  "neither the sink nor a cycle: change the potentials")}};
    return {{"potentialsStep", say(language, "шаг потенциалов", "potentials step")},
            {"end", say(language, "шага нет: расчет окончен", "no step: the computation ends")}};
}

// These are the fields of a whole phase, set before the outcome is known. `cycleNode` and
// `pathArcs` stand there even when the coming pass has neither, so the fields alone do not tell
// how it will turn out; typedAnswers later drops the ones left empty for good reason.
std::vector<std::string> panelParts(bool labellingPhase) {
    if (labellingPhase)
        return {"kind",     "labelArcs", "cycleNode",  "pathArcs", "amount",
                "limitArc", "inputFlow", "outputFlow", "totalCost"};
    return {"kind", "theta", "thetaArc", "totalCost"};
}

std::string gradeWords(const PartGrade& grade, Language language) {
    if (!grade.right) return say(language, "неверно: ", "wrong: ") + grade.hint;
    std::string words = say(language, "верно", "right");
    if (grade.form == NumberForm::fraction)
        words += say(language, " (прочитано как дробь)", " (read as a fraction)");
    if (grade.form == NumberForm::product)
        words += say(language, " (прочитано как произведение)", " (read as a product)");
    return words;
}

std::string answerWords(const PartGrade& grade, Language language) {
    std::string value = grade.expected;
    // The expected kind is a bare name such as "path", so it is replaced by the caption the
    // learner chose from. A grade does not say which phase it came from, so both lists are
    // searched; they share no kind, and one found in neither keeps its bare name.
    if (grade.key == "kind" && grade.value)
        for (bool phase : {true, false})
            for (const OutcomeChoice& choice : outcomeChoices(phase, language))
                if (choice.kind == grade.value->word) value = choice.caption;
    return say(language, "ответ: ", "answer: ") + value;
}

// emplace leaves an entry that is already there alone, so the first grading of a pass is the one
// that scores, and a right second try does not improve it. Returns whether this was the first.
bool PracticeRecord::graded(const PassGrade& grade) {
    return first_.emplace(grade.iteration, grade).second;
}

int PracticeRecord::passesRight() const {
    return static_cast<int>(std::count_if(
        first_.begin(), first_.end(), [](const auto& entry) { return entry.second.allRight(); }));
}

int PracticeRecord::parts() const {
    int n = 0;
    for (const auto& entry : first_) n += static_cast<int>(entry.second.parts.size());
    return n;
}

int PracticeRecord::partsRight() const {
    int n = 0;
    for (const auto& entry : first_) n += entry.second.right();
    return n;
}

std::string PracticeRecord::scoreLine(Language language) const {
    if (first_.empty()) return {};
    // After "из": the genitive, singular for 1, 21, 31, … (not 11).
    const auto ofRussian = [](int n, const char* one, const char* many) {
        // The test by 100 also covers 111 and 211, which end in 1 but take the plural form as 11
        // does.
        return integer(n) + " " + (n % 10 == 1 && n % 100 != 11 ? one : many);
    };
    const auto ofEnglish = [](int n, const char* one, const char* many) {
        return integer(n) + " " + (n == 1 ? one : many);
    };
    if (language == Language::russian)
        return "Самостоятельно: " + integer(passesRight()) + " из " +
               ofRussian(passes(), "прохода", "проходов") + ", " + integer(partsRight()) + " из " +
               ofRussian(parts(), "ответа", "ответов");
    return "On your own: " + integer(passesRight()) + " of " +
           ofEnglish(passes(), "pass", "passes") + ", " + integer(partsRight()) + " of " +
           ofEnglish(parts(), "answer", "answers");
}

// An empty plan asks everything, but as soon as there is one rule, a key that no rule names is not
// asked. Rules for the same key add up, since one that does not match just leads on to the next:
// "kind @ 1-3; kind @ 7" asks for the kind at passes 1, 2, 3 and 7. Both ends of a range belong to
// it.
bool PracticePlan::asks(std::string_view key, int pass) const {
    if (rules.empty()) return true;
    for (const Rule& rule : rules) {
        if (std::find(rule.keys.begin(), rule.keys.end(), key) == rule.keys.end()) continue;
        if (rule.passes.empty()) return true;
        for (const auto& [from, to] : rule.passes)
            if (pass >= from && pass <= to) return true;
    }
    return false;
}

namespace {

// "1-3, 5" as ranges; false for anything else.
bool readPasses(std::string_view text, std::vector<std::pair<int, int>>& passes) {
    std::string plain(text);
    // Commas become blanks, so "1-3,5" and "1-3, 5" split alike. Empty text gives no ranges and
    // still succeeds, which makes a rule ending in a bare "@" hold for each pass.
    std::replace(plain.begin(), plain.end(), ',', ' ');
    std::istringstream words(plain);
    for (std::string word; words >> word;) {
        // The search starts at the second character so that a leading minus stays with the number,
        // where n >= 1 refuses it. Blanks around the dash split the word, so "1 - 3" is refused,
        // and so is "1-3-5", whose second number is not read to its end.
        const std::size_t dash = word.find('-', 1);
        int from = 0, to = 0;
        const auto number = [](std::string_view digits, int& n) {
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), n);
            return error == std::errc() && end == digits.data() + digits.size() && n >= 1;
        };
        const std::string_view all(word);
        if (dash == std::string::npos) {
            if (!number(all, from)) return false;
            to = from;
        } else if (!number(all.substr(0, dash), from) || !number(all.substr(dash + 1), to) ||
                   to < from) {
            return false;
        }
        passes.emplace_back(from, to);
    }
    return true;
}

}  // namespace

// The line "# practice: kind amount @ 1-3, 5; theta" gives two rules: `kind` and `amount` at
// passes 1 to 3 and 5, and `theta` at each pass. The first line with the mark is the one that
// counts, and keys are taken as written without checking that they exist.
PracticePlan practicePlanOf(const TextBox& box) {
    constexpr std::string_view mark = "# practice:";
    PracticePlan plan;
    for (int i = 0; i < box.count(); ++i) {
        const std::string line = box.line(i);
        const std::string_view text = trimmed(line);
        if (!text.starts_with(mark)) continue;
        std::string_view rest = text.substr(mark.size());
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(';'), rest.size());
            const std::string_view rule = rest.substr(0, end);
            // After the last rule there is no semicolon and end + 1 lies one past the size; the
            // min keeps remove_prefix within the text and lets the loop finish.
            rest.remove_prefix(std::min(end + 1, rest.size()));
            const std::size_t at = rule.find('@');
            PracticePlan::Rule read;
            std::istringstream keys{std::string(rule.substr(0, at))};
            for (std::string key; keys >> key;) read.keys.push_back(key);
            // A rule whose passes do not read is dropped whole, while the others still count. If
            // that leaves no rule at all, the plan is empty and everything is asked.
            if (at != std::string_view::npos && !readPasses(rule.substr(at + 1), read.passes))
                continue;
            if (!read.keys.empty()) plan.rules.push_back(std::move(read));
        }
        break;
    }
    return plan;
}

std::vector<PartAnswer> typedAnswers(const Program& program, bool labelling,
                                     const std::vector<std::pair<std::string, std::string>>& typed,
                                     const PracticePlan& plan) {
    // The pass is run here to learn which parts it has; with no pass to come there is nothing to
    // answer.
    const auto coming = comingPass(program);
    if (!coming) return {};
    const std::vector<std::string> asked = askedParts(*coming);
    std::vector<PartAnswer> answers;
    for (const std::string& key : panelParts(labelling)) {
        if (!plan.asks(key, coming->iteration)) continue;
        std::string text;
        // There is no break, so when a field is given twice the later value wins.
        for (const auto& [field, value] : typed)
            if (field == key) text = std::string(trimmed(value));
        const bool isAsked = std::find(asked.begin(), asked.end(), key) != asked.end();
        // An empty field is passed over only where it was not asked. One that was asked goes on
        // empty and does not read as an answer, and one filled in without being asked is graded
        // too: against the part if the pass has it, otherwise as naming a part the pass lacks.
        if (!isAsked && text.empty()) continue;
        PartAnswer answer{key, {}, key == "labelArcs" || key == "pathArcs"};
        if (!answer.list) {
            answer.items.push_back(text);
        } else {
            std::string item;
            // The blank added at the end closes the last item. A comma parts items here although
            // readFactor takes it as a decimal sign; both list fields of the panel hold whole
            // numbers, so no decimal is cut in two.
            for (const char c : text + " ") {
                if (c == ' ' || c == ',' || c == ';' || c == '\t') {
                    if (!item.empty()) answer.items.push_back(item);
                    item.clear();
                } else {
                    item += c;
                }
            }
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

bool Practice::follow(const Program& program, const TextBox* box) {
    const int next = program.hasNetwork() && program.computing() ? program.iteration() + 1 : 0;
    // The number of the next pass is not enough to notice a restart: a run repeated before its
    // first pass has pass 1 ahead both times. The count of runs started tells the two apart.
    const bool restarted = program.runsStarted() != runsSeen_;
    if (next == coming_ && !restarted) return false;
    if (restarted) {
        // Repeat keeps the record, another network starts one of its own; the
        // tries and the last grading were the earlier run's.
        runsSeen_ = program.runsStarted();
        if (program.networkLines() != network_) record_.reset();
        network_ = program.networkLines();
        last_.reset();
    }
    // The plan is read when the first pass lies ahead and a box is given. Otherwise the earlier
    // plan stays, so editing the practice line in the middle of a run changes nothing until the
    // next start.
    if (box != nullptr && next == 1) plan_ = practicePlanOf(*box);
    coming_ = next;
    labelling_ = program.phase() == Phase::labelling;
    // A new pass begins with no tries. The last grading is not cleared here, so its marks can
    // still be shown after the pass has moved on; only a restart drops it.
    tries_ = 0;
    revealed_ = false;
    runs_ = false;
    return true;
}

bool Practice::grade(const Program& program,
                     const std::vector<std::pair<std::string, std::string>>& typed,
                     Language language, std::string_view separator) {
    // Follow comes first so that a pass which moved on since the last call starts with fresh tries
    // and the right phase, instead of inheriting those of the pass before.
    follow(program);
    // No fields means no pass to come or a plan that asks nothing of it; true then keeps practice
    // from holding the run back.
    if (panelKeys().empty()) return true;  // the pass is not asked
    const std::vector<PartAnswer> answers = typedAnswers(program, labelling_, typed, plan_);
    last_ = gradeComingPass(program, answers, language, separator);
    if (!last_) return true;
    record_.graded(*last_);
    ++tries_;
    // A first wrong try gives false and holds the pass. The second try gives true even when wrong,
    // as does a try after revealed_ was set.
    runs_ = last_->allRight() || revealed_ || tries_ >= 2;
    return runs_;
}

std::vector<std::string> Practice::panelKeys() const {
    std::vector<std::string> keys;
    if (coming_ == 0) return keys;
    for (const std::string& key : panelParts(labelling_))
        if (plan_.asks(key, coming_)) keys.push_back(key);
    return keys;
}

// The names have the form "arc-3" and "node-0". One may appear more than once, for instance when
// the same wrong arc was given as the label of two nodes.
std::vector<std::string> Practice::mistakes() const {
    std::vector<std::string> groups;
    if (!last_) return groups;
    for (const PartGrade& part : last_->parts) {
        for (int arc : part.wrongArcs) groups.push_back("arc-" + std::to_string(arc));
        for (int node : part.wrongNodes) groups.push_back("node-" + std::to_string(node));
    }
    return groups;
}

void writeScore(Program& program, const PracticeRecord& record) {
    // An empty record writes nothing, so a run without practice gets no score line. The line is in
    // the report's language, which may differ from the one the hints were given in.
    if (!record.empty()) program.appendNote(record.scoreLine(program.reportLanguage()));
}

}  // namespace korvel
