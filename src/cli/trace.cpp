#include "trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/comparison.h"
#include "app/pass_keys.h"
#include "cli/named_output.h"
#include "cli/output.h"
#include "network/system_error.h"

namespace korvel::cli {

namespace {

// The trace's keys keep the order they are written in.
nlohmann::ordered_json real(double value) { return jsonReal<nlohmann::ordered_json>(value); }
nlohmann::ordered_json reals(const std::vector<double>& values) {
    return jsonReals<nlohmann::ordered_json>(values);
}

template <typename Real>
nlohmann::ordered_json passLine(const PassRecord<Real>& record, const Snapshot& state,
                                double cost) {
    nlohmann::ordered_json line;
    line["iteration"] = state.iteration;
    line["kind"] = keyOf(record.kind);
    line["status"] = state.status;
    line["inputFlow"] = real(state.inputFlow);
    line["outputFlow"] = real(state.outputFlow);
    line["totalCost"] = real(state.totalCost);
    line["cost"] = real(cost);  // Σ price·flow of the flows the pass left, at every pass
    line["arcFlow"] = reals(state.arcFlow);
    line["nodePotential"] = reals(state.nodePotential);
    if (record.changedFlow()) {
        // In the order of the report's path line: from the end of the path back to the source.
        nlohmann::ordered_json arcs = nlohmann::ordered_json::array();
        for (int s = 0; s < record.walk.stepCount; ++s) arcs.push_back(record.walk.steps[s].arc);
        line["pathArcs"] = arcs;
    }
    // A step found: the one applied, or the one that would have moved nothing
    // (not a run stopped for want of progress: that pass computes no step).
    if (record.kind == PassKind::potentialsStep ||
        (record.kind == PassKind::end && record.end == EndReason::stopped && !record.noProgress &&
         !record.inputFlat)) {
        line["theta"] = real(static_cast<double>(record.theta));
        line["thetaArc"] = record.thetaArc;
    }
    return line;
}

}  // namespace

PassTrace::~PassTrace() {
    if (owned_ && out_ != nullptr) std::fclose(out_);
}

bool PassTrace::open(const std::string& path, std::string& message) {
    if (path.empty()) return true;
    path_ = path;
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "wb");
    if (out_ == nullptr) {
        message = say(language_, "Не удалось открыть файл ", "Could not open the file ") +
                  inQuotes(language_, path) + ": " + systemErrorText(errno, language_) + ".";
        return false;
    }
    owned_ = true;
    return true;
}

void PassTrace::after(const Program& program) {
    if (out_ == nullptr || failed_) return;
    const Snapshot state = program.snapshot();
    program.visitComputation([&](const auto& run) {
        if (run.last.kind == PassKind::none || run.last.iteration == written_) return;
        written_ = run.last.iteration;
        nlohmann::ordered_json json = passLine(run.last, state, costOfFlows(program));
        addNames(json, program, state, false);
        if (explain_)
            json["explanation"] =
                program.explanation(program.latestPass(), program.reportLanguage()).text;
        const std::string line = json.dump() + "\n";
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) failed_ = true;
    });
}

bool PassTrace::finish(std::string& message) {
    if (out_ == nullptr) return true;
    const bool flushed = std::fflush(out_) == 0;
    if (owned_) {
        const bool closed = std::fclose(out_) == 0;
        out_ = nullptr;
        failed_ = failed_ || !closed;
    }
    if (!failed_ && flushed) return true;
    message = say(language_, "Не удалось записать трассу ", "Could not write the trace ") +
              inQuotes(language_, path_) + ".";
    return false;
}

}  // namespace korvel::cli
