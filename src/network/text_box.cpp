/*
 * Keeps a list of text lines in one character buffer, with a paged table of where each line ends.
 * A line starts where the one before it ends, so lines must lie in index order without gaps, and
 * an edit shifts the ends recorded after it. New lines are written at the end of the buffer and
 * then recorded by push, edits within a line go through splice, and removal rebuilds the table
 * from the removed line on. Each of these also raises the revision through changed().
 */
#include "network/text_box.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace korvel {

// The fallback for a box that can only replace whole lines: it copies the line, lengthens the copy
// and puts it back.
void TextBox::extend(int index, std::string_view piece) {
    std::string text = line(index);
    text.append(piece);
    replace(index, text);
}

// The fallback writes into a side string, which finishLine cuts to the used length and adds;
// `used` must not exceed `room`.
char* TextBox::startLine(std::size_t room) {
    pending_.resize(room);
    return pending_.data();
}

int TextBox::finishLine(std::size_t used) {
    pending_.resize(used);
    return add(pending_);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one line end: "a\r\n\nb" gives "a", "" and "b", not two blank lines.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

MemoryTextBox::Chars& MemoryTextBox::Chars::operator=(const Chars& other) {
    if (this == &other) return *this;
    // The old buffer goes first, so that grow allocates exactly the other's size and copies no old
    // characters along.
    data_.reset();
    size_ = 0;
    capacity_ = 0;
    std::copy(other.data(), other.data() + other.size(), grow(other.size()));
    return *this;
}

void MemoryTextBox::Chars::reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy(data(), data() + size_, grown.get());
    // Swapped in only after the copy, so a failed allocation leaves the characters as they were.
    data_ = std::move(grown);
    capacity_ = capacity;
}

char* MemoryTextBox::Chars::grow(std::size_t more) {
    // At least doubling keeps repeated appends cheap: with 90 of 100 used, 20 more make the
    // capacity 200, not 110. Earlier pointers into the buffer end here.
    if (size_ + more > capacity_) reserve(std::max(size_ + more, capacity_ * 2));
    size_ += more;
    return data_.get() + size_ - more;
}

void MemoryTextBox::Chars::replace(std::size_t from, std::size_t length, std::string_view text) {
    if (!text.empty() && text.data() >= data() &&
        text.data() < data() + size_) {  // a piece of itself
        // Growing may free the buffer and moving the tail may overwrite the piece, so it is copied
        // out first; the copy lies elsewhere, so this recurses once.
        replace(from, length, std::string(text));
        return;
    }
    // Measured before the size changes. Putting 5 characters for the 3 at 2 in a text of 10 leaves
    // a tail of 5, which moves from 5 to 7.
    const std::size_t tail = size_ - from - length;
    if (text.size() > length)
        grow(text.size() - length);
    else
        shrink(size_ - (length - text.size()));
    // Taken after grow, which may have moved the buffer. shrink only lowers the size, so the tail
    // is still there to be moved.
    char* at = data_.get() + from;
    if (tail > 0) std::memmove(at + text.size(), at + length, tail);
    std::copy(text.begin(), text.end(), at);
}

