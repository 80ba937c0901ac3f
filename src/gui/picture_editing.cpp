#include "gui/picture_editing.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/network_preview.h"
#include "app/program.h"
#include "gui/network_editor.h"
#include "gui/network_view.h"

PictureEditing::PictureEditing(NetworkView& view, NetworkEditor& editor,
                               const korvel::Program& program,
                               std::function<korvel::Precision()> precision, QObject* parent)
    : QObject(parent),
      view_(view),
      editor_(editor),
      program_(program),
      precision_(std::move(precision)) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(previewDelay);
    connect(timer_, &QTimer::timeout, this, &PictureEditing::textChanged);
    connect(&editor_, &NetworkEditor::textChanged, timer_, qOverload<>(&QTimer::start));
    connect(&view_, &NetworkView::addNodeRequested, this, &PictureEditing::addNode);
    connect(&view_, &NetworkView::arcDrawn, this, [this](int from, int to) {
        view_.holdStill();
        editor_.addArcBetween(from, to);
        previewNow();
    });
    connect(&view_, &NetworkView::deleteArcRequested, this, [this](int arc) {
        view_.holdStill();
        if (!editor_.deleteArcRow(arc)) return;
        view_.chooseArc(0);
        previewNow();
    });
    connect(&view_, &NetworkView::arcChosen, &editor_, &NetworkEditor::chooseArc);
}

void PictureEditing::previewNow() {
    editor_.sync();
    // Stopped after sync(), so that a text change signalled during it leaves no second preview
    // waiting.
    timer_->stop();
    textChanged();
}

void PictureEditing::textChanged() {
    const korvel::NetworkText& text = editor_.text();
    std::vector<std::string> lines = text.canonicalLines();
    // The program's report written under the network changes no line of it.
    if (lines == seenLines_) return;
    // Remembered even when no preview results, so a preview dropped by programChanged() does not
    // return until the lines differ.
    seenLines_ = std::move(lines);
    if (seenLines_.empty()) {
        view_.setPreview(nullptr);
        return;
    }
    auto preview = std::make_shared<korvel::NetworkPreview>(
        korvel::networkPreview(text, precision_ ? precision_() : korvel::Precision::single));
    if (korvel::previewIsRead(*preview, program_)) {
        view_.setPreview(nullptr);
        return;
    }
    programPass_ = program_.latestPass();
    programRead_ = program_.hasNetwork();
    view_.setPreview(std::move(preview));
}

void PictureEditing::programChanged() {
    if (view_.preview() == nullptr) return;
    // A text refused by Repeat stays previewed, with its marks.
    const bool moved =
        program_.hasNetwork() && (program_.latestPass() != programPass_ || !programRead_);
    // A preview set at pass 4 ends when the latest pass becomes 5 or 3; one set before any network
    // was read ends as soon as there is one, whatever its pass number.
    if (moved || korvel::previewIsRead(*view_.preview(), program_)) view_.setPreview(nullptr);
}

void PictureEditing::addNode(QPoint point, bool atPoint) {
    const bool empty =
        !program_.hasNetwork() && (view_.preview() == nullptr || view_.preview()->nodeCount() == 0);
    if (empty && startNetwork) {
        startNetwork();
        showPicture();
        return;
    }
    // Drawing on the picture keeps it still: the new node goes beside the others.
    view_.holdStill();
    const int node = editor_.addNode();
    if (node < 0) return;
    previewNow();
    // Placed where it was asked for, once the new layout has a place for it.
    if (atPoint) {
        view_.waitForLayout();
        view_.placeNode(node, view_.mapToScene(point));
    }
}

// The new network's table comes to the front, as after "Новая сеть"; the
// picture that was drawn on stays in front instead.
void PictureEditing::showPicture() {
    for (QWidget* page = &view_; page->parentWidget() != nullptr; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs != nullptr) {
            tabs->setCurrentWidget(page);
            return;
        }
    }
}
