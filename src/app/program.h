// The program's commands, free of any GUI toolkit. Every handler of the window
// is one call here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/controls.h"
#include "app/explanation.h"
#include "app/history.h"
#include "app/pass_model.h"
#include "app/precision.h"
#include "app/report_document.h"
#include "app/verdict.h"
#include "flow/driver.h"
#include "network/language.h"
#include "network/network.h"
#include "network/outcome.h"
#include "network/text_box.h"

namespace korvel {

const char* precisionName(Precision precision);  // "single" or "double"
std::optional<Precision> precisionNamed(std::string_view name);

// The tables of one computation and the record of its last pass.
template <typename Real>
struct Computation {
    Tables<Real> tables;
    PassRecord<Real> last;      // kind none until the first pass after the read
    PassHistory<Real> history;  // the state as read and after every pass since
};

// The final state in plain numbers, for the terminal's JSON and the picture.
struct Snapshot {
    int iteration = 0;
    Phase phase = Phase::ended;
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
    // The language of what the program writes into the box (the report, the
    // check), of the status and of the verdict's words; Russian unless set.
    // Lines written before keep their language; the status shown is said again.
    void setReportLanguage(Language language);
    Language reportLanguage() const { return reportLanguage_; }
    // The language of the messages about a file or a text that cannot be read.
    void setMessageLanguage(Language language) { messageLanguage_ = language; }
    Language messageLanguage() const { return messageLanguage_; }
    // Without the history (korvel-cli: no Back, no timeline) a long run's memory stays flat.
    void setHistoryKept(bool kept) { historyKept_ = kept; }
    // A history of the latest passes only (korvel-cli --explain tells each pass
    // beside the one before it, and needs no more): from `passes` kept on, the
    // next pass starts the history again from the latest, so that a long run's
    // memory stays flat. 0 keeps every pass.
    void setRecentPasses(int passes) { recentPasses_ = passes; }
    // The precision of the next network read (Open, Repeat); a change is announced.
    void setPrecision(Precision precision);
    Precision requestedPrecision() const { return requested_; }
    // The precision of the computation under way.
    Precision precision() const;
    // The most nodes and arcs of the next network read (Open, Repeat): the
    // classic limits, or those of large networks.
    void setLimits(Limits limits) { limits_ = limits; }
    Limits limits() const { return limits_; }
    // The names of the nodes of the network read, in node order; empty where its
    // text has no names note.
    const std::vector<std::string>& nodeNames() const { return nodeNames_; }

    // Called once at the end of every command that changed what the program
    // shows, and by announce() after a series of single passes.
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

    void activate();  // the window is first shown
    // A file, through the loader; a text, as if read from a file. A report
    // that follows the network in it (a run saved with its report) is taken
    // out of the box, so that the next run's report is the only one: the
    // outcome's message then says so.
    Outcome open(const std::string& path);
    Outcome openText(std::string_view text);
    // Re-reads the text box: the program's lines go and the network is read
    // afresh. A refused text changes nothing: the run, its report and the
    // counter stay as they were.
    Outcome repeat();
    // Empties the box and stops the computation; undoClear() brings both back
    // as they were, until another command changes the state.
    void clear();
    bool canUndoClear() const { return cleared_.has_value(); }
    void undoClear();
    // Whether the network on screen is not the network read: the text was
    // edited since (in the box, the network table or the picture) into another
    // network, or into a text that does not read.
    bool textEdited() const;
    // Whether the text on screen, read as Repeat would read it, reads as a
    // network: a refusal said of it earlier then no longer holds.
    bool textReads() const;
    // Before a press of Continue or a run to the end: a text edited since the
    // read is read first, as Repeat reads it, so that no pass runs on a network
    // other than the one shown. Refused, nothing changes and nothing may run;
    // read again, the outcome's message says so.
    Outcome startRun();
    // One press of Continue, after startRun(); its outcome.
    Outcome continuePress();
    bool pass();      // one pass, unannounced; whether the press goes on
    void announce();  // tells the listener after passes run one by one
    void check();     // append the check's verdict
    void back();      // take the last pass back
    // Back to a kept pass in one command: the state that as many presses of
    // Back would leave. Nothing for a pass not kept or not before the latest.
    void backTo(int pass);
    // Reads the network again in double precision and runs it to the end, the
    // box's earlier report (of the single-precision run) kept above the new one.
    Outcome repeatInDouble();
    bool canGoBack() const;
    // Appends a line of the program's own after the latest pass (a practice
    // score): Repeat and Back take it away with that pass's lines.
    void appendNote(std::string_view line);

    int iteration() const;
    Phase phase() const;
    bool computing() const { return phase() != Phase::ended; }

    // A network was read and neither Clear nor a refused text came since.
    bool hasNetwork() const { return hasNetwork_; }
    // Every network read (Open, Repeat, a text read again) starts a run: how
    // many have started, and the network's lines as the latest read took them.
    int runsStarted() const { return runsStarted_; }
    const std::string& networkLines() const { return readText_; }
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
    decltype(auto) visitTables(Visitor&& visitor) const {
        return std::visit([&](const auto& run) -> decltype(auto) { return visitor(run.tables); },
                          run_);
    }
    // Reads the tables and the record of the last pass.
    template <typename Visitor>
    decltype(auto) visitComputation(Visitor&& visitor) const {
        return std::visit([&](const auto& run) -> decltype(auto) { return visitor(run); }, run_);
    }

