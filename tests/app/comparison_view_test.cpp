// The comparison with the LP as the fronts show it: the verdict's lines for
// each state of the run, the rows with their differences marked, numbers with
// the separator asked for, the headings in either language.
#include "app/comparison_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"

namespace korvel {
namespace {

// A network read and solved by the LP: arc 2 differs, the input and the cost
// at the method's input too.
Comparison solvedComparison() {
    Comparison c;
    c.hasNetwork = true;
    c.inputFlow = 2;
    c.outputFlow = 1.5;
    c.totalCost = 7.25;
    lp::Optimum optimum;
    optimum.solved = true;
    optimum.inputFlow = 3;
    optimum.outputFlow = 2.5;
    optimum.totalCost = 9;
    optimum.costAtInput = 7.25;
    c.optimum = optimum;
    c.arcs = {{1, 0, 1, 2, 2, false}, {2, 1, 2, 0.5, 1.5, true}};
    c.nodes = {{0, 1.25, 1.25}, {1, 0, 0}};
    return c;
}

TEST(ComparisonView, VerdictLinesForEachStateInBothLanguages) {
    Comparison none;
    Comparison running = solvedComparison();
    running.lpNote = "the LP's note";
    Comparison optimal = solvedComparison();
    optimal.ended = true;
    Comparison wrong = optimal;
    wrong.verdictText = "the verdict's words";
    const struct {
        Comparison comparison;
        std::vector<std::string> russian;
        std::vector<std::string> english;
    } cases[] = {
        {none, {"Сеть не прочитана."}, {"No network has been read."}},
        {running,
         {"Расчет не закончен: сравнивается текущее состояние.", "the LP's note"},
         {"The computation has not ended: the current state is compared.", "the LP's note"}},
        {optimal, {"Решение оптимально."}, {"The solution is optimal."}},
        {wrong, {"the verdict's words"}, {"the verdict's words"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comparisonView(c.comparison, Language::russian, ".").verdict, c.russian);
        EXPECT_EQ(comparisonView(c.comparison, Language::english, ".").verdict, c.english);
    }
}

TEST(ComparisonView, RowsMarkTheDifferences) {
    const ComparisonView view = comparisonView(solvedComparison(), Language::english, ",");
    ASSERT_EQ(view.totals.size(), 4u);
    const struct {
        std::vector<std::string> cells;
        bool marked;
    } totals[] = {
        {{"Input flow", "2,00000", "3,00000"}, true},
        {{"Output flow", "1,50000", "2,50000"}, false},
        {{"Cost", "7,25000", "9,00000"}, false},
        {{"Cost at the method's input", "7,25000", "7,25000"}, false},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.totals[i].cells, totals[i].cells);
        EXPECT_EQ(view.totals[i].marked, totals[i].marked) << totals[i].cells[0];
    }
    ASSERT_EQ(view.arcs.size(), 2u);
    EXPECT_EQ(view.arcs[0].cells,
              (std::vector<std::string>{"1", "0", "1", "2,00000", "2,00000", ""}));
    EXPECT_FALSE(view.arcs[0].marked);
    EXPECT_EQ(view.arcs[1].cells,
              (std::vector<std::string>{"2", "1", "2", "0,50000", "1,50000", "-1,00000"}));
    EXPECT_TRUE(view.arcs[1].marked);
    EXPECT_EQ(view.nodes.at(0).cells, (std::vector<std::string>{"0", "1,25000", "1,25000"}));

    // The cost at the method's input is a yardstick too; an LP without a flow at
    // that input shows a dash and marks nothing.
    Comparison costly = solvedComparison();
    costly.totalCost = 8;
    EXPECT_TRUE(comparisonView(costly, Language::russian, ".").totals[3].marked);
    costly.optimum->costAtInput = std::nan("");
    const ComparisonView dash = comparisonView(costly, Language::russian, ".");
    EXPECT_EQ(dash.totals[3].cells[2], "—");
    EXPECT_FALSE(dash.totals[3].marked);
    // Nothing read: the method's column stays empty, the LP's a dash.
    const ComparisonView nothing = comparisonView(Comparison{}, Language::russian, ".");
    EXPECT_EQ(nothing.totals[0].cells, (std::vector<std::string>{"Входной поток", "", "—"}));
    EXPECT_TRUE(nothing.arcs.empty());
}

TEST(ComparisonView, HeadingsAndNoteInBothLanguages) {
    const ComparisonView russian = comparisonView(Comparison{}, Language::russian, ".");
    const ComparisonView english = comparisonView(Comparison{}, Language::english, ".");
    EXPECT_EQ(russian.totalHeadings, (std::vector<std::string>{"", "Метод", "ЛП"}));
    EXPECT_EQ(english.totalHeadings, (std::vector<std::string>{"", "Method", "LP"}));
    EXPECT_EQ(russian.arcHeadings, (std::vector<std::string>{"Дуга", "Из", "В", "Поток метода",
                                                             "Поток ЛП", "Разность"}));
    EXPECT_EQ(english.arcHeadings, (std::vector<std::string>{"Arc", "From", "To", "Method's flow",
                                                             "LP's flow", "Difference"}));
    EXPECT_EQ(russian.nodeHeadings,
              (std::vector<std::string>{"Узел", "Потенциал", "Двойственная цена ЛП"}));
    EXPECT_EQ(english.nodeHeadings,
              (std::vector<std::string>{"Node", "Potential", "LP's dual price"}));
    EXPECT_TRUE(russian.note.starts_with("Поток ЛП — при наибольшем входном потоке"));
    EXPECT_TRUE(english.note.starts_with("The LP's flow is the one at the greatest input flow"));
}

}  // namespace
}  // namespace korvel
