#include "network/network_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "network/text_measure.h"

namespace korvel {

namespace {

// `real` decides both the scan (scanReal or scanInteger) and the wording of a refusal.
struct Field {
    const char* symbol;
    const char* name;
    const char* englishName;
    bool real;
};

// The position in the array is the field number k that valueRule, readHeader and readArc use as a
// literal, so the order here and those numbers change together. The address of the array counts
// too: it is how a header is told from an arc line.
constexpr std::array<Field, 5> headerFields{{{"m", "число узлов", "number of nodes", false},
                                             {"n", "число дуг", "number of arcs", false},
                                             {"S", "источник", "source", false},
                                             {"T", "сток", "sink", false},
                                             {"R", "ресурс", "resource", true}}};
constexpr std::array<Field, 5> arcFields{{{"s", "начало дуги", "arc's tail", false},
                                          {"t", "конец дуги", "arc's head", false},
                                          {"c", "пропускная способность", "capacity", true},
                                          {"p", "цена", "price", true},
                                          {"k", "коэффициент передачи", "gain", true}}};

// Plain comparisons, so that what separates fields does not depend on the locale, as std::isspace
// would.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where a number written in a field ends: at a blank or at the end of the line.
bool endsField(const char* p, const char* end) { return p == end || isBlank(*p); }

// Whether a number too large or too small for its type is large: the magnitude
// of an optional sign, digits with at most one point and an exponent, by the
// place of its first significant digit. Such a number is far from 1, so the
// place alone decides.
bool largeMagnitude(const char* p, const char* end) {
    if (*p == '+' || *p == '-') ++p;
    // "1234" gives 4, "0.0001" gives -3: zeros before the first significant digit count only after
    // the point, and digits after it only before the point.
    long long place = 0;  // the power of ten of the first significant digit, plus one
    bool found = false;
    bool point = false;
    for (; p != end && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            point = true;
        } else if (found) {
            if (!point) ++place;
        } else if (*p != '0') {
            found = true;
            if (!point) place = 1;
        } else if (point) {
            --place;
        }
    }
    // Stopped at 1000000000, so that an exponent of any number of digits cannot overflow; the sign
    // is applied after the digits are read.
    long long exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        for (; p != end && isDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    // "1e400" gives 1 + 400 = 401, large; "0.0001e-400" gives -3 - 400 = -403, small.
    return place + exponent > 0;
}

// Straight from the decimal text to the nearest value of the type. The text is
// an optional sign and digits with at most one point, then an optional exponent
// (e or E, an optional sign, digits); nothing else reads as a number, neither
// "inf" nor "nan". A number beyond the type's range is not one of it; one too
// small to tell from zero reads as zero, as the nearest value.
enum class Scan { number, notNumber, outOfRange };

// Needs p != end, as *p is read at once. On success p is left after the number; otherwise it stays
// at the start, from where the caller takes the whole token for its message.
template <typename Real>
Scan scanReal(const char*& p, const char* end, Real& value) {
    // std::from_chars takes no leading plus, so it is stepped over here.
    const char* digits = *p == '+' ? p + 1 : p;
    const char* first = digits != end && *digits == '-' && *p != '-' ? end : digits;  // no "+-"
    const char* mantissa = first != end && *first == '-' ? first + 1 : first;
    // A digit or a point must come first, because from_chars by itself would accept "inf" and
    // "nan".
    if (mantissa == end || !(isDigit(*mantissa) || *mantissa == '.')) return Scan::notNumber;
    const auto [stop, error] = std::from_chars(first, end, value);
    // The end of the field is checked before the range, so "1e999x" is told as no number rather
    // than as one out of range.
    if (error == std::errc::invalid_argument || !endsField(stop, end)) return Scan::notNumber;
    // from_chars reports too large and too small with the same error and leaves value alone, so
    // the two are told apart here and the zero is written by hand. "1e-400" becomes 0 and
    // "-1e-400" becomes -0, which a test for < 0 lets through.
    if (error == std::errc::result_out_of_range) {
        if (largeMagnitude(first, stop)) return Scan::outOfRange;
        value = *first == '-' ? -Real(0) : Real(0);
    }
    p = stop;
    return Scan::number;
}

// The same contract as scanReal: p is not at the end on entry and moves only on success. "+-5" is
// refused, as the minus is stepped over only when no plus came before it.
Scan scanInteger(const char*& p, const char* end, int& value) {
    const char* first = *p == '+' ? p + 1 : p;
    const char* digits = first != end && *first == '-' && *p != '+' ? first + 1 : first;
    if (digits == end || !isDigit(*digits)) return Scan::notNumber;
    const auto [stop, error] = std::from_chars(first, end, value);
    // "1.5" stops at the point and so is not an integer; "99999999999" reaches the end of the
    // field and is out of range.
    if (!endsField(stop, end)) return Scan::notNumber;
    if (error == std::errc::result_out_of_range) return Scan::outOfRange;
    p = stop;
    return Scan::number;
}

// One line of five fields, read from its start to the fifth field and no further.
template <typename Real>
class LineReader {
  public:
    // Keeps a view of the line and a reference to the fields, so the caller's text must outlive
    // the reader. The line number is the one shown to the user, counted from 1.
    LineReader(std::string_view line, int lineNumber, const std::array<Field, 5>& fields,
               Language language)
        : line_(line), lineNumber_(lineNumber), fields_(fields), language_(language) {}

