#include "network/network_reader.h"

#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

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

std::vector<std::string_view> tokens(std::string_view line, std::size_t wanted) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (out.size() < wanted) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIntegerText(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (!isDigit(t[i])) return false;
    return true;
}

// Optional sign, digits with at most one point, optional exponent.
bool isRealText(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Straight from the decimal text to the nearest value of the type.
template <typename Real>
Real parseReal(const std::string& text) {
    if constexpr (sizeof(Real) == sizeof(float))
        return strtof_l(text.c_str(), nullptr, cLocale());
    else
        return strtod_l(text.c_str(), nullptr, cLocale());
}

class LineReader {
public:
    LineReader(std::string_view line, int lineNumber, const std::array<Field, 5>& fields)
        : lineNumber_(lineNumber), fields_(fields), tokens_(tokens(line, 5)) {}

    // Checks that every field is there and is a number of its type within range.
    bool parse(std::string& message) {
        for (std::size_t k = 0; k < fields_.size(); ++k) {
            if (k >= tokens_.size()) {
                message = where(k) + ": поле отсутствует; " + lineKind() + ".";
                return false;
            }
            std::string_view t = tokens_[k];
            if (fields_[k].real ? !isRealText(t) : !isIntegerText(t)) {
                message = where(k) + ": «" + std::string(t) + "» — не " +
                          (fields_[k].real ? "число" : "целое число") + ".";
                if (t.find(',') != std::string_view::npos)
                    message += " Дробную часть отделяйте точкой, а не запятой.";
                return false;
            }
            if (!fields_[k].real) {
                std::string_view digits = t[0] == '+' ? t.substr(1) : t;
                int value = 0;
                auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
                if (ec != std::errc{} || end != digits.data() + digits.size()) {
                    message = where(k) + ": «" + std::string(t) + "» — вне допустимого диапазона.";
                    return false;
                }
                integers_[k] = value;
            } else {
                text_[k] = std::string(t);
            }
        }
        return true;
    }

    template <typename Real>
    bool real(std::size_t k, Real& value, std::string& message) const {
        value = parseReal<Real>(text_[k]);
        if (std::isinf(value)) {
            message = where(k) + ": «" + text_[k] + "» — вне допустимого диапазона.";
            return false;
        }
        return true;
    }

    int integer(std::size_t k) const { return integers_[k]; }
    std::string text(std::size_t k) const { return std::string(tokens_[k]); }

    std::string where(std::size_t k) const {
        return "Строка " + std::to_string(lineNumber_) + ", поле " + std::to_string(k + 1) + " (" +
               fields_[k].symbol + " — " + fields_[k].name + ")";
    }

private:
    std::string lineKind() const {
        return &fields_ == &headerFields ? "в заголовке нужны пять чисел: m n S T R"
                                         : "в строке дуги нужны пять чисел: s t c p k";
    }

    int lineNumber_;
    const std::array<Field, 5>& fields_;
    std::vector<std::string_view> tokens_;
    std::array<int, 5> integers_{};
    std::array<std::string, 5> text_{};
};

template <typename Real>
struct ParsedArc {
    int from = 0;
    int to = 0;
    Real capacity = 0;
    Real price = 0;
    Real gain = 0;
};

}  // namespace

