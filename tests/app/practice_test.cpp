/*
 * Checks the practice mode, in which a student answers for the coming pass before it runs. Typed
 * text is read as a number together with the form it was written in, a set of answers is graded
 * against the parts of the coming pass, and first tries are gathered into a score. The tests built
 * on Practice keep one order: follow the program, grade, run the pass, then follow again, because
 * the tries and the asked parts belong to the pass last followed. The score and the plan of asked
 * parts have tests of their own as well, the plan being read from a note line in the network text
 * and the score written after the report.
 */
#include "app/practice.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

// The form tells how the number was written, not what it is: 1e3 is a decimal although its value
// is whole, and 2·3/4, which mixes both signs, counts as a product worth 6/4 = 1.5. Comma and
// point both serve as the decimal mark, and blanks around the number or the product sign do no
// harm.
TEST(Practice, ReadsNumbersAsStudentsWriteThem) {
    struct Case {
        const char* text;
        bool ok;
        long double value;
        NumberForm form;
    };
    const Case cases[] = {
        {"6.667", true, 6.667L, NumberForm::decimal},
        {" 6,667 ", true, 6.667L, NumberForm::decimal},
        {"-1", true, -1, NumberForm::integer},
        {"+4", true, 4, NumberForm::integer},
        {"1e3", true, 1000, NumberForm::decimal},
        {"3.18e+16", true, 3.18e16L, NumberForm::decimal},
        {"20/3", true, 20.0L / 3, NumberForm::fraction},
        {"0.9*1.2", true, 0.9L * 1.2L, NumberForm::product},
        {"0,9 × 1,2", true, 0.9L * 1.2L, NumberForm::product},
        {"2·3/4", true, 1.5L, NumberForm::product},
        {"", false, 0, NumberForm::none},
        {"abc", false, 0, NumberForm::none},
        {"1/0", false, 0, NumberForm::none},
        {"1//2", false, 0, NumberForm::none},
        {"2*", false, 0, NumberForm::none},
        {"inf", false, 0, NumberForm::none},
        {"1.2.3", false, 0, NumberForm::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadNumber read = readNumber(c.text);
        EXPECT_EQ(read.ok, c.ok);
        // For refused text only the refusal is checked, so the zero values in those rows are
        // fillers.
        if (!c.ok) continue;
        // The tolerance absorbs the rounding of quotients and products such as 20/3. For 3.18e+16
        // it amounts to equality, since neighbouring doubles of that size lie 4 apart.
        EXPECT_NEAR(static_cast<double>(read.value), static_cast<double>(c.value), 1e-12);
        EXPECT_EQ(read.form, c.form);
    }
}

// A part's value as a student would copy it: numbers in their shortest form.
PartAnswer answerOf(const PassPart& part) {
    // The last member marks a list answer, which holds one item for each number; a single number
    // or a word is one item without the mark.
    PartAnswer answer{
        part.key,
        {},
        part.value.type == PartValue::Type::integers || part.value.type == PartValue::Type::reals};
    if (part.value.type == PartValue::Type::word) answer.items.push_back(part.value.word);
    for (double x : part.value.numbers) {
        // Without a precision to_chars writes the shortest text that reads back to the same
        // double, and 64 characters are ample for it. It adds no terminating zero, so the string
        // has to be built from the two pointers.
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, x).ptr;
        answer.items.emplace_back(text, end);
    }
    return answer;
}

// What the coming pass is said to be is what Continue then does, and the
// pass's own parts, answered back, are graded right.
TEST(Practice, ComingPassIsThePassThatRunsAndItsPartsAreRight) {
    for (const char* name : {"example.txt", "cycle.txt", "series.txt"}) {
        SCOPED_TRACE(name);
        MemoryTextBox box;
        FakeControls controls;
        Program program(box, controls);
        ASSERT_TRUE(program.openText(testing::sampleText(name)).ok);
        // The bound keeps a computation that does not end from hanging the test; if it is reached,
        // the check after the loop fails, because a pass is still coming.
        for (int guard = 0; program.computing() && guard < 200; ++guard) {
            const auto coming = comingPass(program);
            ASSERT_TRUE(coming.has_value());
            std::vector<PartAnswer> answers;
            for (const PassPart& part : coming->parts) answers.push_back(answerOf(part));
            // Grading has to come before the pass runs, since it compares the answers with the
            // pass still ahead of the program.
            const auto grade =
                gradeComingPass(program, answers, Language::russian, std::string_view("."));
            ASSERT_TRUE(grade.has_value());
            EXPECT_TRUE(grade->allRight()) << "pass " << coming->iteration;
            program.pass();
            // Read from the tables and the record after the pass has run. The values must equal
            // the foretold ones exactly and stand in the same order, with none of the tolerance
            // that students' answers get.
            const auto after = program.visitComputation(
                [&](const auto& run) { return passParts(run.tables, run.last, program.status()); });
            // Equal sizes are asserted first because the loop below indexes both lists with one
            // counter.
            ASSERT_EQ(after.size(), coming->parts.size());
            for (std::size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].key, coming->parts[i].key);
                EXPECT_EQ(after[i].value, coming->parts[i].value) << after[i].key;
            }
        }
        EXPECT_FALSE(comingPass(program).has_value());
    }
}