    // Checks that the line is not too long and that every field is there and is
    // a number of its type; a real beyond its type's range is told by real().
    bool parse(std::string& message) {
        // A line has no more characters than bytes, so the characters are counted only when the
        // bytes exceed the limit.
        if (line_.size() > maxLineCharacters) {
            const std::size_t count = characterCount(line_);
            if (count > maxLineCharacters) {
                message = longLineMessage(static_cast<std::size_t>(lineNumber_), count, language_);
                return false;
            }
        }
        const char* p = line_.data();
        const char* const end = p + line_.size();
        // Stops at the first field that fails, so a single message is given, for the leftmost
        // fault found by scanning. Whatever follows the fifth field is not looked at.
        for (std::size_t k = 0; k < fields_.size(); ++k)
            if (!parseField(k, p, end, message)) return false;
        return true;
    }

    // Field k from p on, p left after it.
    bool parseField(std::size_t k, const char*& p, const char* end, std::string& message) {
        while (p != end && isBlank(*p)) ++p;
        // Also reached for an empty text, and keeps the scans from reading *p at the end.
        if (p == end) {
            message = where(k) +
                      say(language_, ": поле отсутствует; ", ": the field is missing; ") +
                      lineKind() + ".";
            return false;
        }
        const char* start = p;
        const Scan scan =
            fields_[k].real ? scanReal(p, end, reals_[k]) : scanInteger(p, end, integers_[k]);
        if (scan == Scan::number) {
            texts_[k] = std::string_view(start, static_cast<std::size_t>(p - start));
            return true;
        }
        if (scan == Scan::outOfRange) {
            // Stored before the message is made, because outOfRange quotes the field from texts_.
            texts_[k] = token(start, end);
            if (!fields_[k].real) {
                message = outOfRange(k);
                return false;
            }
            // A real out of range does not stop the line: the scan goes on past its token, so that
            // a missing or unreadable field further on is told first. The flag keeps the refusal
            // for real().
            p = start + texts_[k].size();
            outOfRange_[k] = true;
            return true;
        }
        notNumber(k, token(start, end), message);
        return false;
    }

    // Takes the token as an argument, since texts_ is not filled for a field that failed to scan.
    // "0,5" scans as 0 and stops at the comma, which brings it here and earns the hint about the
    // point.
    void notNumber(std::size_t k, std::string_view t, std::string& message) const {
        message = where(k) + ": " + quoted(t, language_) +
                  (fields_[k].real ? say(language_, " — не число.", " is not a number.")
                                   : say(language_, " — не целое число.", " is not an integer."));
        if (t.find(',') != std::string_view::npos)
            message += say(language_, " Дробную часть отделяйте точкой, а не запятой.",
                           " Separate the decimals with a point, not a comma.");
    }

    // The stored value with no word on its range: 0 for a real that was out of range. Callers ask
    // real() first; otherwise a gain of "1e999" would be refused as being 0.
    Real realValue(std::size_t k) const { return reals_[k]; }

