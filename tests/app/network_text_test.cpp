#include "app/network_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "network/network_reader.h"

namespace korvel {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + '\n';
    return out;
}

std::string edited(const std::string& text, const TextEdit& edit) {
    std::vector<std::string> lines = splitLines(text);
    applyEdit(lines, edit);
    return joined(lines);
}

TEST(NetworkText, SplitsLinesAsTheReaderDoesAndKeepsNotes) {
    const NetworkText text(splitLines(
        "3 2 0 2 10   m n S T R\n\t0  1 8 2 0.9\tfirst arc  \n1 2 6 1.5\nafter the network\n"));
    ASSERT_EQ(text.rows(), 2);
    EXPECT_EQ(text.line(0).note, "m n S T R");
    EXPECT_EQ(text.line(1).fields, (std::vector<std::string>{"0", "1", "8", "2", "0.9"}));
    EXPECT_EQ(text.line(1).note, "first arc");
    EXPECT_EQ(text.cell(2, 3), "1.5");
    EXPECT_EQ(text.cell(2, 4), "");
    EXPECT_EQ(text.nodeCount(), 3);

    // How many rows: the header's n as far as the lines go; where n is no count,
    // up to the first empty line.
    const struct {
        const char* text;
        int rows;
    } counts[] = {{"3 5 0 2 1\n0 1 1 1 1\n1 2 1 1 1\n", 2},
                  {"3 1 0 2 1\n0 1 1 1 1\n1 2 1 1 1\n", 1},
                  {"3 x 0 2 1\n0 1 1 1 1\n1 2 1 1 1\n\nnote\n", 2},
                  {"3\n0 1 1 1 1\n", 1},
                  {"", 0}};
    for (const auto& c : counts)
        EXPECT_EQ(NetworkText(splitLines(c.text)).rows(), c.rows) << c.text;
}

