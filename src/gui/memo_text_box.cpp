#include "gui/memo_text_box.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace korvel {

namespace {

// A line end inside a line would split it into two blocks of the editor and put
// the blocks out of step with the lines; it is shown as a break within the line.
void appendShown(std::string& out, const std::string& line) {
    if (line.find_first_of("\r\n") == std::string::npos) {
        out += line;
        return;
    }
    for (char c : line) {
        if (c == '\r' || c == '\n')
            out += "\u2028";
        else
            out += c;
    }
}

}  // namespace

MemoTextBox::MemoTextBox(QPlainTextEdit& memo) : memo_(memo) {
    watch_ = QObject::connect(memo_.document(), &QTextDocument::contentsChange, &memo_,
                              [this](int, int removed, int added) {
                                  if (writing_ || (removed == 0 && added == 0)) return;
                                  userEdited_ = true;
                                  changed();
                                  if (onTyped) onTyped();
                              });
    userEdited_ = !memo_.document()->isEmpty();
}

MemoTextBox::~MemoTextBox() { QObject::disconnect(watch_); }

void MemoTextBox::readWidget() const {
    if (!userEdited_) return;
    userEdited_ = false;
    std::vector<std::string> blocks;
    bool foreignBreak = false;  // a CR or a soft line break that the user put into a line
    const QTextDocument* doc = memo_.document();
    blocks.reserve(static_cast<std::size_t>(doc->blockCount()));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QString text = b.text();
        if (text.contains(QChar::LineSeparator) || text.contains(u'\r')) {
            text.replace(QChar::LineSeparator, u'\n');
            foreignBreak = true;
        }
        blocks.push_back(text.toStdString());
    }
    if (foreignBreak) {
        std::string all;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i > 0) all += '\n';
            all += blocks[i];
        }
        lines_ = splitLines(all);
        shown_ = 0;
        tail_ = true;
        return;
    }
    // Blocks are the lines; a last empty block is the place after the last line end.
    const bool ended = blocks.back().empty();
    if (ended) blocks.pop_back();
    lines_ = std::move(blocks);
    shown_ = ended ? lines_.size() : lines_.size() - 1;
    tail_ = !ended;
}

void MemoTextBox::touched(int index) {
    shown_ = std::min(shown_, static_cast<std::size_t>(index));
    tail_ = true;
}

int MemoTextBox::add(std::string_view text) {
    readWidget();
    changed();
    lines_.emplace_back(text);
    return static_cast<int>(lines_.size()) - 1;
}

std::string MemoTextBox::line(int index) const {
    readWidget();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return {};
    return lines_[static_cast<std::size_t>(index)];
}

bool MemoTextBox::lineIs(int index, std::string_view text) const {
    readWidget();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return text.empty();
    return lines_[static_cast<std::size_t>(index)] == text;
}

void MemoTextBox::replace(int index, std::string_view text) {
    readWidget();
    changed();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    lines_[static_cast<std::size_t>(index)] = text;
    touched(index);
}

int MemoTextBox::count() const {
    readWidget();
    return static_cast<int>(lines_.size());
}

void MemoTextBox::remove(int index) {
    readWidget();
    changed();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    lines_.erase(lines_.begin() + index);
    touched(index);
}

void MemoTextBox::clear() {
    readWidget();
    changed();
    lines_.clear();
    touched(0);
}

void MemoTextBox::setText(std::string_view text) {
    readWidget();
    changed();
    lines_ = splitLines(text);
    touched(0);
}

void MemoTextBox::extend(int index, std::string_view piece) {
    readWidget();
    changed();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    lines_[static_cast<std::size_t>(index)].append(piece);
    touched(index);
}

void MemoTextBox::flush() {
    // After the user's edit nothing of ours is pending: every operation reads the widget first.
    if (userEdited_) return;
    if (shown_ == lines_.size() && !tail_) return;
    std::size_t size = 0;
    for (std::size_t i = shown_; i < lines_.size(); ++i) size += lines_[i].size() + 1;
    std::string tail;
    tail.reserve(size);
    for (std::size_t i = shown_; i < lines_.size(); ++i) {
        appendShown(tail, lines_[i]);
        tail += '\n';
    }
    QTextDocument* doc = memo_.document();
    QTextCursor cursor(doc);
    cursor.setPosition(doc->findBlockByNumber(static_cast<int>(shown_)).position());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    writing_ = true;
    // Undo off while writing: a report of many thousand lines is not kept twice,
    // and turning it off empties the history.
    doc->setUndoRedoEnabled(false);
    cursor.insertText(QString::fromStdString(tail));
    doc->setUndoRedoEnabled(true);
    writing_ = false;
    shown_ = lines_.size();
    tail_ = false;
}

void MemoTextBox::forgetHistory() {
    QTextDocument* doc = memo_.document();
    doc->setUndoRedoEnabled(false);
    doc->setUndoRedoEnabled(true);
}

}  // namespace korvel