// The first pass of the cycle sample: labels -1 1 3 0, a cycle closing at
// node 1, 5 taken from the source, limited by arc 3.
TEST(Practice, GradesEachPartWithItsHint) {
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    ASSERT_TRUE(program.openText(testing::sampleText("cycle.txt")).ok);
    // One answer and the grade expected for it. The two lists hold what the answer names wrongly,
    // and they stay empty when a wrong answer names no particular arc or node, as with a label
    // list of the wrong length or the word path.
    struct Case {
        PartAnswer answer;
        bool right;
        NumberForm form;
        const char* hint;  // a piece of it
        std::vector<int> wrongArcs;
        std::vector<int> wrongNodes;
    };
    // Labels are listed by node from 0, so in -1 1 2 0 the wrong 2 is the third item and blames
    // node 2 as well as arc 2. The path 4 2 1 blames arc 2 alone, as 4 and 1 do lie on the cycle.
    // The amount is 5: answers off by 0.0004 and 0.0005 pass, one off by 0.001 does not. A
    // limiting arc of 0 is wrong but names no arc to mark.
    const std::vector<Case> cases = {
        {{"labelArcs", {"-1", "1", "3", "0"}, true}, true, NumberForm::integer, "", {}, {}},
        {{"labelArcs", {"-1", "1", "2", "0"}, true},
         false,
         NumberForm::integer,
         "дуга 2 не подходит к узлу 2",
         {2},
         {2}},
        {{"labelArcs", {"-1", "1", "3", "2"}, true},
         false,
         NumberForm::integer,
         "приведённая стоимость дуги 2 не равна 0, она не несёт метку",
         {2},
         {3}},
        {{"labelArcs", {"-1", "1", "3"}, true},
         false,
         NumberForm::integer,
         "каждого из 4 узлов",
         {},
         {}},
        {{"kind", {"path"}}, false, NumberForm::none, "доходит ли метка до стока (узел 3)", {}, {}},
        {{"kind", {"Cycle"}}, true, NumberForm::none, "", {}, {}},
        {{"cycleNode", {"2"}}, false, NumberForm::integer, "второй раз", {}, {2}},
        {{"pathArcs", {"1", "3", "4"}, true}, true, NumberForm::integer, "", {}, {}},
        {{"pathArcs", {"4", "2", "1"}, true}, false, NumberForm::integer, "назад", {2}, {}},
        {{"amount", {"10/2"}}, true, NumberForm::fraction, "", {}, {}},
        {{"amount", {"5.0004"}}, true, NumberForm::decimal, "", {}, {}},
        {{"amount", {"4,9995"}}, true, NumberForm::decimal, "", {}, {}},
        {{"amount", {"5.001"}}, false, NumberForm::decimal, "ресурса", {}, {}},
        {{"amount", {"2*2.5"}}, true, NumberForm::product, "", {}, {}},
        {{"limitArc", {"0"}}, false, NumberForm::integer, "первой", {}, {}},
        {{"limitArc", {"2"}}, false, NumberForm::integer, "первой", {2}, {}},
        {{"limitArc", {"3.0"}}, true, NumberForm::decimal, "", {}, {}},
        {{"inputFlow", {"five"}}, false, NumberForm::none, "вход растет", {}, {}},
        {{"theta", {"1"}}, false, NumberForm::none, "нет такой части", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.key + " " + (c.answer.items.empty() ? "" : c.answer.items.back()));
        // Each answer is graded alone, and the program is not advanced between cases, so all of
        // them meet the same first pass. The comma is the mark for numbers written out; typed
        // answers may still use a point, as 5.0004 does.
        const auto grade = gradeComingPass(program, {c.answer}, Language::russian, ",");
        ASSERT_TRUE(grade.has_value());
        ASSERT_EQ(grade->parts.size(), 1u);
        const PartGrade& part = grade->parts.front();
        EXPECT_EQ(part.right, c.right);
        EXPECT_EQ(part.form, c.form);
        EXPECT_EQ(part.hint.empty(), c.right);
        // An empty expected piece is found in any text, so for right answers the check above, that
        // the hint is empty, is the one that counts.
        EXPECT_NE(part.hint.find(c.hint), std::string::npos) << part.hint;
        EXPECT_EQ(part.wrongArcs, c.wrongArcs);
        EXPECT_EQ(part.wrongNodes, c.wrongNodes);
    }
    // The answer shown on request, in the report's forms.
    const auto shown =
        gradeComingPass(program, {{"amount", {"1"}}, {"labelArcs", {}, true}, {"theta", {"1"}}},
                        Language::english, ",");
    ASSERT_TRUE(shown.has_value());
    // The expected answer is filled in whether the student's was wrong, empty or for a part this
    // pass lacks. Numbers take the decimal mark passed in, lists are joined by blanks, and a
    // missing part shows a dash and has no value.
    EXPECT_EQ(shown->parts[0].expected, "5,00000");
    EXPECT_EQ(shown->parts[1].expected, "-1 1 3 0");
    EXPECT_EQ(shown->parts[2].expected, "—");
    EXPECT_FALSE(shown->parts[2].value.has_value());
    EXPECT_EQ(shown->parts[2].hint, "this pass has no such part");
    // Asked of the pass: what it did, and the input and output it changed.
    const auto coming = comingPass(program);
    ASSERT_TRUE(coming.has_value());
    EXPECT_EQ(askedParts(*coming),
              (std::vector<std::string>{"kind", "inputFlow", "outputFlow", "pathArcs", "labelArcs",
                                        "cycleNode", "amount", "limitArc"}));
}

