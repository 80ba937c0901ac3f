/*
 * Holds just the lines not yet written out and turns the caller's running line numbers into
 * positions among them by subtracting first_, so an edit aimed at a line already passed on changes
 * nothing.
 */
#include "cli/streamed_box.h"

namespace korvel::cli {

void StreamedTextBox::replace(int index, std::string_view text) {
    changed();
    if (held(index)) held_.replace(index - first_, text);
}

void StreamedTextBox::remove(int index) {
    changed();
    if (held(index)) held_.remove(index - first_);
}

void StreamedTextBox::extend(int index, std::string_view piece) {
    changed();
    if (held(index)) held_.extend(index - first_, piece);
}

void StreamedTextBox::clear() {
    changed();
    held_.clear();
    first_ = 0;
}

void StreamedTextBox::setText(std::string_view text) {
    changed();
    held_.setText(text);
    first_ = 0;
}

void StreamedTextBox::passOn() {
    const int count = held_.count();
    if (count == 0) return;
    changed();  // the lines passed on read as empty from now on
    if (out_ != nullptr) {
        for (int i = 0; i < count; ++i) {
            const std::string_view line = held_.view(i);
            std::fwrite(line.data(), 1, line.size(), out_);
            std::fputc('\n', out_);
        }
    }
    held_.clear();
    // With 5 lines passed on and 3 held, first_ becomes 8, so count() still gives 8.
    first_ += count;
}

}  // namespace korvel::cli
