#include "network/text_box.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(TextBox, SetTextSplitsOnEveryLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        MemoryTextBox box;
        box.setText(c.text);
        EXPECT_EQ(box.lines(), c.lines) << '"' << c.text << '"';
    }
}

TEST(TextBox, LineOperations) {
    MemoryTextBox box;
    EXPECT_EQ(box.add("first"), 0);
    EXPECT_EQ(box.add(""), 1);
    box.extend(1, "ab");
    box.extend(1, "c");
    EXPECT_EQ(box.line(1), "abc");
    EXPECT_EQ(box.line(2), "");  // past the end reads as empty
    EXPECT_EQ(box.line(-1), "");
    box.replace(0, "zero");
    box.remove(1);
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.text(), "zero\n");
    box.clear();
    EXPECT_EQ(box.count(), 0);
}

}  // namespace
}  // namespace korvel
