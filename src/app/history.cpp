#include "app/history.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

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

namespace {

// The tables a pass may change, by number in PassHistory::Change.
enum TableId : std::uint8_t {
    arcFlowId,
    nodePotentialId,
    arcShiftId,
    arcStatusId,
    labelArcId,
    labelGainId,
    labelFlowId,
    nodeMarkId,
    pathArcsId,
    nodeDeltaId,
    arcDeltaId,
    walkStepsId,
    scalarsId,
};

template <typename T>
std::uint64_t bitsOf(const T& value) {
    static_assert(sizeof(T) <= sizeof(std::uint64_t));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    return bits;
}

template <typename T>
void setBits(T& value, std::uint64_t bits) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(static_cast<void*>(&value), &bits, sizeof(T));
}

// Entries from..to-1 of a table that differ, bit for bit, from the kept copy:
// their old values into `out`, the new ones into the copy. Whole blocks are
// compared first, since most of a table stands through a pass.
template <typename T, int N, typename Change>
void diff(std::uint8_t id, const SizedTable<T, N>& now, SizedTable<T, N>& kept, int from, int to,
          std::vector<Change>& out) {
    if (to <= from) return;
    const T* a = now.data();
    T* b = kept.data();
    const auto bytes = [](int count) { return static_cast<std::size_t>(count) * sizeof(T); };
    if (std::memcmp(a + from, b + from, bytes(to - from)) == 0) return;
    constexpr int block = std::max<int>(1, 64 / static_cast<int>(sizeof(T)));
    for (int i = from; i < to; i += block) {
        const int end = std::min(to, i + block);
        if (std::memcmp(a + i, b + i, bytes(end - i)) == 0) continue;
        for (int k = i; k < end; ++k) {
            if (bitsOf(a[k]) == bitsOf(b[k])) continue;
            out.push_back(Change{id, k, bitsOf(b[k])});
            b[k] = a[k];
        }
    }
}

// The single values of the solution and the scratch, as one row of changes.
template <typename Sol, typename Work, typename F>
void forScalars(Sol& sol, Work& work, F&& f) {
    std::int32_t i = 0;
    f(i++, sol.inputFlow);
    f(i++, sol.outputFlow);
    f(i++, sol.totalCost);
    f(i++, work.pathEnd);
    f(i++, work.pathFlow);
    f(i++, work.cycleNode);
    f(i++, work.cycleLimit);
    f(i++, work.theta);
    f(i++, work.thetaArc);
    f(i++, work.thetaByShift);
    f(i++, work.stepFound);
    f(i++, work.stepChanges);
    f(i++, work.walk.stepCount);
    f(i++, work.walk.lastNode);
    f(i++, work.walk.taken);
    f(i++, work.iteration);
    f(i++, work.phase);
    f(i++, work.idlePasses);
    f(i++, work.flatPasses);
}

}  // namespace

template <typename Real>
void PassHistory<Real>::clear() {
    kept_.clear();
    first_ = 0;
    bytes_ = 0;
    lines_.clear();
}

template <typename Real>
void PassHistory<Real>::start(const Tables<Real>& tables, bool checkEnabled) {
    clear();
    first_ = tables.scratch.iteration;
    solution_ = tables.solution;
    scratch_ = tables.scratch;
    kept_.push_back(keep(PassRecord<Real>{}, checkEnabled));
    lines_.openBlock();
}

template <typename Real>
typename PassHistory<Real>::Kept PassHistory<Real>::keep(const PassRecord<Real>& record,
                                                         bool checkEnabled) const {
    Kept k;
    k.record = record;
    k.record.labelArc = {};
    k.record.walk.steps = {};
    for (int v = 0; v < record.labelCount; ++v)
        if (record.labelArc[v] != 0) k.labels.emplace_back(v, record.labelArc[v]);
    k.steps.assign(record.walk.steps.begin(), record.walk.steps.begin() + record.walk.stepCount);
    k.walkRoom = static_cast<std::int32_t>(record.walk.steps.size());
    k.checkEnabled = checkEnabled;
    return k;
}

