#include "app/pass_model.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "checked_view.h"
#include "fixture.h"

namespace korvel {
namespace {

using testing::FakeControls;
using testing::tablesFrom;

// The rows carry the check's judgement of every arc and node, the class by the
// reduced cost, and the labels of the pass's own labelling.
TEST(PassModel, RowsCarryTheCheckTheClassesAndThePassLabels) {
    PassView<float> view = testing::checkedView();
    auto& t = view.tables;
    // The record's labels, not those the scratch holds now, are the pass's.
    t.scratch.labelArc[2] = 3;
    view.last.kind = PassKind::labelling;
    view.last.labelCount = 5;
    view.last.labelArc[0] = -1;
    view.last.labelArc[1] = 1;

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

// The rows name the path or cycle of a flow change as the report's path line
// does, (node)<arc<(node)…, on a path and on an absorbing cycle; the tree view
// shows the label arcs and those.
TEST(PassModel, RowsNameThePathOfTheReportsPathLine) {
    const char* networks[] = {
        "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n",
        "3 3 0 2 10\n0 1 10 1 1\n1 1 10 0 0.5\n1 2 1 5 1\n",
    };
    for (const char* text : networks) {
        SCOPED_TRACE(text);
        MemoryTextBox box;
        FakeControls controls;
        Program program(box, controls);
        ASSERT_TRUE(program.openText(text).ok);
        int flowChanges = 0;
        for (int press = 0; press < 100 && program.computing(); ++press) {
            const std::size_t before = box.lines().size();
            program.continuePress();
            std::set<int> arcs, nodes;
            const std::vector<std::string>& lines = box.lines();
            for (std::size_t i = before; i + 1 < lines.size(); ++i) {
                if (lines[i].rfind("Увеличивающий поток путь", 0) != 0) continue;
                ++flowChanges;
                // "(5)<8<(4)<5<(0)": nodes in brackets, arcs between them.
                static const std::regex item(R"(\((\d+)\)|<(\d+)<)");
                const std::string& line = lines[i + 1];
                for (auto it = std::sregex_iterator(line.begin(), line.end(), item);
                     it != std::sregex_iterator(); ++it)
                    ((*it)[1].matched ? nodes : arcs)
                        .insert(std::stoi((*it)[1].matched ? (*it)[1] : (*it)[2]));
            }
            program.visitPassModel(program.latestPass(), [&](const auto& model) {
                const int m = static_cast<int>(model.nodes.size());
                std::set<int> onPath, rowNodes;
                for (const auto& row : model.arcs) {
                    if (row.onPath) onPath.insert(row.arc);
                    EXPECT_EQ(model.treeAndPath()[row.arc - 1], row.labelArc || row.onPath);
                }
                for (const auto& row : model.nodes)
                    if (row.onPath) rowNodes.insert(row.node);
                nodes.erase(m);  // the virtual node of a cycle is no row
                EXPECT_EQ(onPath, arcs) << "pass " << model.pass;
                EXPECT_EQ(rowNodes, nodes) << "pass " << model.pass;
            });
        }
        EXPECT_GT(flowChanges, 0);
    }
}

}  // namespace
}  // namespace korvel
