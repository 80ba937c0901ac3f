/*
 * Exercises MemoryTextBox through its public calls, from splitting a text into lines to the memory
 * a large one takes. A table of texts and a short series of edits fix the exact results at the
 * edges. A long run of random edits is mirrored in a plain vector of strings, which serves as the
 * reference. The last test reads the heap before and after one setText, so it depends on glibc's
 * mallinfo2.
 */
#include "network/text_box.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <random>
#include <string>
#include <vector>

namespace korvel {
namespace {

TEST(TextBox, SetTextSplitsOnEveryLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and opens none after it, so "a\n" is one line and an empty text has
    // none. In "a\r\r\nb" the first \r ends "a" and the \r\n pair ends an empty line, which gives
    // three lines.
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

// Edits anywhere in a box of several pages of lines, against a plain list of lines.
TEST(TextBox, EditsAcrossManyLinesMatchAPlainList) {
    MemoryTextBox box;
    std::vector<std::string> model;
    std::mt19937 random(3);
    // Now and then a piece of the box itself, which must survive the box growing under it.
    const auto piece = [&]() -> std::string_view {
        // Static, so that the returned view outlives the call. The next call may overwrite it, so
        // a step takes only one piece.
        static std::string text;
        if (random() % 16 == 0 && box.count() > 0)
            return box.view(static_cast<int>(random() % box.count()));
        text = std::string(random() % 4, static_cast<char>('a' + random() % 26));
        return text;
    };
    for (int step = 0; step < 40000; ++step) {
        const int size = static_cast<int>(model.size());
        const int at = size == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(size));
        switch (random() % 8) {
            case 0:
            case 1:
            case 2: {
                const std::string_view text = piece();
                // The model copies the piece before the box is edited, since the piece may point
                // into the box's own storage.
                model.emplace_back(text);
                ASSERT_EQ(box.add(text), size);
                break;
            }
            case 3: {
                const std::string_view text = piece();
                if (size > 0) model[static_cast<std::size_t>(at)] += text;
                // On an empty box index 0 is past the end, and the call must leave the count at
                // zero.
                box.extend(at, text);
                break;
            }
            case 4: {
                const std::string_view text = piece();
                if (size > 0) model[static_cast<std::size_t>(at)] = text;
                box.replace(at, text);
                break;
            }
            case 5:
                if (random() % 8 == 0) {
                    box.remove(at);
                    if (size > 0) model.erase(model.begin() + at);
                }
                break;
            default:
                ASSERT_EQ(box.line(at), size > 0 ? model[static_cast<std::size_t>(at)] : "")
                    << step;
        }
        ASSERT_EQ(box.count(), static_cast<int>(model.size()));
    }
    // About 3/8 of the 40000 steps add a line and 1/64 remove one, so some 14,400 lines stay,
    // above the 12,288 asked for.
    EXPECT_GT(model.size(), 3u * 4096u);
    EXPECT_EQ(box.lines(), model);
}

// A text of a million blank lines holds a few bytes a line, not a string each.
TEST(TextBox, BlankLinesCostLittle) {
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;  // small blocks and mapped ones
    };
    const std::string text(1000000, '\n');
    // Read after the source text is allocated, so that its million bytes are not counted as the
    // box's.
    const std::size_t before = heap();
    MemoryTextBox box;
    box.setText(text);
    const std::size_t held = heap() - before;
    EXPECT_EQ(box.count(), 1000000);
    EXPECT_LT(held, 8u * 1000000u);
}

}  // namespace
}  // namespace korvel
