// The program's lines in the text box: which block each belongs to, and what
// Back and Repeat take away, with and without the user's typing among them.
#include "app/report_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvel {
namespace {

const char* const network = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n";

// A box read from the network, a check after the read (block 0) and two passes
// whose blocks open with the same blank line and heading.
struct Desk {
    MemoryTextBox box;
    ReportDocument report{box};

    Desk() {
        report.setText(network);
        report.openBlock();
        write({"check after the read"});
        writeBlock({"", "heading", "pass one"});
        writeBlock({"", "heading", "pass two", "its totals"});
    }
    void write(const std::vector<std::string>& lines) {
        ReportDocument::Writer& out = report.writer();
        for (const std::string& line : lines) out.add(line);
        report.keep(out);
    }
    void writeBlock(const std::vector<std::string>& lines) {
        ReportDocument::Writer& out = report.writer();
        for (const std::string& line : lines) out.add(line);
        report.keepAsBlock(out);
    }
    // The user's typing: a line put in before line `at`.
    void type(int at, const std::string& line) {
        std::vector<std::string> lines = box.lines();
        lines.insert(lines.begin() + at, line);
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        box.setText(text);
    }
    std::vector<int> blocks() const {
        std::vector<int> out;
        for (int i = 0; i < box.count(); ++i) out.push_back(report.blockAt(i));
        return out;
    }
};

TEST(ReportDocument, KnowsTheBlockAndPlaceOfEveryLine) {
    Desk d;
    ASSERT_EQ(d.report.blockCount(), 3);
    EXPECT_EQ(d.blocks(), (std::vector<int>{-1, -1, -1, 0, 1, 1, 1, 2, 2, 2, 2}));
    // The same text in two blocks is told apart by where it stands.
    EXPECT_EQ(d.report.placeOf(8).block, 2);
    EXPECT_EQ(d.report.placeOf(8).line, 1);
    EXPECT_EQ(d.report.placeOf(5).block, 1);
    EXPECT_EQ(d.report.placeOf(5).line, 1);
    EXPECT_EQ(d.report.placeOf(0).block, -1);
    EXPECT_EQ(d.report.firstLineOf(0), 3);
    EXPECT_EQ(d.report.firstLineOf(2), 7);
    EXPECT_EQ(d.report.firstLineOf(3), -1);
    EXPECT_EQ(d.report.typedText(), network);

    // A writer only appends: the network's lines stay as they are.
    ReportDocument::Writer& out = d.report.writer();
    out.remove(0);
    out.replace(1, "mine");
    out.clear();
    out.add("not kept");
    EXPECT_EQ(d.box.count(), 12);
    EXPECT_EQ(d.box.line(1), "0 1 10 1 0.5");
    // Lines written and not kept are nobody's but the user's.
    EXPECT_EQ(d.report.blockAt(11), -1);
    EXPECT_EQ(d.report.typedText(), std::string(network) + "not kept\n");
}

// Back takes the last block's lines and nothing else, wherever typing moved them.
TEST(ReportDocument, RemovesTheLastBlockAndLeavesTheTyping) {
    const std::string before = std::string(network) + "check after the read\n\nheading\npass one\n";
    struct Case {
        const char* name;
        std::function<void(Desk&)> typing;
        std::string expected;  // the box after Back
        std::string typed;     // and after Repeat
    };
    const Case cases[] = {
        {"nothing typed", [](Desk&) {}, before, network},
        {"a note below", [](Desk& d) { d.box.add("note"); }, before + "note\n",
         std::string(network) + "note\n"},
        {"a line inside the block", [](Desk& d) { d.type(9, "inside"); }, before + "inside\n",
         std::string(network) + "inside\n"},
        {"a line of the block changed", [](Desk& d) { d.box.replace(9, "pass 2"); },
         before + "pass 2\n", std::string(network) + "pass 2\n"},
        {"a line of an earlier block deleted", [](Desk& d) { d.box.remove(6); },
         std::string(network) + "check after the read\n\nheading\n", network},
        {"a blank typed above the block", [](Desk& d) { d.type(7, ""); }, before + "\n",
         std::string(network) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        c.typing(d);
        d.report.removeLastBlock();
        EXPECT_EQ(d.box.text(), c.expected);
        EXPECT_EQ(d.report.blockCount(), 2);
        // The next pass writes its block anew, and Back takes that one as well.
        d.writeBlock({"", "heading", "pass two again"});
        EXPECT_EQ(d.report.blockAt(d.box.count() - 1), 2);
        d.report.removeLastBlock();
        EXPECT_EQ(d.box.text(), c.expected);
        // Repeat: every line of the program's goes, the typing stays.
        EXPECT_EQ(d.report.typedText(), c.typed);
        d.report.removeAll();
        EXPECT_EQ(d.box.text(), c.typed);
        EXPECT_FALSE(d.report.anyStanding());
    }
}

// A line is the program's while it reads as written: changed, it is the user's;
// changed back, the program's again. Lines typed between belong to no block.
TEST(ReportDocument, LinesKeepTheirPassAfterTheUserTyped) {
    Desk d;
    d.type(7, "typed between the passes");
    d.box.add("typed below");
    // The program's appending after the typing is the last block's.
    d.write({"check after pass two"});
    EXPECT_EQ(d.blocks(), (std::vector<int>{-1, -1, -1, 0, 1, 1, 1, -1, 2, 2, 2, 2, -1, 2}));
    EXPECT_EQ(d.report.firstLineOf(2), 8);
    d.box.replace(6, "pass 1");
    EXPECT_EQ(d.report.blockAt(6), -1);
    EXPECT_EQ(d.report.placeOf(5).line, 1);
    d.box.replace(6, "pass one");
    EXPECT_EQ(d.report.blockAt(6), 1);
    EXPECT_EQ(d.report.typedText(),
              std::string(network) + "typed between the passes\ntyped below\n");
}

// Clear keeps what was the program's for its undo, and Back works after it.
TEST(ReportDocument, ClearAndItsUndoKeepTheBlocks) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed before Clear" : "nothing typed");
        Desk d;
        if (typed) d.box.add("note");
        const std::string shown = d.box.text();
        const ReportDocument::Saved saved = d.report.takeAll();
        EXPECT_EQ(d.box.count(), 0);
        EXPECT_EQ(d.report.blockCount(), 0);
        d.report.restore(saved);
        EXPECT_EQ(d.box.text(), shown);
        d.report.removeLastBlock();
        EXPECT_EQ(d.box.text(), std::string(network) +
                                    "check after the read\n\nheading\npass one\n" +
                                    (typed ? "note\n" : ""));
    }
}

}  // namespace
}  // namespace korvel
