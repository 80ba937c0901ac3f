#include "app/pass_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;
using testing::tablesFrom;

// The rows carry the check's judgement of every arc and node, the class by the
// reduced cost, and the labels of the pass's own labelling.
TEST(PassModel, RowsCarryTheCheckTheClassesAndThePassLabels) {
    // Potentials 0, so d = price: arc 1 between at 0, arc 2 empty at 0.4, arc 3 empty
    // at -0.2 (not optimal), arc 4 full at -0.5, arc 5 empty at 0; arc 6 of capacity 0
    // at d = -0.1, optimal at either bound; arc 7 of negative capacity, not judged.
    PassView<float> view;
    view.tables = tablesFrom(
        "4 7 0 3 10\n0 1 5 0 0.9\n0 2 1 0.4 1\n2 3 1 0 1\n1 3 1.8 0 0.8\n1 2 1 0 1\n2 3 0 0 1\n1 2 "
        "-1 0 1\n");
    auto& t = view.tables;
    t.network.arcPrice[3] = -0.2f;
    t.network.arcPrice[4] = -0.5f;
    t.network.arcPrice[6] = -0.1f;
    t.solution.arcFlow[1] = 2;
    t.solution.arcFlow[4] = 1.8f;
    // The record's labels, not those the scratch holds now, are the pass's.
    t.scratch.labelArc[2] = 3;
    view.last.kind = PassKind::labelling;
    view.last.labelCount = 5;
    view.last.labelArc[0] = -1;
    view.last.labelArc[1] = 1;
    view.checked = true;

    const PassModel<float> model = passModel(view, 4);
    EXPECT_EQ(model.pass, 4);
    EXPECT_EQ(model.shownCheck(), &model.check);
    struct Expected {
        bool judged;
        bool optimal;
        std::string marker;
        ArcClass arcClass;
        FlowState flowState;
        bool labelArc;
    };
    const Expected arcs[] = {
        {true, true, "+-", ArcClass::zero, FlowState::between, true},
        {true, true, "--", ArcClass::above, FlowState::empty, false},
        {true, false, "", ArcClass::below, FlowState::empty, false},
        {true, true, "++", ArcClass::below, FlowState::full, false},
        {true, true, "--", ArcClass::zero, FlowState::empty, false},
        {true, true, "++", ArcClass::below, FlowState::empty, false},
        {false, false, "", ArcClass::zero, FlowState::empty, false},
    };
    ASSERT_EQ(model.arcs.size(), std::size(arcs));
    for (std::size_t i = 0; i < std::size(arcs); ++i) {
        const ArcRow<float>& row = model.arcs[i];
        const Expected& e = arcs[i];
        EXPECT_EQ(row.arc, static_cast<int>(i) + 1);
        EXPECT_EQ(row.judged, e.judged) << "arc " << row.arc;
        EXPECT_EQ(row.optimal, e.optimal) << "arc " << row.arc;
        EXPECT_EQ(std::string(row.marker), e.marker) << "arc " << row.arc;
        EXPECT_EQ(row.arcClass, e.arcClass) << "arc " << row.arc;
        EXPECT_EQ(row.flowState, e.flowState) << "arc " << row.arc;
        EXPECT_EQ(row.labelArc, e.labelArc) << "arc " << row.arc;
    }
    EXPECT_EQ(model.arcs[2].reducedCost, -0.2f);

    ASSERT_EQ(model.nodes.size(), 4u);
    EXPECT_TRUE(model.nodes[0].isSource);
    EXPECT_TRUE(model.nodes[3].isSink);
    EXPECT_EQ(model.nodes[0].imbalance, -2.0f);
    EXPECT_FALSE(model.nodes[2].imbalance.has_value());
    EXPECT_EQ(model.nodes[1].labelArc, 1);
    EXPECT_EQ(model.nodes[2].labelArc, 0);  // the scratch's label 3 is not this pass's

    view.checked = false;
    EXPECT_EQ(passModel(view, 4).shownCheck(), nullptr);
}

// Every pass's block begins at a line that belongs to that pass, wherever the
// user's typing has moved it; the network text belongs to none.
TEST(PassModel, ReportLinesBelongToTheirPass) {
    MemoryTextBox box;
    FakeControls controls;
    Program program(box, controls);
    ASSERT_TRUE(program.openText("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n").ok);
    while (program.computing()) program.continuePress();
    std::vector<std::string> lines = box.lines();
    lines.insert(lines.begin() + 4, "a line typed inside the report");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    box.setText(text);
    ASSERT_EQ(program.latestPass(), 5);
    EXPECT_EQ(program.firstLineOfPass(0), 0);
    EXPECT_EQ(program.passOfLine(0), -1);
    EXPECT_EQ(program.passOfLine(4), -1);
    int previous = 0;
    for (int pass = 1; pass <= program.latestPass(); ++pass) {
        const int line = program.firstLineOfPass(pass);
        EXPECT_GT(line, previous) << "pass " << pass;
        EXPECT_EQ(program.passOfLine(line), pass);
        EXPECT_EQ(program.passOfLine(line - 1), pass == 1 ? -1 : pass - 1);
        previous = line;
    }
    program.clear();
    EXPECT_EQ(program.latestPass(), -1);
    EXPECT_FALSE(program.keepsPass(0));
}

}  // namespace
}  // namespace korvel
