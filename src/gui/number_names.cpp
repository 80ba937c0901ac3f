/*
 * Turns mouse and text-cursor moves in a text box into the name of the number at that place, shown
 * in the status bar. Both sources hand a block and column to sayLater(), which keeps the latest
 * place and starts a short timer; when it fires, the program is asked for the name and say() shows
 * it. Block -1 stands for no place and clears the name.
 */
#include "gui/number_names.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <cstdlib>

NumberNames::NumberNames(QPlainTextEdit& memo, const korvel::Program& program, QStatusBar& bar)
    : QObject(&memo), memo_(memo), program_(program), bar_(bar) {
    // Without tracking, a widget gets move events only while a button is held.
    memo_.viewport()->setMouseTracking(true);
    memo_.viewport()->installEventFilter(this);
    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    pending_->setInterval(40);
    connect(pending_, &QTimer::timeout, this, [this] {
        if (block_ < 0) {
            say({});
            return;
        }
        say(QString::fromStdString(program_.nameAt(block_, column_)));
    });
    connect(&memo_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // The user's moves; while the box has no focus, a move is the program's append.
        if (!memo_.hasFocus()) return;
        // The place is now the text cursor's, so the mouse leaving the box must not clear its
        // name.
        hovering_ = false;
        const QTextCursor at = memo_.textCursor();
        sayLater(at.hasSelection() ? -1 : at.blockNumber(), at.positionInBlock());
    });
}

void NumberNames::sayLater(int block, int column) {
    // A repeat of the waiting place leaves the timer running; a new place restarts it, so the name
    // comes 40 ms after the last change.
    if (block == block_ && column == column_ && pending_->isActive()) return;
    block_ = block;
    column_ = column;
    pending_->start();
}

QString NumberNames::nameAt(const QTextCursor& at) const {
    if (at.isNull() || at.hasSelection()) return {};
    return QString::fromStdString(program_.nameAt(at.blockNumber(), at.positionInBlock()));
}

bool NumberNames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_.viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QTextCursor at = memo_.cursorForPosition(point);
            // Beside a line's end the nearest place is that end: nothing is under the mouse.
            const QRect place = memo_.cursorRect(at);
            const bool onText =
                std::abs(point.x() - place.x()) <= memo_.fontMetrics().averageCharWidth() * 2 &&
                point.y() >= place.top() && point.y() <= place.bottom();
            hovering_ = true;
            sayLater(onText ? at.blockNumber() : -1, at.positionInBlock());
        } else if (event->type() == QEvent::Leave && hovering_) {
            // A lookup still waiting would bring the name back after the mouse has left.
            pending_->stop();
            block_ = -1;
            say({});
        }
    }
    return QObject::eventFilter(watched, event);
}

void NumberNames::say(const QString& name) {
    // With no name shown, an empty one returns here and leaves other status bar messages alone.
    if (name == shown_) return;
    shown_ = name;
    if (name.isEmpty())
        bar_.clearMessage();
    else
        bar_.showMessage(name);
}
