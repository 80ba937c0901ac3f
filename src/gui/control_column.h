// The left column of the window: the four buttons, the iteration counter and
// the status, the mode group, the intermediate-results switch and the precision
// line. It is the program's Controls; the window connects the buttons to its handlers.
// Every control keeps its place whatever the captions say: the widths are set
// for the longest status, counter and caption.
#pragma once

#include <QWidget>
#include <string>

#include "app/controls.h"
#include "app/program.h"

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
    void setCheckEnabled(bool enabled) override;

    // Continue turns into "Стоп" while a run to the end is under way.
    void showRunning(bool running);
    void showPrecision(korvel::Precision current, korvel::Precision requested);

    QPushButton* const Button1;  // Clear
    QPushButton* const Button2;  // Continue
    QPushButton* const Button3;  // Repeat
    QPushButton* const Button5;  // the optimality and balance check
    QPushButton* const backButton;  // Back: the last pass taken back
    QLabel* const Label1;        // the status
    QLabel* const Label2;        // "Итерация"
    QLabel* const Label3;        // the counter
    QGroupBox* const RadioGroup1;
    QCheckBox* const CheckBox1;
    QLabel* const precisionLabel;

private:
    QButtonGroup* modeButtons_ = nullptr;
};