// Builds a grade whose first parts are right and the rest wrong. The parts share one key, which is
// enough here because the score only counts them.
PassGrade gradeOf(int iteration, int right, int wrong) {
    PassGrade grade;
    grade.iteration = iteration;
    for (int i = 0; i < right + wrong; ++i) {
        PartGrade part;
        part.key = "kind";
        part.right = i < right;
        grade.parts.push_back(part);
    }
    return grade;
}

// The first answer to a pass counts, later tries do not; the score line's
// words agree with its numbers.
TEST(Practice, ScoreCountsFirstTriesOnly) {
    PracticeRecord record;
    EXPECT_EQ(record.scoreLine(), "");
    EXPECT_TRUE(record.graded(gradeOf(1, 2, 1)));
    EXPECT_FALSE(record.graded(gradeOf(1, 3, 0)));
    EXPECT_TRUE(record.graded(gradeOf(2, 1, 0)));
    // Pass 1 had 2 of 3 parts right, so it adds to the answers but is not a pass won; its second
    // grade with 3 right is ignored. Pass 2 was wholly right, which gives 1 of 2 passes and 2 + 1
    // = 3 of 4 answers.
    EXPECT_EQ(record.scoreLine(), "Самостоятельно: 1 из 2 проходов, 3 из 4 ответов");
    EXPECT_EQ(record.scoreLine(Language::english), "On your own: 1 of 2 passes, 3 of 4 answers");
    for (int pass = 3; pass <= 21; ++pass) record.graded(gradeOf(pass, 1, 0));
    EXPECT_EQ(record.passes(), 21);
    // Passes 3 to 21 add 19 right passes of one answer each: 1 + 19 = 20 of 21 passes, 3 + 19 = 22
    // of 23 answers. The Russian noun follows the total, so 21 takes the singular form that 1
    // takes, unlike 2.
    EXPECT_EQ(record.scoreLine(), "Самостоятельно: 20 из 21 прохода, 22 из 23 ответов");
    PracticeRecord one;
    one.graded(gradeOf(5, 1, 0));
    EXPECT_EQ(one.scoreLine(), "Самостоятельно: 1 из 1 прохода, 1 из 1 ответа");
    EXPECT_EQ(one.scoreLine(Language::english), "On your own: 1 of 1 pass, 1 of 1 answer");
}

