#include "app/program.h"

#include "flow/driver.h"
#include "network/file_loader.h"
#include "network/network_reader.h"
#include "report/check.h"

namespace korvel {

namespace {

template <typename Real>
EndVerdict endVerdict(const Network<Real>& net) {
    const CheckResult<Real> result = checkSolution(net);
    EndVerdict verdict;
    verdict.nonOptimalArcs = result.nonOptimal;
    for (const auto& entry : result.imbalances)
        if (entry.node != net.source && entry.node != net.sink) verdict.unbalancedNodes.push_back(entry.node);
    return verdict;
}

}  // namespace

// Passes the controls through and keeps the status text.
class Program::StatusTap final : public Controls {
public:
    StatusTap(Controls& inner, std::string& status) : inner_(inner), status_(status) {}
    bool intermediateResults() const override { return inner_.intermediateResults(); }
    int mode() const override { return inner_.mode(); }
    void showIteration(const std::string& text) override { inner_.showIteration(text); }
    void showStatus(const std::string& text) override {
        status_ = text;
        inner_.showStatus(text);
    }
    void setCheckEnabled(bool enabled) override { inner_.setCheckEnabled(enabled); }

private:
    Controls& inner_;
    std::string& status_;
};

const char* precisionName(Precision precision) { return precision == Precision::single ? "single" : "double"; }

Program::Program(TextBox& box, Controls& controls) : box_(box), controls_(controls) {
    std::get<Network<float>>(network_).cycleNode = -1;
}

Precision Program::precision() const {
    return std::holds_alternative<Network<float>>(network_) ? Precision::single : Precision::precise;
}

int Program::iteration() const {
    return std::visit([](const auto& net) { return net.iteration; }, network_);
}

int Program::phase() const {
    return std::visit([](const auto& net) { return net.phase; }, network_);
}

void Program::stop() {
    std::visit(
        [](auto& net) {
            net.phase = 0;
            net.iteration = 0;
        },
        network_);
    verdict_.reset();
    forgetPasses();
    status_.clear();
    controls_.showStatus("");
    controls_.showIteration("0");
}

void Program::activate() {
    box_.clear();
    std::visit([](auto& net) { net.dataLineCount = 0; }, network_);
    stop();
}

void Program::clear() {
    box_.clear();
    std::visit(
        [](auto& net) {
            net.dataLineCount = 0;
            net.finished = false;
        },
        network_);
    stop();
    controls_.setCheckEnabled(false);
}

CommandResult Program::open(const std::string& path) {
    LoadedFile file = loadFile(path);
    if (!file.ok) return {false, file.message};
    return openText(file.text);
}

CommandResult Program::openText(std::string_view text) {
    box_.setText(text);
    return read();
}

CommandResult Program::repeat() {
    std::visit(
        [&](auto& net) {
            if (net.iteration > 0) {
                net.memoLineCount = box_.count();
                for (int i = net.memoLineCount - 1; i >= net.dataLineCount; --i) box_.remove(i);
            }
            net.dataLineCount = box_.count();
        },
        network_);
    if (box_.count() == 0) return {};
    return read();
}

CommandResult Program::read() {
    // A network is read into tables of the precision asked for; a rejected text
    // leaves the old tables as they were and only stops the computation.
    const auto readInto = [&](auto fresh) -> CommandResult {
        using Net = decltype(fresh);
        Net* target = std::get_if<Net>(&network_);
        Net candidate = target != nullptr ? *target : fresh;
        ReadResult result = readNetwork(box_, candidate);
        if (!result.ok) {
            std::visit([&](auto& net) { net.dataLineCount = box_.count(); }, network_);
            stop();
            return {false, result.message};
        }
        candidate.dataLineCount = box_.count();
        network_ = candidate;
        return {};
    };
    Network<float> single;
    single.cycleNode = -1;
    Network<double> precise;
    precise.cycleNode = -1;
    CommandResult result = requested_ == Precision::single ? readInto(single) : readInto(precise);
    if (!result.ok) return result;
    verdict_.reset();
    forgetPasses();
    status_ = statusStart;
    controls_.showIteration("0");
    controls_.showStatus(statusStart);
    return result;
}

void Program::forgetPasses() {
    lastPass_ = PassKind::none;
    checked_ = false;
    labelled_ = false;
}

bool Program::pass() {
    const int before = phase();
    if (before == 1) labelled_ = true;
    StatusTap controls(controls_, status_);
    const PassOutcome outcome =
        std::visit([&](auto& net) { return runPass(net, box_, controls, separator_); }, network_);
    if (outcome == PassOutcome::ended)
        verdict_ = std::visit([](const auto& net) { return endVerdict(net); }, network_);
    if (before == 1) lastPass_ = phase() == 2 ? PassKind::labelling : PassKind::flowChange;
    if (before == 2) lastPass_ = PassKind::potentialsChange;
    if (before != 0) checked_ = false;
    return computing() && controls_.mode() == modeToEnd;
}

void Program::continuePress() {
    while (pass()) {
    }
}

void Program::check() {
    std::visit([&](const auto& net) { writeCheck(box_, net, separator_); }, network_);
    checked_ = true;
}

std::optional<LabelTree> Program::lastLabelling() const {
    if (!labelled_) return std::nullopt;
    return std::visit(
        [](const auto& net) {
            LabelTree tree;
            tree.labelArc.assign(net.labelledArc.begin(), net.labelledArc.begin() + net.nodeCount + 1);
            tree.pathEnd = net.labelledPathEnd;
            tree.cycleNode = net.labelledCycleNode;
            return tree;
        },
        network_);
}

Snapshot Program::snapshot() const {
    Snapshot s;
    s.status = status_;
    s.precision = precision();
    std::visit(
        [&](const auto& net) {
            s.iteration = net.iteration;
            s.phase = net.phase;
            s.inputFlow = net.inputFlow;
            s.outputFlow = net.outputFlow;
            s.totalCost = net.totalCost;
            for (int j = 1; j <= net.arcCount; ++j) s.arcFlow.push_back(net.arcFlow[j]);
            for (int v = 0; v < net.nodeCount; ++v) s.nodePotential.push_back(net.nodePotential[v]);
        },
        network_);
    return s;
}

}  // namespace korvel