template <typename Real>
ReadResult readNetwork(const TextBox& box, Network<Real>& net) {
    ReadResult result;
    std::string& message = result.message;
    result.line = 0;  // the line each message names, 0-based: the header first
    const int lineCount = box.count();
    if (lineCount == 0) {
        message = "Текст сети пуст: первая строка должна содержать заголовок m n S T R.";
        return result;
    }

    const std::string headerLine = box.line(0);
    LineReader header(headerLine, 1, headerFields);
    if (!header.parse(message)) return result;
    const int nodeCount = header.integer(0);
    const int arcCount = header.integer(1);
    const int source = header.integer(2);
    const int sink = header.integer(3);
    Real resource = 0;
    if (!header.real(4, resource, message)) return result;
    if (nodeCount < 1 || nodeCount > maxNodes) {
        message = header.where(0) + ": «" + header.text(0) + "» — узлов должно быть от 1 до " +
                  std::to_string(maxNodes) + ".";
        return result;
    }
    if (arcCount < 1 || arcCount > maxArcs) {
        message = header.where(1) + ": «" + header.text(1) + "» — дуг должно быть от 1 до " +
                  std::to_string(maxArcs) + ".";
        return result;
    }
    const auto nodeRange = "нет такого узла (узлы 0.." + std::to_string(nodeCount - 1) + ").";
    const auto isNode = [&](int v) { return v >= 0 && v < nodeCount; };
    if (!isNode(source)) {
        message = header.where(2) + ": «" + header.text(2) + "» — " + nodeRange;
        return result;
    }
    if (!isNode(sink)) {
        message = header.where(3) + ": «" + header.text(3) + "» — " + nodeRange;
        return result;
    }
    if (source == sink) {
        message = "Строка 1: источник и сток — один и тот же узел " + std::to_string(source) + ".";
        return result;
    }
    if (lineCount < arcCount + 1) {
        result.line = lineCount;
        message = "Строка " + std::to_string(lineCount + 1) + ": нет строки дуги " +
                  std::to_string(lineCount) + " — в заголовке объявлено дуг: " +
                  std::to_string(arcCount) + ", а в тексте строк дуг: " +
                  std::to_string(lineCount - 1) + ".";
        return result;
    }

    std::array<ParsedArc<Real>, maxArcs + 1> arcs{};
    for (int j = 1; j <= arcCount; ++j) {
        const std::string text = box.line(j);
        result.line = j;
        LineReader line(text, j + 1, arcFields);
        if (!line.parse(message)) return result;
        ParsedArc<Real>& arc = arcs[static_cast<std::size_t>(j)];
        arc.from = line.integer(0);
        arc.to = line.integer(1);
        if (!isNode(arc.from)) {
            message = line.where(0) + ": «" + line.text(0) + "» — " + nodeRange;
            return result;
        }
        if (!isNode(arc.to)) {
            message = line.where(1) + ": «" + line.text(1) + "» — " + nodeRange;
            return result;
        }
        if (!line.real(2, arc.capacity, message) || !line.real(3, arc.price, message) ||
            !line.real(4, arc.gain, message))
            return result;
        if (arc.price < 0) {
            message = line.where(3) + ": «" + line.text(3) + "» — цена не может быть отрицательной.";
            return result;
        }
        if (arc.gain == 0) {
            message = line.where(4) + ": «" + line.text(4) + "» — коэффициент не может быть равен 0.";
            return result;
        }
    }

    net.nodeCount = nodeCount;
    net.arcCount = arcCount;
    net.source = source;
    net.sink = sink;
    net.resource = resource;
    for (int j = 1; j <= arcCount; ++j) {
        const auto& arc = arcs[static_cast<std::size_t>(j)];
        const auto i = static_cast<std::size_t>(j);
        net.arcFrom[i] = arc.from;
        net.arcTo[i] = arc.to;
        net.arcCapacity[i] = arc.capacity;
        net.arcPrice[i] = arc.price;
        net.arcGain[i] = arc.gain;
    }
    buildIncidence(net);
    setStartState(net);
    result.ok = true;
    result.line = -1;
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
}

template <typename Real>
void setStartState(Network<Real>& net) {
    for (int v = 0; v < net.nodeCount; ++v) net.nodePotential[static_cast<std::size_t>(v)] = 0;
    for (int j = 1; j <= net.arcCount; ++j) {
        net.arcFlow[static_cast<std::size_t>(j)] = 0;
        net.arcShift[static_cast<std::size_t>(j)] = 0;
    }
    net.outputFlow = 0;
    net.inputFlow = 0;
    // The source's label is formed after inputFlow has become 0: the whole resource.
    resetLabels(net);
    net.iteration = 0;
    net.phase = 1;
}

template ReadResult readNetwork(const TextBox&, Network<float>&);
template ReadResult readNetwork(const TextBox&, Network<double>&);
template void buildIncidence(Network<float>&);
template void buildIncidence(Network<double>&);
template void setStartState(Network<float>&);
template void setStartState(Network<double>&);

}  // namespace korvel
