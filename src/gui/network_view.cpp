#include "gui/network_view.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "picture/svg_writer.h"

namespace {

namespace pic = korvel::picture;

// Redraws during a run to the end at most this often.
constexpr int redrawMilliseconds = 150;

QColor colour(const std::string& name) {
    return name == "none" ? QColor(Qt::transparent) : QColor(QString::fromStdString(name));
}

QPen penOf(const pic::Style& style) {
    if (style.stroke == "none") return Qt::NoPen;
    QPen pen(colour(style.stroke), style.strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (!style.dash.empty()) {
        // Qt measures dashes in pen widths, SVG in user units.
        QList<qreal> pattern;
        for (double d : style.dash) pattern << d / std::max(style.strokeWidth, 0.1);
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush brushOf(const pic::Style& style) {
    return style.fill == "none" ? QBrush(Qt::NoBrush) : QBrush(colour(style.fill));
}

QPointF at(pic::Point p) { return {p.x, p.y}; }

QFont fontOf(double size, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    return font;
}

QGraphicsItem* itemOf(const pic::Shape& shape) {
    if (const auto* p = std::get_if<pic::PathShape>(&shape)) {
        if (p->points.empty()) return nullptr;
        QPainterPath path(at(p->points[0]));
        if (p->cubic) {
            for (std::size_t i = 1; i + 2 < p->points.size(); i += 3)
                path.cubicTo(at(p->points[i]), at(p->points[i + 1]), at(p->points[i + 2]));
        } else {
            for (std::size_t i = 1; i < p->points.size(); ++i) path.lineTo(at(p->points[i]));
        }
        if (p->closed) path.closeSubpath();
        auto* item = new QGraphicsPathItem(path);
        item->setPen(penOf(p->style));
        item->setBrush(brushOf(p->style));
        item->setOpacity(p->style.opacity);
        return item;
    }
    if (const auto* e = std::get_if<pic::EllipseShape>(&shape)) {
        auto* item = new QGraphicsEllipseItem(e->centre.x - e->rx, e->centre.y - e->ry, 2 * e->rx,
                                              2 * e->ry);
        item->setPen(penOf(e->style));
        item->setBrush(brushOf(e->style));
        item->setOpacity(e->style.opacity);
        return item;
    }
    if (const auto* r = std::get_if<pic::RectShape>(&shape)) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r->corner.x, r->corner.y, r->width, r->height), r->radius,
                            r->radius);
        auto* item = new QGraphicsPathItem(path);
        item->setPen(penOf(r->style));
        item->setBrush(brushOf(r->style));
        item->setOpacity(r->style.opacity);
        return item;
    }
    const auto& t = std::get<pic::TextShape>(shape);
    auto* item = new QGraphicsSimpleTextItem(QString::fromStdString(t.text));
    const QFont font = fontOf(t.size, t.bold);
    item->setFont(font);
    item->setBrush(colour(t.colour));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(item->text());
    const double x = t.anchor == pic::Anchor::start ? t.at.x
                     : t.anchor == pic::Anchor::end ? t.at.x - width
                                                    : t.at.x - width / 2;
    // The same baseline as the SVG's.
    item->setPos(x, t.at.y + t.size * 0.36 - metrics.ascent());
    return item;
}

}  // namespace

NetworkView::NetworkView(QWidget* parent) : QGraphicsView(parent) {
    setObjectName(QStringLiteral("networkView"));
    setScene(new QGraphicsScene(this));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
    setMinimumWidth(160);
    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    connect(pending_, &QTimer::timeout, this, &NetworkView::redrawNow);
}

void NetworkView::setProgram(korvel::Program& program) {
    program_ = &program;
    redrawNow();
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
    if (program_ == nullptr) return;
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
    if (program_->phase() == 0 && program_->iteration() == 0) {
        picture_ = pic::Picture{};
        picture_.caption = "Сеть не прочитана";
    } else if (shownPass_ >= 0 && program_->visitComputation([&](const auto& run) {
                   return !run.history.empty() && shownPass_ >= run.history.first() && shownPass_ <= run.history.latest();
               })) {
        picture_ = program_->visitPass(shownPass_, [&](const auto& pass) { return pic::pictureOf(pass, layouts_, separator_); });
    } else {
        picture_ = pic::pictureOf(*program_, layouts_, separator_);
    }
    drawing_ = pic::drawPicture(picture_);
    rebuildScene();
    applyHighlight();
    // A new network is fitted to the window; the user's zoom is kept otherwise.
    if (layouts_.computed() != layoutsDrawn_) {
        layoutsDrawn_ = layouts_.computed();
        fitted_ = true;
    }
    if (fitted_) fitToWindow();
}

