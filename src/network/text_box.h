// The big text box as the program sees it: a list of logical lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel {

class TextBox {
  public:
    virtual ~TextBox() = default;

    // Adds a line at the end and returns its index.
    virtual int add(std::string_view text) = 0;
    // The line at an index; an index outside the box reads as an empty line.
    virtual std::string line(int index) const = 0;
    virtual void replace(int index, std::string_view text) = 0;
    virtual int count() const = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;
    // Replaces the whole content. CR LF, LF and CR each end a line; a line end
    // at the very end of the text opens no further line.
    virtual void setText(std::string_view text) = 0;

    // Appends a piece to the end of a line.
    virtual void extend(int index, std::string_view piece);
    // Whether a person can edit the box between commands: korvel-cli's cannot,
    // and forgets the lines it passed on.
    virtual bool takesTyping() const { return true; }
    // Whether the line at an index reads `text`, without a copy where the box can.
    virtual bool lineIs(int index, std::string_view text) const { return line(index) == text; }
    // Appends the line at an index to `out`, without a copy where the box can.
    virtual void appendLine(int index, std::string& out) const { out += line(index); }

    // A line written in place: startLine gives room for `room` characters, and
    // finishLine adds the first `used` of them as a line at the end and returns
    // its index. Nothing else touches the box in between.
    virtual char* startLine(std::size_t room);
    virtual int finishLine(std::size_t used);

    // Goes up with every change to the lines, whoever makes it: whoever keeps
    // where lines stand can tell whether someone else changed the box since.
    std::uint64_t revision() const { return revision_; }

  protected:
    // Every change to the lines calls this.
    void changed() { ++revision_; }

  private:
    std::string pending_;
    std::uint64_t revision_ = 0;
};

// Splits a text into lines by the rule of setText.
std::vector<std::string> splitLines(std::string_view text);

// The lines one after another in one buffer, with where each ends: a text of
// millions of blank lines costs four bytes a line.
class MemoryTextBox final : public TextBox {
  public:
    int add(std::string_view text) override;
    std::string line(int index) const override;
    void replace(int index, std::string_view text) override;
    int count() const override;
    void remove(int index) override;
    void clear() override;
    void setText(std::string_view text) override;
    void extend(int index, std::string_view piece) override;
    bool lineIs(int index, std::string_view text) const override { return view(index) == text; }
    void appendLine(int index, std::string& out) const override { out += view(index); }
    // Straight into the buffer of the lines.
    char* startLine(std::size_t room) override;
    int finishLine(std::size_t used) override;

    // The line at an index, valid until the box next changes.
    std::string_view view(int index) const;
    std::vector<std::string> lines() const;
    // All lines, each ended by a newline.
    std::string text() const;

  private:
    // Lines by pages of 4096: a line's end is kept from its page's start, so that
    // 32 bits hold it however long the whole text grows, and a box of millions of
    // lines grows by a page at a time, never by copying all its line ends.
    static constexpr int pageShift = 12;
    static constexpr std::size_t pageLines = std::size_t{1} << pageShift;
    struct Page {
        std::size_t start = 0;            // where its first line starts in chars_
        std::vector<std::uint32_t> ends;  // its lines' ends, from start
    };

    bool has(int index) const { return index >= 0 && static_cast<std::size_t>(index) < count_; }
    std::size_t start(std::size_t i) const {
        return i % pageLines == 0 ? pages_[i >> pageShift].start : end(i - 1);
    }
    std::size_t end(std::size_t i) const {
        const Page& page = pages_[i >> pageShift];
        return page.start + page.ends[i % pageLines];
    }
    // Records the next line, [start, end) of chars_.
    void push(std::size_t start, std::size_t end);
    // Puts `text` in place of chars_[from, to) within line i.
    void splice(std::size_t i, std::size_t from, std::size_t to, std::string_view text);

    // Characters that make room at their end without filling it first.
    class Chars {
      public:
        Chars() = default;
        Chars(const Chars& other) { *this = other; }
        Chars(Chars&& other) noexcept { *this = std::move(other); }
        Chars& operator=(const Chars& other);
        Chars& operator=(Chars&& other) noexcept {
            data_ = std::move(other.data_);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
            return *this;
        }
        std::size_t size() const { return size_; }
        const char* data() const { return data_.get(); }
        void reserve(std::size_t capacity);
        char* grow(std::size_t more);  // `more` characters at the end, to be written
        void shrink(std::size_t size) { size_ = size; }
        void replace(std::size_t from, std::size_t length, std::string_view text);

      private:
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    Chars chars_;
    std::vector<Page> pages_;
    std::size_t count_ = 0;
    std::size_t started_ = 0;  // where the line being written starts
};

}  // namespace korvel
