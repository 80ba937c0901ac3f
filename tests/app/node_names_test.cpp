// The nodes' names a network text keeps in its note line, and every front's
// view of a named network: the table, the explanation and the picture.
#include "app/node_names.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/results_rows.h"
#include "picture/picture.h"

namespace korvel {
namespace {

TEST(NodeNames, TheNoteKeepsAnyName) {
    const std::vector<std::vector<std::string>> cases{
        {"Plant A", "Hub", "Town"}, {"a \"quoted\" name", "back\\slash", ""}, {"Узел", "«x»"}};
    for (const auto& names : cases) EXPECT_EQ(namesOfNote(namesNote(names)), names);
    // Not a names note, or one left open: no names.
    for (const char* line : {"# nodes \"a\"", "# nodes: \"a", "# nodes: a b", "note"})
        EXPECT_TRUE(namesOfNote(line).empty()) << line;
}

struct Named : ::testing::Test {
    MemoryTextBox box;
    FixedControls controls{true, RunMode::toEnd};
    Program program{box, controls};
};

TEST_F(Named, EveryViewNamesTheNodes) {
    program.activate();
    ASSERT_TRUE(program
                    .openText("3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n"
                              "# nodes: \"Plant\" \"Hub\" \"Town\"\n")
                    .ok);
    EXPECT_EQ(program.nodeNames(), (std::vector<std::string>{"Plant", "Hub", "Town"}));
    program.continuePress();
    program.visitPassModel(program.latestPass(), [&](const auto& pass) {
        const ResultsRows rows = resultsRows(pass, Language::english, ".");
        EXPECT_EQ(rows.arcs[1].cells[1].text, "Hub → Town");
        EXPECT_EQ(rows.nodes[0].cells[0].text, "Plant  S");
        EXPECT_EQ(rows.nodes[0].cells[0].key, 0);  // sorted by number still
        picture::LayoutCache layouts;
        const picture::Picture picture = picture::pictureOf(pass, layouts);
        EXPECT_EQ(picture.nodes[2].name, "Town");
    });
    // Each node the explanation names, by its name, its span covering the name.
    const Explanation told = program.explanation(1, Language::english);
    bool named = false;
    for (const ExplanationSpan& span : told.spans) {
        if (span.kind != ExplanationSpan::Kind::node) continue;
        const std::string text = told.text.substr(span.begin, span.length);
        EXPECT_TRUE(text == "Plant" || text == "Hub" || text == "Town") << text;
        named = true;
    }
    EXPECT_TRUE(named) << told.text;
    std::string joined;
    for (const std::string& sentence : told.sentences)
        joined += (joined.empty() ? "" : " ") + sentence;
    EXPECT_EQ(joined, told.text);
}

TEST_F(Named, ANoteForAnotherCountNamesNothing) {
    program.activate();
    ASSERT_TRUE(program.openText("2 1 0 1 10\n0 1 8 2 0.9\n# nodes: \"a\" \"b\" \"c\"\n").ok);
    EXPECT_TRUE(program.nodeNames().empty());
    ASSERT_TRUE(program.openText("2 1 0 1 10\n0 1 8 2 0.9\n# nodes: \"a\" \"b\"\n").ok);
    EXPECT_EQ(program.nodeNames().size(), 2U);
    ASSERT_TRUE(program.openText("2 1 0 1 10\n0 1 8 2 0.9\n").ok);
    EXPECT_TRUE(program.nodeNames().empty());
}

}  // namespace
}  // namespace korvel
