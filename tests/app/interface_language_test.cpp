// The texts a front shows beside the report (a pass explained, a report
// number's name, a table cell's refusal, the comparison's words) in the
// language the front asks for, whatever language the report is written in;
// the Russian ones exactly as they have always read.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/comparison.h"
#include "app/network_text.h"
#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

// A sample run to its end with the intermediate results and checked, its report
// in one language.
struct SampleRun {
    MemoryTextBox box;
    FakeControls controls;
    Program program{box, controls};
    SampleRun(const char* name, Language report) {
        controls.chosenMode = RunMode::toEnd;
        program.setReportLanguage(report);
        EXPECT_TRUE(program.openText(testing::sampleText(name)).ok);
        program.continuePress();
        program.check();
    }
    int lineStarting(const std::string& start) const {
        for (int i = 0; i < box.count(); ++i)
            if (box.line(i).starts_with(start)) return i;
        ADD_FAILURE() << "no line " << start;
        return -1;
    }
};

// The UTF-16 column of a byte of a line, as an editor counts it.
int columnOf(const std::string& line, std::size_t at) {
    int column = 0;
    for (std::size_t i = 0; i < at && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
}

// The starts of the blank-separated words of a line.
std::vector<std::size_t> wordStarts(const std::string& line) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) starts.push_back(i);
    return starts;
}

TEST(InterfaceLanguage, TextsInEitherLanguageTheRussianAsBefore) {
    // series.txt: two potentials steps, then a path that uses up the resource.
    const SampleRun run("series.txt", Language::russian);
    const Program& p = run.program;
    const int step = run.lineStarting("Множитель потенциалов/дуга минимума");
    const int optimal = run.lineStarting("Опт-cть в дугах:");
    const NetworkText table(splitLines("3 2 0 2 10\n0 1 8 2 0.9\n1 2 abc 1 1\n"));
    const NetworkText english(splitLines("3 2 0 2 10\n0 1 8 2 0.9\n1 2 abc 1 1\n"),
                              Precision::single, Language::english);
    const struct {
        const char* what;
        std::function<std::string(Language)> said;
        std::string russian;
        std::string english;
    } cases[] = {
        {"a potentials step explained",
         [&](Language l) { return p.explanation(2, l).sentences.at(0); },
         "Шаг потенциалов θ = 1.00000.", "Potentials step θ = 1.00000."},
        {"what limited theta", [&](Language l) { return p.explanation(2, l).sentences.at(2); },
         "θ ограничивает дуга 1: ее приведенная стоимость 1.000 при этом шаге доходит до 0, и "
         "следующая разметка сможет пройти по ней.",
         "θ is limited by arc 1: its reduced cost 1.000 reaches 0 with this step, and the next "
         "labelling can pass over it."},
        {"theta's arc named",
         [&](Language l) {
             const std::string line = run.box.line(step);
             return p.nameAt(step, columnOf(line, wordStarts(line).back()), l);
         },
         "дуга 1, ограничившая θ", "arc 1, which limited θ"},
        {"a node's rate named", [&](Language l) { return p.nameAt(step + 1, 0, l); },
         "скорость роста потенциала узла 0 на единицу θ",
         "rate of growth of the potential of node 0 per unit of θ"},
        {"a check's mark named",
         [&](Language l) {
             const std::string line = run.box.line(optimal);
             return p.nameAt(optimal, columnOf(line, wordStarts(line).at(3)), l);
         },
         "дуга 1 оптимальна: поток между нулем и пропускной способностью (+-)",
         "arc 1 is optimal: flow between zero and the capacity (+-)"},
        {"a cell refused",
         [&](Language l) { return (l == Language::english ? english : table).refusal(2, 2); },
         "Строка 3, поле 3 (c — пропускная способность): «abc» — не число.",
         "Line 3, field 3 (c — capacity): \"abc\" is not a number."},
        {"the comparison's note before the end",
         [&](Language l) {
             MemoryTextBox box;
             FakeControls controls;
             Program fresh(box, controls);
             EXPECT_TRUE(fresh.openText("3 2 0 2 10\n0 1 -5 1 1\n1 2 5 0 1\n").ok);
             return compareWithLp(fresh, l).lpNote;
         },
         "ЛП: не оценивается — дуга 1 с отрицательной пропускной способностью",
         "LP: not judged — arc 1 has a negative capacity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.said(Language::russian), c.russian) << c.what;
        EXPECT_EQ(c.said(Language::english), c.english) << c.what;
    }
}

// Every number of an English report block has the name its Russian twin has:
// the headers differ in length, the numbers after them do not.
TEST(InterfaceLanguage, NumbersOfAnEnglishReportAreNamedAsTheRussian) {
    for (const char* name : {"series.txt", "cycle.txt", "example.txt"}) {
        const SampleRun russian(name, Language::russian);
        const SampleRun english(name, Language::english);
        ASSERT_EQ(russian.box.count(), english.box.count()) << name;
        int named = 0;
        for (int i = 0; i < russian.box.count(); ++i) {
            const std::string ru = russian.box.line(i);
            const std::string en = english.box.line(i);
            const std::vector<std::size_t> ruWords = wordStarts(ru);
            const std::vector<std::size_t> enWords = wordStarts(en);
            // Counted from the line's end, past the header's words.
            for (std::size_t k = 1; k <= std::min(ruWords.size(), enWords.size()); ++k) {
                const std::string expected = russian.program.nameAt(
                    i, columnOf(ru, ruWords[ruWords.size() - k]), Language::english);
                if (expected.empty()) break;
                EXPECT_EQ(english.program.nameAt(i, columnOf(en, enWords[enWords.size() - k]),
                                                 Language::english),
                          expected)
                    << name << " line " << i << ": " << en;
                ++named;
            }
        }
        EXPECT_GT(named, 20) << name;
    }
}

}  // namespace
}  // namespace korvel
