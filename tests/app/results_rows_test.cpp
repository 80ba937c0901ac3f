// The results table's rows: each arc's marker and class as values with their
// words in either language, the cells' texts with the separator asked for and
// their sort keys, the nodes' rows and the headings.
#include "app/results_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "checked_view.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::tablesFrom;

// Both tests of the rows build their model here, so the arcs and nodes they expect are those of
// the one fixture view, held in single precision.
PassModel<float> checkedPass() { return passModel(testing::checkedView(), 4); }

// The rows of the table stand in arc order: entry i describes arc i + 1. One pass is rendered in
// both languages, so a mark, class or sort key that differed between the two could come only from
// the language.
TEST(ResultsRows, MarkersAndClassesAsValuesAndWords) {
    const PassModel<float> pass = checkedPass();
    const ResultsRows russian = resultsRows(pass, Language::russian, ".");
    const ResultsRows english = resultsRows(pass, Language::english, ".");
    const struct {
        CheckMark mark;
        const char* markKey;
        const char* russian;
        const char* english;
        // The key of the marker cell, not of the class: between, empty and full share 0,
        // notOptimal has 1 and declined 2, so sorting by the column groups arcs by the check's
        // outcome and not by the spelling of the marker.
        double sortKey;
        ArcClass arcClass;
        const char* classKey;
        const char* classWord;
    } arcs[] = {
        {CheckMark::between, "between", "+-", "+-", 0, ArcClass::zero, "zero", "d = 0"},
        {CheckMark::empty, "empty", "--", "--", 0, ArcClass::above, "above", "d > 0"},
        {CheckMark::notOptimal, "notOptimal", "неопт.", "not opt.", 1, ArcClass::below, "below",
         "d < 0"},
        {CheckMark::full, "full", "++", "++", 0, ArcClass::below, "below", "d < 0"},
        {CheckMark::empty, "empty", "--", "--", 0, ArcClass::zero, "zero", "d = 0"},
        {CheckMark::full, "full", "++", "++", 0, ArcClass::below, "below", "d < 0"},
        {CheckMark::declined, "declined", "c < 0", "c < 0", 2, ArcClass::zero, "zero", "d = 0"},
    };
    // Fatal, because the loop indexes the rows by the length of the expected table.
    ASSERT_EQ(russian.arcs.size(), std::size(arcs));
    for (std::size_t i = 0; i < std::size(arcs); ++i) {
        SCOPED_TRACE("arc " + std::to_string(i + 1));
        const auto& e = arcs[i];
        const ArcTableRow& ru = russian.arcs[i];
        const ArcTableRow& en = english.arcs[i];
        EXPECT_EQ(ru.arc, static_cast<int>(i) + 1);
        EXPECT_EQ(ru.mark, e.mark);
        EXPECT_EQ(en.mark, e.mark);
        EXPECT_STREQ(keyOf(ru.mark), e.markKey);
        EXPECT_EQ(ru.cells.at(7), (TableCell{e.russian, e.sortKey}));
        EXPECT_EQ(en.cells.at(7), (TableCell{e.english, e.sortKey}));
        EXPECT_EQ(ru.arcClass, e.arcClass);
        EXPECT_STREQ(keyOf(ru.arcClass), e.classKey);
        // The class cell sorts by the enumerator's integer value, so the order of the enumerators
        // in ArcClass decides the order of the sorted column.
        EXPECT_EQ(ru.cells.at(6),
                  (TableCell{e.classWord, static_cast<double>(static_cast<int>(e.arcClass))}));
        // The class words are formulas such as "d < 0", so the whole cell, text and key, is the
        // same in both languages.
        EXPECT_EQ(en.cells.at(6), ru.cells.at(6));
    }
}

// The keys stay plain numbers whatever the separator does to the text. The ends of an arc sort as
// from * 1000 + to: 1 → 3 gives 1003.
TEST(ResultsRows, CellsWithTheSeparatorAndTheirNumbersAsKeys) {
    const ResultsRows rows = resultsRows(checkedPass(), Language::russian, ",");
    const ArcTableRow& arc = rows.arcs.at(3);  // 1 → 3, 1.8 of 1.8 at -0.5, gain 0.8
    // Class and marker, cells 6 and 7, are left out here; the test above covers them.
    const std::vector<TableCell> cells(arc.cells.begin(), arc.cells.begin() + 6);
    // The f suffixes matter: the pass holds floats, and 1.8f widened to double is about
    // 1.79999995, not the double 1.8. The d column prints five decimals where flow, p and k print
    // three.
    const std::vector<TableCell> expected = {
        {"4", 4},          {"1 → 3", 1003}, {"1,800/1,800", 1.8f},
        {"-0,500", -0.5f}, {"0,800", 0.8f}, {"-0,50000", -0.5f},
    };
    EXPECT_EQ(cells, expected);

    ASSERT_EQ(rows.nodes.size(), 4u);
    // The key is the bare node number, so the S and T marks in the text do not affect sorting.
    EXPECT_EQ(rows.nodes[0].cells.at(0), (TableCell{"0  S", 0}));
    EXPECT_EQ(rows.nodes[3].cells.at(0), (TableCell{"3  T", 3}));
    // The imbalance only where the check lists the node.
    EXPECT_EQ(rows.nodes[0].cells.at(2), (TableCell{"-2,000", -2}));
    // A node the check does not list gets an empty cell, not a zero.
    EXPECT_EQ(rows.nodes[2].cells.at(2), TableCell{});
    // A potential of zero, by contrast, is a real value and is printed.
    EXPECT_EQ(rows.nodes[1].cells.at(1), (TableCell{"0,000", 0}));
}

TEST(ResultsRows, HeadingsInBothLanguages) {
    const struct {
        std::vector<Heading> headings;
        std::vector<std::string> texts;
    } cases[] = {
        {arcHeadings(Language::russian),
         {"Дуга", "Из → в", "Поток/c", "p", "k", "d", "Класс", "Пров."}},
        {arcHeadings(Language::english),
         {"Arc", "From → to", "Flow/c", "p", "k", "d", "Class", "Check"}},
        {nodeHeadings(Language::russian), {"Узел", "Потенциал π", "Дисбаланс", "Метка-дуга"}},
        {nodeHeadings(Language::english), {"Node", "Potential π", "Imbalance", "Label arc"}},
    };
    // Whole vectors are compared, so a missing, extra or moved heading fails. Their order has to
    // match the cells, which the tests above read by index: 6 is the class, 7 the marker.
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const Heading& h : c.headings) texts.push_back(h.text);
        EXPECT_EQ(texts, c.texts);
    }
    // The marker column's tip names the words its cells use.
    EXPECT_NE(arcHeadings(Language::russian)[7].tip.find("неопт."), std::string::npos);
    EXPECT_NE(arcHeadings(Language::english)[7].tip.find("not opt."), std::string::npos);
    EXPECT_EQ(arcHeadings(Language::english)[3].tip, "price");
}

}  // namespace
}  // namespace korvel