namespace {

std::uint32_t offset(std::size_t value) {
    if (value > UINT32_MAX)
        throw std::length_error("MemoryTextBox: more than 4 GiB in one page of lines");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

void MemoryTextBox::push(std::size_t start, std::size_t end) {
    // A page opens with its first line, and `start` must be the end of the line before: only a
    // page's first line has its start recorded.
    if (count_ % pageLines == 0) {
        pages_.push_back({start, {}});
        pages_.back().ends.reserve(pageLines);
    }
    Page& page = pages_.back();
    page.ends.push_back(offset(end - page.start));
    ++count_;
}

void MemoryTextBox::splice(std::size_t i, std::size_t from, std::size_t to, std::string_view text) {
    chars_.replace(from, to - from, text);
    // The lines after it in its page end further on (or less far), later pages start so.
    const std::size_t removed = to - from;
    std::vector<std::uint32_t>& ends = pages_[i >> pageShift].ends;
    for (std::size_t j = i % pageLines; j < ends.size(); ++j)
        ends[j] = offset(ends[j] - removed + text.size());
    for (std::size_t p = (i >> pageShift) + 1; p < pages_.size(); ++p)
        pages_[p].start = pages_[p].start - removed + text.size();
}

int MemoryTextBox::add(std::string_view text) {
    changed();
    const std::size_t from = chars_.size();
    // Goes through replace rather than grow, so that `text` may be a view of this same box.
    chars_.replace(from, 0, text);
    push(from, chars_.size());
    return static_cast<int>(count_) - 1;
}

std::string_view MemoryTextBox::view(int index) const {
    if (!has(index)) return {};
    const auto i = static_cast<std::size_t>(index);
    const std::size_t from = start(i);
    return std::string_view(chars_.data() + from, end(i) - from);
}

std::string MemoryTextBox::line(int index) const { return std::string(view(index)); }

void MemoryTextBox::replace(int index, std::string_view text) {
    changed();
    if (!has(index)) return;
    const auto i = static_cast<std::size_t>(index);
    splice(i, start(i), end(i), text);
}

int MemoryTextBox::count() const { return static_cast<int>(count_); }

void MemoryTextBox::remove(int index) {
    changed();
    if (!has(index)) return;
    const auto i = static_cast<std::size_t>(index);
    const std::size_t from = start(i);
    const std::size_t length = end(i) - from;
    // The lines after it move up a place, and so across pages: they are laid anew.
    std::vector<std::size_t> later;
    // Kept as whole-text positions, already moved back by the removed length, and read before the
    // pages that hold them are cut.
    later.reserve(count_ - i - 1);
    for (std::size_t j = i + 1; j < count_; ++j) later.push_back(end(j) - length);
    chars_.replace(from, length, {});
    // Rounds up to the pages that i lines need: for i = 5000 two pages stay, the second cut to 904
    // ends; for i = 0 none.
    pages_.resize((i + pageLines - 1) >> pageShift);
    if (!pages_.empty()) pages_.back().ends.resize(i - ((pages_.size() - 1) << pageShift));
    count_ = i;
    std::size_t at = from;
    for (std::size_t e : later) {
        push(at, e);
        at = e;
    }
}

void MemoryTextBox::clear() {
    changed();
    // The memory of a huge text goes with it.
    chars_ = Chars();
    pages_ = std::vector<Page>();
    count_ = 0;
}

void MemoryTextBox::setText(std::string_view text) {
    // Frees the buffer before `text` is read, so `text` must not be a view of this box.
    clear();
    // The characters are sized once: a huge text is not copied again as it grows.
    std::size_t lineEnds = 0;
    std::size_t endChars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        ++lineEnds;
        ++endChars;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i, ++endChars;
    }
    chars_.reserve(text.size() - endChars);
    // Enough with an unended last line too: 4095 line ends and one more line fill one page, 4096
    // line ends need two.
    pages_.reserve(lineEnds / pageLines + 1);
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        add(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = ++i;
    }
    if (start < text.size()) add(text.substr(start));
}

void MemoryTextBox::extend(int index, std::string_view piece) {
    changed();
    if (!has(index)) return;
    const auto i = static_cast<std::size_t>(index);
    const std::size_t at = end(i);
    // An empty range at the line's end, so the line itself is not copied.
    splice(i, at, at, piece);
}

char* MemoryTextBox::startLine(std::size_t room) {
    // The room counts as part of the buffer until finishLine cuts it back, so no line may be added
    // in between.
    started_ = chars_.size();
    return chars_.grow(room);
}

int MemoryTextBox::finishLine(std::size_t used) {
    changed();
    chars_.shrink(started_ + used);
    push(started_, chars_.size());
    return static_cast<int>(count_) - 1;
}

std::vector<std::string> MemoryTextBox::lines() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (int i = 0; i < count(); ++i) out.emplace_back(view(i));
    return out;
}

std::string MemoryTextBox::text() const {
    std::string out;
    // The exact length: the characters and one newline a line.
    out.reserve(chars_.size() + count_);
    for (int i = 0; i < count(); ++i) {
        out += view(i);
        out += '\n';
    }
    return out;
}

}  // namespace korvel
