#include "app/network_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls.h"
#include "app/program.h"
#include "network/network_reader.h"

namespace korvel {
namespace {

NetworkPreview previewOf(const std::string& text, Precision precision = Precision::single) {
    return networkPreview(NetworkText(splitLines(text)), precision);
}

// The arcs (by row) and nodes the preview marks, with the reader's words for them.
struct Case {
    const char* name;
    std::string text;
    int nodes;                  // drawn
    std::vector<int> arcMarks;  // rows marked
    std::vector<int> nodeMarks;
    std::vector<int> leftOut;  // rows not drawn
    bool headerMarked;
};

TEST(NetworkPreview, MarksEachRefusedLineWithTheReadersWords) {
    const std::vector<Case> cases{
        {"reads", "3 2 0 2 10\n0 1 8 2 0.9\n1 2 6 1 1\n", 3, {}, {}, {}, false},
        {"comma decimal", "3 2 0 2 10\n0 1 8,5 2 1\n1 2 6 1 1\n", 3, {1}, {}, {}, false},
        {"gain of 0", "3 2 0 2 10\n0 1 8 2 0\n1 2 6 1 1\n", 3, {1}, {}, {}, false},
        {"negative price", "3 2 0 2 10\n0 1 8 2 1\n1 2 6 -1 1\n", 3, {2}, {}, {}, false},
        {"missing field", "3 2 0 2 10\n0 1 8 2\n1 2 6 1 1\n", 3, {1}, {}, {}, false},
        // A node beyond m is drawn, and marked, with the arcs that name it.
        {"node beyond m", "3 2 0 2 10\n0 1 8 2 1\n1 4 6 1 1\n", 5, {2}, {4}, {}, false},
        // An end that is no node at all leaves its arc out of the picture.
        {"end not a node", "3 2 0 2 10\n0 x 8 2 1\n1 2 6 1 1\n", 3, {1}, {}, {1}, false},
        {"end too large", "3 2 0 2 10\n0 1 8 2 1\n1 99 6 1 1\n", 3, {2}, {}, {2}, false},
        {"sink beyond m", "3 1 0 5 10\n0 1 8 2 1\n", 6, {}, {5}, {}, true},
        {"source is sink", "3 1 2 2 10\n0 1 8 2 1\n", 3, {}, {}, {}, true},
        // m that does not read: the nodes named are drawn all the same.
        {"m not a number", "x 1 0 2 10\n0 1 8 2 1\n", 3, {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NetworkText text(splitLines(c.text));
        const NetworkPreview preview = networkPreview(text, Precision::single);
        EXPECT_EQ(preview.nodeCount(), c.nodes);
        EXPECT_EQ(preview.arcCount(), text.rows());
        std::vector<int> arcMarks;
        for (int j = 1; j <= preview.arcCount(); ++j) {
            const std::string& said = preview.arcRefusals[static_cast<std::size_t>(j - 1)];
            if (said.empty()) continue;
            arcMarks.push_back(j);
            // The words of the line's first refused cell, as the table shows them.
            std::string first;
            for (int f = 0; f < NetworkText::fieldCount && first.empty(); ++f)
                first = text.refusal(j, f);
            EXPECT_EQ(said, first);
        }
        EXPECT_EQ(arcMarks, c.arcMarks);
        std::vector<int> nodeMarks;
        for (int v = 0; v < preview.nodeCount(); ++v)
            if (!preview.nodeRefusals[static_cast<std::size_t>(v)].empty()) nodeMarks.push_back(v);
        EXPECT_EQ(nodeMarks, c.nodeMarks);
        EXPECT_EQ(preview.arcsLeftOut, c.leftOut);
        EXPECT_EQ(!preview.headerRefusal.empty(), c.headerMarked);
        const bool refused = c.headerMarked || !c.arcMarks.empty();
        EXPECT_EQ(preview.firstRefusal.empty(), !refused);
        EXPECT_EQ(preview.refusedRows,
                  static_cast<int>(c.arcMarks.size()) + (c.headerMarked ? 1 : 0));
        // Whatever the reader says, the preview tells the same of the whole text.
        MemoryTextBox box;
        box.setText(c.text);
        Network<float> net;
        EXPECT_EQ(readNetwork(box, net).ok, !refused);
    }
}

TEST(NetworkPreview, DrawsTheNumbersTypedAndStandsInWhereTheyDoNotRead) {
    const NetworkPreview preview = previewOf("3 2 0 2 7.5\n0 1 8,5 2 1\n1 2 6 1.25 0.5\n");
    const auto& net = std::get<Tables<float>>(preview.tables).network;
    EXPECT_EQ(net.source, 0);
    EXPECT_EQ(net.sink, 2);
    EXPECT_EQ(net.resource, 7.5f);
    EXPECT_EQ(net.arcCapacity[1], 0.0f);  // "8,5" does not read
    EXPECT_EQ(net.arcFrom[2], 1);
    EXPECT_EQ(net.arcTo[2], 2);
    EXPECT_EQ(net.arcPrice[2], 1.25f);
    EXPECT_EQ(net.arcGain[2], 0.5f);
    EXPECT_TRUE(std::holds_alternative<Tables<double>>(
        previewOf("2 1 0 1 1\n0 1 1 0 1\n", Precision::precise).tables));
}

TEST(NetworkPreview, IsTheProgramsNetworkOnlyOnceThatIsRead) {
    const std::string text = "3 2 0 2 10\n0 1 8 2 0.9\n1 2 6 1 1\n";
    MemoryTextBox box;
    FixedControls controls(true, RunMode::step);
    Program program(box, controls);
    program.activate();
    EXPECT_FALSE(previewIsRead(previewOf(text), program));  // nothing read yet
    ASSERT_TRUE(program.openText(text).ok);
    EXPECT_TRUE(previewIsRead(previewOf(text), program));
    EXPECT_FALSE(previewIsRead(previewOf("3 2 0 2 10\n0 1 8 2 0.9\n1 2 6 1 2\n"), program));
    EXPECT_FALSE(previewIsRead(previewOf("3 2 0 2 11\n0 1 8 2 0.9\n1 2 6 1 1\n"), program));
    EXPECT_FALSE(previewIsRead(previewOf(text, Precision::precise), program));
}

}  // namespace
}  // namespace korvel
