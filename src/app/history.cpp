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

// Copies in pieces of at most 1 KB: a longer memcpy becomes a string move,
// which costs as much here and counts a step for every byte under callgrind.
void copyBytes(void* to, const void* from, std::size_t size) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    constexpr std::size_t piece = 1024;
    for (; size > piece; size -= piece, out += piece, in += piece) std::memcpy(out, in, piece);
    std::memcpy(out, in, size);
}

ByteStore& ByteStore::operator=(const ByteStore& other) {
    if (this == &other) return *this;
    chunkBytes_ = other.chunkBytes_;
    used_ = other.used_;
    usedIn_ = other.usedIn_;
    chunks_.clear();
    for (std::size_t c = 0; c < other.chunks_.size(); ++c) {
        chunks_.emplace_back(new unsigned char[chunkBytes_]);
        const std::size_t inUse = c + 1 == other.chunks_.size() ? used_ : usedIn_[c];
        copyBytes(chunks_.back().get(), other.chunks_[c].get(), inUse);
    }
    return *this;
}

void ByteStore::reset(std::size_t chunkBytes) {
    chunks_.clear();
    usedIn_.clear();
    chunkBytes_ = chunkBytes;
    chunks_.emplace_back(new unsigned char[chunkBytes_]);
    usedIn_.push_back(0);
    used_ = 0;
}

void ByteStore::makeRoom(std::size_t bytes) {
    if (used_ + bytes <= chunkBytes_) return;
    usedIn_.back() = used_;
    chunks_.emplace_back(new unsigned char[std::max(chunkBytes_, bytes)]);
    chunkBytes_ = std::max(chunkBytes_, bytes);
    usedIn_.push_back(0);
    used_ = 0;
}

void ByteStore::append(const void* data, std::size_t size) {
    copyBytes(chunks_.back().get() + used_, data, size);
    used_ += static_cast<std::uint32_t>(size);
}

void ByteStore::truncate(Place place) {
    chunks_.resize(static_cast<std::size_t>(place.chunk) + 1);
    usedIn_.resize(chunks_.size());
    used_ = place.offset;
}

void ByteStore::dropBefore(std::uint32_t chunk) {
    if (chunk == 0) return;
    usedIn_.back() = used_;
    chunks_.erase(chunks_.begin(), chunks_.begin() + chunk);
    usedIn_.erase(usedIn_.begin(), usedIn_.begin() + chunk);
}

