/*
 * Keeps the passes of a run so that an earlier state can be looked at or put back. A pass is
 * stored as a small record, with its label tree and walk steps in a byte store, while the solution
 * and scratch tables are copied whole at intervals as checkpoints. A state is rebuilt by copying
 * the nearest checkpoint at or before it and running the passes in between again. The history must
 * be started before passes are pushed, since a push onto an empty one does nothing. Records,
 * checkpoints and stored bytes are cut together, at the end when a pass is taken back and at the
 * front when the budget is passed.
 */
#include "app/history.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace korvel {

namespace {

// Copies in pieces of at most 1 KB: a longer memcpy becomes a string move,
// which costs as much here and counts a step for every byte under callgrind.
void copyBytes(void* to, const void* from, std::size_t size) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    constexpr std::size_t piece = 1024;
    for (; size > piece; size -= piece, out += piece, in += piece) std::memcpy(out, in, piece);
    // The loop leaves at most one full piece for this call: 2500 bytes go as 1024, 1024 and 452.
    std::memcpy(out, in, size);
}

}  // namespace

ByteStore& ByteStore::operator=(const ByteStore& other) {
    if (this == &other) return *this;
    chunkBytes_ = other.chunkBytes_;
    used_ = other.used_;
    usedIn_ = other.usedIn_;
    chunks_.clear();
    for (std::size_t c = 0; c < other.chunks_.size(); ++c) {
        chunks_.emplace_back(new unsigned char[chunkBytes_]);
        // The last chunk's fill is in used_, and its usedIn_ entry may lag behind; the earlier
        // chunks were closed with their fill written to usedIn_.
        const std::size_t inUse = c + 1 == other.chunks_.size() ? used_ : usedIn_[c];
        copyBytes(chunks_.back().get(), other.chunks_[c].get(), inUse);
    }
    return *this;
}

// Leaves one chunk in place, even of size 0, because end and append reach for the last chunk
// without asking whether there is one.
void ByteStore::reset(std::size_t chunkBytes) {
    chunks_.clear();
    usedIn_.clear();
    chunkBytes_ = chunkBytes;
    chunks_.emplace_back(new unsigned char[chunkBytes_]);
    usedIn_.push_back(0);
    used_ = 0;
}

// With chunks of 65536 bytes and 65000 in use, a request for 1000 closes the chunk at 65000 and
// opens another; the 536 bytes left over stay unused, so that a pass is not split.
void ByteStore::makeRoom(std::size_t bytes) {
    if (used_ + bytes <= chunkBytes_) return;
    usedIn_.back() = used_;
    chunks_.emplace_back(new unsigned char[std::max(chunkBytes_, bytes)]);
    chunkBytes_ = std::max(chunkBytes_, bytes);
    usedIn_.push_back(0);
    used_ = 0;
}

// Checks no bounds: the caller first asks makeRoom for the sum of what it is about to append.
void ByteStore::append(const void* data, std::size_t size) {
    copyBytes(chunks_.back().get() + used_, data, size);
    used_ += static_cast<std::uint32_t>(size);
}

void ByteStore::truncate(Place place) {
    // The chunk of the place itself stays, and its offset becomes the new fill.
    chunks_.resize(static_cast<std::size_t>(place.chunk) + 1);
    usedIn_.resize(chunks_.size());
    used_ = place.offset;
}

void ByteStore::dropBefore(std::uint32_t chunk) {
    if (chunk == 0) return;
    // The last chunk has to survive, so `chunk` must be below the number of chunks. Places held
    // elsewhere are not touched here; push lowers them itself.
    usedIn_.back() = used_;
    chunks_.erase(chunks_.begin(), chunks_.begin() + chunk);
    usedIn_.erase(usedIn_.begin(), usedIn_.begin() + chunk);
}

template <typename Real>
void PassHistory<Real>::clear() {
    kept_.clear();
    checkpoints_.clear();
    first_ = 0;
    store_.reset(0);
}