    // Writes value only on success; on refusal it stays as the caller had it.
    bool real(std::size_t k, Real& value, std::string& message) const {
        if (outOfRange_[k]) {
            message = outOfRange(k);
            return false;
        }
        value = reals_[k];
        return true;
    }

    int integer(std::size_t k) const { return integers_[k]; }
    std::string text(std::size_t k) const { return quoted(texts_[k], language_); }
    std::string_view rawText(std::size_t k) const { return texts_[k]; }
    Language language() const { return language_; }

    // k counts from 0, the message from 1.
    std::string where(std::size_t k) const {
        const Field& field = fields_[k];
        return say(language_, "Строка ", "Line ") + std::to_string(lineNumber_) +
               say(language_, ", поле ", ", field ") + std::to_string(k + 1) + " (" + field.symbol +
               " — " + say(language_, field.name, field.englishName) + ")";
    }

    // "Line 2, field 1 (s — arc's tail): "x" is out of range." and its Russian form.
    std::string outOfRange(std::size_t k) const {
        return where(k) + ": " + text(k) +
               say(language_, " — вне допустимого диапазона.", " is out of range.");
    }

  private:
    static std::string_view token(const char* start, const char* end) {
        const char* p = start;
        while (p != end && !isBlank(*p)) ++p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }

    std::string lineKind() const {
        // Compares addresses, not contents: a copy of headerFields would be taken for an arc line.
        return &fields_ == &headerFields
                   ? say(language_, "в заголовке нужны пять чисел: m n S T R",
                         "the header needs five numbers: m n S T R")
                   : say(language_, "в строке дуги нужны пять чисел: s t c p k",
                         "an arc line needs five numbers: s t c p k");
    }