// A pass with mistakes waits for a second try or the answers shown; the
// first try alone counts; a new pass starts its tries again.
TEST(Practice, PassRunsAfterRightAnswersShownAnswersOrASecondTry) {
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    ASSERT_TRUE(program.openText(testing::sampleText("cycle.txt")).ok);
    Practice practice;
    EXPECT_TRUE(practice.follow(program));
    EXPECT_EQ(practice.coming(), 1);
    EXPECT_TRUE(practice.labelling());
    // The label list mixes a comma, a semicolon and a blank as separators and still reads as -1 1
    // 3 0, so it is the one right part among the eight asked.
    const std::vector<std::pair<std::string, std::string>> wrong = {{"kind", "path"},
                                                                    {"labelArcs", "-1,1;3 0"}};
    EXPECT_FALSE(practice.grade(program, wrong, Language::russian, "."));
    EXPECT_TRUE(practice.revealable());
    // Asked but left empty: wrong too.
    ASSERT_EQ(practice.last()->parts.size(), 8u);
    EXPECT_EQ(practice.last()->right(), 1);
    // The wrong kind names no arc or node, so there is nothing to mark in the picture.
    EXPECT_EQ(practice.mistakes(), std::vector<std::string>());
    practice.reveal();
    EXPECT_FALSE(practice.revealable());
    // The same wrong answers now let the pass run, since the right ones have been shown.
    EXPECT_TRUE(practice.grade(program, wrong, Language::russian, "."));
    program.pass();
    // Following the program to its next pass clears the tries and the reveal of the last one, so
    // the first wrong answer below holds the pass back again.
    EXPECT_TRUE(practice.follow(program));
    EXPECT_FALSE(practice.revealable());
    EXPECT_FALSE(practice.grade(program, {{"kind", "path"}}, Language::russian, "."));
    EXPECT_TRUE(practice.grade(program, {{"kind", "path"}}, Language::russian, "."));
    EXPECT_EQ(practice.record().passes(), 2);
    // The one right part is the label list from the first try at pass 1. Had its second try
    // counted too, this would be 2.
    EXPECT_EQ(practice.record().partsRight(), 1);
    // The arc and the node named wrongly, for the picture.
    program.pass();
    practice.follow(program);
    practice.grade(program, {{"kind", "potentialsStep"}, {"thetaArc", "3"}}, Language::russian,
                   ".");
    EXPECT_EQ(practice.mistakes(), std::vector<std::string>({"arc-3"}));
}

// Back and Repeat keep the record: a pass answered before counts by its first
// try, and answering it again after Repeat changes nothing (its tries start
// again, so it may run). Another network read is another run: a record of its own.
TEST(Practice, RecordOutlivesBackAndRepeatButNotAnotherNetwork) {
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    ASSERT_TRUE(program.openText(testing::sampleText("cycle.txt")).ok);
    Practice practice;
    practice.follow(program, &box);
    const std::vector<std::pair<std::string, std::string>> wrong = {{"kind", "path"}};
    EXPECT_FALSE(practice.grade(program, wrong, Language::russian, "."));
    // Uses up both tries at pass 1, so that the refusal after Repeat can only come from tries that
    // started afresh.
    EXPECT_TRUE(practice.grade(program, wrong, Language::russian, "."));
    program.pass();
    practice.follow(program, &box);
    practice.grade(program, wrong, Language::russian, ".");
    const std::string score = practice.record().scoreLine();
    ASSERT_EQ(practice.record().passes(), 2);
    program.back();
    practice.follow(program, &box);
    EXPECT_EQ(practice.record().scoreLine(), score);
    ASSERT_TRUE(program.repeat().ok);
    // Follow reports a new coming pass, here pass 1 again, while the record keeps its two passes.
    EXPECT_TRUE(practice.follow(program, &box));
    EXPECT_EQ(practice.coming(), 1);
    EXPECT_EQ(practice.record().scoreLine(), score);
    EXPECT_FALSE(practice.grade(program, wrong, Language::russian, "."));
    EXPECT_EQ(practice.record().scoreLine(), score);

    ASSERT_TRUE(program.openText(testing::sampleText("example.txt")).ok);
    // The record is emptied when the new run is followed, so follow must come before the next
    // grade.
    practice.follow(program, &box);
    EXPECT_TRUE(practice.record().empty());
    practice.grade(program, wrong, Language::russian, ".");
    EXPECT_EQ(practice.record().passes(), 1);
}

