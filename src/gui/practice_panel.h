// The practice panel beside the picture: before each pass the student says
// what it will do, part by part; Continue has the core grade the answers
// first (korvel::gradeComingPass), the mistakes are marked here in words and
// on the picture, and the pass runs once the answers are right, shown, or
// tried a second time. The score is the record's, which Back and Repeat keep.
#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/practice.h"
#include "app/program.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PracticePanel final : public QWidget {
    Q_OBJECT

  public:
    // `box` is the program's: a network read with a "# practice:" line asks what it says.
    PracticePanel(const korvel::Program& program, const korvel::TextBox& box, QString separator,
                  QWidget* parent = nullptr);

    // Called when the program changed: a new coming pass gets empty fields.
    void refresh();
    // Continue in practice: grades the coming pass; whether the pass may run now.
    bool gradeBeforeRun();
    // An arc clicked on the picture, into the arc field last edited.
    void fillArc(int arc);
    // The student's answers to the parts on show, a field left empty included.
    std::vector<korvel::PartAnswer> answers() const;
    const korvel::PracticeRecord& record() const { return practice_.record(); }
    const std::optional<korvel::PassGrade>& lastGrade() const { return practice_.last(); }
    // The field of a part (a line edit, or the outcome's combo box), for tests.
    QWidget* field(const std::string& key) const;

  signals:
    // The arcs and nodes to mark in red ("arc-3", "node-1"); none: clear the marks.
    void mistakesChanged(const std::vector<std::string>& groups);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        QLabel* caption = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* choice = nullptr;
        QLabel* result = nullptr;
    };
    void buildRows();
    void showPhase(bool labelling);
    std::vector<std::pair<std::string, std::string>> typed() const;
    void showGrade(const korvel::PassGrade& grade, bool runs);
    void showAnswers();

    const korvel::Program& program_;
    const korvel::TextBox& box_;
    QString separator_;
    korvel::Language language_;
    QLabel* title_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* score_ = nullptr;
    QPushButton* showButton_ = nullptr;
    std::map<std::string, Row> rows_;
    std::string arcField_ = "pathArcs";
    korvel::Practice practice_;
};

// The switch "Тренировка" in the mode group of the window's column, bound to `action`.
class ControlColumn;
void addPracticeSwitch(ControlColumn& column, QAction& action);
