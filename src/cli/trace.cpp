/*
 * Writes the passes of a run as JSON lines and grades predictions, read in the same shape, against
 * those passes. PassTrace opens its target once, adds a line after a pass, and remembers a failed
 * write until finish() reports it. PracticeAnswers loads its whole file before grading; after()
 * then matches lines to the last pass by iteration number, and finish() accounts for the rest and
 * prints the score. Both take the pass from Program, and both write part values through partJson,
 * so a correct value in a grade looks as it does in the trace.
 */
#include "trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/practice.h"
#include "cli/named_output.h"
#include "cli/output.h"
#include "network/system_error.h"

namespace korvel::cli {

namespace {

// The trace's keys keep the order they are written in.
nlohmann::ordered_json real(double value) { return jsonReal<nlohmann::ordered_json>(value); }

}  // namespace

// Numbers of every type are stored as doubles, so the integer types are cast back: 3.0 is written
// as 3. The single-number types need at least one entry in `numbers`, as front() on an empty
// vector is undefined; the list types may be empty and give [].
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

// The value starts as null and becomes an object with the first key, so an empty `parts` yields
// null, not {}. A repeated key would overwrite the earlier value.
nlohmann::ordered_json partsJson(const std::vector<PassPart>& parts) {
    nlohmann::ordered_json line;
    for (const PassPart& part : parts) line[part.key] = partJson(part.value);
    return line;
}

// Closes the file when finish() was not reached. finish() nulls out_ after its own fclose, which
// keeps the file from being closed twice.
PassTrace::~PassTrace() {
    if (owned_ && out_ != nullptr) std::fclose(out_);
}

bool PassTrace::open(const std::string& path, std::string& message) {
    // Success with out_ left null: after() and finish() then do nothing.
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
    // Set for a file opened here, not for "-", so that standard output is never closed by this
    // class.
    owned_ = true;
    return true;
}

void PassTrace::after(const Program& program) {
    if (out_ == nullptr || failed_) return;
    const Snapshot state = program.snapshot();
    program.visitComputation([&](const auto& run) {
        // A pass is known by its number alone: with written_ at 7, another call while pass 7 is
        // still the last writes nothing. If several passes ran since the previous call, only the
        // last of them is written.
        if (run.last.kind == PassKind::none || run.last.iteration == written_) return;
        written_ = run.last.iteration;
        nlohmann::ordered_json json = partsJson(passParts(run.tables, run.last, state.status));
        addNames(json, program, state, false);
        if (explain_)
            json["explanation"] =
                program.explanation(program.latestPass(), program.reportLanguage()).text;
        const std::string line = json.dump() + "\n";
        // One short write stops the trace for good, so no later line follows a torn one.
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) failed_ = true;
    });
}

