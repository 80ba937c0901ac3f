/*
 * Builds a dialog of a verdict, three read-only tables and a note, and fills it from a comparison
 * of the program's present state. The constructor takes headings and note from the view of an
 * empty comparison, lays out the widgets and ends with follow. Only follow writes the verdict and
 * the rows, so a later call refreshes the same widgets in place, while headings and note keep the
 * language they were built in.
 */
#include "gui/compare_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/comparison_view.h"
#include "gui/qt_translations.h"

namespace {

// The flags leave out ItemIsEditable, so the cell can be selected but not changed. The item has no
// owner until setItem hands it to a table.
QTableWidgetItem* cell(const QString& text, bool number = true) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

QStringList texts(const std::vector<std::string>& items) {
    QStringList out;
    for (const std::string& item : items) out << text(item);
    return out;
}

// The parent given here owns the table. The object name is a fixed identifier, not shown to the
// user.
QTableWidget* table(const QStringList& headers, int rows, const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

// A difference stands out in a row of its own colour.
void markRow(QTableWidget* t, int row) {
    // A position without an item is passed over, so the row must be filled before it is marked.
    const QBrush brush(QColor(0xff, 0xe0, 0xe0));
    for (int column = 0; column < t->columnCount(); ++column)
        if (QTableWidgetItem* item = t->item(row, column)) item->setBackground(brush);
}

}  // namespace

CompareDialog::CompareDialog(const korvel::Program& program, const QString& separator,
                             QWidget* parent)
    : QDialog(parent), separator_(separator) {
    // The headings and the note as the comparison of nothing gives them.
    const korvel::ComparisonView words =
        korvel::comparisonView(korvel::Comparison{}, korvel::currentLanguage(), ".");
    setObjectName(QStringLiteral("compareDialog"));
    setWindowTitle(tr("Сравнение с ЛП"));

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("compareVerdict"));
    verdict_->setWordWrap(true);
    // The four rows are there for the height measured below; follow sets the row count again from
    // the view.
    totals_ = table(texts(words.totalHeadings), 4, QStringLiteral("compareTotals"), this);
    arcs_ = table(texts(words.arcHeadings), 0, QStringLiteral("compareArcs"), this);
    nodes_ = table(texts(words.nodeHeadings), 0, QStringLiteral("compareNodes"), this);

    auto* note = new QLabel(text(words.note), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close carries the reject role, so the box emits rejected for it and accepted needs no
    // connection.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(tr("Закрыть"));
    close->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addWidget(totals_);
    layout->addWidget(new QLabel(tr("Дуги"), this));
    // Spare height goes to arcs and nodes as 2 to 1: of 90 extra pixels the arcs get about 60 and
    // the nodes 30, within the widgets' own limits.
    layout->addWidget(arcs_, 2);
    layout->addWidget(new QLabel(tr("Узлы"), this));
    layout->addWidget(nodes_, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The limit is four rows, the heading and 4 pixels over. It is measured once, before follow,
    // so a longer list of totals would scroll rather than grow the table.
    totals_->setMaximumHeight(totals_->verticalHeader()->length() +
                              totals_->horizontalHeader()->height() + 4);
    resize(620, 640);
    // This comes last because follow writes to the verdict and all three tables, which must exist
    // by then.
    follow(program);
}

void CompareDialog::follow(const korvel::Program& program) {
    const korvel::ComparisonView view =
        korvel::comparisonView(program, korvel::currentLanguage(), separator_.toStdString());
    verdict_->setText(texts(view.verdict).join(u'\n'));
    // The totals' names read as words; every other cell is a number.
    const auto fill = [](QTableWidget* t, const std::vector<korvel::ComparisonRow>& rows,
                         bool named) {
        // A shorter list drops the rows past its end, a longer one adds empty rows. Each cell then
        // gets a new item in place of the old, so the colour of an earlier mark goes with the item
        // that bore it.
        t->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const korvel::ComparisonRow& r = rows[static_cast<std::size_t>(row)];
            for (int column = 0; column < static_cast<int>(r.cells.size()); ++column)
                t->setItem(
                    row, column,
                    cell(text(r.cells[static_cast<std::size_t>(column)]), !(named && column == 0)));
            // Marking colours items that exist, so it has to follow the loop that sets them.
            if (r.marked) markRow(t, row);
        }
    };
    fill(totals_, view.totals, true);
    fill(arcs_, view.arcs, false);
    fill(nodes_, view.nodes, false);
}
