#include "network/network_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "network/text_measure.h"

namespace korvel {

namespace {

struct Field {
    const char* symbol;
    const char* name;
    bool real;
};

constexpr std::array<Field, 5> headerFields{{{"m", "число узлов", false},
                                             {"n", "число дуг", false},
                                             {"S", "источник", false},
                                             {"T", "сток", false},
                                             {"R", "ресурс", true}}};
constexpr std::array<Field, 5> arcFields{{{"s", "начало дуги", false},
                                          {"t", "конец дуги", false},
                                          {"c", "пропускная способность", true},
                                          {"p", "цена", true},
                                          {"k", "коэффициент передачи", true}}};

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
    long long exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        for (; p != end && isDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    return place + exponent > 0;
}

// Straight from the decimal text to the nearest value of the type. The text is
// an optional sign and digits with at most one point, then an optional exponent
// (e or E, an optional sign, digits); nothing else reads as a number, neither
// "inf" nor "nan". A number beyond the type's range is not one of it; one too
// small to tell from zero reads as zero, as the nearest value.
enum class Scan { number, notNumber, outOfRange };

template <typename Real>
Scan scanReal(const char*& p, const char* end, Real& value) {
    const char* digits = *p == '+' ? p + 1 : p;
    const char* first = digits != end && *digits == '-' && *p != '-' ? end : digits;  // no "+-"
    const char* mantissa = first != end && *first == '-' ? first + 1 : first;
    if (mantissa == end || !(isDigit(*mantissa) || *mantissa == '.')) return Scan::notNumber;
    const auto [stop, error] = std::from_chars(first, end, value);
    if (error == std::errc::invalid_argument || !endsField(stop, end)) return Scan::notNumber;
    if (error == std::errc::result_out_of_range) {
        if (largeMagnitude(first, stop)) return Scan::outOfRange;
        value = *first == '-' ? -Real(0) : Real(0);
    }
    p = stop;
    return Scan::number;
}

Scan scanInteger(const char*& p, const char* end, int& value) {
    const char* first = *p == '+' ? p + 1 : p;
    const char* digits = first != end && *first == '-' && *p != '+' ? first + 1 : first;
    if (digits == end || !isDigit(*digits)) return Scan::notNumber;
    const auto [stop, error] = std::from_chars(first, end, value);
    if (!endsField(stop, end)) return Scan::notNumber;
    if (error == std::errc::result_out_of_range) return Scan::outOfRange;
    p = stop;
    return Scan::number;
}

// One line of five fields, read from its start to the fifth field and no further.
template <typename Real>
class LineReader {
  public:
    LineReader(std::string_view line, int lineNumber, const std::array<Field, 5>& fields)
        : line_(line), lineNumber_(lineNumber), fields_(fields) {}

    // Checks that the line is not too long and that every field is there and is
    // a number of its type; a real beyond its type's range is told by real().
    bool parse(std::string& message) {
        if (line_.size() > maxLineCharacters) {
            const std::size_t count = characterCount(line_);
            if (count > maxLineCharacters) {
                message = longLineMessage(static_cast<std::size_t>(lineNumber_), count);
                return false;
            }
        }
        const char* p = line_.data();
        const char* const end = p + line_.size();
        for (std::size_t k = 0; k < fields_.size(); ++k) {
            while (p != end && isBlank(*p)) ++p;
            if (p == end) {
                message = where(k) + ": поле отсутствует; " + lineKind() + ".";
                return false;
            }
            const char* start = p;
            const Scan scan =
                fields_[k].real ? scanReal(p, end, reals_[k]) : scanInteger(p, end, integers_[k]);
            if (scan != Scan::notNumber) {
                if (scan == Scan::number) {
                    texts_[k] = std::string_view(start, static_cast<std::size_t>(p - start));
                    continue;
                }
                if (!fields_[k].real) {
                    texts_[k] = token(start, end);
                    message = where(k) + ": " + quoted(texts_[k]) + " — вне допустимого диапазона.";
                    return false;
                }
                texts_[k] = token(start, end);
                p = start + texts_[k].size();
                outOfRange_[k] = true;
                continue;
            }
            const std::string_view t = token(start, end);
            message = where(k) + ": " + quoted(t) + " — не " +
                      (fields_[k].real ? "число" : "целое число") + ".";
            if (t.find(',') != std::string_view::npos)
                message += " Дробную часть отделяйте точкой, а не запятой.";
            return false;
        }
        return true;
    }