template <typename Real>
void PassHistory<Real>::runAgain(Tables<Real>& tables) {
    MemoryTextBox box;  // an end writes its totals; nobody reads them
    runPass(tables, box, false, ".");
}

template <typename Real>
void PassHistory<Real>::start(const Tables<Real>& tables, bool checkEnabled) {
    clear();
    // Records are found at index pass - first_, so first_ has to be the iteration the tables stand
    // at.
    first_ = tables.scratch.iteration;
    source_ = tables.network.source;
    // A checkpoint costs a copy of the tables a pass reads and writes; one in
    // so many passes that its copy costs a small share of theirs, and Back runs
    // at most that many passes again.
    const auto nodes = static_cast<std::size_t>(tables.network.nodeCount) + 1;
    const auto arcs = static_cast<std::size_t>(tables.network.arcCount) + 1;
    stateBytes_ = sizeof(Checkpoint) + arcs * (sizeof(ArcClass) + 4 * sizeof(Real)) +
                  nodes * (3 * sizeof(int) + 6 * sizeof(Real) + 2 * sizeof(WalkStep));
    // The interval grows with the size of a checkpoint: 51200 bytes give 100 passes, 10240 would
    // give 20 and are raised to 32, and 200000 would give 390 and are cut to 256.
    every_ = static_cast<int>(std::clamp<std::size_t>(stateBytes_ / 512, 32, 256));
    store_.reset(std::max<std::size_t>(64 * (nodes * sizeof(int) + 2 * nodes * sizeof(WalkStep)),
                                       std::size_t{1} << 16));
    // This checkpoint at first_ ends the downward searches in view and back, which test for no
    // lower bound.
    keepState(first_, tables);
    keep(PassRecord<Real>{}, checkEnabled);
}

template <typename Real>
void PassHistory<Real>::restart(const Tables<Real>& tables, const PassRecord<Real>& latest,
                                bool checkEnabled) {
    // start keeps a blank record for the present state; it is swapped for the real one, while the
    // checkpoint made by start stays.
    start(tables, checkEnabled);
    kept_.clear();
    keep(latest, checkEnabled);
}

// The network and classes are left out; view takes them from the current tables.
template <typename Real>
void PassHistory<Real>::keepState(int pass, const Tables<Real>& tables) {
    Checkpoint& c = checkpoints_.emplace_back();
    c.pass = pass;
    c.solution = tables.solution;
    c.scratch = tables.scratch;
}

template <typename Real>
void PassHistory<Real>::keep(const PassRecord<Real>& record, bool checkEnabled) {
    Kept& k = kept_.emplace_back();
    k.kind = record.kind;
    k.reason = record.end;
    k.iteration = record.iteration;
    k.checkAvailable = record.checkAvailable;
    k.labelCount = record.labelCount;
    k.pathEnd = record.pathEnd;
    k.cycleNode = record.cycleNode;
    k.steps = record.walk.stepCount;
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
    const std::size_t labelBytes = sizeof(int) * static_cast<std::size_t>(record.labelCount);
    const std::size_t stepBytes = sizeof(WalkStep) * static_cast<std::size_t>(k.steps);
    // Room is asked for both parts at once, since entry reads the steps directly behind the labels
    // through one pointer.
    store_.makeRoom(labelBytes + stepBytes);
    k.labels = store_.end();
    store_.append(record.labelArc.data(), labelBytes);
    store_.append(record.walk.steps.data(), stepBytes);
}

// The pass must lie in first()..latest(); the index is not checked.
template <typename Real>
typename PassHistory<Real>::Entry PassHistory<Real>::entry(int pass) const {
    const Kept& k = kept_[static_cast<std::size_t>(pass - first_)];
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
    const std::size_t labelBytes = sizeof(int) * static_cast<std::size_t>(r.labelCount);
    const unsigned char* at = store_.at(k.labels);
    if (r.labelCount > static_cast<int>(r.labelArc.size())) r.labelArc.resize(r.labelCount);
    copyBytes(r.labelArc.data(), at, labelBytes);
    // The walk's table gets back its recorded size, though just the steps in use were stored and
    // are filled in.
    if (k.walkRoom > static_cast<int>(r.walk.steps.size())) r.walk.steps.resize(k.walkRoom);
    copyBytes(r.walk.steps.data(), at + labelBytes,
              sizeof(WalkStep) * static_cast<std::size_t>(k.steps));
    return e;
}

