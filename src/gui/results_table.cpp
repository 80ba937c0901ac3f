/*
 * Shows the arcs and nodes of one pass in two sortable tables and writes a pass out as CSV. The
 * numbers flow from the program's pass model through the core's result rows into two item models,
 * and each view looks at its model through a sorting proxy. The item models keep arcs and nodes in
 * their own order whatever the sorting, so indexes are mapped whenever a row crosses between view
 * and model. showPass() says what to show; filling is put off while the widget is hidden and
 * spaced out during a run, with stale_ marking tables that are behind.
 */
#include "gui/results_table.h"

#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/results_csv.h"
#include "app/results_rows.h"
#include "gui/qt_translations.h"

namespace {

// The sort key of a cell: the number it shows, not its text.
constexpr int sortRole = Qt::UserRole + 1;
// Refilled at most this often while a run to the end goes on.
constexpr int refillMilliseconds = 150;

// What a cell displays, and the number its column is sorted by.
struct Cell {
    QString text;
    double key = 0;
};

QString text(const std::string& s) { return QString::fromStdString(s); }

std::vector<Cell> cellsOf(const std::vector<korvel::TableCell>& cells) {
    std::vector<Cell> out;
    out.reserve(cells.size());
    for (const korvel::TableCell& cell : cells) out.push_back({text(cell.text), cell.key});
    return out;
}

// The model's rows of a pass in the window's language.
struct Rows {
    std::vector<std::vector<Cell>> arcs;
    std::vector<std::vector<Cell>> nodes;
};

// A template because the number type differs between pass models; the result no longer depends on
// it, so put() needs only one form.
template <typename Real>
Rows rowsOf(const korvel::PassModel<Real>& pass, const std::string& separator) {
    const korvel::ResultsRows rows =
        korvel::resultsRows(pass, korvel::currentLanguage(), separator);
    Rows out;
    for (const korvel::ArcTableRow& arc : rows.arcs) out.arcs.push_back(cellsOf(arc.cells));
    for (const korvel::NodeTableRow& node : rows.nodes) out.nodes.push_back(cellsOf(node.cells));
    return out;
}

QStringList headingTexts(const std::vector<korvel::Heading>& headings) {
    QStringList out;
    for (const korvel::Heading& heading : headings) out << text(heading.text);
    return out;
}

// Brings the model in line with the rows by changing only the cells that differ. Items are reused,
// so a refill during a run sends no change notices for cells that stay the same.
void put(QStandardItemModel& model, const std::vector<std::vector<Cell>>& rows) {
    if (model.rowCount() != static_cast<int>(rows.size()))
        model.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            const Cell& cell = rows[r][c];
            QStandardItem* item = model.item(r, c);
            // Rows added by setRowCount() have no items yet; they are made on the first fill.
            if (item == nullptr) {
                item = new QStandardItem;
                item->setEditable(false);
                item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
                model.setItem(r, c, item);
            }
            if (item->text() != cell.text) item->setText(cell.text);
            // A new item has no sort key, and its missing value reads as 0. Without the validity
            // test a new cell whose key is 0 would look up to date and never get its key.
            if (item->data(sortRole).toDouble() != cell.key || !item->data(sortRole).isValid())
                item->setData(cell.key, sortRole);
        }
    }
}

QTableView* tableView(QWidget* parent, QSortFilterProxyModel* model, const char* name) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(true);
    // Until a heading is clicked, the rows are ordered by the first column.
    view->sortByColumn(0, Qt::AscendingOrder);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setAlternatingRowColors(true);
    return view;
}

}  // namespace

// Builds the models first, then the views on them, then the connections, since each step uses the
// one before.
ResultsTable::ResultsTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("resultsTable"));
    // Returns the source model, which gets filled, and hands back through `sorted` the proxy that
    // the view shows.
    const auto model = [&](const QStringList& headers, QSortFilterProxyModel*& sorted) {
        auto* source = new QStandardItemModel(0, static_cast<int>(headers.size()), this);
        source->setHorizontalHeaderLabels(headers);
        sorted = new QSortFilterProxyModel(this);
        sorted->setSourceModel(source);
        // Compares the stored numbers: as text, "10" would come before "9".
        sorted->setSortRole(sortRole);
        return source;
    };
    arcModel_ = model(arcHeaders(), arcSorted_);
    const std::vector<korvel::Heading> headings = korvel::arcHeadings(korvel::currentLanguage());
    for (int c = 0; c < arcModel_->columnCount(); ++c)
        arcModel_->horizontalHeaderItem(c)->setToolTip(
            text(headings[static_cast<std::size_t>(c)].tip));
    nodeModel_ = model(nodeHeaders(), nodeSorted_);

    auto* split = new QSplitter(Qt::Vertical, this);
    // The order of the calls matters: the arcs become pane 0 of the splitter and the nodes pane 1,
    // which the stretch factors below rely on.
    const auto titled = [&](const QString& title, QTableView* view) {
        auto* box = new QWidget(split);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        layout->addWidget(new QLabel(title, box));
        view->setParent(box);
        layout->addWidget(view, 1);
        split->addWidget(box);
    };
    arcView_ = tableView(this, arcSorted_, "arcTable");
    nodeView_ = tableView(this, nodeSorted_, "nodeTable");
    titled(tr("Дуги"), arcView_);
    titled(tr("Узлы"), nodeView_);
    // Extra height is shared three to one in favour of the arcs.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);

    // The selection model belongs to the proxy the view was given, so the row is mapped back
    // first. Arcs are numbered from 1 and nodes from 0: source row 4 is arc 5 in one table and
    // node 4 in the other.
    connect(arcView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) emit arcChosen(arcSorted_->mapToSource(current).row() + 1);
            });
    connect(nodeView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) emit nodeChosen(nodeSorted_->mapToSource(current).row());
            });

    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    connect(pending_, &QTimer::timeout, this, &ResultsTable::fillNow);
}