// Each edit of the table and the whole text it yields: the lines it changes in
// the canonical form, every other line, notes and what follows the network as they were.
TEST(NetworkText, EditsRewriteOnlyTheirLines) {
    const std::string text =
        "3  2 0 2 10   header note\n0\t1 8 2 0.9   arc note\n1  2 6 1.5 0.8\ntail  stays\n";
    const NetworkText t(splitLines(text));
    const struct {
        const char* what;
        TextEdit edit;
        const char* result;
    } cases[] = {
        {"capacity", t.setCell(1, 2, " 10 "),
         "3  2 0 2 10   header note\n0 1 10 2 0.9 arc note\n1  2 6 1.5 0.8\ntail  stays\n"},
        {"m", t.setCell(0, 0, "4"),
         "4 2 0 2 10 header note\n0\t1 8 2 0.9   arc note\n1  2 6 1.5 0.8\ntail  stays\n"},
        {"an error is written as typed", t.setCell(2, 4, "0,8"),
         "3  2 0 2 10   header note\n0\t1 8 2 0.9   arc note\n1 2 6 1.5 0,8\ntail  stays\n"},
        {"a node beyond m with m raised", t.setCells({{2, 1, "5"}, {0, 0, "6"}}),
         "6 2 0 2 10 header note\n0\t1 8 2 0.9   arc note\n1 5 6 1.5 0.8\ntail  stays\n"},
        {"add at the end", t.addArc(3, {"0", "2", "3", "5", "1"}),
         "3 3 0 2 10 header note\n0\t1 8 2 0.9   arc note\n1  2 6 1.5 0.8\n0 2 3 5 1\n"
         "tail  stays\n"},
        {"add first", t.addArc(1, t.newArcFields()),
         "3 3 0 2 10 header note\n0 2 1 0 1\n0\t1 8 2 0.9   arc note\n1  2 6 1.5 0.8\n"
         "tail  stays\n"},
        {"delete", t.deleteArc(1), "3 1 0 2 10 header note\n1  2 6 1.5 0.8\ntail  stays\n"},
        {"move down", t.moveArc(1, 2),
         "3  2 0 2 10   header note\n1 2 6 1.5 0.8\n0 1 8 2 0.9 arc note\ntail  stays\n"},
        {"move up", t.moveArc(2, 1),
         "3  2 0 2 10   header note\n1 2 6 1.5 0.8\n0 1 8 2 0.9 arc note\ntail  stays\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.edit.ok()) << c.what << ": " << c.edit.refusal;
        EXPECT_EQ(edited(text, c.edit), c.result) << c.what;
    }

    // The next missing field can be filled; one further on, an empty cell or
    // one with a blank would shift the fields after it.
    const NetworkText shortLine(splitLines("3 1 0 2 10\n0 1 8\n"));
    EXPECT_EQ(edited("3 1 0 2 10\n0 1 8\n", shortLine.setCell(1, 3, "2")), "3 1 0 2 10\n0 1 8 2\n");
    const struct {
        int field;
        const char* text;
        const char* refusal;
    } refused[] = {
        {4, "1",
         "Строка 2, поле 4 (p — цена): поле отсутствует; в строке дуги нужны пять чисел: s t c p "
         "k."},
        {2, "  ",
         "Строка 2, поле 3 (c — пропускная способность): поле отсутствует; в строке дуги нужны "
         "пять чисел: s t c p k."},
        {2, "1 2", "Строка 2, поле 3 (c — пропускная способность): «1 2» — не число."},
    };
    for (const auto& r : refused) {
        const TextEdit edit = shortLine.setCell(1, r.field, r.text);
        EXPECT_TRUE(edit.splices.empty()) << r.text;
        EXPECT_EQ(edit.refusal, r.refusal);
    }

    // From an empty text: the header first, then arcs.
    const NetworkText empty;
    EXPECT_EQ(edited("", empty.setCell(0, 0, "2")), "2\n");
    EXPECT_FALSE(empty.addArc(1, empty.newArcFields()).ok());
}

// Every refusal of the reader stands at the cell its message names, in the
// reader's own words, and no other cell is refused; a text typed into a cell
// of a good network is refused alike before anything is read.
TEST(NetworkText, EveryRefusalOfTheReaderStandsAtItsCell) {
    const std::string good = "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n";
    const struct {
        std::string text;
        std::vector<std::pair<int, int>> cells;  // row, field
        const char* typed = nullptr;             // the same typed into the first cell of good
    } cases[] = {
        {"", {{0, 0}}},
        {"3 1 0 2\n0 1 1 1 1", {{0, 4}}},
        {"3 1 0 2 10\n0 1 10,5 2 0.9", {{1, 2}}, "10,5"},
        {"3 1 0 2 10\n0 x 8 2 0.9", {{1, 1}}, "x"},
        {"3.0 1 0 2 10\n0 1 8 2 0.9", {{0, 0}}, "3.0"},
        {"3 1 0 2 10\n12abc 1 8 2 0.9", {{1, 0}}, "12abc"},
        {"3 1 0 2 nan\n0 1 8 2 0.9", {{0, 4}}, "nan"},
        {"3 1 0 2 10\n0 1 inf 2 0.9", {{1, 2}}, "inf"},
        {"3 1 0 2 1e39\n0 1 8 2 0.9", {{0, 4}}, "1e39"},
        {"3 2147483648 0 2 1\n0 1 8 2 0.9", {{0, 1}}, "2147483648"},
        {"51 1 0 2 1\n0 1 8 2 0.9", {{0, 0}}, "51"},
        {"3 0 0 2 1\n", {{0, 1}}, "0"},
        {"3 151 0 2 1\n", {{0, 1}}, "151"},
        {"3 1 3 2 1\n0 1 8 2 0.9", {{0, 2}}, "3"},
        {"3 1 0 -1 1\n0 1 8 2 0.9", {{0, 3}}, "-1"},
        {"3 1 2 2 1\n0 1 8 2 0.9", {{0, 2}, {0, 3}}},
        {"3 2 0 2 1\n\n1 2 1 1 1", {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"3 3 0 2 1\n0 1 8 2 0.9\n1 2 1 1 1", {{0, 1}}},
        {"3 1 0 2 1\n0 7 8 2 0.9", {{1, 1}}, "7"},
        {"3 1 0 2 1\n0 1 8 -2 0.9", {{1, 3}}, "-2"},
        {"3 1 0 2 1\n0 1 8 2 0e5", {{1, 4}}, "0e5"},
        {"3 1 0 2 1\n0 1 8 2 1e", {{1, 4}}, "1e"},
        {"3 1 0 2 1\n0 1 8 2 1.2.3", {{1, 4}}, "1.2.3"},
        {"3 1 0 2 -0.5\n0 1 8 2 0.9", {{0, 4}}, "-0.5"},
        {"3 1 0 2 10\n0 1 " + std::string(1000, '7') + " 2 0.9", {{1, 2}}},
    };
    for (const auto& c : cases) {
        MemoryTextBox box;
        box.setText(c.text);
        Network<float> net;
        const ReadResult read = readNetwork(box, net);
        ASSERT_FALSE(read.ok) << c.text;
        const NetworkText table(box, Precision::single);
        for (int row = 0; row <= table.rows(); ++row) {
            for (int field = 0; field < NetworkText::fieldCount; ++field) {
                const bool named = std::find(c.cells.begin(), c.cells.end(),
                                             std::pair{row, field}) != c.cells.end();
                const std::string said = table.refusal(row, field);
                EXPECT_EQ(!said.empty(), named) << c.text << " at " << row << ',' << field;
                if (named && std::pair{row, field} == c.cells.front()) {
                    EXPECT_EQ(said, read.message) << c.text;
                }
            }
        }
        if (c.typed == nullptr) continue;
        // Typed into the same cell of a good network: the reader stops there first.
        const auto [row, field] = c.cells.front();
        const NetworkText typedInto(splitLines(good));
        box.setText(edited(good, typedInto.setCell(row, field, c.typed)));
        EXPECT_EQ(typedInto.refusal(row, field, c.typed), readNetwork(box, net).message) << c.typed;
    }
    // A value beyond float is a number in double precision.
    const NetworkText precise(splitLines("3 1 0 2 1e39\n0 1 8 2 0.9\n"), Precision::precise);
    EXPECT_FALSE(precise.anyRefusal());
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The canonical form: idempotent, and it reads back to the same network.
TEST(NetworkText, FormatKeepsTheNetworkAndIsIdempotent) {
    for (const char* name : {"example.txt", "series.txt", "cycle.txt", "large.txt"}) {
        const std::string text = fileText(std::string(KORVEL_SAMPLES) + "/" + name);
        const std::string once = formatNetworkText(text);
        EXPECT_EQ(formatNetworkText(once), once) << name;
        MemoryTextBox before;
        MemoryTextBox after;
        before.setText(text);
        after.setText(once);
        Network<double> a;
        Network<double> b;
        ASSERT_TRUE(readNetwork(before, a).ok) << name;
        ASSERT_TRUE(readNetwork(after, b).ok) << name;
        EXPECT_TRUE(a == b) << name;
        EXPECT_EQ(before.count(), after.count()) << name;
    }
    EXPECT_EQ(formatNetworkText("2\t1  0 1 10 note\r\n 0 1 10 1 1\r\nrest  as is\r\n"),
              "2 1 0 1 10 note\n0 1 10 1 1\nrest  as is\n");
    MemoryTextBox fresh;
    fresh.setText(newNetworkText());
    Network<float> net;
    EXPECT_TRUE(readNetwork(fresh, net).ok);
}

}  // namespace
}  // namespace korvel
