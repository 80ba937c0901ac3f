// The pass trace of korvel-cli: one JSON object a line for every pass, with the
// state as the pass left it, for scripts that follow a run step by step.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/practice.h"
#include "app/program.h"

namespace korvel::cli {

// A part's value and a pass's parts as the trace writes them.
nlohmann::ordered_json partJson(const PartValue& value);
nlohmann::ordered_json partsJson(const std::vector<PassPart>& parts);

class PassTrace {
  public:
    PassTrace() = default;
    PassTrace(const PassTrace&) = delete;
    PassTrace& operator=(const PassTrace&) = delete;
    ~PassTrace();

    // "" traces nothing, "-" to standard output, else to a file made anew.
    bool open(const std::string& path, std::string& message);
    bool active() const { return out_ != nullptr; }
    // Whether each line carries the pass's explanation as `explanation`.
    void explain(bool on) { explain_ = on; }
    // The language of the messages about a file that cannot be written.
    void speak(Language language) { language_ = language; }
    // Writes the program's last pass unless it was written already: called
    // after every pass or press, it writes each pass once.
    void after(const Program& program);
    // Whether every line reached its file; says why not.
    bool finish(std::string& message);

  private:
    std::FILE* out_ = nullptr;
    bool owned_ = false;
    bool failed_ = false;
    bool explain_ = false;
    Language language_ = Language::russian;
    int written_ = 0;  // the iteration of the last pass written
    std::string path_;
};

// korvel-cli --practice: a file of predictions, one JSON object a line with
// any of the trace's keys for the pass its "iteration" names (or the one after
// the line before), graded as the passes run: a line a pass answered, then the score.
class PracticeAnswers {
  public:
    // Reads the file; says which line cannot be read.
    bool read(const std::string& path, Language language, std::string& message);
    bool active() const { return active_; }
    // Grades the answers to the program's last pass unless graded already.
    void after(const Program& program, std::FILE* out);
    // The answers to passes that never ran, all wrong, and the score.
    void finish(std::FILE* out);

  private:
    struct Line {
        int iteration = 0;
        std::vector<PartAnswer> answers;
    };
    void write(std::FILE* out, const PassGrade& grade, int iteration);
    bool active_ = false;
    std::vector<Line> lines_;
    std::vector<bool> graded_;
    int right_ = 0;
    int asked_ = 0;
};

}  // namespace korvel::cli
