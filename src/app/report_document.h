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
#include <string>
#include <string_view>
#include <vector>

#include "network/text_box.h"

namespace korvel {

class ReportDocument {
  public:
    explicit ReportDocument(TextBox& box) : box_(&box) {}

    const TextBox& box() const { return *box_; }

    // The whole box.
    // Replaces the box's content (a file, a text handed in): none of it is the program's.
    void setText(std::string_view text);
    void clear();
    // Everything the box held and what of it was the program's, for putting back.
    struct Saved {
        std::vector<std::string> lines;
        std::vector<int> blockStart;
        std::vector<int> at;
        MemoryTextBox written;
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
    void forget();     // nothing in the box is the program's any more: no blocks
    void openBlock();  // a block for the lines written next
    int blockCount() const { return static_cast<int>(blockStart_.size()); }
    int lineCount() const { return written_.count(); }

    // Appends to the box and nothing else; what it appends becomes the
    // program's with keep() or keepAsBlock(), and stays the user's otherwise
    // (a run whose lines are not kept, as korvel-cli's).
    class Writer final : public TextBox {
      public:
        explicit Writer(ReportDocument& document)
            : box_(*document.box_),
              from_(document.box_->count()),
              before_(document.box_->revision()) {}
        int add(std::string_view text) override { return box_.add(text); }
        std::string line(int index) const override { return box_.line(index); }
        int count() const override { return box_.count(); }
        bool lineIs(int index, std::string_view text) const override {
            return box_.lineIs(index, text);
        }
        void appendLine(int index, std::string& out) const override { box_.appendLine(index, out); }
        // Only what it wrote itself.
        void replace(int index, std::string_view text) override {
            if (index >= from_) box_.replace(index, text);
        }
        void extend(int index, std::string_view piece) override {
            if (index >= from_) box_.extend(index, piece);
        }
        char* startLine(std::size_t room) override { return box_.startLine(room); }
        int finishLine(std::size_t used) override { return box_.finishLine(used); }
        // Never: nothing but appending.
        void remove(int) override {}
        void clear() override {}
        void setText(std::string_view) override {}
        bool takesTyping() const override { return box_.takesTyping(); }

      private:
        friend class ReportDocument;
        TextBox& box_;
        int from_;              // the first line it wrote
        std::uint64_t before_;  // the box's revision before it wrote
    };
    Writer writer() { return Writer(*this); }
    // The lines a writer appended: the last block's. Nothing without a block.
    void keep(const Writer& writer);
    // The same in a block of their own (a pass).
    void keepAsBlock(const Writer& writer);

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
    // Brings at_ up to date with the box, if someone else changed it.
    void sync() const;
    void locate() const;
    void take(int from);
    int blockOf(int index) const;
    // The record is exact for the box as it stands now.
    void settled() const {
        known_ = true;
        revision_ = box_->revision();
    }

    TextBox* box_;
    std::vector<int> blockStart_;  // the index of each block's first line in written_
    MemoryTextBox written_;        // the program's lines as written, in order
    // Where each of them stands in the box, -1 where it no longer does; valid
    // while known_ and the box's revision is revision_.
    mutable std::vector<int> at_;
    mutable bool known_ = true;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace korvel
