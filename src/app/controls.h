// The window's controls as the program's commands see them.
#pragma once

#include <string>

namespace korvel {

inline constexpr const char* statusStart = "Начало";
inline constexpr const char* statusResourceUsed = "Ресурс исчерпан";
inline constexpr const char* statusFinished = "Расчет закончен";
inline constexpr const char* statusStopped = "Расчет остановлен";

inline constexpr int modeStep = 0;   // "Пошагово": one pass per press
inline constexpr int modeToEnd = 1;  // "До конца": passes until the computation ends

class Controls {
public:
    virtual ~Controls() = default;
    virtual bool intermediateResults() const = 0;  // "Вывод промеж. рез-тов" ticked
    virtual int mode() const = 0;                  // modeStep or modeToEnd
    virtual void showIteration(const std::string& text) = 0;
    virtual void showStatus(const std::string& text) = 0;
    virtual void setCheckEnabled(bool enabled) = 0;
};

// Controls set once and shown nowhere: the terminal, the tests and the benchmarks.
class FixedControls final : public Controls {
public:
    explicit FixedControls(bool intermediate = false, int mode = modeToEnd)
        : intermediate_(intermediate), mode_(mode) {}
    bool intermediateResults() const override { return intermediate_; }
    int mode() const override { return mode_; }
    void showIteration(const std::string&) override {}
    void showStatus(const std::string&) override {}
    void setCheckEnabled(bool) override {}

private:
    bool intermediate_;
    int mode_;
};

}  // namespace korvel
