// Small helpers shared by the tests: networks from text, fake controls.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/controls.h"
#include "flow/method.h"
#include "network/network_reader.h"

namespace korvel::testing {

// The tables of a network read from text, in the start state.
template <typename Real = float>
Tables<Real> tablesFrom(const char* text) {
    MemoryTextBox box;
    box.setText(text);
    Tables<Real> tables;
    const ReadResult result = readNetwork(box, tables);
    EXPECT_TRUE(result.ok) << result.message;
    return tables;
}

template <typename Real = float>
Network<Real> networkFrom(const char* text) {
    return tablesFrom<Real>(text).network;
}

// The method's steps on whole tables, as the driver calls them.
template <typename Real>
void changeFlow(Tables<Real>& t) {
    changeFlow(t.network, t.solution, t.scratch);
}
template <typename Real>
void changePotentials(Tables<Real>& t) {
    changePotentials(t.network, t.solution, t.scratch);
}
template <typename Real>
void applyStep(Tables<Real>& t) {
    applyStep(t.network, t.solution, t.scratch);
}

struct FakeControls final : Controls {
    bool ticked = true;
    RunMode chosenMode = RunMode::step;
    std::string iterationText = "0";
    std::string statusText;
    bool checkEnabled = false;

    bool intermediateResults() const override { return ticked; }
    RunMode mode() const override { return chosenMode; }
    void showIteration(const std::string& text) override { iterationText = text; }
    void showStatus(const std::string& text) override { statusText = text; }
    void setCheckEnabled(bool enabled) override { checkEnabled = enabled; }
};

}  // namespace korvel::testing
