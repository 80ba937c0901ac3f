#include "network/text_box.h"

namespace korvel {

void TextBox::extend(int index, std::string_view piece) {
    std::string text = line(index);
    text.append(piece);
    replace(index, text);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

int MemoryTextBox::add(std::string_view text) {
    lines_.emplace_back(text);
    return static_cast<int>(lines_.size()) - 1;
}

std::string MemoryTextBox::line(int index) const {
    if (index < 0 || index >= count()) return {};
    return lines_[static_cast<std::size_t>(index)];
}

void MemoryTextBox::replace(int index, std::string_view text) {
    if (index < 0 || index >= count()) return;
    lines_[static_cast<std::size_t>(index)] = text;
}

int MemoryTextBox::count() const { return static_cast<int>(lines_.size()); }

void MemoryTextBox::remove(int index) {
    if (index < 0 || index >= count()) return;
    lines_.erase(lines_.begin() + index);
}

void MemoryTextBox::clear() { lines_.clear(); }

void MemoryTextBox::setText(std::string_view text) { lines_ = splitLines(text); }

void MemoryTextBox::extend(int index, std::string_view piece) {
    if (index < 0 || index >= count()) return;
    lines_[static_cast<std::size_t>(index)].append(piece);
}

std::string MemoryTextBox::text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

}  // namespace korvel
