#include "gui/network_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/network_preview.h"
#include "gui/legend_band.h"
#include "gui/picture_export.h"

namespace {

namespace pic = korvel::picture;

// Small networks are not blown up past this zoom when fitted.
constexpr double maxFit = 1.5;

// Redraws during a run to the end at most this often.
constexpr int redrawMilliseconds = 150;

}  // namespace

NetworkView::NetworkView(QWidget* parent)
    : QGraphicsView(parent), sceneBuilder_(*new QGraphicsScene(this)) {
    setObjectName(QStringLiteral("networkView"));
    // A few thousand items at most, all moved together: an index costs more than it saves.
    sceneBuilder_.scene().setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(&sceneBuilder_.scene());
    shown_.treeViewOpened = [this] { emit treeViewChanged(true); };
    gestures_ = new PictureGestures(*this);
    sceneBuilder_.cleared = [this] { gestures_->sceneCleared(); };
    connect(gestures_, &PictureGestures::addNodeRequested, this, &NetworkView::addNodeRequested);
    connect(gestures_, &PictureGestures::arcDrawn, this, &NetworkView::arcDrawn);
    connect(gestures_, &PictureGestures::deleteArcRequested, this,
            &NetworkView::deleteArcRequested);
    connect(gestures_, &PictureGestures::arcChosen, this, &NetworkView::arcChosen);
    // A node let go in a fitted picture: the picture is fitted again around it.
    connect(gestures_, &PictureGestures::nodeDropped, this, [this] {
        if (fitted_ && shown_.program() != nullptr) draw();
    });
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
    setMinimumWidth(160);
    legend_ = new LegendBand(this);
    legend_->clicked = [this] { setKeyShown(!keyShown_); };
    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    connect(pending_, &QTimer::timeout, this, &NetworkView::redrawNow);
    connect(&layouts_, &LayoutScheduler::landed, this, &NetworkView::layoutLanded);
    placeLegend();
}

NetworkView::~NetworkView() = default;

void NetworkView::setProgram(korvel::Program& program) {
    shown_.setProgram(program);
    redrawNow();
}

void NetworkView::setLayoutSettings(const pic::LayoutSettings& settings) {
    layouts_.setSettings(settings);
}

void NetworkView::setTreeView(bool on) {
    if (!shown_.setTreeView(on)) return;
    emit treeViewChanged(on);
    redrawNow();
}

bool NetworkView::downwards() const {
    const pic::Layout* layout = layouts_.chosen();
    return layout != nullptr && layout->settings.downwards;
}

QWidget* NetworkView::legend() const { return legend_; }

void NetworkView::redrawScene() {
    sceneBuilder_.clear();
    showDrawing();
    applyHighlight();
}

void NetworkView::showPass(int pass) {
    if (shown_.showPass(pass)) redrawNow();
}

void NetworkView::highlight(const std::string& groupId, bool reveal) {
    if (groupId == highlighted_) return;
    highlighted_ = groupId;
    applyHighlight(reveal);
}

void NetworkView::markMistakes(std::vector<std::string> groupIds) {
    mistakes_ = std::move(groupIds);
    applyHighlight();
}

void NetworkView::applyHighlight(bool reveal) {
    sceneBuilder_.markMistakes(mistakes_);
    const QRectF marked = sceneBuilder_.mark(highlighted_);
    if (reveal && !marked.isEmpty()) ensureVisible(marked, 20, 20);
}

void NetworkView::mouseMoveEvent(QMouseEvent* event) {
    if (gestures_->mouseMoved(event)) return;
    QGraphicsView::mouseMoveEvent(event);
    int arc = 0;
    std::string group;
    // The topmost arc or node within a few pixels: a thin line zoomed out is hard to hit.
    const QPoint at = event->position().toPoint();
    for (const QGraphicsItem* item : items(QRect(at - QPoint(3, 3), QSize(7, 7)))) {
        const QString id = item->data(0).toString();
        if (id.startsWith(QStringLiteral("arc-"))) arc = id.mid(4).toInt();
        if (arc == 0 && !id.startsWith(QStringLiteral("node-"))) continue;
        group = id.toStdString();
        break;
    }
    if (group != revealed_) {
        revealed_ = group;
        applyDetail();
    }
    if (arc == hoveredArc_) return;
    hoveredArc_ = arc;
    emit arcHovered(arc);
}