QStringList ResultsTable::arcHeaders() {
    return headingTexts(korvel::arcHeadings(korvel::currentLanguage()));
}

QStringList ResultsTable::nodeHeaders() {
    return headingTexts(korvel::nodeHeadings(korvel::currentLanguage()));
}

// Works from the program alone, without a widget. For a pass that is not kept, the rows stay empty
// and only what resultsCsv() writes for empty rows comes out.
QString ResultsTable::csv(const korvel::Program& program, int pass) {
    if (pass < 0) pass = program.latestPass();
    korvel::ResultsRows rows;
    // Numbers with a point whatever the window's separator: CSV is read by other programs.
    if (program.keepsPass(pass))
        rows = program.visitPassModel(pass, [](const auto& model) {
            return korvel::resultsRows(model, korvel::currentLanguage(), ".");
        });
    return text(korvel::resultsCsv(rows, korvel::currentLanguage()));
}

// Keeps a pointer to the program, which must stay alive while the table can still be filled. A
// pass of -1 is stored as it is, so that every fill looks up the latest pass anew.
void ResultsTable::showPass(const korvel::Program& program, int pass) {
    // Another pass chosen shows at once; the latest one changing during a run, a few times a
    // second.
    const bool chosen = pass != pass_ || &program != program_;
    program_ = &program;
    pass_ = pass;
    if (chosen && isVisible())
        fillNow();
    else
        fill();
}

// Marks the tables as behind and fills them now or a little later. If the last fill was 40 ms ago,
// the timer is set to 110 ms. Calls made while it runs add nothing, because the fill reads the
// program's state when the timer fires.
void ResultsTable::fill() {
    stale_ = true;
    if (!isVisible()) return;
    if (!sinceFill_.isValid() || sinceFill_.elapsed() >= refillMilliseconds) {
        fillNow();
    } else if (!pending_->isActive()) {
        pending_->start(refillMilliseconds - static_cast<int>(sinceFill_.elapsed()));
    }
}

// Also stops a waiting timer and restarts the clock, so a fill made directly counts towards the
// spacing and is not repeated by the timer.
void ResultsTable::fillNow() {
    pending_->stop();
    stale_ = false;
    sinceFill_.start();
    if (program_ == nullptr) return;
    // Nothing was read, or the computation was cleared: no numbers to show.
    const int pass = pass_ >= 0 ? pass_ : program_->latestPass();
    if (!program_->keepsPass(pass)) {
        arcModel_->setRowCount(0);
        nodeModel_->setRowCount(0);
        return;
    }
    // The separator is applied here, so a changed one shows from the next fill on.
    program_->visitPassModel(pass, [&](const auto& model) {
        const Rows rows = rowsOf(model, separator_);
        put(*arcModel_, rows.arcs);
        put(*nodeModel_, rows.nodes);
    });
}

// Catches up on what was asked for while the table was hidden.
void ResultsTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) fillNow();
}

// The readers fill a stale table first, so their answers are current even when it is hidden or
// waiting for the timer.
int ResultsTable::arcRows() {
    if (stale_) fillNow();
    return arcModel_->rowCount();
}

int ResultsTable::nodeRows() {
    if (stale_) fillNow();
    return nodeModel_->rowCount();
}

// Reads the source model, where arc 1 is row 0 however the view is sorted.
QStringList ResultsTable::arcRow(int arc) {
    if (stale_) fillNow();
    QStringList cells;
    if (arc < 1 || arc > arcModel_->rowCount()) return cells;
    for (int c = 0; c < arcModel_->columnCount(); ++c) cells << arcModel_->item(arc - 1, c)->text();
    return cells;
}

// Does nothing for an arc that is not in the table. The source row is mapped to its place in the
// current sorting; making it current also emits arcChosen() if the row changes.
void ResultsTable::selectArc(int arc) {
    if (stale_) fillNow();
    if (arc < 1 || arc > arcModel_->rowCount()) return;
    const QModelIndex at = arcSorted_->mapFromSource(arcModel_->index(arc - 1, 0));
    arcView_->setCurrentIndex(at);
    arcView_->scrollTo(at);
}
