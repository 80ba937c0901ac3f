// The window's controls as the program's commands see them.
#pragma once

#include <string>

#include "flow/driver.h"
#include "network/language.h"

namespace korvel {

inline constexpr const char* statusStart = "Начало";
inline constexpr const char* statusResourceUsed = "Ресурс исчерпан";
inline constexpr const char* statusFinished = "Расчет закончен";
inline constexpr const char* statusStopped = "Расчет остановлен";

// The status caption before a computation's end.
inline const char* startStatus(Language language) { return say(language, statusStart, "Start"); }

// The status caption that a computation ends with.
inline const char* statusOf(EndReason reason, Language language = Language::russian) {
    switch (reason) {
        case EndReason::resourceUsed:
            return say(language, statusResourceUsed, "Resource used up");
        case EndReason::finished:
            return say(language, statusFinished, "Computation finished");
        case EndReason::stopped:
            return say(language, statusStopped, "Computation stopped");
        case EndReason::none:
            break;
    }
    return "";
}

// The same status in another language: a status shown is said again when the
// report's language changes; any other text stays as it is.
inline std::string statusIn(const std::string& status, Language language) {
    for (const Language from : {Language::russian, Language::english}) {
        if (status == startStatus(from)) return startStatus(language);
        for (const EndReason reason :
             {EndReason::resourceUsed, EndReason::finished, EndReason::stopped})
            if (status == statusOf(reason, from)) return statusOf(reason, language);
    }
    return status;
}

// The items of the mode group, by their index.
enum class RunMode {
    step = 0,   // "Пошагово": one pass per press
    toEnd = 1,  // "До конца": passes until the computation ends
};

class Controls {
  public:
    virtual ~Controls() = default;
    virtual bool intermediateResults() const = 0;  // "Вывод промеж. рез-тов" ticked
    virtual RunMode mode() const = 0;
    virtual void showIteration(const std::string& text) = 0;
    virtual void showStatus(const std::string& text) = 0;
    virtual void setCheckEnabled(bool enabled) = 0;
};

// Controls set once and shown nowhere: the terminal, the tests and the benchmarks.
class FixedControls final : public Controls {
  public:
    explicit FixedControls(bool intermediate = false, RunMode mode = RunMode::toEnd)
        : intermediate_(intermediate), mode_(mode) {}
    bool intermediateResults() const override { return intermediate_; }
    RunMode mode() const override { return mode_; }
    void showIteration(const std::string&) override {}
    void showStatus(const std::string&) override {}
    void setCheckEnabled(bool) override {}

  private:
    bool intermediate_;
    RunMode mode_;
};

}  // namespace korvel
