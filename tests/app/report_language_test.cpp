// The report in English: the Russian report's layout with English words, a
// text that reads back as the Russian one does, and the status said again
// when the language changes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "fixture.h"
#include "report/check.h"
#include "report/report.h"

namespace korvel {
namespace {

using testing::FakeControls;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A network run to the end in one language and precision, with the check.
std::vector<std::string> reportOf(const std::string& text, Language language, Precision precision) {
    MemoryTextBox box;
    FakeControls controls;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    program.setReportLanguage(language);
    program.setPrecision(precision);
    program.activate();
    EXPECT_TRUE(program.openText(text).ok);
    program.continuePress();
    program.check();
    return box.lines();
}

// Each Russian header or piece and its English form.
const std::vector<std::pair<std::string, std::string>> words = {
    {russianReport.labels, englishReport.labels},
    {russianReport.path, englishReport.path},
    {russianReport.flow, englishReport.flow},
    {russianReport.step, englishReport.step},
    {russianReport.finalFlows, englishReport.finalFlows},
    {russianReport.finalPotentials, englishReport.finalPotentials},
    {optimalArcsHeader, optimalArcsHeaderEnglish},
    {nonOptimalArcsHeader, nonOptimalArcsHeaderEnglish},
    {negativeCapacityLine, negativeCapacityLineEnglish},
    {imbalanceHeader, imbalanceHeaderEnglish},
};

// A Russian line in English: its header, or the pieces of the totals, replaced.
std::string inEnglish(std::string line) {
    const std::string totals = std::string(russianReport.totals) + russianReport.input;
    if (line.starts_with(totals)) {
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{
                  totals, std::string(englishReport.totals) + englishReport.input},
              {russianReport.output, englishReport.output},
              {russianReport.cost, englishReport.cost}})
            line.replace(line.find(from), from.size(), to);
        return line;
    }
    for (const auto& [from, to] : words)
        if (line.starts_with(from)) return to + line.substr(from.size());
    return line;
}

// Every line of the English report is the Russian one's with its words in
// English, numbers and blanks untouched: on the samples, a network with a
// negative capacity (the check declines it), in both precisions.
TEST(ReportLanguage, EnglishKeepsTheRussianLayout) {
    std::vector<std::string> texts;
    for (const char* name : {"example.txt", "series.txt", "cycle.txt", "large.txt"})
        texts.push_back(fileText(std::string(KORVEL_SAMPLES) + "/" + name));
    texts.emplace_back("3 2 0 2 10\n0 1 -5 1 1\n1 2 5 0 1\n");
    for (const std::string& text : texts)
        for (const Precision precision : {Precision::single, Precision::precise}) {
            const auto russian = reportOf(text, Language::russian, precision);
            const auto english = reportOf(text, Language::english, precision);
            ASSERT_EQ(russian.size(), english.size());
            for (std::size_t i = 0; i < russian.size(); ++i)
                EXPECT_EQ(inEnglish(russian[i]), english[i]) << "line " << i;
        }
}

// A report in either language after the network is set aside when the text is
// read: the run starts over as on the network alone, whatever the reading
// program's language.
TEST(ReportLanguage, ReportsInBothLanguagesReadBack) {
    const std::string network = fileText(std::string(KORVEL_SAMPLES) + "/cycle.txt");
    for (const Language written : {Language::russian, Language::english}) {
        const auto report = reportOf(network, written, Precision::single);
        std::string withReport;
        for (const std::string& line : report) withReport += line + "\n";
        for (const Language reading : {Language::russian, Language::english}) {
            EXPECT_EQ(reportOf(withReport, reading, Precision::single),
                      reportOf(network, reading, Precision::single))
                << codeOfLanguage(written) << " read in " << codeOfLanguage(reading);
        }
    }
}

TEST(ReportLanguage, StatusIsSaidAgainWhenTheLanguageChanges) {
    MemoryTextBox box;
    FakeControls controls;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    program.setReportLanguage(Language::english);
    program.activate();
    ASSERT_TRUE(program.openText("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n").ok);
    EXPECT_EQ(controls.statusText, "Start");
    const int lines = box.count();
    program.repeat();
    EXPECT_EQ(box.count(), lines);
    program.continuePress();
    EXPECT_EQ(controls.statusText, "Resource used up");
    EXPECT_EQ(program.snapshot().status, "Resource used up");
    program.setReportLanguage(Language::russian);
    EXPECT_EQ(controls.statusText, statusResourceUsed);
    // Repeat takes the English report away, exactly as a Russian one.
    program.repeat();
    EXPECT_EQ(box.count(), lines);
    EXPECT_EQ(controls.statusText, statusStart);
}

TEST(ReportLanguage, LocalesChooseTheMessages) {
    const std::pair<const char*, Language> cases[] = {
        {"", Language::russian},
        {"C", Language::russian},
        {"POSIX", Language::russian},
        {"C.UTF-8", Language::russian},
        {"ru_RU.UTF-8", Language::russian},
        {"ru", Language::russian},
        {"en_US.UTF-8", Language::english},
        {"en", Language::english},
        {"de_DE.UTF-8", Language::english},
        {"uk_UA.UTF-8", Language::english},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(languageOfLocale(locale), language) << locale;
}

}  // namespace
}  // namespace korvel
