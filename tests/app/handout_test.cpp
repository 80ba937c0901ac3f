/*
 * Turns a network's text into sheets to print: a key with the whole solution, or an exercise with
 * blank rows to fill in. The text and an order go through makeHandout, which fills a Handout, and
 * handoutHtml lays that out as a page. The key is held line for line against the report a Program
 * writes into its box for the same text. The exercise is held against the key, so that none of the
 * solution shows.
 */
#include "app/handout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls.h"
#include "app/program.h"
#include "fixture.h"
#include "report/report.h"

namespace korvel {
namespace {

using testing::sampleText;

// The lines a run to the end with every pass reported and a check after it
// appends to a box: what a user of the window sees below the network.
std::vector<std::string> reportOfRun(const std::string& text, Language language) {
    MemoryTextBox box;
    FixedControls controls(true, RunMode::toEnd);
    Program run(box, controls);
    run.setReportLanguage(language);
    run.activate();
    EXPECT_TRUE(run.openText(text).ok);
    // Counted after the text is read and before the run, so that the network's own lines are cut
    // off the front of the result.
    const int first = box.count();
    EXPECT_TRUE(run.startRun().ok);
    EXPECT_TRUE(run.continuePress().ok);
    run.check();
    const std::vector<std::string> lines = box.lines();
    return {lines.begin() + first, lines.end()};
}

// A picture that names its pass, so that the test sees which passes are drawn.
const HandoutPicture namedPicture = [](const Program&, int pass) {
    // The XML declaration is needed here so that a test can see it dropped when the picture goes
    // into the page.
    return "<?xml version=\"1.0\"?>\n<svg id=\"pass-" + std::to_string(pass) + "\"></svg>";
};

Handout made(const std::string& text, HandoutOrder order) {
    Handout handout;
    const Outcome outcome = makeHandout(text, order, namedPicture, handout);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    return handout;
}

TEST(Handout, KeyHoldsTheRunsReportPassByPassAndEveryPassTold) {
    for (const char* sample : {"example.txt", "cycle.txt", "series.txt", "large.txt"})
        for (const Language language : {Language::russian, Language::english}) {
            SCOPED_TRACE(std::string(sample) + (language == Language::russian ? " ru" : " en"));
            const std::string text = sampleText(sample);
            HandoutOrder order;
            order.language = language;
            const Handout h = made(text, order);
            // The passes' lines, the end's (after their empty line) and the check's, in
            // order, are the run's report line for line: none lost, none twice.
            std::vector<std::string> lines;
            for (std::size_t i = 0; i < h.passes.size(); ++i) {
                EXPECT_EQ(h.passes[i].pass, static_cast<int>(i) + 1);
                EXPECT_FALSE(h.passes[i].explanation.empty()) << "pass " << h.passes[i].pass;
                lines.insert(lines.end(), h.passes[i].report.begin(), h.passes[i].report.end());
            }
            // The box has an empty line between the last pass and the totals. The handout keeps it
            // in neither list, so it is put back before comparing.
            lines.emplace_back();
            lines.insert(lines.end(), h.totals.begin(), h.totals.end());
            lines.insert(lines.end(), h.check.begin(), h.check.end());
            EXPECT_EQ(lines, reportOfRun(text, language));
            ASSERT_FALSE(h.totals.empty());
            EXPECT_TRUE(h.totals.front().starts_with(reportWords(language).totals));
            EXPECT_FALSE(h.verdict.empty());
            EXPECT_EQ(h.blankRows, static_cast<int>(h.passes.size()));
        }
}

TEST(Handout, PicturesAtTheStartTheEndAndTheMarkedPassesOnly) {
    HandoutOrder order;
    // Pass 999 lies past the end of the run and must be passed over without an error.
    order.markedPasses = {2, 5, 999};
    const Handout h = made(sampleText("example.txt"), order);
    EXPECT_NE(h.startPicture.find("pass-0"), std::string::npos);
    EXPECT_NE(h.endPicture.find("pass-" + std::to_string(h.passes.back().pass)), std::string::npos);
    for (const HandoutPass& pass : h.passes)
        EXPECT_EQ(pass.picture.empty(), pass.pass != 2 && pass.pass != 5) << pass.pass;
    const std::string html = handoutHtml(h);
    // Inline, without the SVG file's own declaration.
    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    EXPECT_NE(html.find("<svg id=\"pass-5\">"), std::string::npos);
}

TEST(Handout, ExerciseHoldsTheNetworkAndAnEmptyTableButNoSolution) {
    const std::string text = sampleText("example.txt");
    HandoutOrder key;
    const Handout answer = made(text, key);
    HandoutOrder order;
    order.kind = HandoutKind::exercise;
    const Handout h = made(text, order);
    EXPECT_TRUE(h.passes.empty());
    EXPECT_TRUE(h.totals.empty());
    EXPECT_TRUE(h.check.empty());
    EXPECT_TRUE(h.verdict.empty());
    EXPECT_TRUE(h.endPicture.empty());
    EXPECT_EQ(h.arcs, answer.arcs);
    // The sheet has as many blank rows as the key has passes, so the count still depends on the
    // run although the passes themselves are left out.
    EXPECT_EQ(h.blankRows, static_cast<int>(answer.passes.size()));
    const std::string html = handoutHtml(h);
    // The final rows of numbers (the table's headings may name them).
    for (const std::string& line : answer.totals)
        if (line.find_first_of("0123456789") != std::string::npos) {
            EXPECT_EQ(html.find(line), std::string::npos) << line;
        }
    for (const char* header : {labelsHeader, pathHeader, stepHeader, totalsHeader})
        EXPECT_EQ(html.find(header), std::string::npos) << header;
    // The closing quote ends the number, so that a search for pass-1 does not match pass-12.
    EXPECT_EQ(html.find("pass-" + std::to_string(answer.passes.back().pass) + "\""),
              std::string::npos);
}

TEST(Handout, NetworkTableAndTitleAsWritten) {
    HandoutOrder order;
    order.title = "Контрольная <1> & \"2\"";
    order.separator = ",";
    const Handout h = made(sampleText("example.txt"), order);
    ASSERT_EQ(h.arcs.size(), 3u);
    EXPECT_EQ(h.arcs[0], (std::vector<std::string>{"1", "0", "1", "8", "2", "0,9"}));
    EXPECT_EQ(h.arcs[2], (std::vector<std::string>{"3", "0", "2", "3", "5", "1"}));
    // The title is escaped by two sets of rules. The heading uses HTML entities, which a
    // stylesheet does not decode, so in the footer's string the quotes take a backslash and the
    // ampersand stays. The opening bracket becomes \3C and a space; without the space the 1 after
    // it would be read as part of the hex code.
    const std::string html = handoutHtml(h);
    EXPECT_NE(html.find("<h1>Контрольная &lt;1&gt; &amp; &quot;2&quot;</h1>"), std::string::npos);
    // The pages' footer names it too, as a string of the stylesheet.
    EXPECT_NE(html.find("content: \"Контрольная \\3C 1> & \\\"2\\\" — \" counter(page)"),
              std::string::npos)
        << html.substr(0, 400);
}

TEST(Handout, PaperAndReportSize) {
    HandoutOrder order;
    for (const auto& [paper, size] :
         {std::pair{Paper::a4, "size: A4"}, std::pair{Paper::letter, "size: letter"}}) {
        order.paper = paper;
        EXPECT_NE(handoutHtml(made(sampleText("example.txt"), order)).find(size),
                  std::string::npos);
    }
    // The widest line fits the text's width at the size chosen, up to the largest size.
    for (const std::size_t characters : {1u, 60u, 150u, 400u, 1400u}) {
        // A character is 1233/2048, about 0.602, of the size in points, and 25.4/72 turns points
        // into millimetres. At size 9, 60 characters take about 115 mm but 150 take about 287 mm,
        // more than A4's 210, so the size has to shrink.
        const double size = reportFontSize(characters, textWidth(Paper::a4));
        EXPECT_LE(size, 9.0);
        // Without this check a size of 0 would pass the width test at any length.
        EXPECT_GT(size, 0.0);
        // DejaVu Sans Mono's advance, 1233 units of 2048 to the em.
        EXPECT_LE(static_cast<double>(characters) * size * 1233 / 2048 * 25.4 / 72,
                  textWidth(Paper::a4))
            << characters;
    }
    EXPECT_LT(textWidth(Paper::a4), textWidth(Paper::letter));
}

TEST(Handout, RefusesATextThatDoesNotReadAndARunTooLong) {
    Handout h;
    HandoutOrder order;
    EXPECT_FALSE(makeHandout("3 3 0 x 10\n", order, namedPicture, h).ok);
    // The example's run takes more than three passes, so the limit turns it down, and the message
    // has to name that limit.
    order.mostPasses = 3;
    const Outcome refused = makeHandout(sampleText("example.txt"), order, namedPicture, h);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find('3'), std::string::npos);
}

TEST(Handout, PassesListedAsAPersonTypesThem) {
    // Signs, commas and words only part the numbers, so -2 gives 2. Zero and a number too large
    // for an int are dropped, not clamped, and the order typed is kept: 12 0;5 gives 12, then 5.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"3, 7", {3, 7}},           {" 12 0;5 ", {12, 5}}, {"", {}},
        {"3,,7,", {3, 7}},          {"-2 4", {2, 4}},      {"99999999999999 1", {1}},
        {"итерации 2 и 9", {2, 9}},
    };
    for (const auto& [text, passes] : cases) EXPECT_EQ(passesListed(text), passes) << text;
}

}  // namespace
}  // namespace korvel
