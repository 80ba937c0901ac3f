// The timeline's captions: what each kind of pass did, its end in the status's
// words, in either language, numbers with the separator asked for.
#include "app/timeline.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;

// Sets only what every caption needs; walk, theta and thetaArc keep their defaults until a test
// fills them in for the kind of pass it builds.
PassRecord<float> record(PassKind kind, int iteration, EndReason end = EndReason::none) {
    PassRecord<float> r;
    r.kind = kind;
    r.iteration = iteration;
    r.end = end;
    return r;
}

TEST(Timeline, CaptionsOfEveryKindOfPassInBothLanguages) {
    // Each step is a node and the arc written after it, and lastNode closes the chain: {2, 4}, {1,
    // 1} and 0 read as (2)<4<(1)<1<(0). stepCount is kept equal to the number of steps filled in.
    PassRecord<float> path = record(PassKind::path, 3);
    path.walk.steps = {{2, 4}, {1, 1}};
    path.walk.stepCount = 2;
    path.walk.lastNode = 0;
    // Copies the walk of the path, so the two captions differ only in the number and the word for
    // the kind.
    PassRecord<float> cycle = path;
    cycle.kind = PassKind::cycle;
    cycle.iteration = 4;
    PassRecord<float> step = record(PassKind::potentialsStep, 13);
    // Printed with three decimals, 1.650; this record appears twice in the table, with "." and
    // with ",", to show that only the decimal sign changes.
    step.theta = 1.65f;
    step.thetaArc = 3;
    // A pass that did work and also ended the run: its caption keeps the walk and adds the reason
    // after a comma, unlike a record of kind end, which has the reason alone.
    PassRecord<float> lastPath = path;
    lastPath.iteration = 9;
    lastPath.end = EndReason::resourceUsed;
    const struct {
        PassRecord<float> record;
        const char* separator;
        const char* russian;
        const char* english;
    } cases[] = {
        {record(PassKind::none, 0), ".", "0 · начало", "0 · start"},
        {record(PassKind::labelling, 1), ".", "1 · прорыва нет", "1 · no breakthrough"},
        {path, ".", "3 · путь (2)<4<(1)<1<(0)", "3 · path (2)<4<(1)<1<(0)"},
        {cycle, ".", "4 · цикл (2)<4<(1)<1<(0)", "4 · cycle (2)<4<(1)<1<(0)"},
        {step, ".", "13 · шаг потенциалов 1.650 дуга 3", "13 · potentials step 1.650 arc 3"},
        {step, ",", "13 · шаг потенциалов 1,650 дуга 3", "13 · potentials step 1,650 arc 3"},
        // The end alone, or after what the pass did, in lower case.
        {record(PassKind::end, 7, EndReason::finished), ".", "7 · расчет закончен",
         "7 · computation finished"},
        {record(PassKind::end, 8, EndReason::stopped), ".", "8 · расчет остановлен",
         "8 · computation stopped"},
        {lastPath, ".", "9 · путь (2)<4<(1)<1<(0), ресурс исчерпан",
         "9 · path (2)<4<(1)<1<(0), resource used up"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passCaption(c.record, Language::russian, c.separator), c.russian);
        EXPECT_EQ(passCaption(c.record, Language::english, c.separator), c.english);
    }
}

// The capitals are two bytes each in UTF-8, so lowering one may have to change both bytes and not
// just add an offset to the last.
TEST(Timeline, LowerFirstTakesCyrillicCapitalsOfBothHalvesAndAscii) {
    // Р is D0 A0 and р is D1 80: the lead byte goes up by one and the second drops by 20 hex.
    EXPECT_EQ(lowerFirst("Расчет"), "расчет");  // Р..Я move to the next lead byte
    // Н is D0 9D and н is D0 BD: only the second byte changes, up by 20 hex.
    EXPECT_EQ(lowerFirst("Начало"), "начало");  // А..П stay on theirs
    // Я, D0 AF, is the last capital of the upper half and becomes D1 8F.
    EXPECT_EQ(lowerFirst("Яма"), "яма");
    EXPECT_EQ(lowerFirst("Computation"), "computation");
    // A first letter already in lower case is left as it is, and an empty text has no first byte
    // to look at.
    EXPECT_EQ(lowerFirst("уже"), "уже");
    EXPECT_EQ(lowerFirst(""), "");
}

// The timeline follows the kept passes, and a record of the history gives each line.
TEST(Timeline, OneCaptionPerKeptPass) {
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    // With no network opened there are no passes to caption, and the timeline is empty rather than
    // an error.
    EXPECT_TRUE(timelineOf(program, Language::russian, ".").captions.empty());
    ASSERT_TRUE(program.openText(testing::sampleText("series.txt")).ok);
    while (program.computing()) program.continuePress();
    const Timeline timeline = timelineOf(program, Language::english, ".");
    // Both ends of the kept range count, hence the + 1 below: passes 0 to 13 would give 14
    // captions.
    EXPECT_EQ(timeline.first, program.firstPass());
    ASSERT_EQ(static_cast<int>(timeline.captions.size()),
              program.latestPass() - program.firstPass() + 1);
    EXPECT_EQ(timeline.captions.front(), "0 · start");
    // Searched for, not compared whole, because the reason may follow a description of what the
    // last pass did.
    EXPECT_NE(timeline.captions.back().find("resource used up"), std::string::npos)
        << timeline.captions.back();
    // Clearing the program takes its captions away too, back to the state before the first
    // openText.
    program.clear();
    EXPECT_TRUE(timelineOf(program, Language::english, ".").captions.empty());
}

}  // namespace
}  // namespace korvel
