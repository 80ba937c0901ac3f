#include "app/history.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace korvel {

namespace {

std::uint64_t hashOf(const std::string& line) { return std::hash<std::string_view>{}(line); }

// The box's lines hashed on first use, from the end up: Back reads a few lines
// at the end, Repeat may read them all.
class BoxHashes {
  public:
    explicit BoxHashes(const TextBox& box)
        : box_(box), known_(static_cast<std::size_t>(box.count()), false), hashes_(known_.size()) {}
    int count() const { return static_cast<int>(hashes_.size()); }
    std::uint64_t at(int i) {
        const auto k = static_cast<std::size_t>(i);
        if (!known_[k]) {
            hashes_[k] = hashOf(box_.line(i));
            known_[k] = true;
        }
        return hashes_[k];
    }

  private:
    const TextBox& box_;
    std::vector<bool> known_;
    std::vector<std::uint64_t> hashes_;
};

}  // namespace

void ReportLines::clear() {
    hashes_.clear();
    blockStart_.clear();
}

void ReportLines::openBlock() { blockStart_.push_back(lineCount()); }

void ReportLines::dropBlock() {
    if (blockStart_.empty()) return;
    hashes_.resize(static_cast<std::size_t>(blockStart_.back()));
    blockStart_.pop_back();
}

void ReportLines::appended(const TextBox& box, int from) {
    if (blockStart_.empty()) return;
    for (int i = std::max(from, 0); i < box.count(); ++i) hashes_.push_back(hashOf(box.line(i)));
}

int ReportLines::blockOf(int index) const {
    const auto after = std::upper_bound(blockStart_.begin(), blockStart_.end(), index);
    return static_cast<int>(after - blockStart_.begin()) - 1;
}

// The program only ever appends at the end of the box, so its lines are found
// from the end up, each above the one after it. Between them may stand lines
// the user typed (below the report, or between presses): a line that is not the
// one sought is passed over only where the sought one stands further up together
// with the lines before it, so that a lone blank or a repeated heading of the
// user's is not taken for the program's. A line the user changed or deleted is
// not found, and the search goes on from where it was.
std::vector<int> ReportLines::locate(const TextBox& box, int first) const {
    const int last = lineCount() - 1;
    std::vector<int> where(static_cast<std::size_t>(std::max(0, last - first + 1)), -1);
    BoxHashes lines(box);
    const auto expected = [&](int j) { return hashes_[static_cast<std::size_t>(j)]; };
    // Whether program lines j, j-1, j-2 (those there are) stand at i, i-1, i-2.
    const auto standsAt = [&](int j, int i) {
        for (int t = 0; t < 3 && j - t >= 0; ++t)
            if (i - t < 0 || lines.at(i - t) != expected(j - t)) return false;
        return true;
    };
    int cursor = lines.count() - 1;
    for (int j = last; j >= first && cursor >= 0; --j) {
        const auto found = [&](int i) {
            where[static_cast<std::size_t>(j - first)] = i;
            cursor = i - 1;
        };
        if (lines.at(cursor) == expected(j)) {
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
    return where;
}

int ReportLines::remove(TextBox& box, int firstBlock) {
    if (firstBlock < 0 || firstBlock >= blockCount()) return 0;
    const int first = blockStart_[static_cast<std::size_t>(firstBlock)];
    std::vector<int> where = locate(box, first);
    // Found from the end up, so in falling order: each removal leaves the lines above in place.
    int removed = 0;
    for (auto it = where.rbegin(); it != where.rend(); ++it) {
        if (*it < 0) continue;
        box.remove(*it);
        ++removed;
    }
    hashes_.resize(static_cast<std::size_t>(first));
    for (std::size_t b = static_cast<std::size_t>(firstBlock); b < blockStart_.size(); ++b)
        blockStart_[b] = first;
    return removed;
}

int ReportLines::blockAt(const TextBox& box, int line) const {
    const std::vector<int> where = locate(box, 0);
    for (std::size_t j = 0; j < where.size(); ++j)
        if (where[j] == line) return blockOf(static_cast<int>(j));
    return -1;
}

ReportLines::Place ReportLines::placeOf(const TextBox& box, int line) const {
    const std::vector<int> where = locate(box, 0);
    for (std::size_t j = 0; j < where.size(); ++j) {
        if (where[j] != line) continue;
        const int block = blockOf(static_cast<int>(j));
        return {block, static_cast<int>(j) - blockStart_[static_cast<std::size_t>(block)]};
    }
    return {};
}

int ReportLines::firstLineOf(const TextBox& box, int block) const {
    if (block < 0 || block >= blockCount()) return -1;
    const std::vector<int> where = locate(box, 0);
    const int end =
        block + 1 < blockCount() ? blockStart_[static_cast<std::size_t>(block) + 1] : lineCount();
    for (int j = blockStart_[static_cast<std::size_t>(block)]; j < end; ++j)
        if (where[static_cast<std::size_t>(j)] >= 0) return where[static_cast<std::size_t>(j)];
    return -1;
}

std::size_t ReportLines::memoryBytes() const {
    return hashes_.capacity() * sizeof(std::uint64_t) + blockStart_.capacity() * sizeof(int);
}

template <typename Real>
void PassHistory<Real>::clear() {
    entries_.clear();
    first_ = 0;
    lines_.clear();
}

template <typename Real>
void PassHistory<Real>::start(const Tables<Real>& tables, bool checkEnabled) {
    clear();
    first_ = tables.scratch.iteration;
    entries_.emplace_back(tables, PassRecord<Real>{}, checkEnabled);
    lines_.openBlock();
}

template <typename Real>
void PassHistory<Real>::push(const Tables<Real>& tables, const PassRecord<Real>& record,
                             bool checkEnabled, const TextBox& box, int from) {
    if (entries_.empty()) return;
    entries_.emplace_back(tables, record, checkEnabled);
    lines_.openBlock();
    lines_.appended(box, from);
    // Beyond the budget the oldest half goes: Back then stops at the oldest kept.
    if (entries_.size() * sizeof(Entry) > stateBudget) {
        const std::size_t drop = entries_.size() / 2;
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
        first_ += static_cast<int>(drop);
    }
}

template <typename Real>
void PassHistory<Real>::checked(const TextBox& box, int from) {
    if (entries_.empty()) return;
    entries_.back().checked = true;
    lines_.appended(box, from);
}

template <typename Real>
const typename PassHistory<Real>::Entry& PassHistory<Real>::back(Tables<Real>& tables,
                                                                 TextBox& box) {
    lines_.remove(box, lines_.blockCount() - 1);
    lines_.dropBlock();
    entries_.pop_back();
    tables.solution = entries_.back().solution;
    tables.scratch = entries_.back().scratch;
    // Classes put back need not be those labelling keeps for the potentials now
    // standing: it takes them afresh.
    tables.classes.taken = false;
    return entries_.back();
}

template <typename Real>
PassView<Real> PassHistory<Real>::view(int pass, const Tables<Real>& current) const {
    PassView<Real> out;
    const Entry& e = entry(pass);
    out.tables.network = current.network;
    out.tables.solution = e.solution;
    out.tables.scratch = e.scratch;
    out.last = e.record;
    out.checked = e.checked;
    return out;
}

template <typename Real>
std::size_t PassHistory<Real>::memoryBytes() const {
    return sizeof(*this) + entries_.size() * sizeof(Entry) + lines_.memoryBytes();
}

template class PassHistory<float>;
template class PassHistory<double>;

}  // namespace korvel
