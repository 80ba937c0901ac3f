#include "trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/practice.h"
#include "cli/output.h"
#include "network/system_error.h"

namespace korvel::cli {

namespace {

// The trace's keys keep the order they are written in.
nlohmann::ordered_json real(double value) { return jsonReal<nlohmann::ordered_json>(value); }

}  // namespace

nlohmann::ordered_json partJson(const PartValue& value) {
    switch (value.type) {
        case PartValue::Type::integer:
            return static_cast<int>(value.numbers.front());
        case PartValue::Type::real:
            return real(value.numbers.front());
        case PartValue::Type::word:
            return value.word;
        case PartValue::Type::integers: {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (double n : value.numbers) list.push_back(static_cast<int>(n));
            return list;
        }
        case PartValue::Type::reals:
            break;
    }
    return jsonReals<nlohmann::ordered_json>(value.numbers);
}

nlohmann::ordered_json partsJson(const std::vector<PassPart>& parts) {
    nlohmann::ordered_json line;
    for (const PassPart& part : parts) line[part.key] = partJson(part.value);
    return line;
}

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
        nlohmann::ordered_json json = partsJson(passParts(run.tables, run.last, state.status));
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
