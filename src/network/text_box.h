// The big text box as the program sees it: a list of logical lines.
#pragma once

#include <string>
#include <string_view>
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
};

// Splits a text into lines by the rule of setText.
std::vector<std::string> splitLines(std::string_view text);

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

    const std::vector<std::string>& lines() const { return lines_; }
    // All lines, each ended by a newline.
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace korvel