    // The state after a kept pass (history().first()..latest()), as a PassView.
    template <typename Visitor>
    decltype(auto) visitPass(int pass, Visitor&& visitor) const {
        return std::visit(
            [&](const auto& run) -> decltype(auto) {
                return visitor(run.history.view(pass, run.tables));
            },
            run_);
    }

    // The passes kept for Back, the timeline and the table: firstPass()..latestPass(),
    // none (latestPass() -1) before a network is read or after Clear.
    int firstPass() const;
    int latestPass() const;
    bool keepsPass(int pass) const { return pass >= firstPass() && pass <= latestPass(); }
    // The pass whose block a line of the text box belongs to (its lines and the
    // checks' after it), -1 for a line that is not the program's.
    int passOfLine(int line) const;
    // The first line of a pass's block that still stands in the box: the network
    // text's first for the network as read; -1 when none stands.
    int firstLineOfPass(int pass) const;

    // The rows of the state as it stands, whether or not passes are kept.
    template <typename Visitor>
    decltype(auto) visitCurrentModel(Visitor&& visitor) const {
        return std::visit(
            [&](const auto& run) -> decltype(auto) {
                using Real = std::remove_cvref_t<decltype(run.tables.network.resource)>;
                PassView<Real> view;
                view.tables = run.tables;
                view.last = run.last;
                view.checked = checked_;
                auto model = passModel(view, iteration());
                model.names = nodeNames_;
                return visitor(model);
            },
            run_);
    }

    // Whether a line the program appended (a report, a check) still stands in the box.
    bool appendedLineStands() const;
    // The program's lines in the box, block by pass.
    const ReportDocument& report() const { return report_; }

    // The rows of a kept pass as the fronts show them.
    template <typename Visitor>
    decltype(auto) visitPassModel(int pass, Visitor&& visitor) const {
        return std::visit(
            [&](const auto& run) -> decltype(auto) {
                auto model = passModel(run.history.view(pass, run.tables), pass);
                model.names = nodeNames_;
                return visitor(model);
            },
            run_);
    }

    // What the number at a place of the box is, where a pass's report block
    // stands there ("поток по дуге 7"): `column` in UTF-16 units, as a text
    // editor counts. Empty for any other place, the network text's included.
    // Named in the language of the front that asks (a window's interface may
    // speak another language than the report it names).
    std::string nameAt(int line, int column, Language language = Language::russian) const;

    // A kept pass told in words in the language, numbers with the decimal
    // separator set; empty for the network as read and for a pass not kept.
    Explanation explanation(int pass, Language language = Language::russian) const;

  private:
    // The explanation with the nodes by number.
    Explanation plainExplanation(int pass, Language language) const;
    // Everything Clear takes away, for undoClear().
    struct Cleared {
        ReportDocument::Saved box;
        std::variant<Computation<float>, Computation<double>> run;
        std::string status;
        bool verdictDue = false;
        bool checked = false;
        bool checkEnabled = false;
        bool hasNetwork = false;
    };

    Outcome reread();
    Outcome read();
    Outcome read(const TextBox& text, const std::function<void()>& taken);
    Outcome readIfEdited();
    // What Repeat reads: the box without the lines the program appended, a view
    // of the box (the reader only reads), valid while the box is unchanged.
    struct TypedText final : TextBox {
        explicit TypedText(const TextBox& box) : box(box) {}
        const TextBox& box;
        std::vector<int> lines;  // where each of its lines stands in the box
        std::vector<int> mine;   // where the program's lines stand
        std::string line(int index) const override {
            return has(index) ? box.line(lines[static_cast<std::size_t>(index)]) : std::string();
        }
        bool lineIs(int index, std::string_view text) const override {
            return has(index) ? box.lineIs(lines[static_cast<std::size_t>(index)], text)
                              : text.empty();
        }
        void appendLine(int index, std::string& out) const override {
            if (has(index)) box.appendLine(lines[static_cast<std::size_t>(index)], out);
        }
        int count() const override { return static_cast<int>(lines.size()); }
        bool has(int index) const { return index >= 0 && index < count(); }
        // Never written.
        int add(std::string_view) override { return -1; }
        void replace(int, std::string_view) override {}
        void remove(int) override {}
        void clear() override {}
        void setText(std::string_view) override {}
    };
    TypedText typedText() const;
    Outcome reread(const TypedText& text);
    bool setAsideOldReport();
    void takeBack();
    void enableCheck(bool enabled);
    void stop();
    void changed();

    const TextBox& box_;  // written through report_ alone
    ReportDocument report_;
    Controls& controls_;
    std::function<void()> listener_;
    std::string separator_ = ".";
    Language reportLanguage_ = Language::russian;
    Language messageLanguage_ = Language::russian;
    Precision requested_ = Precision::single;
    Limits limits_ = classicLimits;
    std::variant<Computation<float>, Computation<double>> run_;
    std::string status_;
    mutable std::optional<EndVerdict> verdict_;
    mutable bool verdictDue_ = false;  // ended, not yet judged
    bool checked_ = false;
    bool checkEnabled_ = false;
    bool hasNetwork_ = false;
    bool historyKept_ = true;
    int recentPasses_ = 0;
    std::optional<Cleared> cleared_;
    // The header and arc lines of the network read, as they stood then: one
    // after another, and where each ends (a run copied copies two buffers).
    std::string readText_;
    int runsStarted_ = 0;
    std::vector<std::string> nodeNames_;  // of the network read, from its names note
    std::vector<std::size_t> readEnds_;
};

}  // namespace korvel
