// The passes of the run as a list, one line each ("12 · путь (4)<7<(0)",
// "13 · шаг потенциалов 1.650 дуга 3"): choosing one shows that pass.
#pragma once

#include <QListWidget>
#include <QString>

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

  signals:
    // The user chose a pass; -1 when it is the latest.
    void passChosen(int pass);

  private:
    void rowChosen(int row);

    std::string separator_ = ".";
    int first_ = 0;    // the pass of row 0
    int latest_ = -1;  // the latest pass when the rows were last brought up to date
    int chosen_ = -1;
    bool updating_ = false;
};

// The line of a pass in the list.
template <typename Real>
QString passCaption(const korvel::PassRecord<Real>& record, const std::string& separator);
