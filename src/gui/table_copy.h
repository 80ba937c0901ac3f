// The results table for other programs: the chosen rows (or all of them) as
// tab-separated text with the headers, as a spreadsheet takes a paste, and
// the whole table as CSV.
#pragma once

#include <QString>

class QTableView;

namespace korvel {

// The selected rows of `view` in the order shown, every column, under a line
// of headers; all rows when none is selected. Cells as shown.
QString tabSeparatedRows(const QTableView& view);

// Every row of `view` as CSV under its headers. Numbers with a decimal point
// whatever the window's separator: CSV is read by other programs.
QString csvRows(const QTableView& view, const QString& decimalSeparator);

// Ctrl+C (and the context menu's "Копировать") on `view` copies
// tabSeparatedRows; Ctrl+A selects every row.
void makeCopyable(QTableView& view);

}  // namespace korvel