bool PassTrace::finish(std::string& message) {
    if (out_ == nullptr) return true;
    // Buffered output may fail only when it is flushed or closed, so both results count along with
    // the earlier writes.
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

namespace {

// A value of an answer as the student's text: a number as JSON writes it, a
// word as it stands; false for what no part takes (an object, true, false).
bool answerText(const nlohmann::ordered_json& value, std::string& text) {
    if (value.is_string()) {
        text = value.get<std::string>();
        return true;
    }
    if (value.is_number()) {
        // The number is written anew from its parsed value, so 0.50 becomes "0.5"; a string keeps
        // the characters the student typed.
        text = value.dump();
        return true;
    }
    if (value.is_null()) {
        text.clear();
        return true;
    }
    return false;
}

// A scalar becomes one item and an array one item per entry; an empty array stays a list without
// items. A nested array or object fails the whole line.
bool answersOf(const nlohmann::ordered_json& line, std::vector<PartAnswer>& answers) {
    for (const auto& [key, value] : line.items()) {
        if (key == "iteration" || key == "explanation") continue;
        PartAnswer answer;
        answer.key = key;
        answer.list = value.is_array();
        if (!answer.list) {
            answer.items.emplace_back();
            if (!answerText(value, answer.items.back())) return false;
        } else {
            for (const auto& entry : value) {
                answer.items.emplace_back();
                if (!answerText(entry, answer.items.back())) return false;
            }
        }
        answers.push_back(std::move(answer));
    }
    return true;
}

}  // namespace

bool PracticeAnswers::read(const std::string& path, Language language, std::string& message) {
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message =
            say(language, "Не удалось открыть файл ответов ", "Could not open the answer file ") +
            inQuotes(language, path) + ": " + systemErrorText(errno, language) + ".";
        return false;
    }
    int number = 0;
    int next = 1;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, bad JSON comes back as a discarded value, which is_object() below
        // rejects.
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
        Line line;
        const bool numbered = json.is_object() && json.contains("iteration");
        // The order of these tests matters: a const object may not be indexed by a key it lacks,
        // so `numbered` is checked first.
        const bool readable = json.is_object() &&
                              (!numbered || json["iteration"].is_number_integer()) &&
                              answersOf(json, line.answers);
        if (!readable) {
            message = inQuotes(language, path) + say(language, ", строка ", ", line ") +
                      std::to_string(number) +
                      say(language,
                          ": не читается как ответ (объект JSON с ключами трассы, "
                          "«iteration» — целое).",
                          ": does not read as an answer (a JSON object with the trace's keys, "
                          "\"iteration\" a whole number).");
            return false;
        }
        // Three lines with no iteration, 5 and no iteration are taken for passes 1, 5 and 6.
        line.iteration = numbered ? json["iteration"].get<int>() : next;
        next = line.iteration + 1;
        lines_.push_back(std::move(line));
    }
    // One flag per line, at the same index. Grading becomes active only here, once the whole file
    // has been read.
    graded_.assign(lines_.size(), false);
    active_ = true;
    return true;
}

void PracticeAnswers::write(std::FILE* out, const PassGrade& grade, int iteration) {
    nlohmann::ordered_json line;
    line["iteration"] = iteration;
    nlohmann::ordered_json right = nlohmann::ordered_json::array();
    nlohmann::ordered_json wrong = nlohmann::ordered_json::object();
    nlohmann::ordered_json forms = nlohmann::ordered_json::object();
    for (const PartGrade& part : grade.parts) {
        if (part.right)
            right.push_back(part.key);
        else
            wrong[part.key] = part.value ? partJson(*part.value) : nlohmann::ordered_json();
        if (part.form == NumberForm::fraction || part.form == NumberForm::product)
            forms[part.key] = numberFormName(part.form);
    }
    line["right"] = right;
    line["wrong"] = wrong;
    if (!forms.empty()) line["read"] = forms;
    // The totals grow here for graded and never-reached lines alike, so the score counts parts,
    // not lines.
    right_ += grade.right();
    asked_ += static_cast<int>(grade.parts.size());
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), out);
}

void PracticeAnswers::after(const Program& program, std::FILE* out) {
    if (!active_) return;
    const Snapshot state = program.snapshot();
    program.visitComputation([&](const auto& run) {
        if (run.last.kind == PassKind::none) return;
        // All lines are searched, since the file need not be in pass order and several lines may
        // name the same pass; each gets its own grade line.
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (graded_[i] || lines_[i].iteration != run.last.iteration) continue;
            graded_[i] = true;
            write(out,
                  gradePass(run.tables, run.last, state.status, lines_[i].answers,
                            program.reportLanguage()),
                  lines_[i].iteration);
        }
    });
}

void PracticeAnswers::finish(std::FILE* out) {
    if (!active_) return;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (graded_[i]) continue;
        graded_[i] = true;
        // Only the key is set, so these parts carry PartGrade's default result. After a line with
        // 2 of 3 parts right, an unreached line with 2 keys brings the score to right 2, asked 5.
        PassGrade none;
        for (const PartAnswer& answer : lines_[i].answers) {
            PartGrade part;
            part.key = answer.key;
            none.parts.push_back(part);
        }
        write(out, none, lines_[i].iteration);
    }
    nlohmann::ordered_json score;
    score["score"]["right"] = right_;
    score["score"]["asked"] = asked_;
    const std::string text = score.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace korvel::cli
