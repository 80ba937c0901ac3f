// The big text box over the editor widget.
#pragma once

#include <QMetaObject>
#include <functional>
#include <string>
#include <vector>

#include "network/text_box.h"

class QPlainTextEdit;

namespace korvel {

// The lines live here and the widget is brought up to date by flush(): a run
// writes thousands of lines a piece at a time, and the editor lays out every
// change it is given. Only the tail that changed since the last flush is
// rewritten. What the user types is read back before the next operation.
//
// The widget holds every line followed by a line end, so that an empty box and
// a box of one empty line look different to the reader of its text.
class MemoTextBox final : public TextBox {
  public:
    explicit MemoTextBox(QPlainTextEdit& memo);
    ~MemoTextBox() override;
    MemoTextBox(const MemoTextBox&) = delete;
    MemoTextBox& operator=(const MemoTextBox&) = delete;

    int add(std::string_view text) override;
    std::string line(int index) const override;
    void replace(int index, std::string_view text) override;
    int count() const override;
    void remove(int index) override;
    void clear() override;
    void setText(std::string_view text) override;
    void extend(int index, std::string_view piece) override;
    bool lineIs(int index, std::string_view text) const override;

    // Shows the lines written since the last flush. What the program writes
    // starts a fresh undo history: undo only ever takes back what the user typed
    // since, never brings back text of an earlier network or report.
    void flush();
    // Starts a fresh undo history without writing (Repeat, which only reads the box).
    void forgetHistory();

    // Told of every change the user makes to the text (the program's own
    // writing is not the user's).
    std::function<void()> onTyped;

  private:
    void readWidget() const;
    void touched(int index);

    QPlainTextEdit& memo_;
    QMetaObject::Connection watch_;
    mutable std::vector<std::string> lines_;
    // The widget shows lines_[0..shown_) as they are, each with its line end;
    // whatever follows them is replaced by the next flush.
    mutable std::size_t shown_ = 0;
    mutable bool tail_ = false;        // the widget holds text after the shown lines
    mutable bool userEdited_ = false;  // the widget changed since it was last read
    bool writing_ = false;
};

}  // namespace korvel
