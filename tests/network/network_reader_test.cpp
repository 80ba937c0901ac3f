/*
 * Feeds small network texts to the reader and checks what comes out: the filled tables, or the
 * refusal with its message and line. Each text goes through readText, which puts it in a
 * MemoryTextBox and hands that to readNetwork together with the target. Accepted texts are judged
 * by the values stored, with nodes counted from 0 and arcs from 1 in the order of their lines, and
 * by the incidence lists built from the arcs. Refused texts are judged by the exact wording, by
 * the zero-based line, and by the target staying as it was before the call.
 */
#include "network/network_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {
namespace {

// Into a network alone, or into whole tables with their start state.
template <typename Target>
ReadResult readText(const std::string& text, Target& t) {
    MemoryTextBox box;
    box.setText(text);
    // The type of t settles both the precision the fields are rounded to and whether a start state
    // is filled beside the network.
    return readNetwork(box, t);
}

// Takes just the first incidenceCount entries, so a comparison with an expected list also checks
// the count and ignores the rest of the array.
std::vector<int> incidenceOf(const Tables<float>& t) {
    return {t.network.incidence.begin(), t.network.incidence.begin() + t.network.incidenceCount};
}

TEST(NetworkReader, ExampleNetworkFillsTablesAndIncidenceLists) {
    Tables<float> t;
    ASSERT_TRUE(readText("3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n", t).ok);
    EXPECT_EQ(t.network.nodeCount, 3);
    EXPECT_EQ(t.network.arcCount, 3);
    EXPECT_EQ(t.network.source, 0);
    EXPECT_EQ(t.network.sink, 2);
    EXPECT_EQ(t.network.resource, 10.0f);
    EXPECT_EQ(t.network.arcFrom[2], 1);
    EXPECT_EQ(t.network.arcTo[2], 2);
    EXPECT_EQ(t.network.arcCapacity[2], 6.0f);  // capacity comes before the price
    EXPECT_EQ(t.network.arcPrice[2], 1.5f);
    EXPECT_EQ(t.network.arcGain[2], 0.8f);
    // A node's entries stand together in arc order: j for an arc that leaves it, -j for one that
    // enters. Arcs 0-1, 1-2 and 0-2 give node 0 the entries 1, 3, node 1 the entries -1, 2 and
    // node 2 the entries -2, -3. Numbering arcs from 1 is what lets the sign carry the direction,
    // since 0 has none.
    EXPECT_EQ(incidenceOf(t), (std::vector<int>{1, 3, -1, 2, -2, -3}));
    // Node i owns the entries from incidenceStart[i] up to, but not including, incidenceStart[i +
    // 1]. Three nodes therefore need four starts, the last being the total of 6.
    EXPECT_EQ(
        std::vector<int>(t.network.incidenceStart.begin(), t.network.incidenceStart.begin() + 4),
        (std::vector<int>{0, 2, 4, 6}));
    // Start state: only the source labelled, with the whole resource.
    EXPECT_EQ(t.scratch.labelArc[0], -1);
    // 0 can stand for "no label" because no arc has that number; the source gets -1 so that it
    // counts as labelled without an arc leading to it.
    EXPECT_EQ(t.scratch.labelArc[1], 0);
    EXPECT_EQ(t.scratch.labelArc[3], 0);  // the virtual node
    EXPECT_EQ(t.scratch.labelGain[0], 1.0f);
    EXPECT_EQ(t.scratch.labelFlow[0], 10.0f);
    EXPECT_EQ(t.scratch.phase, Phase::labelling);
    EXPECT_EQ(t.scratch.iteration, 0);
}

TEST(NetworkReader, WhiteSpaceVariantsAndNotesReadTheSame) {
    // The second text varies the spacing, the line ends and the notes: words after the last field
    // of a line, and a whole line after the declared arcs, are ignored. The third varies the
    // spelling of the numbers: an exponent, a leading plus, a bare point before or after the
    // digits.
    const char* variants[] = {
        "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1",
        "  3\t3   0 2 10   header note\r\n\t0 1 8 2 0.9 x y\r\n1 2 6 1.5 0.8\r\n0 2 3 5 "
        "1\r\nремарка",
        "3 3 0 2 1e1\n+0 1 8. 2 .9\n1 2 6 1.5 8E-1\n0 2 3 5 1\v\f\n\n",
    };
    Tables<float> expected;
    ASSERT_TRUE(readText(variants[0], expected).ok);
    for (const char* text : variants) {
        Tables<float> t;
        ASSERT_TRUE(readText(text, t).ok) << text;
        EXPECT_EQ(t.network.resource, expected.network.resource);
        // Exact equality is meant: .9 and 0.9, or 8E-1 and 0.8, must round to the same float.
        // Index 0 is left out because arcs start at 1.
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(t.network.arcFrom[j], expected.network.arcFrom[j]);
            EXPECT_EQ(t.network.arcTo[j], expected.network.arcTo[j]);
            EXPECT_EQ(t.network.arcCapacity[j], expected.network.arcCapacity[j]);
            EXPECT_EQ(t.network.arcPrice[j], expected.network.arcPrice[j]);
            EXPECT_EQ(t.network.arcGain[j], expected.network.arcGain[j]);
        }
    }
}

