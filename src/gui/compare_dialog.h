// "Сравнить с ЛП": the method's answer beside GLPK's optimum of the same network.
#pragma once

#include <QDialog>
#include <QString>

#include "app/program.h"

class QLabel;
class QTableWidget;

class CompareDialog final : public QDialog {
    Q_OBJECT

  public:
    // What the program holds now; numbers with the window's decimal separator.
    CompareDialog(const korvel::Program& program, const QString& separator,
                  QWidget* parent = nullptr);
    // Compares anew after a command, so that an open dialog never shows a state gone by.
    void follow(const korvel::Program& program);

    QTableWidget* totals() const { return totals_; }
    QTableWidget* arcs() const { return arcs_; }
    QTableWidget* nodes() const { return nodes_; }
    QLabel* verdict() const { return verdict_; }

  private:
    QString separator_;
    QLabel* verdict_ = nullptr;
    QTableWidget* totals_ = nullptr;
    QTableWidget* arcs_ = nullptr;
    QTableWidget* nodes_ = nullptr;
};
