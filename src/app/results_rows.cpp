/*
 * Turns a pass's model into table rows whose cells pair a display text with a numeric sort key,
 * and supplies the headings, words and stable keys that go with them. resultsRows walks the arcs
 * and then the nodes, taking each arc's marker from checkMarkOf and its words from wordOf. Cells
 * carry no column name: their place in a row is their only link to arcHeadings and nodeHeadings,
 * so a column must be added, moved or removed in both places at once.
 */
#include "app/results_rows.h"

#include "app/node_names.h"
#include "report/number_format.h"

namespace korvel {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a mark is added. The empty return is reached only by a value outside the enumerators.
const char* keyOf(CheckMark mark) {
    switch (mark) {
        case CheckMark::empty:
            return "empty";
        case CheckMark::full:
            return "full";
        case CheckMark::between:
            return "between";
        case CheckMark::notOptimal:
            return "notOptimal";
        case CheckMark::declined:
            return "declined";
    }
    return "";
}

const char* keyOf(ArcClass arcClass) {
    switch (arcClass) {
        case ArcClass::above:
            return "above";
        case ArcClass::zero:
            return "zero";
        case ArcClass::below:
            return "below";
    }
    return "";
}

// between leaves the switch for the shared "no", so a value outside the enumerators also reads as
// "no", not as an empty string.
const char* boundKeyOf(FlowState state) {
    switch (state) {
        case FlowState::empty:
            return "lower";
        case FlowState::full:
            return "upper";
        case FlowState::between:
            break;
    }
    return "no";
}

// Only notOptimal depends on the language; the other marks are symbols, the same in both.
const char* wordOf(CheckMark mark, Language language) {
    switch (mark) {
        case CheckMark::empty:
            return "--";
        case CheckMark::full:
            return "++";
        case CheckMark::between:
            return "+-";
        case CheckMark::notOptimal:
            return say(language, "неопт.", "not opt.");
        case CheckMark::declined:
            return "c < 0";
    }
    return "";
}

// Whatever is neither above nor below reads as "d = 0", whereas keyOf gives an empty string for a
// value outside the enumerators.
const char* wordOf(ArcClass arcClass) {
    return arcClass == ArcClass::above ? "d > 0" : arcClass == ArcClass::below ? "d < 0" : "d = 0";
}

// Eight columns, matching one for one the cells resultsRows builds for an arc. The p, k and d
// headings are the same in both languages, so they bypass t.
std::vector<Heading> arcHeadings(Language language) {
    const auto t = [&](const char* russian, const char* english) {
        return std::string(say(language, russian, english));
    };
    return {
        {t("Дуга", "Arc"), t("номер дуги", "arc number")},
        {t("Из → в", "From → to"), t("из какого узла в какой", "from which node to which")},
        {t("Поток/c", "Flow/c"), t("поток / пропускная способность", "flow / capacity")},
        {"p", t("цена", "price")},
        {"k", t("коэффициент", "gain")},
        {"d", t("приведённая стоимость d = p − (π(из) − k·π(в))",
                "reduced cost d = p − (π(from) − k·π(to))")},
        {t("Класс", "Class"), t("класс дуги по d (±0.00003)", "the arc's class by d (±0.00003)")},
        {t("Пров.", "Check"),
         t("отметка проверки: -- пустая, ++ полная, +- между; неопт. — условие нарушено",
           "the check's mark: -- empty, ++ full, +- between; not opt. — the rule fails")},
    };
}

// Four columns in the order of a node's cells; the empty tips mean the headings explain
// themselves.
std::vector<Heading> nodeHeadings(Language language) {
    return {{say(language, "Узел", "Node"), ""},
            {say(language, "Потенциал π", "Potential π"), ""},
            {say(language, "Дисбаланс", "Imbalance"), ""},
            {say(language, "Метка-дуга", "Label arc"), ""}};
}

template <typename Real>
ResultsRows resultsRows(const PassModel<Real>& pass, Language language,
                        const std::string& separator) {
    // Only the text is rounded; the sort keys are taken from the values themselves. Flows 1.2341
    // and 1.2344 both show 1.234 yet still sort in their true order.
    const auto number = [&](Real value, int decimals) {
        return fixed(value, 8, decimals, separator);
    };
    ResultsRows rows;
    rows.arcs.reserve(pass.arcs.size());
    for (const ArcRow<Real>& arc : pass.arcs) {
        // Found once, so that the row's mark, the cell's word and its sort key can't disagree.
        const CheckMark mark = checkMarkOf(arc);
        // The optimal markers sort together, before the arcs the check faults.
        const double markKey = mark == CheckMark::declined     ? 2
                               : mark == CheckMark::notOptimal ? 1
                                                               : 0;
        // The ends sort by from and then by to while node numbers stay below 1000: 2 → 15 has the
        // key 2015, before 3 → 0 at 3000. Flow/capacity sorts by the flow alone, and the class by
        // its enumerator's position, so reordering ArcClass changes that column's order.
        rows.arcs.push_back({
            arc.arc,
            arc.arcClass,
            mark,
            {
                {std::to_string(arc.arc), static_cast<double>(arc.arc)},
                {nodeLabel(pass.names, arc.from) + " → " + nodeLabel(pass.names, arc.to),
                 arc.from * 1000.0 + arc.to},
                {number(arc.flow, 3) + "/" + number(arc.capacity, 3),
                 static_cast<double>(arc.flow)},
                {number(arc.price, 3), static_cast<double>(arc.price)},
                {number(arc.gain, 3), static_cast<double>(arc.gain)},
                {number(arc.reducedCost, 5), static_cast<double>(arc.reducedCost)},
                {wordOf(arc.arcClass), static_cast<double>(static_cast<int>(arc.arcClass))},
                {wordOf(mark, language), markKey},
            },
        });
    }
    rows.nodes.reserve(pass.nodes.size());
    for (const NodeRow<Real>& node : pass.nodes) {
        std::string name = nodeLabel(pass.names, node.node);
        // The suffixes go into the text only; the name column still sorts by node number.
        if (node.isSource) name += "  S";
        if (node.isSink) name += "  T";
        // The imbalance may be absent. It then becomes a default cell with empty text and key 0,
        // which sorts level with a zero imbalance but stays distinct on screen.
        const auto& b = node.imbalance;
        rows.nodes.push_back({
            node.node,
            {
                {name, static_cast<double>(node.node)},
                {number(node.potential, 3), static_cast<double>(node.potential)},
                b ? TableCell{number(*b, 3), static_cast<double>(*b)} : TableCell{},
                {std::to_string(node.labelArc), static_cast<double>(node.labelArc)},
            },
        });
    }
    return rows;
}

// The template's body is visible only here, so these instantiations supply what the header's
// extern declarations promise; another Real needs a line in both.
template ResultsRows resultsRows(const PassModel<float>&, Language, const std::string&);
template ResultsRows resultsRows(const PassModel<double>&, Language, const std::string&);

}  // namespace korvel