// The texts brought back under the mouse give way again when it leaves.
void NetworkView::leaveEvent(QEvent* event) {
    QGraphicsView::leaveEvent(event);
    if (revealed_.empty()) return;
    revealed_.clear();
    applyDetail();
}

void NetworkView::refresh() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    if (!sinceRedraw_.isValid() || sinceRedraw_.elapsed() >= redrawMilliseconds) {
        redrawNow();
        return;
    }
    if (!pending_->isActive())
        pending_->start(redrawMilliseconds - static_cast<int>(sinceRedraw_.elapsed()));
}

void NetworkView::redrawNow() {
    pending_->stop();
    if (shown_.program() == nullptr) return;
    // A hidden view is drawn when it is shown again.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    draw();
}

void NetworkView::draw() {
    pending_->stop();
    stale_ = false;
    sinceRedraw_.start();
    // After Clear, or a text that was refused, there is no network to draw.
    if (!shown_.hasNetwork()) {
        layouts_.drop();  // a layout under way is no longer wanted
        picture_ = pic::Picture{};
        picture_.caption = shown_.preview() != nullptr ? shown_.previewCaption().toStdString()
                                                       : tr("Сеть не прочитана").toStdString();
        drawing_ = pic::drawPicture(picture_);
        message_.clear();
        showDrawing();
        return;
    }
    LayoutScheduler::Request request = shown_.request(viewport()->height() > viewport()->width());
    if (request.size > largestPicture) {
        // Too large for dot to lay out in a time worth waiting: said instead.
        layouts_.drop();
        picture_ = pic::Picture{};
        drawing_ = pic::drawPicture(picture_);
        message_ = shown_.treeView()
                       ? tr("Дерево меток и путь: %1 дуг, больше %2, — рисунок не строится")
                             .arg(request.size)
                             .arg(largestPicture)
                       : tr("Сеть из %1 узлов, больше %2, — рисунок не строится; "
                            "дерево меток и путь: Ctrl+T")
                             .arg(request.size)
                             .arg(largestPicture);
        showPlaceholder(message_);
        return;
    }
    if (!layouts_.holds(request)) {
        requestLayout(std::move(request));
        return;
    }
    chooseWay();
    picture_ = pictureShown(separator_);
    drawing_ = shown_.drawing(picture_);
    const pic::Layout* layout = layouts_.chosen();
    message_ =
        layout != nullptr && !layout->ok ? QString::fromStdString(layout->message) : QString();
    showDrawing();
    applyHighlight();
    // A node being dragged stays under the mouse: the zoom waits for its drop.
    if (gestures_->dragging()) return;
    // A new network is fitted to the window; the user's zoom is kept otherwise.
    // In the tree view every pass brings a layout of its own.
    const bool newLayout = layouts_.computed() != layoutsDrawn_;
    if (newLayout) {
        layoutsDrawn_ = layouts_.computed();
        // Nodes placed by hand, or a picture drawn on, hold the view where they were.
        if (!held_.holding()) fitted_ = true;
    }
    if (fitted_ && newLayout && shown_.treeView())
        fitReadable();
    else if (fitted_)
        fitToWindow();
    else
        applyDetail();
}

// The tree of a large network, fitted whole, would be too small to read: it is
// shown at the least zoom its labels are read at, with the path or cycle (or
// the source) in sight; Ctrl+0 fits it whole.
void NetworkView::fitReadable() {
    fitToWindow();
    const double readable = readablePixels / pic::labelFontSize;
    if (zoom() >= readable) return;
    fitted_ = false;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTransform(QTransform::fromScale(readable, readable));
    std::string shown = "path";
    for (const pic::PictureNode& node : picture_.nodes)
        if (node.isSource && picture_.path.empty()) shown = "node-" + std::to_string(node.number);
    const QRectF sight = sceneBuilder_.groupRect(shown);
    if (!sight.isEmpty()) centerOn(sight.center());
    applyDetail();
}

// The zoom at which a layout's network fills the pane (as the drawing frames it).
double NetworkView::fitOf(const pic::Layout& layout) const {
    constexpr double frame = 2 * 16;
    const QSize pane = viewport()->size();
    return std::min(pane.width() / (layout.width + frame), pane.height() / (layout.height + frame));
}

bool NetworkView::chooseWay() {
    // Nodes placed by hand, or held still, hold the way they were placed on.
    if (held_.holding()) return false;
    // Neither way is blown up past its natural size.
    return layouts_.chooseWay(
        [this](const pic::Layout& layout) { return std::min(fitOf(layout), maxFit); });
}

