// The program's commands, free of any GUI toolkit. Every handler of the window
// is one call here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/controls.h"
#include "network/network.h"
#include "network/text_box.h"

namespace korvel {

enum class Precision { single, precise };

const char* precisionName(Precision precision);  // "single" or "double"

struct CommandResult {
    bool ok = true;
    std::string message;  // why not, in Russian
};

// Whether the flow at the end of a computation meets the optimality conditions
// in its arcs and the balance in its inner nodes.
struct EndVerdict {
    std::vector<int> nonOptimalArcs;
    std::vector<int> unbalancedNodes;  // nodes other than the source and the sink
    bool optimal() const { return nonOptimalArcs.empty() && unbalancedNodes.empty(); }
};

// What the last pass of Continue did, for the picture.
enum class PassKind { none, labelling, flowChange, potentialsChange };

// The labels as one labelling left them, before a flow change or a potentials
// step reset them.
struct LabelTree {
    std::vector<int> labelArc;  // nodes 0..nodeCount, the virtual node last
    int pathEnd = 0;
    int cycleNode = -1;
};

// The final state in plain numbers, for the terminal's JSON and the picture.
struct Snapshot {
    int iteration = 0;
    int phase = 0;
    std::string status;
    Precision precision = Precision::single;
    double inputFlow = 0;
    double outputFlow = 0;
    double totalCost = 0;
    std::vector<double> arcFlow;        // arcs 1..n at indices 0..n-1
    std::vector<double> nodePotential;  // nodes 0..m-1
};

class Program {
public:
    Program(TextBox& box, Controls& controls);

    void setDecimalSeparator(std::string separator) { separator_ = std::move(separator); }
    // The precision of the next network read (Open, Repeat).
    void setPrecision(Precision precision) { requested_ = precision; }
    Precision requestedPrecision() const { return requested_; }
    // The precision of the computation under way.
    Precision precision() const;

    void activate();                                  // the window is first shown
    CommandResult open(const std::string& path);      // a file, through the loader
    CommandResult openText(std::string_view text);    // a text, as if read from a file
    CommandResult repeat();                           // re-read the text box
    void clear();
    void continuePress();                             // one press of Continue
    bool pass();                                      // one pass; whether the press goes on
    void check();                                     // append the check's verdict

    int iteration() const;
    int phase() const;
    bool computing() const { return phase() != 0; }
    const std::string& status() const { return status_; }
    // Set when a computation has ended, until the next read or Clear.
    const std::optional<EndVerdict>& verdict() const { return verdict_; }
    Snapshot snapshot() const;

    // For the picture. Since the last read; none after Clear or a rejected read.
    PassKind lastPass() const { return lastPass_; }
    // A check was made after the last pass.
    bool checkedSinceChange() const { return checked_; }
    // The label tree of the last labelling since the read.
    std::optional<LabelTree> lastLabelling() const;

    // Reads the tables of the computation under way.
    template <typename Visitor>
    decltype(auto) visitNetwork(Visitor&& visitor) const {
        return std::visit(visitor, network_);
    }

private:
    class StatusTap;
    CommandResult read();
    void stop();
    void forgetPasses();

    TextBox& box_;
    Controls& controls_;
    std::string separator_ = ".";
    Precision requested_ = Precision::single;
    std::variant<Network<float>, Network<double>> network_;
    std::string status_;
    std::optional<EndVerdict> verdict_;
    PassKind lastPass_ = PassKind::none;
    bool checked_ = false;
    bool labelled_ = false;  // a labelling ran since the read
};

}  // namespace korvel
