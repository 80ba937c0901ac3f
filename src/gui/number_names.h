// Names on the report's numbers: the number under the mouse, or at the text
// cursor, named in the status bar ("поток по дуге 7"), as the program names it.
#pragma once

#include <QObject>
#include <QString>

#include "app/program.h"

class QPlainTextEdit;
class QStatusBar;
class QTextCursor;
class QTimer;

class NumberNames final : public QObject {
    Q_OBJECT

  public:
    NumberNames(QPlainTextEdit& memo, const korvel::Program& program, QStatusBar& bar);

    // The name of the number at a place of the text box, empty where none is.
    QString nameAt(const QTextCursor& at) const;
    // What the status bar says now, empty when it says none.
    const QString& shown() const { return shown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void say(const QString& name);
    // Names the place once a burst of moves is over: finding the program's lines
    // reads the whole box, which a run appending to it should not pay per line.
    void sayLater(int block, int column);

    QTimer* pending_ = nullptr;
    int block_ = -1;
    int column_ = -1;
    QPlainTextEdit& memo_;
    const korvel::Program& program_;
    QStatusBar& bar_;
    QString shown_;
    bool hovering_ = false;  // the name shown is of the number under the mouse
};