template <typename Real>
typename PassHistory<Real>::Entry PassHistory<Real>::entry(int pass) const {
    const Kept& k = kept_[static_cast<std::size_t>(pass - first_)];
    Entry e{k.record, k.checked, k.checkEnabled};
    if (e.record.labelCount > static_cast<int>(e.record.labelArc.size()))
        e.record.labelArc.resize(e.record.labelCount);
    for (const auto& [node, arc] : k.labels) e.record.labelArc[node] = arc;
    if (k.walkRoom > static_cast<int>(e.record.walk.steps.size()))
        e.record.walk.steps.resize(k.walkRoom);
    std::copy(k.steps.begin(), k.steps.end(), e.record.walk.steps.begin());
    return e;
}

template <typename Real>
void PassHistory<Real>::push(const Tables<Real>& tables, const PassRecord<Real>& record,
                             bool checkEnabled, const TextBox& box, int from) {
    if (kept_.empty()) return;
    Kept k = keep(record, checkEnabled);
    std::vector<Change>& out = k.undo;
    const Solution<Real>& sol = tables.solution;
    const Scratch<Real>& work = tables.scratch;
    const int nodes = tables.network.nodeCount;
    const int arcs = tables.network.arcCount;
    // What a pass of each kind can write; an end, rare, is compared whole.
    const bool end = record.kind == PassKind::end;
    const bool labelled = end || record.kind == PassKind::labelling || record.changedFlow();
    const bool stepped = end || record.kind == PassKind::potentialsStep;
    diff(labelArcId, work.labelArc, scratch_.labelArc, 0, nodes + 1, out);
    diff(labelGainId, work.labelGain, scratch_.labelGain, 0, nodes + 1, out);
    diff(labelFlowId, work.labelFlow, scratch_.labelFlow, 0, nodes + 1, out);
    if (labelled) {
        diff(arcStatusId, work.arcStatus, scratch_.arcStatus, 1, arcs + 1, out);
        diff(nodeMarkId, work.nodeMark, scratch_.nodeMark, 0, nodes, out);
        diff(pathArcsId, work.pathArcs, scratch_.pathArcs, 0, nodes + 1, out);
    }
    if (end) {
        diff(walkStepsId, work.walk.steps, scratch_.walk.steps, 0,
             static_cast<int>(work.walk.steps.size()), out);
        diff(arcFlowId, sol.arcFlow, solution_.arcFlow, 1, arcs + 1, out);
    } else if (record.changedFlow()) {
        diff(walkStepsId, work.walk.steps, scratch_.walk.steps, 0, work.walk.stepCount, out);
        for (int i = 0; i < work.walk.stepCount; ++i) {
            const int j = work.walk.steps[i].arc;
            diff(arcFlowId, sol.arcFlow, solution_.arcFlow, j, j + 1, out);
        }
    }
    if (stepped) {
        diff(nodeDeltaId, work.nodeDelta, scratch_.nodeDelta, 0, nodes, out);
        diff(arcDeltaId, work.arcDelta, scratch_.arcDelta, 1, arcs + 1, out);
        diff(nodePotentialId, sol.nodePotential, solution_.nodePotential, 0, nodes, out);
        diff(arcShiftId, sol.arcShift, solution_.arcShift, 1, arcs + 1, out);
    }
    std::array<std::uint64_t, 32> now{};
    forScalars(sol, work, [&](std::int32_t i, const auto& value) { now[i] = bitsOf(value); });
    forScalars(solution_, scratch_, [&](std::int32_t i, auto& kept) {
        if (bitsOf(kept) == now[i]) return;
        out.push_back(Change{scalarsId, i, bitsOf(kept)});
        setBits(kept, now[i]);
    });

    bytes_ += sizeof(Kept) + k.undo.capacity() * sizeof(Change) +
              k.labels.capacity() * sizeof(k.labels[0]) + k.steps.capacity() * sizeof(WalkStep);
    kept_.push_back(std::move(k));
    lines_.openBlock();
    lines_.appended(box, from);
    // Beyond the budget the oldest half goes: Back then stops at the oldest kept.
    if (bytes_ > stateBudget) {
        const std::size_t drop = kept_.size() / 2;
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop));
        first_ += static_cast<int>(drop);
        bytes_ = 0;
        for (const Kept& left : kept_)
            bytes_ += sizeof(Kept) + left.undo.capacity() * sizeof(Change) +
                      left.labels.capacity() * sizeof(left.labels[0]) +
                      left.steps.capacity() * sizeof(WalkStep);
    }
}