    bool real(std::size_t k, Real& value, std::string& message) const {
        if (outOfRange_[k]) {
            message = where(k) + ": " + quoted(texts_[k]) + " — вне допустимого диапазона.";
            return false;
        }
        value = reals_[k];
        return true;
    }

    int integer(std::size_t k) const { return integers_[k]; }
    std::string text(std::size_t k) const { return quoted(texts_[k]); }

    std::string where(std::size_t k) const {
        return "Строка " + std::to_string(lineNumber_) + ", поле " + std::to_string(k + 1) + " (" +
               fields_[k].symbol + " — " + fields_[k].name + ")";
    }

  private:
    static std::string_view token(const char* start, const char* end) {
        const char* p = start;
        while (p != end && !isBlank(*p)) ++p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }

    std::string lineKind() const {
        return &fields_ == &headerFields ? "в заголовке нужны пять чисел: m n S T R"
                                         : "в строке дуги нужны пять чисел: s t c p k";
    }

    std::string_view line_;
    int lineNumber_;
    const std::array<Field, 5>& fields_;
    std::array<std::string_view, 5> texts_{};
    std::array<int, 5> integers_{};
    std::array<Real, 5> reals_{};
    std::array<bool, 5> outOfRange_{};
};

std::string nodeRange(int nodeCount) {
    return "нет такого узла (узлы 0.." + std::to_string(nodeCount - 1) + ").";
}

// The header line: m n S T R, each within its range. Fills the network's sizes,
// source, sink and resource.
template <typename Real>
bool readHeader(const TextBox& box, Network<Real>& net, Limits limits, ReadResult& result) {
    std::string& message = result.message;
    const std::string headerLine = box.line(0);
    LineReader<Real> header(headerLine, 1, headerFields);
    if (!header.parse(message)) return false;
    const int nodeCount = header.integer(0);
    const int arcCount = header.integer(1);
    const int source = header.integer(2);
    const int sink = header.integer(3);
    Real resource = 0;
    if (!header.real(4, resource, message)) return false;
    if (nodeCount < 1 || nodeCount > limits.nodes) {
        message = header.where(0) + ": " + header.text(0) + " — узлов должно быть от 1 до " +
                  std::to_string(limits.nodes) + ".";
        return false;
    }
    if (arcCount < 1 || arcCount > limits.arcs) {
        message = header.where(1) + ": " + header.text(1) + " — дуг должно быть от 1 до " +
                  std::to_string(limits.arcs) + ".";
        return false;
    }
    const auto isNode = [&](int v) { return v >= 0 && v < nodeCount; };
    if (!isNode(source)) {
        message = header.where(2) + ": " + header.text(2) + " — " + nodeRange(nodeCount);
        return false;
    }
    if (!isNode(sink)) {
        message = header.where(3) + ": " + header.text(3) + " — " + nodeRange(nodeCount);
        return false;
    }
    if (source == sink) {
        message = "Строка 1: источник и сток — один и тот же узел " + std::to_string(source) + ".";
        return false;
    }
    if (resource < 0) {
        message =
            header.where(4) + ": " + header.text(4) + " — ресурс не может быть отрицательным.";
        return false;
    }
    net.nodeCount = nodeCount;
    net.arcCount = arcCount;
    net.source = source;
    net.sink = sink;
    net.resource = resource;
    return true;
}

// Arc j's line: from, to, capacity, price, gain, into the network's arc tables.
template <typename Real>
bool readArc(const TextBox& box, int j, Network<Real>& net, ReadResult& result) {
    std::string& message = result.message;
    const std::string text = box.line(j);
    result.line = j;
    LineReader<Real> line(text, j + 1, arcFields);
    if (!line.parse(message)) return false;
    const auto i = static_cast<std::size_t>(j);
    const int from = line.integer(0);
    const int to = line.integer(1);
    const auto isNode = [&](int v) { return v >= 0 && v < net.nodeCount; };
    if (!isNode(from)) {
        message = line.where(0) + ": " + line.text(0) + " — " + nodeRange(net.nodeCount);
        return false;
    }
    if (!isNode(to)) {
        message = line.where(1) + ": " + line.text(1) + " — " + nodeRange(net.nodeCount);
        return false;
    }
    net.arcFrom[i] = from;
    net.arcTo[i] = to;
    if (!line.real(2, net.arcCapacity[i], message) || !line.real(3, net.arcPrice[i], message) ||
        !line.real(4, net.arcGain[i], message))
        return false;
    if (net.arcPrice[i] < 0) {
        message = line.where(3) + ": " + line.text(3) + " — цена не может быть отрицательной.";
        return false;
    }
    if (net.arcGain[i] == 0) {
        message = line.where(4) + ": " + line.text(4) + " — коэффициент не может быть равен 0.";
        return false;
    }
    return true;
}

}  // namespace

template <typename Real>
ReadResult readNetwork(const TextBox& box, Network<Real>& net, Limits limits) {
    ReadResult result;
    result.line = 0;  // the line each message names, 0-based: the header first
    const int lineCount = box.count();
    if (lineCount == 0) {
        result.message = "Текст сети пуст: первая строка должна содержать заголовок m n S T R.";
        return result;
    }
    // Read into a network of its own: a refused text changes nothing.
    Network<Real> read;
    if (!readHeader(box, read, limits, result)) return result;
    sizeNetwork(read);
    if (lineCount < read.arcCount + 1) {
        result.line = lineCount;
        result.message = "Строка " + std::to_string(lineCount + 1) + ": нет строки дуги " +
                         std::to_string(lineCount) +
                         " — в заголовке объявлено дуг: " + std::to_string(read.arcCount) +
                         ", а в тексте строк дуг: " + std::to_string(lineCount - 1) + ".";
        return result;
    }
    for (int j = 1; j <= read.arcCount; ++j)
        if (!readArc(box, j, read, result)) return result;
    buildIncidence(read);
    net = read;
    result.ok = true;
    result.line = -1;
    return result;
}

template <typename Real>
ReadResult readNetwork(const TextBox& box, Tables<Real>& tables, Limits limits) {
    ReadResult result = readNetwork(box, tables.network, limits);
    if (result.ok) setStartState(tables);
    return result;
}

template <typename Real>
void buildIncidence(Network<Real>& net) {
    net.incidenceCount = 0;
    for (int v = 0; v < net.nodeCount; ++v) {
        net.incidenceStart[static_cast<std::size_t>(v)] = net.incidenceCount;
        for (int j = 1; j <= net.arcCount; ++j) {
            const auto i = static_cast<std::size_t>(j);
            if (net.arcFrom[i] == v)
                net.incidence[static_cast<std::size_t>(net.incidenceCount++)] = j;
            else if (net.arcTo[i] == v)
                net.incidence[static_cast<std::size_t>(net.incidenceCount++)] = -j;
        }
    }
    net.incidenceStart[static_cast<std::size_t>(net.nodeCount)] = net.incidenceCount;
    for (int k = 0; k < net.incidenceCount; ++k) {
        const int e = net.incidence[static_cast<std::size_t>(k)];
        const auto j = static_cast<std::size_t>(e > 0 ? e : -e);
        auto& entry = net.incidenceScan[static_cast<std::size_t>(k)];
        entry.arc = static_cast<int>(j);
        entry.leaves = e > 0;
        entry.other = e > 0 ? net.arcTo[j] : net.arcFrom[j];
        entry.factor =
            e > 0 ? net.arcGain[j]
                  : static_cast<Real>(static_cast<Ext>(1) / static_cast<Ext>(net.arcGain[j]));
    }
}

template <typename Real>
void setStartState(Tables<Real>& tables) {
    const Network<Real>& net = tables.network;
    Solution<Real>& sol = tables.solution;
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
    tables.classes.taken = false;
}

template ReadResult readNetwork(const TextBox&, Network<float>&, Limits);
template ReadResult readNetwork(const TextBox&, Network<double>&, Limits);
template ReadResult readNetwork(const TextBox&, Tables<float>&, Limits);
template ReadResult readNetwork(const TextBox&, Tables<double>&, Limits);
template void buildIncidence(Network<float>&);
template void buildIncidence(Network<double>&);
template void setStartState(Tables<float>&);
template void setStartState(Tables<double>&);

}  // namespace korvel