template <typename Real>
void PassHistory<Real>::push(const Tables<Real>& tables, const PassRecord<Real>& record,
                             bool checkEnabled) {
    if (kept_.empty()) return;
    keep(record, checkEnabled);
    // With an interval of 32 from pass 0, checkpoints fall at 32, 64 and so on.
    if (latest() - checkpoints_.back().pass >= every_) keepState(latest(), tables);
    // Beyond the budget the oldest half goes, from a checkpoint on: Back then
    // stops at the oldest kept.
    if (store_.memoryBytes() + kept_.size() * sizeof(Kept) + checkpoints_.size() * stateBytes_ >
            stateBudget &&
        checkpoints_.size() > 2) {
        // With checkpoints at 0, 32, 64 and 96, c is 2 and drop is 64: the records of passes 0 to
        // 63 go and first_ becomes 64, again the pass of the first checkpoint.
        const std::size_t c = checkpoints_.size() / 2;
        const auto drop = static_cast<std::size_t>(checkpoints_[c].pass - first_);
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop));
        checkpoints_.erase(checkpoints_.begin(),
                           checkpoints_.begin() + static_cast<std::ptrdiff_t>(c));
        first_ += static_cast<int>(drop);
        // The chunk holding the oldest kept pass may also hold bytes of dropped ones; it stays
        // until no kept pass lies in it.
        const std::uint32_t gone = kept_.front().labels.chunk;
        store_.dropBefore(gone);
        for (Kept& left : kept_) left.labels.chunk -= gone;
    }
}

template <typename Real>
void PassHistory<Real>::checked() {
    if (!kept_.empty()) kept_.back().checked = true;
}

template <typename Real>
typename PassHistory<Real>::Entry PassHistory<Real>::back(Tables<Real>& tables) {
    // The place must be read before its record is popped. There must be an earlier pass to return
    // to, which canGoBack tells.
    store_.truncate(kept_.back().labels);
    kept_.pop_back();
    while (checkpoints_.back().pass > latest()) checkpoints_.pop_back();
    // The state is rebuilt in a copy first, then moved into the caller's tables; their network
    // stays as it is.
    PassView<Real> state = view(latest(), tables);
    tables.solution = std::move(state.tables.solution);
    tables.scratch = std::move(state.tables.scratch);
    // Classes put back need not be those labelling keeps for the potentials now
    // standing: it takes them afresh.
    tables.classes.taken = false;
    return entry(latest());
}

template <typename Real>
PassView<Real> PassHistory<Real>::view(int pass, const Tables<Real>& current) const {
    auto c = checkpoints_.size() - 1;
    while (checkpoints_[c].pass > pass) --c;
    PassView<Real> out;
    out.tables.network = current.network;
    out.tables.classes = current.classes;  // sized for the network; taken afresh
    out.tables.classes.taken = false;
    out.tables.solution = checkpoints_[c].solution;
    out.tables.scratch = checkpoints_[c].scratch;
    // From a checkpoint at 64, pass 70 takes six runs, for p from 64 to 69; a pass with its own
    // checkpoint takes none.
    for (int p = checkpoints_[c].pass; p < pass; ++p) runAgain(out.tables);
    Entry e = entry(pass);
    out.last = std::move(e.record);
    out.checked = e.checked;
    return out;
}

template <typename Real>
std::size_t PassHistory<Real>::memoryBytes() const {
    return sizeof(*this) + store_.memoryBytes() + kept_.capacity() * sizeof(Kept) +
           checkpoints_.size() * stateBytes_;
}

// The member templates are defined in this source file, so both number types must be instantiated
// here for other files to link.
template class PassHistory<float>;
template class PassHistory<double>;

}  // namespace korvel
