/*
 * Drives a whole run over an in-memory text box and fake controls, then asks which quantity the
 * number at a given place in the report stands for. SampleRun presses on until the program stops
 * computing and adds the check's lines. Its helpers find a row by its text and turn a piece of
 * that row into the column passed to Program::nameAt. Tests that edit the box afterwards show that
 * names follow the rows the passes wrote, not fixed line numbers. Two shorter tests cover the
 * offset conversion and the series of points, one a pass, built from the same program.
 */
#include "app/report_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/run_series.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

// A sample run pass by pass to its end with the intermediate results, then checked.
struct SampleRun {
    // The box and the controls are declared before the program because its initializer takes them,
    // and members are built in order of declaration.
    MemoryTextBox box;
    FakeControls controls;
    Program program{box, controls};
    explicit SampleRun(const char* name) {
        EXPECT_TRUE(program.openText(testing::sampleText(name)).ok);
        // The guard caps the presses at 1000, so a run that never ends fails in the tests instead
        // of hanging them.
        for (int guard = 0; guard < 1000 && program.computing(); ++guard) program.continuePress();
        program.check();
    }
    // Returns the index of the nth row, from 0, whose text equals `text`. A miss records a failure
    // and returns -1, and the calling test runs on.
    int lineOf(const std::string& text, int nth = 0) const {
        // Rows of numbers end in a blank.
        for (int i = 0; i < box.count(); ++i) {
            std::string line = box.line(i);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // `nth` drops only on a match, as the comparison comes first: with nth = 1 the first
            // equal row lowers it to 0 and the second is returned.
            if (line == text && nth-- == 0) return i;
        }
        ADD_FAILURE() << "no line " << text;
        return -1;
    }
    // The name at the first byte of the nth `needle` on `line` (plus `shift`
    // bytes), its column counted in UTF-16 units as the window counts it.
    std::string nameOn(int line, const std::string& needle, int nth = 0, int shift = 0) const {
        const std::string text = box.line(line);
        std::size_t at = text.find(needle);
        while (at != std::string::npos && nth-- > 0) at = text.find(needle, at + 1);
        EXPECT_NE(at, std::string::npos) << needle << " on " << text;
        // EXPECT_NE does not leave the function, so npos must be stopped here before the shift is
        // added to it.
        if (at == std::string::npos) return "?";
        at += static_cast<std::size_t>(shift);
        int column = 0;
        // Bytes of the form 10xxxxxx continue a character and are not counted: before the 2 in "θ
        // 2" stand three bytes but two columns.
        for (std::size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
        return program.nameAt(line, column);
    }
};

TEST(ReportNames, NamesEveryKindOfNumberInTheBlocksOfARun) {
    // series.txt: two potentials steps, then a path that uses up the resource.
    const SampleRun run("series.txt");
    const int labels = run.lineOf("-1 0 0"),
              step = run.lineOf("Множитель потенциалов/дуга минимума   0.50000   2");
    // Later rows are addressed by their distance from this one and from `step`, so a row added to
    // or removed from the report's layout moves the expectations below.
    const int path = run.lineOf("(2)<2<(1)<1<(0)");
    const struct {
        int line;
        const char* needle;
        // Matches count from 0. In "-1 0 0" the needle "0" with nth 1 is the last number, the
        // label of node 2.
        int nth;
        int shift;
        const char* name;
    } cases[] = {
        {labels, "-1", 0, 0, "метка узла 0: источник"},
        {labels, "0", 1, 0, "метка узла 2: нет метки"},
        {run.lineOf("-1 1 2"), "2", 0, 0, "метка узла 2: дуга 2"},
        {step, "0.50000", 0, 0, "шаг потенциалов θ"},
        {step, "2", 0, 0, "дуга 2, ограничившая θ"},
        {step + 1, "2.000", 0, 0, "скорость роста потенциала узла 1 на единицу θ"},
        {step + 2, "0.000", 1, 0, "скорость сдвига дуги 2 на единицу θ"},
        {step + 3, "1.500", 0, 0, "потенциал узла 0"},
        {step + 4, "0.000", 0, 0, "сдвиг дуги 1"},
        {path, "2", 0, 0, "узел 2 пути"},
        {path, "2", 1, 0, "дуга 2 пути"},
        {path, "1", 1, 0, "дуга 1 пути"},
        {path, "0", 0, 0, "узел 0 пути"},
        {path + 1, "5.00000", 0, 0, "приращение потока из источника"},
        {path + 1, "5.00000", 1, 0, "входной поток"},
        {path + 1, "2.50000", 0, 0, "приращение потока в сток (с учетом коэффициентов)"},
        {path + 1, "2.50000", 1, 0, "выходной поток"},
        {path + 2, "2.500", 0, 0, "поток по дуге 2"},
        // A cursor just after a number names it; between numbers, nothing.
        {path + 2, "2.500", 0, 5, "поток по дуге 2"},
        {path + 2, " ", 1, 1, ""},
        {path + 4, "5.000", 0, 0, "входной поток (итог)"},
        {path + 4, "2.500", 0, 0, "выходной поток (итог)"},
        {path + 4, "7.500", 0, 0, "функционал (итог): Σ цена·поток"},
        {path + 4, "Функционал", 0, 0, ""},
        {path + 6, "5.000", 0, 0, "поток по дуге 1 (итог)"},
        {path + 8, "0.000", 0, 0, "потенциал узла 2 (итог)"},
        {path - 1, "Arc", 0, 0, ""},
        {run.lineOf("Опт-cть в дугах:  +-1  +-2"), "+-2", 0, 1,
         "дуга 2 оптимальна: поток между нулем и пропускной способностью (+-)"},
        {run.lineOf("Дисбаланс в узлах:  0(-5.000)  2(2.500)"), "2.500", 0, 0, "дисбаланс узла 2"},
        {run.lineOf("Дисбаланс в узлах:  0(-5.000)  2(2.500)"), "0(", 0, 0, "дисбаланс узла 0"},
        // The network text is the user's: no pass wrote it.
        {0, "5", 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run.nameOn(c.line, c.needle, c.nth, c.shift), c.name)
            << "line " << c.line << " «" << run.box.line(c.line) << "» at " << c.needle;
}

TEST(ReportNames, CycleLineNamesTheNodeWhereTheCycleCloses) {
    const SampleRun run("cycle.txt");
    // Nodes stand in parentheses and arcs bare between the signs, read from the end back to the
    // source. The first "4" is therefore the node, not the arc of the same number.
    const int line = run.lineOf("(4)<4<(2)<3<(1)<1<(0)");
    EXPECT_EQ(run.nameOn(line, "4"), "узел 4: цикл замыкается в узле 1");
    EXPECT_EQ(run.nameOn(line, "3"), "дуга 3 цикла");
    EXPECT_EQ(run.nameOn(line, "2"), "узел 2 цикла");
}

TEST(ReportNames, LinesTypedIntoTheReportAreNotNamedAndDoNotShiftTheNames) {
    SampleRun run("series.txt");
    const int flows = run.lineOf("5.000 2.500", 1);  // the final flows' row
    // The user types a line of numbers above the final rows and one below the report.
    std::vector<std::string> lines = run.box.lines();
    // The typed row takes index `flows` and pushes the final flows down to `flows + 1`, where
    // their names must still be found.
    lines.insert(lines.begin() + flows, "1.000 2.000");
    lines.push_back("3.000");
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    run.box.setText(text);
    EXPECT_EQ(run.nameOn(flows, "2.000"), "");
    EXPECT_EQ(run.nameOn(flows + 1, "2.500"), "поток по дуге 2 (итог)");
    EXPECT_EQ(run.nameOn(run.box.count() - 1, "3.000"), "");
}

TEST(ReportNames, Utf8OffsetCountsUtf16Units) {
    EXPECT_EQ(utf8Offset("Итог: 5", 5), 9u);  // Cyrillic: two bytes, one unit
    // The literal is split before "b" because b is a hex digit and would otherwise be read into
    // the \x80 escape.
    EXPECT_EQ(utf8Offset("a\xF0\x9F\x98\x80"
                         "b",
                         3),
              5u);  // astral: four bytes, two units
    // An offset past the end stops at the length of the text.
    EXPECT_EQ(utf8Offset("ab", 7), 2u);
}

TEST(RunSeries, CostIsPriceTimesFlowAfterEveryPass) {
    const SampleRun run("example.txt");
    const std::vector<PassPoint> points = runSeries(run.program);
    // Points run from pass 0, the state before the first pass, to the latest. The assertion also
    // keeps back() and front() below from reading an empty vector.
    ASSERT_EQ(static_cast<int>(points.size()), run.program.latestPass() + 1);
    const Snapshot end = run.program.snapshot();
    const Network<float> net = testing::networkFrom(testing::sampleText("example.txt"));
    double sum = 0;
    // The network's arcs count from 1 and the snapshot's flows from 0, hence the j - 1.
    for (int j = 1; j <= net.arcCount; ++j)
        sum += static_cast<double>(net.arcPrice[j]) * end.arcFlow[static_cast<std::size_t>(j - 1)];
    EXPECT_DOUBLE_EQ(points.back().cost, sum);
    EXPECT_NEAR(points.back().cost, end.totalCost, 1e-5 * end.totalCost);  // the method's, in float
    EXPECT_DOUBLE_EQ(points.back().inputFlow, end.inputFlow);
    EXPECT_EQ(points.front().cost, 0.0);
    // Without this flag the loop would also pass on a series that holds no potentials step at all.
    bool stepSeen = false;
    for (const PassPoint& p : points) {
        EXPECT_EQ(p.theta.has_value(), p.kind == PassKind::potentialsStep) << p.pass;
        stepSeen = stepSeen || p.theta.has_value();
    }
    EXPECT_TRUE(stepSeen);
}

}  // namespace
}  // namespace korvel