void NetworkView::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    if (stale_ || pending_->isActive()) draw();
}

void NetworkView::rebuildScene() {
    QGraphicsScene* s = scene();
    s->clear();
    s->setSceneRect(0, 0, drawing_.width, drawing_.height);
    for (const pic::Group& group : drawing_.groups) {
        const QString tip = QString::fromStdString(group.title);
        for (const pic::Shape& shape : group.shapes) {
            QGraphicsItem* item = itemOf(shape);
            if (item == nullptr) continue;
            if (group.kind == "node" || group.kind == "arc") item->setToolTip(tip);
            item->setData(0, QString::fromStdString(group.id));
            s->addItem(item);
        }
    }
}

void NetworkView::fitToWindow() {
    fitted_ = true;
    if (scene()->sceneRect().isEmpty()) return;
    fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    // Small networks are not blown up past their natural size.
    if (zoom() > 1.5) setTransform(QTransform::fromScale(1.5, 1.5));
}

void NetworkView::zoomBy(double factor) {
    const double next = std::clamp(zoom() * factor, 0.05, 8.0);
    const double step = next / zoom();
    scale(step, step);
    fitted_ = false;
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
    if (fitted_) fitToWindow();
}

void NetworkView::mouseDoubleClickEvent(QMouseEvent* event) {
    fitToWindow();
    event->accept();
}

bool NetworkView::exportPng(const QString& path, QString& message) {
    if (stale_) draw();
    // Twice the drawing's size: sharp enough to print or to put in a report.
    const QSizeF size(drawing_.width * 2, drawing_.height * 2);
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene()->render(&painter, QRectF(QPointF(0, 0), size), scene()->sceneRect());
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit()) return true;
    message =
        QStringLiteral("Не удалось сохранить рисунок «%1»: %2.").arg(path, file.errorString());
    return false;
}

bool NetworkView::exportSvg(const QString& path, QString& message) {
    if (stale_) draw();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(pic::svgOf(drawing_)));
        if (file.commit()) return true;
    }
    message =
        QStringLiteral("Не удалось сохранить рисунок «%1»: %2.").arg(path, file.errorString());
    return false;
}

void NetworkView::showPass(int pass) {
    if (pass == shownPass_) return;
    shownPass_ = pass;
    redrawNow();
}

void NetworkView::highlight(const std::string& groupId, bool reveal) {
    if (groupId == highlighted_) return;
    highlighted_ = groupId;
    applyHighlight(reveal);
}

// A broad pale halo under the marked arc's line or the node's outline: the
// drawing itself stays as it is, read from the items that bear the group's name.
void NetworkView::applyHighlight(bool reveal) {
    constexpr int haloKey = 1;
    QGraphicsScene* s = scene();
    const QList<QGraphicsItem*> items = s->items();
    for (QGraphicsItem* item : items)
        if (item->data(haloKey).toBool()) delete item;
    if (highlighted_.empty()) return;
    const QString id = QString::fromStdString(highlighted_);
    QRectF marked;
    const QPen halo(QColor(255, 196, 0, 150), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (QGraphicsItem* item : s->items()) {
        if (item->data(0).toString() != id) continue;
        QGraphicsItem* under = nullptr;
        if (auto* path = qgraphicsitem_cast<QGraphicsPathItem*>(item)) {
            if (path->pen().style() == Qt::NoPen) continue;
            auto* copy = new QGraphicsPathItem(path->path());
            copy->setPen(halo);
            under = copy;
        } else if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(item)) {
            auto* copy = new QGraphicsEllipseItem(ellipse->rect());
            copy->setPen(halo);
            under = copy;
        }
        if (under == nullptr) continue;
        under->setData(haloKey, true);
        under->setZValue(-1);
        s->addItem(under);
        marked |= item->sceneBoundingRect();
    }
    if (reveal && !marked.isEmpty()) ensureVisible(marked, 20, 20);
}

void NetworkView::mouseMoveEvent(QMouseEvent* event) {
    QGraphicsView::mouseMoveEvent(event);
    int arc = 0;
    if (const QGraphicsItem* item = itemAt(event->position().toPoint())) {
        const QString id = item->data(0).toString();
        if (id.startsWith(QStringLiteral("arc-"))) arc = id.mid(4).toInt();
    }
    if (arc == hoveredArc_) return;
    hoveredArc_ = arc;
    emit arcHovered(arc);
}
