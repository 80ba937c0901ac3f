// The program's commands, free of any GUI toolkit. Every handler of the window
// is one call here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/controls.h"
#include "app/precision.h"
#include "app/verdict.h"
#include "app/history.h"
#include "flow/driver.h"
#include "network/network.h"
#include "network/outcome.h"
#include "network/text_box.h"

namespace korvel {

const char* precisionName(Precision precision);  // "single" or "double"
std::optional<Precision> precisionNamed(std::string_view name);

// The tables of one computation and the record of its last pass.
template <typename Real>
struct Computation {
    Network<Real> net;
    PassRecord<Real> last;  // kind none until the first pass after the read
    PassHistory<Real> history;  // the state as read and after every pass since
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
    // Without the history (korvel-cli: no Back, no timeline) a long run's memory stays flat.
    void setHistoryKept(bool kept) { historyKept_ = kept; }
    // The precision of the next network read (Open, Repeat); a change is announced.
    void setPrecision(Precision precision);
    Precision requestedPrecision() const { return requested_; }
    // The precision of the computation under way.
    Precision precision() const;

    // Called once at the end of every command that changed what the program
    // shows, and by announce() after a series of single passes.
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

    void activate();                         // the window is first shown
    Outcome open(const std::string& path);   // a file, through the loader
    Outcome openText(std::string_view text); // a text, as if read from a file
    Outcome repeat();                        // re-read the text box
    // Empties the box and stops the computation; undoClear() brings both back
    // as they were, until another command changes the state.
    void clear();
    bool canUndoClear() const { return cleared_.has_value(); }
    void undoClear();
    void continuePress();                    // one press of Continue
    bool pass();                             // one pass, unannounced; whether the press goes on
    void announce();                         // tells the listener after passes run one by one
    void check();                            // append the check's verdict
    void back();                             // take the last pass back
    // Reads the network again in double precision and runs it to the end, the
    // box's earlier report (of the single-precision run) kept above the new one.
    Outcome repeatInDouble();
    bool canGoBack() const;

    int iteration() const;
    int phase() const;
    bool computing() const { return phase() != 0; }
    // A network was read and neither Clear nor a refused text came since.
    bool hasNetwork() const { return hasNetwork_; }
    const std::string& status() const { return status_; }
    // Set when a computation has ended, until the next read or Clear. Judged
    // when first asked for: its LP solves cost about as much as a whole run,
    // which a benchmark of the method alone need not pay.
    const std::optional<EndVerdict>& verdict() const;
    Snapshot snapshot() const;

    // The kind of the last pass that computed something since the read.
    PassKind lastPass() const;
    // A check was made after the last pass.
    bool checkedSinceChange() const { return checked_; }

    // Reads the tables of the computation under way.
    template <typename Visitor>
    decltype(auto) visitNetwork(Visitor&& visitor) const {
        return std::visit([&](const auto& run) -> decltype(auto) { return visitor(run.net); }, run_);
    }
    // Reads the tables and the record of the last pass.
    template <typename Visitor>
    decltype(auto) visitComputation(Visitor&& visitor) const {
        return std::visit([&](const auto& run) -> decltype(auto) { return visitor(run); }, run_);
    }

    // The state after a kept pass (history().first()..latest()), as a PassView.
    template <typename Visitor>
    decltype(auto) visitPass(int pass, Visitor&& visitor) const {
        return std::visit([&](const auto& run) -> decltype(auto) { return visitor(run.history.view(pass, run.net)); },
                          run_);
    }

private:
    // Everything Clear takes away, for undoClear().
    struct Cleared {
        std::vector<std::string> lines;
        std::variant<Computation<float>, Computation<double>> run;
        std::string status;
        bool verdictDue = false;
        bool checked = false;
        bool checkEnabled = false;
        bool hasNetwork = false;
    };

    Outcome reread();
    Outcome read();
    void enableCheck(bool enabled);
    void stop();
    void changed();

    TextBox& box_;
    Controls& controls_;
    std::function<void()> listener_;
    std::string separator_ = ".";
    Precision requested_ = Precision::single;
    std::variant<Computation<float>, Computation<double>> run_;
    std::string status_;
    mutable std::optional<EndVerdict> verdict_;
    mutable bool verdictDue_ = false;  // ended, not yet judged
    bool checked_ = false;
    bool checkEnabled_ = false;
    bool hasNetwork_ = false;
    bool historyKept_ = true;
    std::optional<Cleared> cleared_;
};

}  // namespace korvel
