// The results table as CSV: the arcs, a blank line, the nodes, each under the
// headings of the language asked for; a cell that holds a comma, a quote or a
// line end quoted, so that other programs read the rows whole.
#include "app/results_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

TEST(ResultsCsv, ArcsThenNodesUnderTheirHeadings) {
    ResultsRows rows;
    rows.arcs.push_back({1,
                         ArcClass::zero,
                         CheckMark::between,
                         {{"1", 1}, {"0 → 1", 1}, {"2.500/5.000", 2.5}, {"1.000", 1}}});
    rows.arcs.push_back({2,
                         ArcClass::below,
                         CheckMark::notOptimal,
                         {{"2", 2}, {"1 → 2", 1002}, {"1,5", 1.5}, {"неопт.", 1}}});
    rows.nodes.push_back({0, {{"0  S", 0}, {"0.000", 0}, {}, {""}}});
    EXPECT_EQ(resultsCsv(rows, Language::russian),
              "Дуга,Из → в,Поток/c,p,k,d,Класс,Пров.\n"
              "1,0 → 1,2.500/5.000,1.000\n"
              "2,1 → 2,\"1,5\",неопт.\n"
              "\n"
              "Узел,Потенциал π,Дисбаланс,Метка-дуга\n"
              "0  S,0.000,,\n");
    EXPECT_EQ(resultsCsv(ResultsRows{}, Language::english),
              "Arc,From → to,Flow/c,p,k,d,Class,Check\n\nNode,Potential π,Imbalance,Label arc\n");
}

TEST(ResultsCsv, FieldsThatWouldSplitARowAreQuoted) {
    const struct {
        std::vector<std::string> cells;
        std::string line;
    } cases[] = {
        {{"a", "b"}, "a,b\n"},
        {{"1,5"}, "\"1,5\"\n"},
        {{"say \"x\""}, "\"say \"\"x\"\"\"\n"},
        {{"two\nlines", ""}, "\"two\nlines\",\n"},
        {{"c < 0", "d = 0"}, "c < 0,d = 0\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(csvLine(c.cells), c.line);
}

}  // namespace
}  // namespace korvel
