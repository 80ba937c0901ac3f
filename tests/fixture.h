// Small helpers shared by the tests: networks from text, fake controls.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/controls.h"
#include "network/network_reader.h"

namespace korvel::testing {

template <typename Real = float>
Network<Real> networkFrom(const char* text) {
    MemoryTextBox box;
    box.setText(text);
    Network<Real> net;
    net.cycleNode = -1;
    const ReadResult result = readNetwork(box, net);
    EXPECT_TRUE(result.ok) << result.message;
    return net;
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
