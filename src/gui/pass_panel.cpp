/*
 * Puts the picture, the results table and the explanation in tabs beside the list of passes and
 * the run plot, and keeps them all on one pass. A pass picked in the list, on the plot or by a
 * click in the report ends in show(), which hands it to each view. The timeline holds the choice,
 * so the other routes ask it first and stop if it refuses. Choices made in the panel also scroll
 * the report; a click in the report does not.
 */
#include "gui/pass_panel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "gui/explanation_view.h"
#include "gui/network_view.h"
#include "gui/pass_timeline.h"
#include "gui/results_table.h"
#include "gui/run_plot.h"

PassPanel::PassPanel(QSplitter& splitter, NetworkView& view, QPlainTextEdit& memo,
                     const korvel::TextBox& box, const korvel::Program& program)
    : QSplitter(Qt::Horizontal), view_(view), memo_(memo), box_(box), program_(program) {
    setObjectName(QStringLiteral("passPanel"));
    // The panel takes the view's place while the view is still in the splitter; once it is moved
    // to the tab page below, indexOf() would no longer find it.
    splitter.replaceWidget(splitter.indexOf(&view), this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pictureTabs"));
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    view.setParent(page);
    layout->addWidget(&view, 1);
    hoveredRow_ = new QLabel(page);
    hoveredRow_->setObjectName(QStringLiteral("hoveredArcRow"));
    hoveredRow_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A label without word wrap asks for the width of its whole text; this lets the pane be
    // narrower than a long row.
    hoveredRow_->setMinimumWidth(1);
    layout->addWidget(hoveredRow_);
    tabs_->addTab(page, tr("Рисунок"));
    table_ = new ResultsTable(tabs_);
    tabs_->addTab(table_, tr("Таблица"));
    // The pass on view told in words: a tab of its own, so that the picture
    // keeps all its pane; a link shows the picture with its arc or node marked.
    explanation_ = new ExplanationView(tabs_);
    tabs_->addTab(explanation_, tr("Объяснение"));

    // The passes under a heading; an entry cut by the column's width is whole in its tooltip.
    auto* passes = new QWidget(this);
    auto* column = new QVBoxLayout(passes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* heading = new QLabel(tr("Проходы"), passes);
    heading->setObjectName(QStringLiteral("passTimelineHeading"));
    column->addWidget(heading);
    // The run at a glance under the list, the split movable.
    auto* glance = new QSplitter(Qt::Vertical, passes);
    glance->setHandleWidth(7);
    timeline_ = new PassTimeline(glance);
    plot_ = new RunPlot(glance);
    glance->addWidget(timeline_);
    glance->addWidget(plot_);
    glance->setChildrenCollapsible(false);
    glance->setSizes({300, 200});
    column->addWidget(glance, 1);
    addWidget(tabs_);
    addWidget(passes);
    setChildrenCollapsible(false);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // The text box keeps a readable width, the list of passes a column of its
    // own, and the picture gets the rest: a wider window widens the picture.
    setSizes({560, 160});
    splitter.setSizes({380, 720});
    splitter.setStretchFactor(0, 0);
    splitter.setStretchFactor(1, 1);

    connect(timeline_, &PassTimeline::passChosen, this, [this](int pass) {
        show(pass);
        scrollReportTo(pass);
    });
    // Under a hover the arc is marked but not scrolled to, or the picture would move away under
    // the mouse.
    connect(table_, &ResultsTable::arcChosen, this,
            [this](int arc) { view_.highlight("arc-" + std::to_string(arc), !hovering_); });
    connect(table_, &ResultsTable::nodeChosen, this,
            [this](int node) { view_.highlight("node-" + std::to_string(node)); });
    connect(&view_, &NetworkView::arcHovered, this, &PassPanel::arcHovered);
    connect(explanation_, &ExplanationView::arcChosen, this, [this](int arc) {
        // Index 0 is the picture, the first tab added; a tab put before it would break both links.
        tabs_->setCurrentIndex(0);
        view_.highlight("arc-" + std::to_string(arc));
    });
    connect(explanation_, &ExplanationView::nodeChosen, this, [this](int node) {
        tabs_->setCurrentIndex(0);
        view_.highlight("node-" + std::to_string(node));
    });
    connect(plot_, &RunPlot::passChosen, this, &PassPanel::choose);
    memo_.viewport()->installEventFilter(this);
}

void PassPanel::setDecimalSeparator(const QString& separator) {
    timeline_->setDecimalSeparator(separator);
    table_->setDecimalSeparator(separator);
}

void PassPanel::followPictureAction(QAction& show) {
    setVisible(show.isChecked());
    // The action now governs the whole panel, so the view must not stay hidden by itself inside
    // it.
    view_.setVisible(true);
    connect(&show, &QAction::toggled, this, &QWidget::setVisible);
}

// The timeline goes first, since the plot and the views are given the pass it has chosen after its
// own update. The report is not scrolled here.
void PassPanel::refresh() {
    timeline_->refresh(program_);
    plot_->refresh(program_, timeline_->chosenPass());
    show(timeline_->chosenPass());
}

void PassPanel::choose(int pass) {
    if (!timeline_->choosePass(pass)) return;
    show(timeline_->chosenPass());
    scrollReportTo(timeline_->chosenPass());
}

void PassPanel::showLatest() {
    const int latest = program_.latestPass();
    if (latest < 0 || !timeline_->choosePass(latest)) return;
    // The list marks the pass by its number, but the views get -1, the latest state. With latest
    // pass 7, the list is asked for 7 and scrollReportTo(-1) turns -1 back into 7.
    show(-1);
    scrollReportTo(-1);
}

void PassPanel::show(int pass) {
    view_.showPass(pass);
    table_->showPass(program_, pass);
    explanation_->showPass(program_, pass);
    plot_->markPass(pass);
    // The row under the picture was read from the table of the pass shown before.
    if (!hoveredRow_->text().isEmpty()) hoveredRow_->clear();
    emit passShown(pass);
}

void PassPanel::scrollReportTo(int pass) {
    const int shown = pass < 0 ? program_.latestPass() : pass;
    if (shown < 0) return;
    const int line = program_.firstLineOfPass(shown);
    if (line < 0) return;
    const QTextBlock at = memo_.document()->findBlockByNumber(line);
    if (at.isValid()) memo_.verticalScrollBar()->setValue(at.firstLineNumber());
}

bool PassPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_.viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton) {
            const int line = memo_.cursorForPosition(click->position().toPoint()).blockNumber();
            const int pass = program_.passOfLine(line);
            // The report stays where it is, so the clicked line does not jump from under the
            // mouse.
            if (pass >= 0 && timeline_->choosePass(pass)) show(timeline_->chosenPass());
        }
    }
    return QSplitter::eventFilter(watched, event);
}

void PassPanel::arcHovered(int arc) {
    const QStringList cells = table_->arcRow(arc);
    // An arc without a row, such as the 0 sent when the mouse leaves every arc, empties the label
    // and leaves the table's selection alone.
    if (cells.isEmpty()) {
        hoveredRow_->clear();
        return;
    }
    const QStringList headers = ResultsTable::arcHeaders();
    QStringList parts;
    for (int c = 0; c < cells.size(); ++c) parts << headers[c] + u' ' + cells[c];
    hoveredRow_->setText(parts.join(QStringLiteral(" · ")));
    // The flag covers just this call: an arcChosen emitted during it reaches the constructor's
    // handler while hovering_ is true. A queued connection would run after the reset and scroll
    // the picture.
    hovering_ = true;
    table_->selectArc(arc);
    hovering_ = false;
}
