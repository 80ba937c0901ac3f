/*
 * Turns a Comparison into texts ready to show. It picks the verdict's lines by the state of the
 * run, sets the headings and the note, then formats totals, arcs and nodes through one number
 * helper. It solves nothing: the arcs' marks come with the Comparison, and only those of the
 * totals are decided here.
 */
#include "app/comparison_view.h"

#include <cmath>

#include "report/number_format.h"

namespace korvel {

ComparisonView comparisonView(const Comparison& c, Language language,
                              const std::string& separator) {
    const auto t = [&](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    // NaN is the sign for "no value" throughout this function and is shown as a dash.
    const auto n = [&](double value) {
        return std::isnan(value) ? std::string("—")
                                 : fixed(static_cast<Ext>(value), 12, 5, separator);
    };
    ComparisonView view;
    if (!c.hasNetwork)
        view.verdict.push_back(t("Сеть не прочитана.", "No network has been read."));
    else if (!c.ended)
        view.verdict.push_back(t("Расчет не закончен: сравнивается текущее состояние.",
                                 "The computation has not ended: the current state is compared."));
    else if (c.verdictText.empty())
        view.verdict.push_back(t("Решение оптимально.", "The solution is optimal."));
    else
        view.verdict.push_back(c.verdictText);
    // Added after whichever line was chosen above, so it never replaces the verdict.
    if (!c.lpNote.empty()) view.verdict.push_back(c.lpNote);

    view.totalHeadings = {"", t("Метод", "Method"), t("ЛП", "LP")};
    view.arcHeadings = {t("Дуга", "Arc"),
                        t("Из", "From"),
                        t("В", "To"),
                        t("Поток метода", "Method's flow"),
                        t("Поток ЛП", "LP's flow"),
                        t("Разность", "Difference")};
    view.nodeHeadings = {t("Узел", "Node"), t("Потенциал", "Potential"),
                         t("Двойственная цена ЛП", "LP's dual price")};
    view.note =
        t("Поток ЛП — при наибольшем входном потоке; выделены разности больше 10⁻⁴·max(1, |x|). "
          "Двойственные цены вырожденного оптимума — одни из возможных.",
          "The LP's flow is the one at the greatest input flow; differences above "
          "10⁻⁴·max(1, |x|) are marked. The dual prices of a degenerate optimum are one choice "
          "among several.");

    // c.optimum may be empty, so this flag guards each read through it below.
    const bool solved = c.optimum && c.optimum->solved;
    const double none = std::nan("");
    // Input and cost at the method's input are the verdict's yardsticks.
    const bool judged = solved && c.hasNetwork;
    // The method's cost stands in two rows, against the LP's cost at its own input and against its
    // cost at the method's input. Only the second can be marked, as there both sides carry the
    // same input.
    const struct {
        std::string name;
        double method, lp;
        bool marked;
    } totals[] = {
        {t("Входной поток", "Input flow"), c.inputFlow, solved ? c.optimum->inputFlow : none,
         judged && differsFromLp(c.inputFlow, c.optimum->inputFlow)},
        {t("Выходной поток", "Output flow"), c.outputFlow, solved ? c.optimum->outputFlow : none,
         false},
        {t("Функционал", "Cost"), c.totalCost, solved ? c.optimum->totalCost : none, false},
        {t("Функционал при входе метода", "Cost at the method's input"), c.totalCost,
         solved ? c.optimum->costAtInput : none,
         judged && !std::isnan(c.optimum->costAtInput) &&
             differsFromLp(c.totalCost, c.optimum->costAtInput)},
    };
    // Without a network the method's cells are blank, while the LP's hold a dash.
    for (const auto& total : totals)
        view.totals.push_back(
            {{total.name, c.hasNetwork ? n(total.method) : "", n(total.lp)}, total.marked});
    // The difference is written only where it is marked: a flow of 10 against 9.5 shows 0.5, but 3
    // against 3.00005 is within the tolerance of about 0.0003 and leaves the cell empty.
    for (const ArcComparison& a : c.arcs)
        view.arcs.push_back({{std::to_string(a.arc), std::to_string(a.from), std::to_string(a.to),
                              n(a.flow), n(a.lpFlow), a.differs ? n(a.flow - a.lpFlow) : ""},
                             a.differs});
    // Never marked, since the dual prices of a degenerate optimum are not unique.
    for (const NodeComparison& v : c.nodes)
        view.nodes.push_back({{std::to_string(v.node), n(v.potential), n(v.lpDual)}, false});
    return view;
}

}  // namespace korvel
