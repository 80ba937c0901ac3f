// The left column of the window: the four buttons, the iteration counter and
// the status, the mode group, the intermediate-results switch and the precision
// line. It is the program's Controls; each button is bound to the window's
// action for its command, whose enabled state it shows.
// Every control keeps its place whatever the captions say: the widths are set
// for the longest status, counter and caption.
#pragma once

#include <QWidget>
#include <string>

#include "app/controls.h"
#include "app/program.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class ControlColumn final : public QWidget, public korvel::Controls {
    Q_OBJECT

  public:
    explicit ControlColumn(QWidget* parent = nullptr);

    bool intermediateResults() const override;
    korvel::RunMode mode() const override;
    void showIteration(const std::string& text) override;
    void showStatus(const std::string& text) override;
    // A status of the core (korvel::statusStart…) in the window's language.
    static QString statusCaption(const std::string& said);
    void setCheckEnabled(bool enabled) override;

    // A click on `button` triggers `action`; the button is enabled with it. The
    // check action is the one the program enables (setCheckEnabled).
    void bind(QPushButton* button, QAction* action);

    // Continue turns into "Стоп" while a run to the end is under way.
    void showRunning(bool running);
    void showPrecision(korvel::Precision current, korvel::Precision requested);
    void setMode(korvel::RunMode mode);

  signals:
    void modeChanged(korvel::RunMode mode);

  public:
    QPushButton* const clearButton;
    QPushButton* const continueButton;
    QPushButton* const repeatButton;
    QPushButton* const checkButton;  // the optimality and balance check
    QPushButton* const backButton;   // the last pass taken back
    QLabel* const statusLabel;
    QLabel* const iterationCaption;  // "Итерация"
    QLabel* const iterationLabel;    // the counter
    QGroupBox* const modeGroup;
    QCheckBox* const intermediateCheck;
    QLabel* const precisionLabel;

  private:
    QButtonGroup* modeButtons_ = nullptr;
    QAction* checkAction_ = nullptr;
};
