#include "report/report.h"

#include "report/number_format.h"

namespace korvel {

template <typename Real>
std::string ReportWriter<Real>::real(Real value, int precision, int decimals) const {
    return fixed(static_cast<long double>(value), precision, decimals, separator_);
}

// A line begun empty and extended, for each index, by a piece: a number and its blank.
template <typename Real>
template <typename Value>
void ReportWriter<Real>::row(int first, int last, const Value& value) {
    const int line = box_.add("");
    std::string piece;
    for (int i = first; i <= last; ++i) {
        piece.clear();
        value(piece, i);
        piece += ' ';
        box_.extend(line, piece);
    }
}

template <typename Real>
void ReportWriter<Real>::labels() {
    box_.add("");
    box_.add(labelsHeader);
    row(0, net_.nodeCount - 1, [&](std::string& out, int i) { out += integer(net_.labelArc[i]); });
}

template <typename Real>
void ReportWriter<Real>::path() {
    box_.add("");
    box_.add(pathHeader);
    const int line = box_.add("(");
    const auto& walk = net_.walk;
    for (int s = 0; s < walk.stepCount; ++s) {
        box_.extend(line, integer(walk.steps[s].node) + ")<");
        box_.extend(line, integer(walk.steps[s].arc) + "<(");
    }
    box_.extend(line, integer(walk.lastNode) + ")");
}

template <typename Real>
void ReportWriter<Real>::flowIncrement() {
    const int line = box_.add(flowHeader);
    box_.extend(line, real(net_.walk.taken, 8, 5) + "  ");
    box_.extend(line, real(net_.inputFlow, 8, 5) + "  ");
    box_.extend(line, real(net_.pathFlow, 8, 5) + "  ");
    box_.extend(line, real(net_.outputFlow, 8, 5));
    row(1, net_.arcCount, [&](std::string& out, int j) { appendFixed(out, net_.arcFlow[j], 8, 3, separator_); });
}

template <typename Real>
void ReportWriter<Real>::potentialsStep() {
    box_.add("");
    const int line = box_.add(stepHeader);
    box_.extend(line, real(net_.theta, 8, 5));
    box_.extend(line, "   " + integer(net_.thetaArc));
    row(0, net_.nodeCount - 1, [&](std::string& out, int i) { appendFixed(out, net_.nodeDelta[i], 8, 3, separator_); });
    row(1, net_.arcCount, [&](std::string& out, int j) { appendFixed(out, net_.arcDelta[j], 8, 3, separator_); });
    row(0, net_.nodeCount - 1, [&](std::string& out, int i) { appendFixed(out, net_.nodePotential[i], 8, 3, separator_); });
    row(1, net_.arcCount, [&](std::string& out, int j) { appendFixed(out, net_.arcShift[j], 8, 3, separator_); });
}

template <typename Real>
void ReportWriter<Real>::totals() {
    box_.add("");
    const int line = box_.add(totalsHeader);
    box_.extend(line, "Входной поток: " + real(net_.inputFlow, 10, 3));
    box_.extend(line, "    Выходной поток: " + real(net_.outputFlow, 10, 3));
    box_.extend(line, "    Функционал: " + real(net_.totalCost, 10, 3));
}

template <typename Real>
void ReportWriter<Real>::finalRows() {
    box_.add(finalFlowsHeader);
    row(1, net_.arcCount, [&](std::string& out, int j) { appendFixed(out, net_.arcFlow[j], 7, 3, separator_); });
    box_.add(finalPotentialsHeader);
    row(0, net_.nodeCount - 1, [&](std::string& out, int i) { appendFixed(out, net_.nodePotential[i], 7, 3, separator_); });
}

template class ReportWriter<float>;
template class ReportWriter<double>;

}  // namespace korvel
