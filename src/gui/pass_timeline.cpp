/*
 * Keeps a list widget in step with the run's history, where row r stands for pass first_ + r.
 * refresh() edits the rows to match the history, while choosePass() and rowChosen() set the choice
 * from code and from the user. The latest pass is stored as -1, so chosen_ holds a real number
 * only for an earlier pass. updating_ is raised while code moves the current row, so that only the
 * user's moves go out through passChosen.
 */
#include "gui/pass_timeline.h"

#include <QAction>
#include <QKeyEvent>

#include "app/timeline.h"
#include "gui/qt_translations.h"

namespace {

// The line of a pass in the list, in the window's language.
template <typename Real>
QString rowText(const korvel::PassRecord<Real>& record, const std::string& separator) {
    return QString::fromStdString(
        korvel::passCaption(record, korvel::currentLanguage(), separator));
}

}  // namespace

PassTimeline::PassTimeline(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("passTimeline"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, &PassTimeline::rowChosen);
    backToPass_ = new QAction(tr("Вернуться к этому проходу"), this);
    backToPass_->setObjectName(QStringLiteral("backToPassAction"));
    backToPass_->setShortcut(QKeySequence(Qt::Key_Return));
    backToPass_->setShortcutContext(Qt::WidgetShortcut);
    backToPass_->setEnabled(false);
    connect(backToPass_, &QAction::triggered, this, [this] { askBackTo(chosen_); });
    addAction(backToPass_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The clicked row is turned into its pass here, as chosen_ would give -1 for the latest row.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { askBackTo(first_ + row(item)); });
}

void PassTimeline::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter is a different key from the Return of the action's shortcut, so both are
    // taken here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        askBackTo(chosen_);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Only a pass before the latest can be gone back to.
void PassTimeline::askBackTo(int pass) {
    // With passes 3 to 9 kept, 3 to 8 get through: the run already stands at 9, and 2 has no row.
    if (latest_ < 0 || pass < first_ || pass >= latest_) return;
    emit backToPass(pass);
}

void PassTimeline::followChoice() { backToPass_->setEnabled(chosen_ >= 0); }

void PassTimeline::refresh(const korvel::Program& program) {
    updating_ = true;
    program.visitComputation([&](const auto& run) {
        const auto& history = run.history;
        if (history.empty()) {
            clear();
            // A latest_ of -1 makes choosePass(), rowChosen() and askBackTo() return at once while
            // there are no rows.
            latest_ = -1;
            chosen_ = -1;
            return;
        }
        const int first = history.first();
        const int latest = history.latest();
        // Going back from pass 9 to 6 with first at 0 leaves ten rows for seven passes, so the
        // last three go. takeItem() gives up ownership, hence the delete.
        if (first != first_ || count() > latest - first + 1) {
            // A new network, or the oldest passes dropped: only rows that are still kept stay.
            if (first != first_) clear();
            first_ = first;
            while (count() > latest - first + 1) delete takeItem(count() - 1);
        }
        // The last row kept must still say what its pass did, else the run is another.
        if (count() > 0 && item(count() - 1)->text() !=
                               rowText(history.entry(first + count() - 1).record, separator_))
            clear();
        // Adds just the passes that have no row yet: with first at 0 and five rows it starts at
        // pass 5, after a clear at first.
        for (int pass = first + count(); pass <= latest; ++pass) {
            addItem(rowText(history.entry(pass).record, separator_));
            item(count() - 1)->setToolTip(item(count() - 1)->text());
        }
        if (latest != latest_ || chosen_ > latest || chosen_ < -1 ||
            (chosen_ >= 0 && chosen_ < first))
            chosen_ = -1;
        latest_ = latest;
        // With passes 3 to 9 and the latest followed, this is row 6.
        const int row = (chosen_ < 0 ? latest : chosen_) - first;
        if (currentRow() != row) {
            setCurrentRow(row);
            scrollToItem(item(row));
        }
    });
    updating_ = false;
    followChoice();
}

bool PassTimeline::choosePass(int pass) {
    if (latest_ < 0 || pass < first_ || pass > latest_) return false;
    updating_ = true;
    chosen_ = pass == latest_ ? -1 : pass;
    setCurrentRow(pass - first_);
    scrollToItem(item(pass - first_));
    updating_ = false;
    followChoice();
    return true;
}

void PassTimeline::rowChosen(int row) {
    // Qt reports row -1 when the list has no current row.
    if (updating_ || row < 0 || latest_ < 0) return;
    const int pass = first_ + row;
    chosen_ = pass == latest_ ? -1 : pass;
    followChoice();
    emit passChosen(chosen_);
}