// A teacher's note line asks some parts at some passes; a line that does not
// read as a rule is passed over; without one every part is asked.
TEST(Practice, NoteLineOfTheNetworkChoosesThePartsAsked) {
    struct Case {
        const char* line;
        std::vector<std::pair<std::string, int>> asked;
        std::vector<std::pair<std::string, int>> notAsked;
    };
    // Semicolons part the rules, and each rule stands or falls alone: the backward range 3-1 and
    // the pass x are dropped, yet limitArc @ 2 beside them holds. A rule without @ asks its parts
    // at every pass, as amount at 99 shows. Once a rule holds, parts it does not name are not
    // asked.
    const Case cases[] = {
        {"", {{"kind", 1}, {"theta", 7}}, {}},
        {"# practice: kind labelArcs @ 1-3, 5; theta thetaArc @ 2",
         {{"kind", 1}, {"labelArcs", 3}, {"kind", 5}, {"theta", 2}},
         {{"kind", 4}, {"theta", 4}, {"amount", 1}}},
        {"  # practice: amount", {{"amount", 1}, {"amount", 99}}, {{"kind", 1}}},
        {"# practice: kind @ 3-1; amount @ x; limitArc @ 2", {{"limitArc", 2}}, {{"kind", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MemoryTextBox box;
        box.setText(testing::sampleText("cycle.txt") + c.line + "\n");
        const PracticePlan plan = practicePlanOf(box);
        for (const auto& [key, pass] : c.asked) EXPECT_TRUE(plan.asks(key, pass)) << key << pass;
        for (const auto& [key, pass] : c.notAsked)
            EXPECT_FALSE(plan.asks(key, pass)) << key << pass;
    }
    // A pass the plan does not ask runs ungraded; one it asks shows only its parts.
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    ASSERT_TRUE(program.openText(testing::sampleText("cycle.txt") + "# practice: kind @ 2\n").ok);
    Practice practice;
    practice.follow(program, &box);
    EXPECT_TRUE(practice.panelKeys().empty());
    // Pass 1 is outside the plan, so even a wrong answer lets it run at once and leaves the record
    // empty.
    EXPECT_TRUE(practice.grade(program, {{"kind", "path"}}, Language::russian, "."));
    EXPECT_TRUE(practice.record().empty());
    program.pass();
    practice.follow(program, &box);
    EXPECT_EQ(practice.panelKeys(), std::vector<std::string>{"kind"});
    EXPECT_FALSE(
        practice.grade(program, {{"kind", "path"}, {"amount", "5"}}, Language::russian, "."));
    // The amount was answered too, but the plan does not ask it at this pass, so it is left out of
    // the grade.
    ASSERT_EQ(practice.last()->parts.size(), 1u);
    EXPECT_EQ(practice.last()->parts.front().key, "kind");
}

// The score stands at the end of the report, as the program's own line: a
// saved report carries it, and Repeat takes it away with the report.
TEST(Practice, ScoreIsWrittenWithTheReport) {
    MemoryTextBox box;
    FakeControls controls;
    controls.chosenMode = RunMode::toEnd;
    Program program(box, controls);
    ASSERT_TRUE(program.openText(testing::sampleText("cycle.txt")).ok);
    const int networkLines = box.count();
    // In this mode one press runs the computation to its end, so the report is complete before the
    // score is written.
    program.continuePress();
    PracticeRecord record;
    writeScore(program, record);
    // Counted after an empty record was written, so the single line added next comes from the
    // graded one. Lines are numbered from 0, which makes this count the index of that new last
    // line.
    const int reportLines = box.count();
    record.graded(gradeOf(1, 3, 1));
    program.setReportLanguage(Language::english);
    writeScore(program, record);
    ASSERT_EQ(box.count(), reportLines + 1);
    // Three of four right leaves the pass itself not won, hence 0 of 1. The wording follows the
    // report language set just before the score is written.
    EXPECT_EQ(box.line(reportLines), "On your own: 0 of 1 pass, 3 of 4 answers");
    ASSERT_TRUE(program.repeat().ok);
    EXPECT_EQ(box.count(), networkLines);
}

}  // namespace
}  // namespace korvel