    std::string_view line_;
    // Counted from 1, while the lines of the text and ReadResult::line are counted from 0.
    int lineNumber_;
    const std::array<Field, 5>& fields_;
    Language language_;
    std::array<std::string_view, 5> texts_{};
    std::array<int, 5> integers_{};
    std::array<Real, 5> reals_{};
    std::array<bool, 5> outOfRange_{};
};

// The rule a field's value breaks, as the end of its message ("— узлов должно
// быть от 1 до 50.", ": the number of nodes must be from 1 to 50."), or empty.
// Nodes are judged against nodeCount, none when it is 0 (not known).
template <typename Real>
std::string valueRule(const std::array<Field, 5>& fields, std::size_t k, int integer, Real real,
                      int nodeCount, Language l, Limits limits) {
    // Fields that hold a node number: S and T in the header, s and t on an arc line. With 5 nodes,
    // 4 is accepted and 5 refused.
    const bool node = &fields == &headerFields ? k == 2 || k == 3 : k == 0 || k == 1;
    if (node)
        return nodeCount > 0 && (integer < 0 || integer >= nodeCount)
                   ? say(l, " — нет такого узла (узлы 0..", " is no node (the nodes are 0..") +
                         std::to_string(nodeCount - 1) + ")."
                   : std::string();
    // Only the two counts depend on the limits; the other rules are the same for classic and large
    // networks.
    if (&fields == &headerFields) {
        if (k == 0 && (integer < 1 || integer > limits.nodes))
            return say(l, " — узлов должно быть от 1 до ",
                       ": the number of nodes must be from 1 to ") +
                   std::to_string(limits.nodes) + ".";
        if (k == 1 && (integer < 1 || integer > limits.arcs))
            return say(l, " — дуг должно быть от 1 до ",
                       ": the number of arcs must be from 1 to ") +
                   std::to_string(limits.arcs) + ".";
        if (k == 4 && real < 0)
            return say(l, " — ресурс не может быть отрицательным.",
                       ": the resource cannot be negative.");
        return {};
    }
    if (k == 3 && real < 0)
        return say(l, " — цена не может быть отрицательной.", ": a price cannot be negative.");
    // The gain is divided by when buildIncidence forms the backward factor, so zero must not get
    // past this point. A gain too small for its type has been read as 0 and is refused here too.
    if (k == 4 && real == 0)
        return say(l, " — коэффициент не может быть равен 0.", ": a gain cannot be 0.");
    return {};
}

// Whether a number's digits before its exponent are not all 0: a text that
// reads as 0 only because it is too small for the type.
bool nonzeroDigits(std::string_view text) {
    for (const char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

template <typename Real>
bool keepsRule(const LineReader<Real>& line, const std::array<Field, 5>& fields, std::size_t k,
               int nodeCount, std::string& message, Limits limits = classicLimits) {
    std::string rule = valueRule<Real>(fields, k, line.integer(k), line.realValue(k), nodeCount,
                                       line.language(), limits);
    if (rule.empty()) return true;
    // Every field reads a number too small for its precision as 0, its nearest
    // value; only the gain cannot be 0, and says why it is.
    if (&fields == &arcFields && k == 4 && nonzeroDigits(line.rawText(k)))
        rule = say(line.language(),
                   " — число слишком мало для этой точности и читается как 0, а коэффициент не "
                   "может быть равен 0.",
                   ": the number is too small for this precision and reads as 0, and a gain "
                   "cannot be 0.");
    message = line.where(k) + ": " + line.text(k) + rule;
    return false;
}

// The line is fixed at 1 because source and sink stand only in the header.
std::string sameNodeMessage(int node, Language language) {
    return say(language, "Строка 1: источник и сток — один и тот же узел ",
               "Line 1: the source and the sink are the same node ") +
           std::to_string(node) + ".";
}

// The header line: m n S T R, each within its range. Fills the network's sizes,
// source, sink and resource.
template <typename Real>
bool readHeader(const TextBox& box, Network<Real>& net, Limits limits, ReadResult& result,
                Language language) {
    std::string& message = result.message;
    // Held in a local variable because the LineReader keeps views into it until the function
    // returns.
    const std::string headerLine = box.line(0);
    LineReader<Real> header(headerLine, 1, headerFields, language);
    if (!header.parse(message)) return false;
    Real resource = 0;
    // Before the rules, so that a resource out of range is told ahead of a bad count or node.
    if (!header.real(4, resource, message)) return false;
    const int nodeCount = header.integer(0);
    // The order matters: the number of nodes is judged first, and only then are the source and the
    // sink held against it.
    for (std::size_t k = 0; k < 4; ++k)
        if (!keepsRule(header, headerFields, k, k < 2 ? 0 : nodeCount, message, limits))
            return false;
    if (header.integer(2) == header.integer(3)) {
        message = sameNodeMessage(header.integer(2), language);
        return false;
    }
    if (!keepsRule(header, headerFields, 4, nodeCount, message)) return false;
    // Written after the last check, so a refused header leaves the network as it was.
    net.nodeCount = nodeCount;
    net.arcCount = header.integer(1);
    net.source = header.integer(2);
    net.sink = header.integer(3);
    net.resource = resource;
    return true;
}

// Arc j's line: from, to, capacity, price, gain, into the network's arc tables.
template <typename Real>
bool readArc(const TextBox& box, int j, Network<Real>& net, ReadResult& result, Language language) {
    std::string& message = result.message;
    const std::string text = box.line(j);
    result.line = j;
    LineReader<Real> line(text, j + 1, arcFields, language);
    if (!line.parse(message)) return false;
    const auto i = static_cast<std::size_t>(j);
    // Node numbers are checked before they are stored, since the tables of nodes are later indexed
    // by them.
    for (std::size_t k = 0; k < 2; ++k)
        if (!keepsRule(line, arcFields, k, net.nodeCount, message)) return false;
    net.arcFrom[i] = line.integer(0);
    net.arcTo[i] = line.integer(1);
    // Ranges first, then the rules for price and gain. The tables may be left partly written on a
    // refusal, which does no harm as readNetwork drops that network.
    if (!line.real(2, net.arcCapacity[i], message) || !line.real(3, net.arcPrice[i], message) ||
        !line.real(4, net.arcGain[i], message))
        return false;
    return keepsRule(line, arcFields, 3, net.nodeCount, message) &&
           keepsRule(line, arcFields, 4, net.nodeCount, message);
}

}  // namespace

// On a refusal net keeps its old contents and result.line names the line to show; on success
// result.line is -1.
template <typename Real>
ReadResult readNetwork(const TextBox& box, Network<Real>& net, Language language, Limits limits) {
    ReadResult result;
    result.line = 0;  // the line each message names, 0-based: the header first
    const int lineCount = box.count();
    if (lineCount == 0) {
        result.message = emptyTextMessage(language);
        return result;
    }
    // Read into a network of its own: a refused text changes nothing.
    Network<Real> read;
    if (!readHeader(box, read, limits, result, language)) return result;
    // Needs the counts from the header, and must come before readArc writes into the arc tables.
    sizeNetwork(read);
    // Checked before any arc is read, so a text cut short is told as such even if an earlier arc
    // line is wrong. Lines beyond the declared arcs are not read.
    if (lineCount < read.arcCount + 1) {
        result.line = lineCount;
        result.message = missingArcLineMessage(lineCount, read.arcCount, language);
        return result;
    }
    for (int j = 1; j <= read.arcCount; ++j)
        if (!readArc(box, j, read, result, language)) return result;
    buildIncidence(read);
    net = read;
    result.ok = true;
    result.line = -1;
    return result;
}

template <typename Real>
ReadResult readNetwork(const TextBox& box, Tables<Real>& tables, Language language, Limits limits) {
    // The tables are sized and cleared only after a successful read, so a refused text leaves the
    // running computation whole.
    ReadResult result = readNetwork(box, tables.network, language, limits);
    if (result.ok) setStartState(tables);
    return result;
}

// Groups the arcs by node, in rising arc number within a group. For arcs 1: 0→1 and 2: 1→2 on
// three nodes, incidence is +1, -1, +2, -2 and incidenceStart is 0, 1, 3, 4. The tables must
// already be sized by sizeNetwork.
template <typename Real>
void buildIncidence(Network<Real>& net) {
    net.incidenceCount = 0;
    for (int v = 0; v < net.nodeCount; ++v) {
        net.incidenceStart[static_cast<std::size_t>(v)] = net.incidenceCount;
        for (int j = 1; j <= net.arcCount; ++j) {
            const auto i = static_cast<std::size_t>(j);
            // The else-if lists an arc from a node to itself once, as leaving. An arc thus takes
            // at most two entries, which is the room sizeNetwork gives.
            if (net.arcFrom[i] == v)
                net.incidence[static_cast<std::size_t>(net.incidenceCount++)] = j;
            else if (net.arcTo[i] == v)
                net.incidence[static_cast<std::size_t>(net.incidenceCount++)] = -j;
        }
    }
    // One entry past the last node, so that the group of v runs from incidenceStart[v] up to, not
    // including, incidenceStart[v + 1], the last node included.
    net.incidenceStart[static_cast<std::size_t>(net.nodeCount)] = net.incidenceCount;
    for (int k = 0; k < net.incidenceCount; ++k) {
        // The sign can carry the direction because arcs are numbered from 1; an arc 0 would have
        // none.
        const int e = net.incidence[static_cast<std::size_t>(k)];
        const auto j = static_cast<std::size_t>(e > 0 ? e : -e);
        auto& entry = net.incidenceScan[static_cast<std::size_t>(k)];
        entry.arc = static_cast<int>(j);
        entry.leaves = e > 0;
        entry.other = e > 0 ? net.arcTo[j] : net.arcFrom[j];
        // Divided in Ext and rounded once to the storage type. A gain of 0.5 gives 0.5 forward and
        // 2 backward.
        entry.factor =
            e > 0 ? net.arcGain[j]
                  : static_cast<Real>(static_cast<Ext>(1) / static_cast<Ext>(net.arcGain[j]));
    }
}

// Expects tables.network to be read already, as the sizes, the source and the resource come from
// it.
template <typename Real>
void setStartState(Tables<Real>& tables) {
    const Network<Real>& net = tables.network;
    Solution<Real>& sol = tables.solution;
    // Resizing within the inline room keeps the old entries, so the flows, potentials and shifts
    // of an earlier network are zeroed by the loops below.
    sizeTables(tables);
    for (int v = 0; v < net.nodeCount; ++v) sol.nodePotential[static_cast<std::size_t>(v)] = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        sol.arcFlow[static_cast<std::size_t>(j)] = 0;
        sol.arcShift[static_cast<std::size_t>(j)] = 0;
    }
    sol.outputFlow = 0;
    sol.inputFlow = 0;
    // The source's label is formed after inputFlow has become 0: the whole resource.
    resetLabels(net, sol, tables.scratch);
    tables.scratch.iteration = 0;
    tables.scratch.phase = Phase::labelling;
    // Classes taken for an earlier network's potentials must not serve this one.
    tables.classes.taken = false;
}

std::string missingArcLineMessage(int lineCount, int arcCount, Language language) {
    return say(language, "Строка ", "Line ") + std::to_string(lineCount + 1) +
           say(language, ": нет строки дуги ", ": no line for arc ") + std::to_string(lineCount) +
           say(language, " — в заголовке объявлено дуг: ", ": the header declares arcs: ") +
           std::to_string(arcCount) +
           say(language, ", а в тексте строк дуг: ", ", and the text has arc lines: ") +
           std::to_string(lineCount - 1) + ".";
}

std::string emptyTextMessage(Language language) {
    return say(language, "Текст сети пуст: первая строка должна содержать заголовок m n S T R.",
               "The network text is empty: its first line must hold the header m n S T R.");
}

// Returns the refusal of one field's text, or an empty string when it is accepted. Line and field
// count from 0; text holds that field alone, blanks around it allowed.
template <typename Real>
std::string fieldRefusal(LineRole role, int line, int field, std::string_view text,
                         const FieldContext& context, Language language) {
    const std::array<Field, 5>& fields = role == LineRole::header ? headerFields : arcFields;
    const auto k = static_cast<std::size_t>(field);
    LineReader<Real> reader(text, line + 1, fields, language);
    std::string message;
    const char* p = text.data();
    const char* const end = p + text.size();
    if (!reader.parseField(k, p, end, message)) return message;
    while (p != end && isBlank(*p)) ++p;
    // "1 2" scans well as 1, but the 2 left over makes the whole text no number, and it is quoted
    // whole.
    if (p != end) {  // a blank inside: the reader would take the rest for the next field
        reader.notNumber(k, text, message);
        return message;
    }
    Real value = 0;
    // The range comes before the rule here too, as the rule would see 0. In context, a nodeCount
    // of 0 leaves node numbers unjudged.
    if (fields[k].real && !reader.real(k, value, message)) return message;
    if (!keepsRule(reader, fields, k, context.nodeCount, message)) return message;
    // Source and sink are compared in both directions, whichever of the two is being judged; a
    // negative number in context means the other is not known.
    if (role == LineRole::header && field == 3 && context.source >= 0 &&
        reader.integer(k) == context.source)
        return sameNodeMessage(context.source, language);
    if (role == LineRole::header && field == 2 && context.sink >= 0 &&
        reader.integer(k) == context.sink)
        return sameNodeMessage(context.sink, language);
    return {};
}

std::string fieldPlace(LineRole role, int line, int field, Language language) {
    const LineReader<float> reader({}, line + 1,
                                   role == LineRole::header ? headerFields : arcFields, language);
    return reader.where(static_cast<std::size_t>(field));
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated here, float and double.
template ReadResult readNetwork(const TextBox&, Network<float>&, Language, Limits);
template ReadResult readNetwork(const TextBox&, Network<double>&, Language, Limits);
template ReadResult readNetwork(const TextBox&, Tables<float>&, Language, Limits);
template ReadResult readNetwork(const TextBox&, Tables<double>&, Language, Limits);
template void buildIncidence(Network<float>&);
template void buildIncidence(Network<double>&);
template void setStartState(Tables<float>&);
template void setStartState(Tables<double>&);

}  // namespace korvel

namespace korvel {
// Real does not appear among the parameters and cannot be deduced, so it is written out here, as
// callers must do.
template std::string fieldRefusal<float>(LineRole, int, int, std::string_view, const FieldContext&,
                                         Language);
template std::string fieldRefusal<double>(LineRole, int, int, std::string_view, const FieldContext&,
                                          Language);
}  // namespace korvel