void NetworkView::applyDetail() { sceneBuilder_.applyDetail(zoom(), readablePixels, revealed_); }

void NetworkView::requestLayout(LayoutScheduler::Request request) {
    if (!layouts_.ask(std::move(request))) return;
    if (sceneBuilder_.empty()) showPlaceholder(tr("Сеть располагается…"));
}

void NetworkView::layoutLanded() {
    if (isVisible()) {
        draw();
    } else {
        stale_ = true;
        picture_.layout = nullptr;  // it was one of the layouts just replaced
    }
}

bool NetworkView::layoutPending() const { return layouts_.pending(); }

bool NetworkView::waitForLayout(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // A redraw that waits for its moment, or for the view to be shown, is due now.
        if ((pending_->isActive() || stale_) && shown_.program() != nullptr) draw();
        if (!layoutPending()) return true;
        if (clock.elapsed() > milliseconds) return false;
        layouts_.waitForFinished();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void NetworkView::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    placeLegend();
    if (stale_ || pending_->isActive()) draw();
}

void NetworkView::showPlaceholder(const QString& text) {
    sceneBuilder_.showPlaceholder(text);
    fitToWindow();
}

void NetworkView::showDrawing() {
    const QPointF corner = mapToScene(QPoint(0, 0));
    // A legend of another height moves the drawing's origin: held still, the
    // scene takes the drawing back to where its origin stood.
    const QPointF shift =
        held_.held() ? held_.origin() - QPointF(drawing_.layoutOrigin.x, drawing_.layoutOrigin.y)
                     : QPointF();
    sceneBuilder_.show(drawing_, picture_.layout, layouts_.computed(), shift, grown_);
    if (grown_) keepCorner(corner);
    placeLegend();
    applyDetail();
}

void NetworkView::placeLegend() {
    const int frame = frameWidth();
    const int width = this->width() - 2 * frame;
    const std::string caption = picture_.caption;
    const int height = legend_->show(caption, width, keyShown_);
    legend_->setGeometry(frame, frame, width, height);
    if (viewportMargins().top() != height) setViewportMargins(0, height, 0, 0);
    legend_->raise();
}

void NetworkView::setKeyShown(bool shown) {
    if (shown == keyShown_) return;
    keyShown_ = shown;
    placeLegend();
    emit keyShownChanged(shown);
}

void NetworkView::fitToWindow() {
    fitted_ = true;
    grown_ = false;
    setAlignment(Qt::AlignCenter);
    // A fitted picture needs no scroll bars: the pane keeps its whole room.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (scene()->sceneRect().isEmpty()) return;
    fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    // Small networks are not blown up past their natural size.
    if (zoom() > maxFit) {
        setTransform(QTransform::fromScale(maxFit, maxFit));
        centerOn(scene()->sceneRect().center());
    }
    applyDetail();
}

void NetworkView::zoomBy(double factor) {
    const double next = std::clamp(zoom() * factor, 0.05, 8.0);
    const double step = next / zoom();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scale(step, step);
    fitted_ = false;
    applyDetail();
}

double NetworkView::zoom() const { return transform().m11(); }

void NetworkView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    zoomBy(std::pow(1.0015, delta));
    event->accept();
}

void NetworkView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    placeLegend();
    // A pane of another shape may show the other way of the layout better.
    if (chooseWay() && shown_.program() != nullptr) {
        redrawNow();
        return;
    }
    if (fitted_) fitToWindow();
}

void NetworkView::mouseDoubleClickEvent(QMouseEvent* event) {
    fitToWindow();
    event->accept();
}

// The drawing as exported: its caption names the pass it shows.
pic::Drawing NetworkView::exportedDrawing(pic::Drawing out) const {
    return PictureExport::ofPass(std::move(out), shown_.exportedPass());
}

bool NetworkView::exportPng(const QString& path, QString& message) {
    waitForLayout();
    if (stale_) draw();
    return PictureExport::savePng(exportedDrawing(drawing_), devicePixelRatioF(), path, message);
}

pic::Picture NetworkView::pictureShown(const std::string& separator) {
    static const pic::Layout none;
    const pic::Layout* layout = layouts_.chosen() != nullptr ? layouts_.chosen() : &none;
    if (shown_.editable() && layout->ok)
        layout = &held_.over(*layout, layouts_.computed(), layouts_.way(),
                             mapToScene(viewport()->rect().center()));
    return shown_.picture(*layout, separator);
}