namespace {

// The tables whose blocks a pass may change, by number in the store.
enum TableId : std::uint8_t {
    arcFlowId,
    nodePotentialId,
    arcShiftId,
    arcStatusId,
    nodeMarkId,
    pathArcsId,
    nodeDeltaId,
    arcDeltaId,
    walkStepsId,
};

// Tables are compared and kept in blocks of this many bytes: small enough that a
// large network's pass keeps little more than it changed, large enough that a
// classic one's is a few comparisons.
constexpr std::size_t blockBytes = 256;

struct BlockHead {
    std::uint8_t table = 0;
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// The single values of the solution and the scratch.
template <typename Real>
struct Scalars {
    Real inputFlow, outputFlow, totalCost;
    int pathEnd;
    Real pathFlow;
    int cycleNode, cycleLimit;
    Real theta;
    int thetaArc;
    bool thetaByShift, stepFound, stepChanges;
    int stepCount, lastNode;
    Real taken;
    int iteration;
    Phase phase;
    int idlePasses, flatPasses;
};

template <typename Real>
Scalars<Real> scalarsOf(const Solution<Real>& sol, const Scratch<Real>& w) {
    return {sol.inputFlow, sol.outputFlow, sol.totalCost,    w.pathEnd,       w.pathFlow,
            w.cycleNode,   w.cycleLimit,   w.theta,          w.thetaArc,      w.thetaByShift,
            w.stepFound,   w.stepChanges,  w.walk.stepCount, w.walk.lastNode, w.walk.taken,
            w.iteration,   w.phase,        w.idlePasses,     w.flatPasses};
}

template <typename Real>
void putScalars(const Scalars<Real>& s, Solution<Real>& sol, Scratch<Real>& w) {
    sol.inputFlow = s.inputFlow;
    sol.outputFlow = s.outputFlow;
    sol.totalCost = s.totalCost;
    w.pathEnd = s.pathEnd;
    w.pathFlow = s.pathFlow;
    w.cycleNode = s.cycleNode;
    w.cycleLimit = s.cycleLimit;
    w.theta = s.theta;
    w.thetaArc = s.thetaArc;
    w.thetaByShift = s.thetaByShift;
    w.stepFound = s.stepFound;
    w.stepChanges = s.stepChanges;
    w.walk.stepCount = s.stepCount;
    w.walk.lastNode = s.lastNode;
    w.walk.taken = s.taken;
    w.iteration = s.iteration;
    w.phase = s.phase;
    w.idlePasses = s.idlePasses;
    w.flatPasses = s.flatPasses;
}

template <typename T>
T read(const unsigned char* at) {
    T value;
    std::memcpy(static_cast<void*>(&value), at, sizeof(T));
    return value;
}

// Where a block's entries go back to.
template <typename Real>
unsigned char* tableBytes(std::uint8_t table, Solution<Real>& sol, Scratch<Real>& w) {
    const auto bytes = [](auto& t) { return reinterpret_cast<unsigned char*>(t.data()); };
    switch (table) {
        case arcFlowId:
            return bytes(sol.arcFlow);
        case nodePotentialId:
            return bytes(sol.nodePotential);
        case arcShiftId:
            return bytes(sol.arcShift);
        case arcStatusId:
            return bytes(w.arcStatus);
        case nodeMarkId:
            return bytes(w.nodeMark);
        case pathArcsId:
            return bytes(w.pathArcs);
        case nodeDeltaId:
            return bytes(w.nodeDelta);
        case arcDeltaId:
            return bytes(w.arcDelta);
        default:
            return bytes(w.walk.steps);
    }
}

template <typename Real>
std::size_t elementBytes(std::uint8_t table) {
    switch (table) {
        case arcStatusId:
            return sizeof(ArcClass);
        case nodeMarkId:
        case pathArcsId:
            return sizeof(int);
        case walkStepsId:
            return sizeof(WalkStep);
        default:
            return sizeof(Real);
    }
}

}  // namespace

// Entries from..to-1 that differ from the kept copy, block by block: the old
// block into the store, the new one into the copy.
template <typename Real>
template <typename T, int N>
void PassHistory<Real>::keepChanged(std::uint8_t table, const SizedTable<T, N>& now,
                                    SizedTable<T, N>& kept, int from, int to) {
    constexpr int perBlock = std::max<int>(1, static_cast<int>(blockBytes / sizeof(T)));
    for (int i = from; i < to; i += perBlock) {
        const int count = std::min(perBlock, to - i);
        const std::size_t size = static_cast<std::size_t>(count) * sizeof(T);
        if (std::memcmp(now.data() + i, kept.data() + i, size) == 0) continue;
        const BlockHead head{table, i, count};
        store_.append(&head, sizeof head);
        store_.append(kept.data() + i, size);
        std::memcpy(static_cast<void*>(kept.data() + i), now.data() + i, size);
    }
}

template <typename Real>
void PassHistory<Real>::clear() {
    kept_.clear();
    first_ = 0;
    store_.reset(0);
    lines_.clear();
}

template <typename Real>
void PassHistory<Real>::start(const Tables<Real>& tables, bool checkEnabled) {
    clear();
    first_ = tables.scratch.iteration;
    source_ = tables.network.source;
    // At worst a pass changes every table it can write, each block with its head.
    const Network<Real>& net = tables.network;
    const auto nodes = static_cast<std::size_t>(net.nodeCount) + 1;
    const auto arcs = static_cast<std::size_t>(net.arcCount) + 1;
    const std::size_t walk = tables.scratch.walk.steps.size();
    const std::size_t tableBytes = arcs * (sizeof(ArcClass) + 4 * sizeof(Real)) +
                                   nodes * (5 * sizeof(int) + 4 * sizeof(Real)) +
                                   walk * (2 * sizeof(WalkStep) + sizeof(BlockHead) + sizeof(Real));
    passBound_ = 2 * tableBytes + sizeof(Scalars<Real>) + 4096;
    store_.reset(std::max<std::size_t>(8 * passBound_, std::size_t{1} << 18));
    solution_ = tables.solution;
    scratch_ = tables.scratch;
    Kept& k = keep(PassRecord<Real>{}, checkEnabled, Labels::stored, tables.scratch,
                   tables.network.nodeCount);
    k.blocks = k.end = store_.end();
    lines_.openBlock();
}

template <typename Real>
typename PassHistory<Real>::Kept& PassHistory<Real>::keep(const PassRecord<Real>& record,
                                                          bool checkEnabled, Labels labels,
                                                          const Scratch<Real>& work, int nodes) {
    Kept& k = kept_.emplace_back();
    k.kind = record.kind;
    k.reason = record.end;
    k.iteration = record.iteration;
    k.checkAvailable = record.checkAvailable;
    k.labelCount = record.labelCount;
    k.pathEnd = record.pathEnd;
    k.cycleNode = record.cycleNode;
    k.walkLastNode = record.walk.lastNode;
    k.walkTaken = record.walk.taken;
    k.pathFlow = record.pathFlow;
    k.limitArc = record.limitArc;
    k.theta = record.theta;
    k.thetaArc = record.thetaArc;
    k.thetaByShift = record.thetaByShift;
    k.noProgress = record.noProgress;
    k.inputFlat = record.inputFlat;
    k.rows = record.rows;
    k.walkRoom = static_cast<std::int32_t>(record.walk.steps.size());
    k.checkEnabled = checkEnabled;
    k.labels = labels;
    store_.makeRoom(passBound_);
    k.begin = store_.end();
    const auto labelBytes = sizeof(int) * static_cast<std::size_t>(record.labelCount);
    // The record's label tree is most often the label tables that stand after
    // the pass, or, for a potentials step and an end, those that stood before it.
    if (labels == Labels::stored && record.labelCount == nodes + 1 &&
        std::memcmp(record.labelArc.data(), work.labelArc.data(), labelBytes) == 0) {
        k.recordLabels = RecordLabels::asAfter;
    } else if ((record.kind == PassKind::potentialsStep || record.kind == PassKind::end) &&
               kept_.size() > 1 && labelsBefore(record, nodes)) {
        k.recordLabels = RecordLabels::asBefore;
    } else {
        k.recordLabels = RecordLabels::stored;
        store_.append(record.labelArc.data(), labelBytes);
    }
    k.steps = record.walk.stepCount;
    store_.append(record.walk.steps.data(), sizeof(WalkStep) * static_cast<std::size_t>(k.steps));
    if (labels == Labels::stored) {
        const auto count = static_cast<std::size_t>(nodes) + 1;
        store_.append(work.labelArc.data(), sizeof(int) * count);
        store_.append(work.labelGain.data(), sizeof(Real) * count);
        store_.append(work.labelFlow.data(), sizeof(Real) * count);
    }
    return k;
}

template <typename Real>
bool PassHistory<Real>::labelsBefore(const PassRecord<Real>& record, int nodes) const {
    if (record.labelCount != nodes + 1) return false;
    const Kept& before = kept_[kept_.size() - 2];
    if (before.labels == Labels::stored)
        return std::memcmp(record.labelArc.data(), labelsOf(before),
                           sizeof(int) * static_cast<std::size_t>(record.labelCount)) == 0;
    for (int v = 0; v < record.labelCount; ++v)
        if (record.labelArc[v] != (v == source_ ? -1 : 0)) return false;
    return true;
}

template <typename Real>
const unsigned char* PassHistory<Real>::labelsOf(const Kept& k) const {
    const std::size_t recordBytes = k.recordLabels == RecordLabels::stored
                                        ? sizeof(int) * static_cast<std::size_t>(k.labelCount)
                                        : 0;
    return store_.at(k.begin) + recordBytes + sizeof(WalkStep) * static_cast<std::size_t>(k.steps);
}

template <typename Real>
typename PassHistory<Real>::Entry PassHistory<Real>::entry(int pass) const {
    const auto index = static_cast<std::size_t>(pass - first_);
    const Kept& k = kept_[index];
    Entry e{{}, k.checked, k.checkEnabled};
    PassRecord<Real>& r = e.record;
    r.kind = k.kind;
    r.end = k.reason;
    r.iteration = k.iteration;
    r.checkAvailable = k.checkAvailable;
    r.labelCount = k.labelCount;
    r.pathEnd = k.pathEnd;
    r.cycleNode = k.cycleNode;
    r.walk.stepCount = k.steps;
    r.walk.lastNode = k.walkLastNode;
    r.walk.taken = k.walkTaken;
    r.pathFlow = k.pathFlow;
    r.limitArc = k.limitArc;
    r.theta = k.theta;
    r.thetaArc = k.thetaArc;
    r.thetaByShift = k.thetaByShift;
    r.noProgress = k.noProgress;
    r.inputFlat = k.inputFlat;
    r.rows = k.rows;
    if (r.labelCount > static_cast<int>(r.labelArc.size())) r.labelArc.resize(r.labelCount);
    const auto labelBytes = sizeof(int) * static_cast<std::size_t>(r.labelCount);
    const unsigned char* at = store_.at(k.begin);
    if (k.recordLabels == RecordLabels::stored) {
        std::memcpy(r.labelArc.data(), at, labelBytes);
        at += labelBytes;
    } else if (k.recordLabels == RecordLabels::asAfter) {
        std::memcpy(r.labelArc.data(), labelsOf(k), labelBytes);
    } else if (const Kept& before = kept_[index - 1]; before.labels == Labels::stored) {
        std::memcpy(r.labelArc.data(), labelsOf(before), labelBytes);
    } else {  // as resetLabels leaves them
        std::fill(r.labelArc.begin(), r.labelArc.begin() + r.labelCount, 0);
        r.labelArc[source_] = -1;
    }
    if (k.walkRoom > static_cast<int>(r.walk.steps.size())) r.walk.steps.resize(k.walkRoom);
    if (k.steps > 0)
        std::memcpy(static_cast<void*>(r.walk.steps.data()), at,
                    sizeof(WalkStep) * static_cast<std::size_t>(k.steps));
    return e;
}

template <typename Real>
void PassHistory<Real>::push(const Tables<Real>& tables, const PassRecord<Real>& record,
                             bool checkEnabled, const TextBox& box, int from) {
    if (kept_.empty()) return;
    const Solution<Real>& sol = tables.solution;
    const Scratch<Real>& work = tables.scratch;
    const int nodes = tables.network.nodeCount;
    const int arcs = tables.network.arcCount;
    // A pass that goes on after a flow change or a potentials step ends with resetLabels.
    const bool reset =
        (record.changedFlow() && !record.ended()) || record.kind == PassKind::potentialsStep;
    Kept& k = keep(record, checkEnabled, reset ? Labels::reset : Labels::stored, work, nodes);
    const Scalars<Real> before = scalarsOf(solution_, scratch_);
    store_.append(&before, sizeof before);
    k.blocks = store_.end();
    // What a pass of each kind can write; an end, rare, is compared whole.
    const bool end = record.kind == PassKind::end;
    if (end || record.kind == PassKind::labelling || record.changedFlow()) {
        keepChanged(arcStatusId, work.arcStatus, scratch_.arcStatus, 1, arcs + 1);
        keepChanged(nodeMarkId, work.nodeMark, scratch_.nodeMark, 0, nodes);
        keepChanged(pathArcsId, work.pathArcs, scratch_.pathArcs, 0, nodes + 1);
    }
    if (end) {
        keepChanged(walkStepsId, work.walk.steps, scratch_.walk.steps, 0,
                    static_cast<int>(work.walk.steps.size()));
        keepChanged(arcFlowId, sol.arcFlow, solution_.arcFlow, 1, arcs + 1);
    } else if (record.changedFlow()) {
        keepChanged(walkStepsId, work.walk.steps, scratch_.walk.steps, 0, work.walk.stepCount);
        for (int i = 0; i < work.walk.stepCount; ++i) {
            const int j = work.walk.steps[i].arc;
            keepChanged(arcFlowId, sol.arcFlow, solution_.arcFlow, j, j + 1);
        }
    }
    if (end || record.kind == PassKind::potentialsStep) {
        keepChanged(nodeDeltaId, work.nodeDelta, scratch_.nodeDelta, 0, nodes);
        keepChanged(arcDeltaId, work.arcDelta, scratch_.arcDelta, 1, arcs + 1);
        keepChanged(nodePotentialId, sol.nodePotential, solution_.nodePotential, 0, nodes);
        keepChanged(arcShiftId, sol.arcShift, solution_.arcShift, 1, arcs + 1);
    }
    putScalars(scalarsOf(sol, work), solution_, scratch_);
    k.end = store_.end();
    lines_.openBlock();
    lines_.appended(box, from);
    // Beyond the budget the oldest half goes: Back then stops at the oldest kept.
    if (store_.memoryBytes() + kept_.size() * sizeof(Kept) > stateBudget) {
        // The first pass kept must hold its record's label tree itself.
        std::size_t drop = kept_.size() / 2;
        while (drop > 1 && kept_[drop].recordLabels == RecordLabels::asBefore) --drop;
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop));
        first_ += static_cast<int>(drop);
        const std::uint32_t gone = kept_.front().begin.chunk;
        store_.dropBefore(gone);
        for (Kept& left : kept_) {
            left.begin.chunk -= gone;
            left.blocks.chunk -= gone;
            left.end.chunk -= gone;
        }
    }
}

