/*
 * Writes a table view's model out as delimited text, for the clipboard and for CSV. Both exports
 * share one routine, which puts the header line first and then the chosen rows; they differ in
 * separator, in whether the selection counts, and in the function applied to each field. The copy
 * action builds its text when triggered, so it takes the selection of that moment.
 */
#include "gui/table_copy.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <vector>

namespace korvel {

namespace {

// An empty list stands for no choice and is filled with every row. selectedRows() gives only rows
// selected across all columns, so a few lone cells count as no selection.
std::vector<int> rowsToWrite(const QTableView& view, bool selectedOnly) {
    std::vector<int> rows;
    const QAbstractItemModel* model = view.model();
    if (selectedOnly && view.selectionModel() != nullptr)
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows.push_back(index.row());
    if (rows.empty())
        for (int r = 0; r < model->rowCount(); ++r) rows.push_back(r);
    // The selection model promises no table order: rows picked as 5, then 2, are written 2, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString joined(const QTableView& view, bool selectedOnly, QChar separator,
               const std::function<QString(const QString&)>& field) {
    const QAbstractItemModel* model = view.model();
    QStringList lines;
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << field(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    lines << cells.join(separator);
    for (int r : rowsToWrite(view, selectedOnly)) {
        cells.clear();
        for (int c = 0; c < model->columnCount(); ++c)
            cells << field(model->data(model->index(r, c), Qt::DisplayRole).toString());
        lines << cells.join(separator);
    }
    return lines.join(u'\n') + u'\n';
}

QString csvField(QString cell) {
    // Inner quotes are doubled before the outer pair goes on: a"b becomes "a""b".
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n'))
        cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return cell;
}

}  // namespace

QString tabSeparatedRows(const QTableView& view) {
    // A tab or a line end inside a cell would break the grid: a blank stands in.
    return joined(view, true, u'\t',
                  [](QString cell) { return cell.replace(u'\t', u' ').replace(u'\n', u' '); });
}

QString csvRows(const QTableView& view, const QString& decimalSeparator) {
    // Anchored at both ends, so that only a whole number is changed: with a comma as separator,
    // -3,14 becomes -3.14, while 1,2,3 keeps its commas and is quoted.
    const QRegularExpression localNumber(
        QStringLiteral("^-?[0-9]+(%1[0-9]+)?$").arg(QRegularExpression::escape(decimalSeparator)));
    return joined(view, false, u',', [&](QString cell) {
        if (decimalSeparator != QStringLiteral(".") && localNumber.match(cell).hasMatch())
            cell.replace(decimalSeparator, QStringLiteral("."));
        return csvField(cell);
    });
}

void makeCopyable(QTableView& view) {
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* copy = new QAction(QApplication::translate("korvel", "Копировать"), &view);
    copy->setObjectName(QStringLiteral("copyRows"));
    copy->setShortcut(QKeySequence::Copy);
    // Fires only while the view itself has the focus, leaving Ctrl+C in other widgets alone.
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, &view,
                     [&view] { QApplication::clipboard()->setText(tabSeparatedRows(view)); });
    view.addAction(copy);
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace korvel