template <typename Real>
void PassHistory<Real>::undo(const Kept& pass, Solution<Real>& sol, Scratch<Real>& work) {
    std::array<std::uint64_t, 32> scalars{};
    std::uint32_t kept = 0;  // which of them
    for (const Change& c : pass.undo) {
        const auto i = c.index;
        switch (c.table) {
            case arcFlowId:
                setBits(sol.arcFlow[i], c.bits);
                break;
            case nodePotentialId:
                setBits(sol.nodePotential[i], c.bits);
                break;
            case arcShiftId:
                setBits(sol.arcShift[i], c.bits);
                break;
            case arcStatusId:
                setBits(work.arcStatus[i], c.bits);
                break;
            case labelArcId:
                setBits(work.labelArc[i], c.bits);
                break;
            case labelGainId:
                setBits(work.labelGain[i], c.bits);
                break;
            case labelFlowId:
                setBits(work.labelFlow[i], c.bits);
                break;
            case nodeMarkId:
                setBits(work.nodeMark[i], c.bits);
                break;
            case pathArcsId:
                setBits(work.pathArcs[i], c.bits);
                break;
            case nodeDeltaId:
                setBits(work.nodeDelta[i], c.bits);
                break;
            case arcDeltaId:
                setBits(work.arcDelta[i], c.bits);
                break;
            case walkStepsId:
                setBits(work.walk.steps[i], c.bits);
                break;
            default:
                scalars[static_cast<std::size_t>(i)] = c.bits;
                kept |= std::uint32_t{1} << i;
                break;
        }
    }
    if (kept == 0) return;
    forScalars(sol, work, [&](std::int32_t i, auto& value) {
        if ((kept >> i & 1) != 0) setBits(value, scalars[static_cast<std::size_t>(i)]);
    });
}

template <typename Real>
void PassHistory<Real>::checked(const TextBox& box, int from) {
    if (kept_.empty()) return;
    kept_.back().checked = true;
    lines_.appended(box, from);
}

template <typename Real>
typename PassHistory<Real>::Entry PassHistory<Real>::back(Tables<Real>& tables, TextBox& box) {
    lines_.remove(box, lines_.blockCount() - 1);
    lines_.dropBlock();
    undo(kept_.back(), solution_, scratch_);
    const Kept& gone = kept_.back();
    bytes_ -= std::min(bytes_, sizeof(Kept) + gone.undo.capacity() * sizeof(Change) +
                                   gone.labels.capacity() * sizeof(gone.labels[0]) +
                                   gone.steps.capacity() * sizeof(WalkStep));
    kept_.pop_back();
    tables.solution = solution_;
    tables.scratch = scratch_;
    // Classes put back need not be those labelling keeps for the potentials now
    // standing: it takes them afresh.
    tables.classes.taken = false;
    return entry(latest());
}

template <typename Real>
PassView<Real> PassHistory<Real>::view(int pass, const Tables<Real>& current) const {
    PassView<Real> out;
    out.tables.network = current.network;
    out.tables.solution = solution_;
    out.tables.scratch = scratch_;
    for (int p = latest(); p > pass; --p)
        undo(kept_[static_cast<std::size_t>(p - first_)], out.tables.solution, out.tables.scratch);
    Entry e = entry(pass);
    out.last = std::move(e.record);
    out.checked = e.checked;
    return out;
}

template <typename Real>
std::size_t PassHistory<Real>::memoryBytes() const {
    return sizeof(*this) + bytes_ + lines_.memoryBytes();
}

template class PassHistory<float>;
template class PassHistory<double>;

}  // namespace korvel