template <typename Real>
void PassHistory<Real>::undo(int pass, const Network<Real>& net, Solution<Real>& sol,
                             Scratch<Real>& work) const {
    const Kept& k = kept_[static_cast<std::size_t>(pass - first_)];
    const unsigned char* at = store_.at(k.blocks);
    putScalars(read<Scalars<Real>>(at - sizeof(Scalars<Real>)), sol, work);
    for (const unsigned char* end = store_.at(k.end); at < end;) {
        const auto head = read<BlockHead>(at);
        at += sizeof(BlockHead);
        const std::size_t size = elementBytes<Real>(head.table);
        std::memcpy(tableBytes(head.table, sol, work) + size * static_cast<std::size_t>(head.first),
                    at, size * static_cast<std::size_t>(head.count));
        at += size * static_cast<std::size_t>(head.count);
    }
    // The labels after the pass before, from the solution before.
    const Kept& before = kept_[static_cast<std::size_t>(pass - 1 - first_)];
    if (before.labels == Labels::reset) {
        resetLabels(net, sol, work);
        return;
    }
    const auto count = static_cast<std::size_t>(net.nodeCount) + 1;
    const unsigned char* labels = labelsOf(before);
    copyBytes(work.labelArc.data(), labels, sizeof(int) * count);
    labels += sizeof(int) * count;
    copyBytes(work.labelGain.data(), labels, sizeof(Real) * count);
    labels += sizeof(Real) * count;
    copyBytes(work.labelFlow.data(), labels, sizeof(Real) * count);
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
    undo(latest(), tables.network, solution_, scratch_);
    store_.truncate(kept_.back().begin);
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
    out.tables.solution = current.solution;
    out.tables.scratch = current.scratch;
    for (int p = latest(); p > pass; --p)
        undo(p, current.network, out.tables.solution, out.tables.scratch);
    Entry e = entry(pass);
    out.last = std::move(e.record);
    out.checked = e.checked;
    return out;
}

template <typename Real>
std::size_t PassHistory<Real>::memoryBytes() const {
    return sizeof(*this) + store_.memoryBytes() + kept_.capacity() * sizeof(Kept) +
           lines_.memoryBytes();
}

template class PassHistory<float>;
template class PassHistory<double>;

}  // namespace korvel
