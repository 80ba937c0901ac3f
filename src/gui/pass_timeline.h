// The passes of the run as a list, one line each ("12 · путь (4)<7<(0)",
// "13 · шаг потенциалов 1.650 дуга 3"): choosing one shows that pass.
#pragma once

#include <QListWidget>
#include <QString>

class QAction;

#include "app/program.h"

class PassTimeline final : public QListWidget {
    Q_OBJECT

  public:
    explicit PassTimeline(QWidget* parent = nullptr);

    void setDecimalSeparator(const QString& separator) { separator_ = separator.toStdString(); }
    // Brings the rows up to the program's history. A new pass, Back or a new
    // network brings the choice back to the latest pass.
    void refresh(const korvel::Program& program);
    // The pass chosen; -1 while the latest is followed.
    int chosenPass() const { return chosen_; }
    // Chooses a kept pass as a click on its row would, without telling anyone.
    bool choosePass(int pass);

    // "Вернуться к этому проходу": the run rewound to the pass chosen.
    QAction* backToPassAction() const { return backToPass_; }

  signals:
    // The user chose a pass; -1 when it is the latest.
    void passChosen(int pass);
    // The user asked for the run to go back to a pass before the latest: Enter,
    // a double click or the context menu on its row.
    void backToPass(int pass);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void rowChosen(int row);
    void askBackTo(int pass);
    void followChoice();

    QAction* backToPass_ = nullptr;
    std::string separator_ = ".";
    int first_ = 0;    // the pass of row 0
    int latest_ = -1;  // the latest pass when the rows were last brought up to date
    int chosen_ = -1;
    bool updating_ = false;
};
