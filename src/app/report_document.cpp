#include "app/report_document.h"

#include <algorithm>

namespace korvel {

void ReportDocument::setText(std::string_view text) {
    box_->setText(text);
    forget();
}

void ReportDocument::clear() {
    box_->clear();
    forget();
}

ReportDocument::Saved ReportDocument::takeAll() {
    Saved saved;
    saved.lines.reserve(static_cast<std::size_t>(box_->count()));
    for (int i = 0; i < box_->count(); ++i) saved.lines.push_back(box_->line(i));
    saved.known = known_ && revision_ == box_->revision();
    saved.blockStart = blockStart_;
    saved.written = written_;
    saved.at = at_;
    clear();
    return saved;
}

void ReportDocument::restore(const Saved& saved) {
    box_->clear();
    for (const std::string& line : saved.lines) box_->add(line);
    blockStart_ = saved.blockStart;
    written_ = saved.written;
    at_ = saved.at;
    // The box reads as it did: a record that was exact then is exact now.
    known_ = saved.known;
    if (known_) settled();
}

void ReportDocument::dropTail(int first) {
    sync();
    const bool mine = std::any_of(at_.begin(), at_.end(), [&](int at) { return at >= first; });
    for (int last = box_->count() - 1; last >= first; --last) box_->remove(last);
    if (mine)
        known_ = false;
    else
        settled();
}

void ReportDocument::forget() {
    blockStart_.clear();
    written_.truncate(0);
    at_.clear();
    settled();
}

int ReportDocument::Writer::add(std::string_view text) {
    if (document_ != nullptr) document_->written_.add(text);
    return box_->add(text);
}

// A line noted is written straight into the document's lines, then handed to the box.
char* ReportDocument::Writer::startLine(std::size_t room) {
    return document_ != nullptr ? document_->written_.start(room) : box_->startLine(room);
}

int ReportDocument::Writer::finishLine(std::size_t used) {
    if (document_ == nullptr) return box_->finishLine(used);
    Lines& lines = document_->written_;
    lines.finish(used);
    return box_->add(lines.view(lines.count() - 1));
}

void ReportDocument::Writer::replace(int index, std::string_view text) {
    if (index < from_) return;
    box_->replace(index, text);
    rewritten_ = true;
}

void ReportDocument::Writer::extend(int index, std::string_view piece) {
    if (index < from_) return;
    box_->extend(index, piece);
    rewritten_ = true;
}

void ReportDocument::note(Writer& writer, bool asBlock) {
    if (asBlock) openBlock();
    // Exact before the writer wrote: its lines then stand at the end, where it wrote them.
    const bool exact = known_ && revision_ == writer.before_;
    // Each line it appended it noted, one for one.
    const int end =
        writer.rewritten_ ? box_->count() : writer.from_ + written_.count() - lineCount();
    if (writer.rewritten_) {
        // Its lines as they read now.
        written_.truncate(lineCount());
        std::string text;
        for (int i = writer.from_; i < end; ++i) {
            text.clear();
            box_->appendLine(i, text);
            written_.add(text);
        }
    }
    for (int i = writer.from_; i < end; ++i) at_.push_back(i);
    writer.document_ = nullptr;  // kept once
    if (exact)
        settled();
    else
        known_ = false;
}

ReportDocument::Lines& ReportDocument::Lines::operator=(const Lines& other) {
    if (this == &other) return *this;
    lines_ = other.lines_;
    chunks_.clear();
    for (const Chunk& chunk : other.chunks_) {
        Chunk& copy = chunks_.emplace_back();
        copy.data = std::make_unique_for_overwrite<char[]>(chunk.capacity);
        copy.used = chunk.used;
        copy.capacity = chunk.capacity;
        std::copy(chunk.data.get(), chunk.data.get() + chunk.used, copy.data.get());
    }
    return *this;
}

char* ReportDocument::Lines::start(std::size_t room) {
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < room) {
        Chunk& chunk = chunks_.emplace_back();
        chunk.capacity = std::max(chunkBytes, room);
        chunk.data = std::make_unique_for_overwrite<char[]>(chunk.capacity);
    }
    return chunks_.back().data.get() + chunks_.back().used;
}

void ReportDocument::Lines::finish(std::size_t used) {
    Chunk& chunk = chunks_.back();
    lines_.push_back({static_cast<std::uint32_t>(chunks_.size() - 1),
                      static_cast<std::uint32_t>(chunk.used), static_cast<std::uint32_t>(used)});
    chunk.used += used;
}

void ReportDocument::Lines::add(std::string_view text) {
    std::copy(text.begin(), text.end(), start(text.size()));
    finish(text.size());
}

void ReportDocument::Lines::truncate(int count) {
    if (count >= this->count()) return;
    if (count <= 0) {
        chunks_.clear();
        lines_.clear();
        return;
    }
    lines_.resize(static_cast<std::size_t>(count));
    const Line& last = lines_.back();
    chunks_.resize(static_cast<std::size_t>(last.chunk) + 1);
    chunks_.back().used = static_cast<std::size_t>(last.offset) + last.size;
}

std::size_t ReportDocument::Lines::memoryBytes() const {
    std::size_t bytes = lines_.capacity() * sizeof(Line) + chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : chunks_) bytes += chunk.capacity;
    return bytes;
}

