// The report as the program writes it into the text box: the one writer of the
// box. Every line the program appends goes through here (a pass's report, a
// check, an earlier run's report kept above a new one), and every line it
// takes away (Back, Repeat, Clear, an old report set aside on Open), so that it
// knows which lines are the program's and which pass each belongs to.
//
// The user may type in the same box between commands (the network text lives
// there too). While nobody else changed the box, where the program's lines
// stand is exactly what the document recorded as it wrote them. Once the box
// changed under it, the document finds its lines again, once, from the lines
// as it wrote them: a line counts as the program's only while it still reads
// as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/text_box.h"

namespace korvel {

class ReportDocument {
  public:
    explicit ReportDocument(TextBox& box) : box_(&box) {}

    const TextBox& box() const { return *box_; }

    // The program's lines as written, one after another in chunks that
    // never move: keeping a line copies it once, and nothing kept is copied again.
    class Lines {
      public:
        Lines() = default;
        Lines(const Lines& other) { *this = other; }
        Lines(Lines&&) noexcept = default;
        Lines& operator=(const Lines& other);
        Lines& operator=(Lines&&) noexcept = default;
        ~Lines() = default;

        int count() const { return static_cast<int>(lines_.size()); }
        std::string_view view(int j) const {
            const Line& line = lines_[static_cast<std::size_t>(j)];
            return {chunks_[line.chunk].data.get() + line.offset, line.size};
        }
        // Room for `room` characters of a line at the end, to be written; the
        // first `used` of them are then the next line.
        char* start(std::size_t room);
        void finish(std::size_t used);
        void add(std::string_view text);
        void truncate(int count);  // keeps the first `count`
        std::size_t memoryBytes() const;

      private:
        static constexpr std::size_t chunkBytes = std::size_t{1} << 16;
        struct Chunk {
            std::unique_ptr<char[]> data;
            std::size_t used = 0;
            std::size_t capacity = 0;
        };
        struct Line {
            std::uint32_t chunk = 0;
            std::uint32_t offset = 0;
            std::uint32_t size = 0;
        };
        std::vector<Chunk> chunks_;
        std::vector<Line> lines_;
    };

    // The whole box.
    // Replaces the box's content (a file, a text handed in): none of it is the program's.
    void setText(std::string_view text);
    void clear();
    // Everything the box held and what of it was the program's, for putting back.
    struct Saved {
        std::vector<std::string> lines;
        std::vector<int> blockStart;
        std::vector<int> at;
        Lines written;
        bool known = false;  // the record was exact when taken
    };
    // Empties the box; restore() puts back what it returns, as it stood.
    Saved takeAll();
    void restore(const Saved& saved);
    // Takes away the lines from `first` to the end: a report saved in a file,
    // after the network just read, which is not this run's.
    void dropTail(int first);

    // Blocks.
    // Block 0 holds what comes before the first pass (a check), block k the
    // lines of pass k and of the checks after it.
    void forget();  // nothing in the box is the program's any more: no blocks
    void openBlock() { blockStart_.push_back(lineCount()); }  // for the lines written next
    int blockCount() const { return static_cast<int>(blockStart_.size()); }
    int lineCount() const { return static_cast<int>(at_.size()); }

    // Appends to the box and nothing else; what it appends becomes the
    // program's with keep() or keepAsBlock(), and stays the user's otherwise.
    // A writer that does not keep (korvel-cli's, which keeps no history)
    // takes no note of its lines at all. The document has one, handed out
    // afresh by writer() for each command that writes.
    class Writer final : public TextBox {
      public:
        int add(std::string_view text) override;
        std::string line(int index) const override { return box_->line(index); }
        int count() const override { return box_->count(); }
        bool lineIs(int index, std::string_view text) const override {
            return box_->lineIs(index, text);
        }
        void appendLine(int index, std::string& out) const override {
            box_->appendLine(index, out);
        }
        char* startLine(std::size_t room) override;
        int finishLine(std::size_t used) override;
        // Only what it wrote itself.
        void replace(int index, std::string_view text) override;
        void extend(int index, std::string_view piece) override;
        // Never: nothing but appending.
        void remove(int) override {}
        void clear() override {}
        void setText(std::string_view) override {}
        bool takesTyping() const override { return box_->takesTyping(); }

      private:
        friend class ReportDocument;
        TextBox* box_ = nullptr;
        ReportDocument* document_ = nullptr;  // null where nothing is kept
        int from_ = 0;                        // the first line it wrote
        std::uint64_t before_ = 0;            // the box's revision before it wrote
        bool rewritten_ = false;              // a line it wrote changed after it was noted
    };
    // The writer for the next lines (those a writer before it left unkept are forgotten).
    Writer& writer(bool keeping = true) {
        if (written_.count() > lineCount()) written_.truncate(lineCount());
        writer_.box_ = box_;
        writer_.document_ = keeping && !blockStart_.empty() ? this : nullptr;
        writer_.from_ = box_->count();
        writer_.before_ = box_->revision();
        writer_.rewritten_ = false;
        return writer_;
    }
    // The lines the writer appended: the last block's. Nothing without a block.
    void keep(Writer& writer) {
        if (writer.document_ == this) note(writer, false);
    }
    // The same in a block of their own (a pass).
    void keepAsBlock(Writer& writer) {
        if (writer.document_ == this) note(writer, true);
    }

    // Taking away.
    // The last block's lines out of the box wherever they stand, the block with
    // them; every other line stays. Returns how many lines went.
    int removeLastBlock();
    // Every line of the program's out of the box; the blocks stay, empty.
    int removeAll();

    // Where the lines stand.
    // The program's lines that stand in the box, in order.
    std::vector<int> standing() const;
    bool anyStanding() const;
    // The box without them, every line ended by a newline.
    std::string typedText() const;
    // Where a line of the box stands among the program's: its block and its
    // place in the block (0 the first line the block was written with);
    // {-1, -1} for a line that is not the program's.
    struct Place {
        int block = -1;
        int line = -1;
    };
    Place placeOf(int line) const;
    int blockAt(int line) const { return placeOf(line).block; }
    // The first line of a block that still stands in the box, -1 if none does.
    int firstLineOf(int block) const;

    std::size_t memoryBytes() const;

  private:
    void note(Writer& writer, bool asBlock);
    // Brings at_ up to date with the box, if someone else changed it.
    void sync() const;
    void locate() const;
    int blockOf(int index) const;
    // The record is exact for the box as it stands now.
    void settled() const {
        known_ = true;
        revision_ = box_->revision();
    }

    TextBox* box_;
    Writer writer_;
    std::vector<int> blockStart_;  // the index of each block's first line in written_
    // The program's lines as written, in order, and those of a writer not yet kept.
    Lines written_;
    // Where each kept line stands in the box, -1 where it no longer does; valid
    // while known_ and the box's revision is revision_.
    mutable std::vector<int> at_;
    mutable bool known_ = true;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace korvel