TEST(NetworkReader, RealsRoundStraightFromTheirTextToTheStorageType) {
    Network<float> single;
    Network<double> precise;
    const char* text = "2 1 0 1 0.1\n0 1 1e-50 16777217 0.7\n";
    ASSERT_TRUE(readText(text, single).ok);
    ASSERT_TRUE(readText(text, precise).ok);
    EXPECT_EQ(single.resource, 0.1f);
    EXPECT_EQ(precise.resource, 0.1);
    EXPECT_EQ(single.arcCapacity[1], 0.0f);  // too small reads as the nearest value
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies midway between 16777216 and
    // 16777218 and the tie goes to the even mantissa, while a double keeps it exactly.
    EXPECT_EQ(single.arcPrice[1], 16777216.0f);
    EXPECT_EQ(precise.arcPrice[1], 16777217.0);
}

TEST(NetworkReader, EdgesOfTheRangesOfTheTypes) {
    struct Case {
        const char* text;
        float single;
        double precise;
    };
    const Case cases[] = {
        {"1e-46", 0.0f, 1e-46},  // below the least float: zero, as the nearest value
        {"-1e-400", -0.0f, -0.0},
        {"1e-45", 1.40129846e-45f, 1e-45},  // the least float
        {"3.4028235e38", 3.4028235e38f, 3.4028235e38},
        {"+.5e+1", 5.0f, 5.0},
        {"0e999999999999", 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        // The tested number goes into the capacity field because that one takes zeros and signs;
        // the gain refuses a zero, and the price and the resource refuse negative numbers.
        const std::string text = std::string("2 1 0 1 1\n0 1 ") + c.text + " 1 1\n";
        Network<float> single;
        Network<double> precise;
        ASSERT_TRUE(readText(text, single).ok) << c.text;
        ASSERT_TRUE(readText(text, precise).ok) << c.text;
        EXPECT_EQ(single.arcCapacity[1], c.single) << c.text;
        // -0.0f == 0.0f holds, so the comparison above would not notice a lost minus sign in the
        // case of -1e-400.
        EXPECT_EQ(std::signbit(single.arcCapacity[1]), std::signbit(c.single)) << c.text;
        EXPECT_EQ(precise.arcCapacity[1], c.precise) << c.text;
    }
    // Beyond the largest value of the type: refused in single precision alone.
    Network<double> precise;
    // The largest float is about 3.40282347e38, and numbers up to about 3.40282357e38 still round
    // to it. So 3.4028235e38 in the table above is accepted, while 3.4028236e38 lies past that
    // midpoint and only a double can hold it.
    EXPECT_TRUE(readText("2 1 0 1 1\n0 1 3.4028236e38 1 1\n", precise).ok);
    Network<float> single;
    EXPECT_EQ(readText("2 1 0 1 1\n0 1 3.4028236e38 1 1\n", single).message,
              "Строка 2, поле 3 (c — пропускная способность): «3.4028236e38» — вне допустимого "
              "диапазона.");
    // A line of 100 000 characters is long enough, however many bytes they take.
    std::string note;
    // The arc takes 10 characters with its last space, so 99,990 letters make exactly 100,000. At
    // two bytes a letter the line has 199,990 bytes, and a limit counted in bytes would refuse it.
    for (int i = 0; i < 100000 - 10; ++i) note += "я";
    EXPECT_TRUE(readText("2 1 0 1 1\n0 1 1 1 1 " + note + "\n", single).ok);
}

// An arc from a node to itself would by the usual rule appear twice in the same list, as 1 and -1.
// It is entered once, so incidenceCount is 3 here and not twice the number of arcs.
TEST(NetworkReader, LoopHasOneLeavingEntry) {
    Tables<float> t;
    ASSERT_TRUE(readText("2 2 0 1 1\n0 0 1 1 0.5\n0 1 1 1 1\n", t).ok);
    EXPECT_EQ(incidenceOf(t), (std::vector<int>{1, 2, -2}));
}

// Both limits at once, 50 nodes and 150 arcs. No arc is a loop, so each gives two entries, 300 in
// all. The ends repeat every 49 arcs (arcs 1 and 50 both run from 1 to 2), so parallel arcs must
// be accepted too.
TEST(NetworkReader, LargestNetworkFits) {
    std::string text = "50 150 0 49 100\n";
    for (int j = 1; j <= 150; ++j)
        text += std::to_string(j % 49) + " " + std::to_string(j % 49 + 1) + " 5 1 0.9\n";
    Tables<float> t;
    ASSERT_TRUE(readText(text.c_str(), t).ok);
    EXPECT_EQ(t.network.arcTo[150], 150 % 49 + 1);
    EXPECT_EQ(t.network.incidenceCount, 300);
    // Index 50 is one past the last node: here it holds the end of node 49's list, and in labelArc
    // below it is the virtual node. Arrays sized for 50 nodes alone would be too short.
    EXPECT_EQ(t.network.incidenceStart[50], 300);
    EXPECT_EQ(t.scratch.labelArc[50], 0);
}

TEST(NetworkReader, RejectedTextsNameLineFieldAndTextAndChangeNoTable) {
    struct Case {
        std::string text;
        std::string message;
    };
    std::string longField(1000, '7');
    // One digit and 50 two-byte letters: 51 characters in 101 bytes. The odd first byte matters: a
    // quote cut after 40 bytes would split the twentieth letter, whereas 40 characters take 1 + 39
    // * 2 = 79 bytes.
    std::string cyrillic = "1";
    for (int i = 0; i < 50; ++i) cyrillic += "я";
    const Case cases[] = {
        {"", "Текст сети пуст: первая строка должна содержать заголовок m n S T R."},
        {"3 1 0 2\n0 1 1 1 1",
         "Строка 1, поле 5 (R — ресурс): поле отсутствует; в заголовке нужны пять чисел: m n S T "
         "R."},
        {"3 1 0 2 10\n0 1 10,5 2 0.9",
         "Строка 2, поле 3 (c — пропускная способность): «10,5» — не число. Дробную часть "
         "отделяйте точкой, а не "
         "запятой."},
        {"3 1 0 2 10\n0 x 8 2 0.9", "Строка 2, поле 2 (t — конец дуги): «x» — не целое число."},
        {"3.0 1 0 2 10\n0 1 8 2 0.9",
         "Строка 1, поле 1 (m — число узлов): «3.0» — не целое число."},
        {"3 1 0 2 10\n12abc 1 8 2 0.9",
         "Строка 2, поле 1 (s — начало дуги): «12abc» — не целое число."},
        {"3 1 0 2 nan\n0 1 8 2 0.9", "Строка 1, поле 5 (R — ресурс): «nan» — не число."},
        {"3 1 0 2 10\n0 1 inf 2 0.9",
         "Строка 2, поле 3 (c — пропускная способность): «inf» — не число."},
        {"3 1 0 2 1e39\n0 1 8 2 0.9",
         "Строка 1, поле 5 (R — ресурс): «1e39» — вне допустимого диапазона."},
        {"3 2147483648 0 2 1\n0 1 8 2 0.9",
         "Строка 1, поле 2 (n — число дуг): «2147483648» — вне допустимого диапазона."},
        {"51 1 0 2 1\n0 1 8 2 0.9",
         "Строка 1, поле 1 (m — число узлов): «51» — узлов должно быть от 1 до 50."},
        {"3 0 0 2 1\n", "Строка 1, поле 2 (n — число дуг): «0» — дуг должно быть от 1 до 150."},
        {"3 151 0 2 1\n", "Строка 1, поле 2 (n — число дуг): «151» — дуг должно быть от 1 до 150."},
        {"3 1 3 2 1\n0 1 8 2 0.9",
         "Строка 1, поле 3 (S — источник): «3» — нет такого узла (узлы 0..2)."},
        {"3 1 0 -1 1\n0 1 8 2 0.9",
         "Строка 1, поле 4 (T — сток): «-1» — нет такого узла (узлы 0..2)."},
        {"3 1 2 2 1\n0 1 8 2 0.9", "Строка 1: источник и сток — один и тот же узел 2."},
        {"3 3 0 2 1\n0 1 8 2 0.9\n\n1 2 1 1 1",
         "Строка 3, поле 1 (s — начало дуги): поле отсутствует; в строке дуги нужны пять чисел: s "
         "t c p k."},
        {"3 3 0 2 1\n0 1 8 2 0.9\n1 2 1 1 1",
         "Строка 4: нет строки дуги 3 — в заголовке объявлено дуг: 3, а в тексте строк дуг: 2."},
        {"3 1 0 2 1\n0 7 8 2 0.9",
         "Строка 2, поле 2 (t — конец дуги): «7» — нет такого узла (узлы 0..2)."},
        {"3 1 0 2 1\n0 1 8 -2 0.9",
         "Строка 2, поле 4 (p — цена): «-2» — цена не может быть отрицательной."},
        {"3 1 0 2 1\n0 1 8 2 0e5",
         "Строка 2, поле 5 (k — коэффициент передачи): «0e5» — коэффициент не может быть "
         "равен 0."},
        // A gain too small for the precision reads as 0, as every field's does: once
        // refused as if 0 had been written.
        {"3 1 0 2 1\n0 1 8 2 1e-46",
         "Строка 2, поле 5 (k — коэффициент передачи): «1e-46» — число слишком мало для этой "
         "точности и читается как 0, а коэффициент не может быть равен 0."},
        {"3 1 0 2 1\n0 1 8 2 1e", "Строка 2, поле 5 (k — коэффициент передачи): «1e» — не число."},
        {"3 1 0 2 1\n0 1 8 2 1.2.3",
         "Строка 2, поле 5 (k — коэффициент передачи): «1.2.3» — не число."},
        // A negative resource would send negative flows.
        {"3 1 0 2 -0.5\n0 1 8 2 0.9",
         "Строка 1, поле 5 (R — ресурс): «-0.5» — ресурс не может быть отрицательным."},
        // A long field is quoted by its first 40 characters and its length.
        {"3 1 0 2 10\n0 1 " + longField + " 2 0.9",
         "Строка 2, поле 3 (c — пропускная способность): «" + longField.substr(0, 40) +
             "…» (1 000 знаков) — вне допустимого диапазона."},
        {"3 1 0 2 10\n" + cyrillic + " 1 8 2 0.9", "Строка 2, поле 1 (s — начало дуги): «" +
                                                       cyrillic.substr(0, 1 + 39 * 2) +
                                                       "…» (51 знак) — не целое число."},
        // Control bytes of the file are shown as \xHH: once copied raw into the message,
        // an ESC could recolour the terminal and a NUL cut the message short.
        {"3 1 0 2 1\x1B[31m\n0 1 8 2 0.9",
         "Строка 1, поле 5 (R — ресурс): «1\\x1B[31m» — не число."},
        {std::string("3 1 0 2 1\n0 1 8 2 \0"
                     "1",
                     20),
         "Строка 2, поле 5 (k — коэффициент передачи): «\\x001» — не число."},
        // So is a long line, counted in characters.
        {"3 1 0 2 10\n0 1 8 2 0.9 " + std::string(99989, 'x'),
         "Строка 2 длиннее 100 000 знаков (100 001 знак)."},
        {std::string(100001, ' ') + "\n0 1 8 2 0.9",
         "Строка 1 длиннее 100 000 знаков (100 001 знак)."},
    };
    for (const Case& c : cases) {
        Tables<float> t;
        ASSERT_TRUE(readText("3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n", t).ok);
        // Values a fresh read would not leave behind: the start state has iteration 0, so a
        // refused read that had already begun to reset the tables would show in the comparison
        // with the copy.
        t.solution.arcFlow[1] = 4;
        t.scratch.iteration = 7;
        const Tables<float> before = t;
        const ReadResult result = readText(c.text, t);
        EXPECT_FALSE(result.ok) << c.message;
        // The whole message is compared, so any change of wording in the reader must be made here
        // too, including the form of the noun after a number: 51 знак, but 1 000 знаков.
        EXPECT_EQ(result.message, c.message);
        // The line the message names, counted from 0 as the text box counts; an empty text's is its
        // first.
        const std::string_view named(c.message);
        const std::string_view word = "Строка ";
        const int line =
            named.starts_with(word) ? std::atoi(c.message.c_str() + word.size()) - 1 : 0;
        EXPECT_EQ(result.line, line) << c.message;
        EXPECT_TRUE(before == t) << c.message;
    }
}

}  // namespace
}  // namespace korvel