int ReportDocument::blockOf(int index) const {
    const auto after = std::upper_bound(blockStart_.begin(), blockStart_.end(), index);
    return static_cast<int>(after - blockStart_.begin()) - 1;
}

void ReportDocument::sync() const {
    if (known_ && revision_ == box_->revision()) return;
    locate();
    settled();
}

// Finding the lines again after someone else changed the box. The program
// only ever appends at the end of the box, so its lines are found from the end
// up, each above the one after it. Between them may stand lines the user typed
// (below the report, or between presses): a line that is not the one sought is
// passed over only where the sought one stands further up together with the
// lines before it, so that a lone blank or a repeated heading of the user's is
// not taken for the program's. A line the user changed or deleted is not
// found, and the search goes on from where it was.
void ReportDocument::locate() const {
    const TextBox& box = *box_;
    const int last = lineCount() - 1;
    at_.assign(static_cast<std::size_t>(lineCount()), -1);
    const auto stands = [&](int i, int j) { return box.lineIs(i, written_.view(j)); };
    // Whether program lines j, j-1, j-2 (those there are) stand at i, i-1, i-2.
    const auto standsAt = [&](int j, int i) {
        for (int t = 0; t < 3 && j - t >= 0; ++t)
            if (i - t < 0 || !stands(i - t, j - t)) return false;
        return true;
    };
    int cursor = box.count() - 1;
    for (int j = last; j >= 0 && cursor >= 0; --j) {
        const auto found = [&](int i) {
            at_[static_cast<std::size_t>(j)] = i;
            cursor = i - 1;
        };
        if (stands(cursor, j)) {
            found(cursor);
            continue;
        }
        // Deleted: the lines before it stand at the cursor.
        if (j > 0 && standsAt(j - 1, cursor)) continue;
        // Typed below it: it stands further up. The first line of all, a blank
        // as often as not, is taken only where it stands.
        int above = -1;
        for (int i = cursor - 1; j > 0 && i >= 0 && above < 0; --i)
            if (standsAt(j, i)) above = i;
        if (above >= 0 && above == cursor - 1) {
            found(above);
            continue;
        }
        // Changed where it stood: the lines before it stand right above it.
        if (j > 0 && standsAt(j - 1, cursor - 1)) {
            --cursor;
            continue;
        }
        if (above >= 0) found(above);
    }
}

int ReportDocument::removeLastBlock() {
    if (blockStart_.empty()) return 0;
    sync();
    const int first = blockStart_.back();
    // The record stays exact where the block was the box's last lines, each
    // where it was written: the box is then what it was before the block.
    int removed = 0;
    bool tail = true;
    int expected = box_->count() - 1;
    for (int j = lineCount() - 1; j >= first; --j) {
        const int at = at_[static_cast<std::size_t>(j)];
        tail = tail && at == expected--;
        if (at < 0) continue;
        // From the end up: each removal leaves the lines above in place.
        box_->remove(at);
        ++removed;
    }
    written_.truncate(first);
    at_.resize(static_cast<std::size_t>(first));
    blockStart_.pop_back();
    if (tail)
        settled();
    else
        known_ = false;
    return removed;
}

int ReportDocument::removeAll() {
    if (blockStart_.empty()) return 0;
    sync();
    int removed = 0;
    for (auto it = at_.rbegin(); it != at_.rend(); ++it) {
        if (*it < 0) continue;
        box_->remove(*it);
        ++removed;
    }
    written_.truncate(0);
    at_.clear();
    std::fill(blockStart_.begin(), blockStart_.end(), 0);
    settled();
    return removed;
}

std::vector<int> ReportDocument::standing() const {
    sync();
    std::vector<int> out;
    out.reserve(at_.size());
    for (int at : at_)
        if (at >= 0) out.push_back(at);
    return out;
}

bool ReportDocument::anyStanding() const {
    sync();
    return std::any_of(at_.begin(), at_.end(), [](int at) { return at >= 0; });
}

std::string ReportDocument::typedText() const {
    const std::vector<int> mine = standing();
    std::string out;
    std::size_t next = 0;
    for (int i = 0; i < box_->count(); ++i) {
        if (next < mine.size() && mine[next] == i) {
            ++next;
            continue;
        }
        box_->appendLine(i, out);
        out += '\n';
    }
    return out;
}

ReportDocument::Place ReportDocument::placeOf(int line) const {
    if (line < 0) return {};
    sync();
    for (std::size_t j = 0; j < at_.size(); ++j) {
        if (at_[j] != line) continue;
        const int block = blockOf(static_cast<int>(j));
        return {block, static_cast<int>(j) - blockStart_[static_cast<std::size_t>(block)]};
    }
    return {};
}

int ReportDocument::firstLineOf(int block) const {
    if (block < 0 || block >= blockCount()) return -1;
    sync();
    const auto b = static_cast<std::size_t>(block);
    const int end = b + 1 < blockStart_.size() ? blockStart_[b + 1] : lineCount();
    for (int j = blockStart_[b]; j < end; ++j)
        if (at_[static_cast<std::size_t>(j)] >= 0) return at_[static_cast<std::size_t>(j)];
    return -1;
}

std::size_t ReportDocument::memoryBytes() const {
    return sizeof(*this) + blockStart_.capacity() * sizeof(int) + at_.capacity() * sizeof(int) +
           written_.memoryBytes();
}

}  // namespace korvel
