// The numbers of a pass as tables: every arc (its ends, flow and capacity,
// price, gain, reduced cost, class and the check's marker) and every node (its
// potential, imbalance and label), sortable by any column.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/program.h"

class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTimer;

class ResultsTable final : public QWidget {
    Q_OBJECT

  public:
    explicit ResultsTable(QWidget* parent = nullptr);

    void setDecimalSeparator(const QString& separator) { separator_ = separator.toStdString(); }
    // Shows a kept pass of the program's history, -1 the latest. While the
    // table is hidden, it is filled when it is shown or read.
    void showPass(const korvel::Program& program, int pass);

    QTableView* arcView() const { return arcView_; }
    QTableView* nodeView() const { return nodeView_; }
    int arcRows();
    int nodeRows();
    // The cells of an arc's row, in the order of the columns; empty for no such arc.
    QStringList arcRow(int arc);
    static QStringList arcHeaders();
    // A kept pass (-1 the latest) as CSV from the program's model, whatever the
    // table shows or whether it was ever shown: the arcs, a blank line, the
    // nodes. Numbers with a point: other programs read it.
    static QString csv(const korvel::Program& program, int pass);
    static QStringList nodeHeaders();
    // Selects the arc's row and scrolls to it.
    void selectArc(int arc);

  signals:
    void arcChosen(int arc);
    void nodeChosen(int node);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fill();
    void fillNow();

    const korvel::Program* program_ = nullptr;
    int pass_ = -1;
    std::string separator_ = ".";
    bool stale_ = false;
    QTimer* pending_ = nullptr;
    QElapsedTimer sinceFill_;
    QStandardItemModel* arcModel_ = nullptr;
    QStandardItemModel* nodeModel_ = nullptr;
    QSortFilterProxyModel* arcSorted_ = nullptr;
    QSortFilterProxyModel* nodeSorted_ = nullptr;
    QTableView* arcView_ = nullptr;
    QTableView* nodeView_ = nullptr;
};
