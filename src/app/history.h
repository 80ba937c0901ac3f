// The history of a run: the tables after the read and after every pass since,
// so that the last pass can be taken back (Back) and any pass looked at again
// (the timeline, the results table). The lines the program appended to the text
// box are the report document's (report_document.h), block by pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "flow/driver.h"
#include "network/network.h"
#include "network/text_box.h"

namespace korvel {

// One pass as the timeline shows it: the tables it left, its record, and
// whether a check came after it. Named as a computation's, so that whatever
// draws a computation draws a pass.
template <typename Real>
struct PassView {
    Tables<Real> tables;
    PassRecord<Real> last;
    bool checked = false;
    bool checkedSinceChange() const { return checked; }
    template <typename Visitor>
    decltype(auto) visitComputation(Visitor&& visitor) const {
        return visitor(*this);
    }
};

// Bytes kept one after another in chunks that never move: a pass's bytes lie
// in one chunk, made room for before the pass appends them, so that growing
// copies nothing and the oldest chunks can be given back.
class ByteStore {
  public:
    struct Place {
        std::uint32_t chunk = 0;
        std::uint32_t offset = 0;
    };

    ByteStore() = default;
    ByteStore(const ByteStore& other) { *this = other; }
    ByteStore(ByteStore&&) noexcept = default;
    ByteStore& operator=(const ByteStore& other);
    ByteStore& operator=(ByteStore&&) noexcept = default;
    ~ByteStore() = default;

    // Empties the store; later chunks hold at least `chunkBytes`.
    void reset(std::size_t chunkBytes);
    // Room for `bytes` more in the current chunk, or a new chunk.
    void makeRoom(std::size_t bytes);
    void append(const void* data, std::size_t size);
    Place end() const { return {static_cast<std::uint32_t>(chunks_.size() - 1), used_}; }
    const unsigned char* at(Place place) const { return chunks_[place.chunk].get() + place.offset; }
    // Forgets everything from `place` on.
    void truncate(Place place);
    // Gives back the chunks before `chunk`; the places of later bytes move down by as many chunks.
    void dropBefore(std::uint32_t chunk);
    std::size_t memoryBytes() const { return chunks_.size() * chunkBytes_; }

  private:
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    std::vector<std::uint32_t> usedIn_;  // the bytes in use in each chunk
    std::size_t chunkBytes_ = 0;
    std::uint32_t used_ = 0;  // in the last chunk
};

// The history keeps every pass's record, and the whole state after every so
// many passes: the state after any pass is the nearest one kept before it with
// the passes since run again, which the method does the same every time. A
// pass thus costs the history its record, and the state one copy in many.
template <typename Real>
class PassHistory {
  public:
    // A pass as kept: its record without the label tree and the walk's steps,
    // which lie in the store.
    struct Kept {
        PassKind kind = PassKind::none;
        EndReason reason = EndReason::none;
        int iteration = 0;
        bool checkAvailable = false;
        int labelCount = 0;
        int pathEnd = 0;
        int cycleNode = -1;
        std::int32_t steps = 0;
        int walkLastNode = 0;
        Real walkTaken = 0;
        Real pathFlow = 0;
        int limitArc = 0;
        Real theta = 0;
        int thetaArc = 0;
        bool thetaByShift = false;
        bool noProgress = false;
        bool inputFlat = false;
        ReportRows rows;
        std::int32_t walkRoom = 0;  // the walk's table size, as the record had it
        bool checked = false;
        bool checkEnabled = false;
        ByteStore::Place labels;  // in store_: the label tree, then the walk's steps
    };
    // The state after a pass, kept whole.
    struct Checkpoint {
        int pass = 0;
        Solution<Real> solution;
        Scratch<Real> scratch;
    };
    // A kept pass as the fronts read it.
    struct Entry {
        PassRecord<Real> record;    // kind none for the state as read
        bool checked = false;       // a check came after it
        bool checkEnabled = false;  // the check button as the pass left it
    };

    // A run that is kept to this size drops its oldest passes (not their lines):
    // only a run far longer than any seen comes near it.
    static constexpr std::size_t stateBudget = std::size_t{64} << 20;

    // Starts over on tables just read: the state of iteration 0.
    void start(const Tables<Real>& tables, bool checkEnabled);
    // Starts over on the tables as the latest pass, `latest`, left them: that
    // pass alone is kept, with its record.
    void restart(const Tables<Real>& tables, const PassRecord<Real>& latest, bool checkEnabled);
    void clear();
    // After a pass that computed something.
    void push(const Tables<Real>& tables, const PassRecord<Real>& record, bool checkEnabled);
    // After a check.
    void checked();

    bool empty() const { return kept_.empty(); }
    bool canGoBack() const { return kept_.size() > 1; }
    // The passes kept: first()..latest(), each by its iteration.
    int first() const { return first_; }
    int latest() const { return first_ + static_cast<int>(kept_.size()) - 1; }
    Entry entry(int pass) const;

    // Takes the latest pass back: the tables as the pass before left them.
    // Returns the entry now latest.
    Entry back(Tables<Real>& tables);
    // The tables after a kept pass, from the current ones.
    PassView<Real> view(int pass, const Tables<Real>& current) const;
    // Every kept pass from the latest back to the first: visit(pass, solution,
    // record) with the solution after it.
    template <typename Visit>
    void visitBackwards(const Tables<Real>& current, Visit&& visit) const {
        std::vector<Solution<Real>> solutions;
        for (auto c = checkpoints_.size(); c-- > 0;) {
            const int from = checkpoints_[c].pass;
            const int to = c + 1 < checkpoints_.size() ? checkpoints_[c + 1].pass - 1 : latest();
            Tables<Real> tables;
            tables.network = current.network;
            tables.classes = current.classes;
            tables.classes.taken = false;
            tables.solution = checkpoints_[c].solution;
            tables.scratch = checkpoints_[c].scratch;
            solutions.clear();
            solutions.push_back(tables.solution);
            for (int p = from + 1; p <= to; ++p) {
                runAgain(tables);
                solutions.push_back(tables.solution);
            }
            for (int p = to; p >= from; --p)
                visit(p, solutions[static_cast<std::size_t>(p - from)], entry(p).record);
        }
    }

    std::size_t memoryBytes() const;

  private:
    void keep(const PassRecord<Real>& record, bool checkEnabled);
    void keepState(int pass, const Tables<Real>& tables);
    // One pass more on tables taken from the history, with nothing reported.
    static void runAgain(Tables<Real>& tables);

    std::vector<Kept> kept_;
    std::deque<Checkpoint> checkpoints_;  // in order of their passes, the first at first_
    int first_ = 0;
    int source_ = 0;
    int every_ = 1;               // passes between checkpoints
    std::size_t stateBytes_ = 0;  // the bytes of a checkpoint
    ByteStore store_;             // the records' label trees and walks, one after another
};

}  // namespace korvel
