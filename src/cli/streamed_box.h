// korvel-cli's text box: the lines go to standard output as a run appends them
// and are then forgotten, so that a run of a million passes needs no more
// memory than one of ten. The window keeps every line; the terminal has no
// Back or Repeat that would read them again.
#pragma once

#include <cstdio>

#include "network/text_box.h"

namespace korvel::cli {

class StreamedTextBox final : public TextBox {
  public:
    // `out` null: the lines are dropped instead of written (the report is not
    // wanted, as with --json).
    explicit StreamedTextBox(std::FILE* out) : out_(out) {}

    int add(std::string_view text) override {
        changed();
        return first_ + held_.add(text);
    }
    // A line already passed on reads as empty.
    std::string line(int index) const override { return held_.line(index - first_); }
    void replace(int index, std::string_view text) override;
    int count() const override { return first_ + held_.count(); }
    void remove(int index) override;
    void clear() override;
    void setText(std::string_view text) override;
    void extend(int index, std::string_view piece) override;
    bool takesTyping() const override { return false; }
    char* startLine(std::size_t room) override { return held_.startLine(room); }
    int finishLine(std::size_t used) override {
        changed();
        return first_ + held_.finishLine(used);
    }

    // Writes the lines held (each ended by a newline) and forgets them; the
    // count of lines goes on from there.
    void passOn();

  private:
    bool held(int index) const { return index >= first_ && index < count(); }

    std::FILE* out_;
    MemoryTextBox held_;
    int first_ = 0;  // lines before this one were passed on
};

}  // namespace korvel::cli