bool NetworkView::exportSvg(const QString& path, QString& message) {
    waitForLayout();
    if (stale_) draw();
    // The SVG is a file for machines: its numbers have a point whatever the
    // locale, where the view shows the locale's separator.
    const pic::Drawing exported = exportedDrawing(
        shown_.hasNetwork() && separator_ != "." ? shown_.drawing(pictureShown(".")) : drawing_);
    return PictureExport::saveSvg(exported, path, message);
}

void NetworkView::setPreview(std::shared_ptr<const korvel::NetworkPreview> preview) {
    if (shown_.setPreview(std::move(preview))) redrawNow();
}

void NetworkView::placeNode(int node, QPointF scenePoint) {
    const pic::Layout* layout = picture_.layout;
    if (layout == nullptr || node < 0 || static_cast<std::size_t>(node) >= layout->nodes.size())
        return;
    const pic::NodePlace& place = layout->nodes[static_cast<std::size_t>(node)];
    // Kept whole within the picture's top left corner.
    const QPointF origin(drawing_.layoutOrigin.x, drawing_.layoutOrigin.y);
    const QPointF centre = scenePoint - origin - sceneBuilder_.shift();
    held_.place(node,
                {std::max(centre.x(), place.width / 2), std::max(centre.y(), place.height / 2)});
    holdPlace();
    if (shown_.program() != nullptr) draw();
}

// Placing nodes by hand, the picture stays put under the mouse: it keeps its
// zoom and its top left corner while it grows, instead of being fitted anew.
void NetworkView::holdPlace() {
    if (grown_) return;
    // The scene takes in what the pane shows first, so that neither the new
    // alignment nor the scroll bars move the picture.
    const QPointF corner = mapToScene(QPoint(0, 0));
    fitted_ = false;
    grown_ = true;
    scene()->setSceneRect(scene()->sceneRect() | mapToScene(viewport()->rect()).boundingRect());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keepCorner(corner);
}

void NetworkView::keepCorner(QPointF corner) {
    const QPointF by = (corner - mapToScene(QPoint(0, 0))) * zoom();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(by.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(by.y()));
}

void NetworkView::holdStill() {
    const pic::Layout* layout = picture_.layout != nullptr ? layouts_.chosen() : nullptr;
    if (!held_.held() && layout != nullptr && layout->ok && shown_.editable())
        held_.hold(
            *layout, layouts_.computed(), layouts_.way(),
            QPointF(drawing_.layoutOrigin.x, drawing_.layoutOrigin.y) + sceneBuilder_.shift());
    holdPlace();
}

void NetworkView::relayout() {
    if (!held_.holding()) return;
    held_.release();
    grown_ = false;
    setAlignment(Qt::AlignCenter);
    fitted_ = true;
    if (shown_.program() != nullptr) redrawNow();
}

std::optional<QPointF> NetworkView::nodeCentre(int node) const {
    const pic::Layout* layout = picture_.layout;
    if (layout == nullptr || node < 0 || static_cast<std::size_t>(node) >= layout->nodes.size() ||
        !layout->nodes[static_cast<std::size_t>(node)].placed)
        return std::nullopt;
    const pic::Point c = layout->nodes[static_cast<std::size_t>(node)].centre;
    return QPointF(c.x + drawing_.layoutOrigin.x, c.y + drawing_.layoutOrigin.y) +
           sceneBuilder_.shift();
}

int NetworkView::chosenArc() const { return gestures_->chosenArc(); }

void NetworkView::chooseArc(int arc) { gestures_->chooseArc(arc); }

void NetworkView::mousePressEvent(QMouseEvent* event) {
    if (!gestures_->mousePressed(event)) QGraphicsView::mousePressEvent(event);
}

void NetworkView::mouseReleaseEvent(QMouseEvent* event) {
    if (!gestures_->mouseReleased(event)) QGraphicsView::mouseReleaseEvent(event);
}

void NetworkView::keyPressEvent(QKeyEvent* event) {
    if (!gestures_->keyPressed(event)) QGraphicsView::keyPressEvent(event);
}

void NetworkView::contextMenuEvent(QContextMenuEvent* event) { gestures_->contextMenu(event); }
