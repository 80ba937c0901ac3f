/*
 * Shows the method's result beside that of linear programming: a verdict, the totals, then the
 * arcs and the nodes. The constructor builds the empty widgets and ends by calling follow, which
 * makes the comparison afresh and fills them. Calling follow again with a later state of the
 * program refreshes the same tables, while the decimal separator stays as given at construction.
 */
#include "gui/compare_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/comparison.h"
#include "report/number_format.h"

namespace {

// Five decimals: a difference of 1e-4 shows.
QString number(double value, const QString& separator) {
    // NaN marks a value that does not exist, such as the totals of an LP that was not solved.
    if (std::isnan(value)) return QStringLiteral("—");
    return QString::fromStdString(
        korvel::fixed(static_cast<korvel::Ext>(value), 12, 5, separator.toStdString()));
}

// The caller owns the new item until setItem hands it to a table. The flags leave out editing but
// keep the cell selectable.
QTableWidgetItem* cell(const QString& text, bool number = true) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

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
    const QBrush brush(QColor(0xff, 0xe0, 0xe0));
    // Call this after the row's cells are set: an unset cell has no item to colour and is passed
    // over.
    for (int column = 0; column < t->columnCount(); ++column)
        if (QTableWidgetItem* item = t->item(row, column)) item->setBackground(brush);
}

}  // namespace

CompareDialog::CompareDialog(const korvel::Program& program, const QString& separator,
                             QWidget* parent)
    : QDialog(parent), separator_(separator) {
    setObjectName(QStringLiteral("compareDialog"));
    setWindowTitle(tr("Сравнение с ЛП"));

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("compareVerdict"));
    verdict_->setWordWrap(true);
    // The four rows match the totals array in follow; the other two tables start empty and get
    // their row counts there.
    totals_ = table({QString(), tr("Метод"), tr("ЛП")}, 4, QStringLiteral("compareTotals"), this);
    arcs_ =
        table({tr("Дуга"), tr("Из"), tr("В"), tr("Поток метода"), tr("Поток ЛП"), tr("Разность")},
              0, QStringLiteral("compareArcs"), this);
    nodes_ = table({tr("Узел"), tr("Потенциал"), tr("Двойственная цена ЛП")}, 0,
                   QStringLiteral("compareNodes"), this);

    // The text quotes the threshold, for example 0.005 for a value of 50, but the marking relies
    // on differsFromLp and the differs flags, so a change of tolerance must be made here too.
    auto* note =
        new QLabel(tr("Поток ЛП — при наибольшем входном потоке; выделены разности больше "
                      "10⁻⁴·max(1, |x|). Двойственные цены вырожденного оптимума — одни из "
                      "возможных."),
                   this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so pressing it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(tr("Закрыть"));
    close->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addWidget(totals_);
    layout->addWidget(new QLabel(tr("Дуги"), this));
    // Spare height is shared two to one between the arcs and the nodes.
    layout->addWidget(arcs_, 2);
    layout->addWidget(new QLabel(tr("Узлы"), this));
    layout->addWidget(nodes_, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The row count is fixed, so the headers' lengths give the table's full height before any cell
    // is filled. The limit leaves the spare room to the two lists below.
    totals_->setMaximumHeight(totals_->verticalHeader()->length() +
                              totals_->horizontalHeader()->height() + 4);
    resize(620, 640);
    // Comes last because it writes into the label and all three tables.
    follow(program);
}

void CompareDialog::follow(const korvel::Program& program) {
    const korvel::Comparison c = korvel::compareWithLp(program);
    const auto n = [&](double value) { return number(value, separator_); };

    QStringList lines;
    // The order matters: an empty verdict text is read as optimal only once a network is known to
    // be there and the calculation has ended.
    if (!c.hasNetwork)
        lines << tr("Сеть не прочитана.");
    else if (!c.ended)
        lines << tr("Расчет не закончен: сравнивается текущее состояние.");
    else if (c.verdictText.empty())
        lines << tr("Решение оптимально.");
    else
        lines << QString::fromStdString(c.verdictText);
    if (!c.lpNote.empty()) lines << QString::fromStdString(c.lpNote);
    verdict_->setText(lines.join(u'\n'));

    // Guards each use of the optimum below; when false, the LP column of the totals shows dashes.
    const bool solved = c.optimum && c.optimum->solved;
    // The last two rows repeat the method's cost against different LP figures: the cost of the
    // LP's own optimum, and its cost at the method's input. Their order is fixed by the row
    // numbers given to markRow below.
    const struct {
        const char* name;
        double method, lp;
    } totals[] = {
        {QT_TR_NOOP("Входной поток"), c.inputFlow, solved ? c.optimum->inputFlow : NAN},
        {QT_TR_NOOP("Выходной поток"), c.outputFlow, solved ? c.optimum->outputFlow : NAN},
        {QT_TR_NOOP("Функционал"), c.totalCost, solved ? c.optimum->totalCost : NAN},
        {QT_TR_NOOP("Функционал при входе метода"), c.totalCost,
         solved ? c.optimum->costAtInput : NAN},
    };
    for (int row = 0; row < 4; ++row) {
        // setItem deletes the item it replaces, so colour left from an earlier call goes with it.
        totals_->setItem(row, 0, cell(tr(totals[row].name), false));
        totals_->setItem(row, 1, cell(c.hasNetwork ? n(totals[row].method) : QString()));
        totals_->setItem(row, 2, cell(n(totals[row].lp)));
    }
    // Input and cost at the method's input are the verdict's yardsticks.
    if (solved && c.hasNetwork) {
        // The output and the cost at the LP's own optimum are shown but not coloured. If the two
        // inputs differ, those costs belong to different amounts of flow.
        if (korvel::differsFromLp(c.inputFlow, c.optimum->inputFlow)) markRow(totals_, 0);
        // The cost at the method's input can be missing even when the LP is solved.
        if (!std::isnan(c.optimum->costAtInput) &&
            korvel::differsFromLp(c.totalCost, c.optimum->costAtInput))
            markRow(totals_, 3);
    }

    arcs_->setRowCount(static_cast<int>(c.arcs.size()));
    for (int row = 0; row < static_cast<int>(c.arcs.size()); ++row) {
        const korvel::ArcComparison& a = c.arcs[static_cast<std::size_t>(row)];
        arcs_->setItem(row, 0, cell(QString::number(a.arc)));
        arcs_->setItem(row, 1, cell(QString::number(a.from)));
        arcs_->setItem(row, 2, cell(QString::number(a.to)));
        arcs_->setItem(row, 3, cell(n(a.flow)));
        arcs_->setItem(row, 4, cell(n(a.lpFlow)));
        // Positive when the method sends more than the LP: flows of 5 and 4.5 show 0.50000. The
        // cell stays blank when the arc is not flagged as differing.
        arcs_->setItem(row, 5, cell(a.differs ? n(a.flow - a.lpFlow) : QString()));
        if (a.differs) markRow(arcs_, row);
    }

    // Node rows are not coloured: a degenerate optimum has more than one set of dual prices, so a
    // gap between the columns need not mean an error.
    nodes_->setRowCount(static_cast<int>(c.nodes.size()));
    for (int row = 0; row < static_cast<int>(c.nodes.size()); ++row) {
        const korvel::NodeComparison& v = c.nodes[static_cast<std::size_t>(row)];
        nodes_->setItem(row, 0, cell(QString::number(v.node)));
        nodes_->setItem(row, 1, cell(n(v.potential)));
        nodes_->setItem(row, 2, cell(n(v.lpDual)));
    }
}
