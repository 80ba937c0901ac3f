#include "gui/scene_builder.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include "gui/shape_items.h"

namespace pic = korvel::picture;

namespace {

bool shownApart(const pic::Group& group) {
    return group.kind == "legend" || group.kind == "caption";
}

}  // namespace

void SceneBuilder::clear() {
    scene_.clear();
    halos_.clear();
    mistakes_.clear();
    groups_.clear();
    placeholder_ = nullptr;
    layout_ = nullptr;
    computed_ = -1;
    if (cleared) cleared();
}

void SceneBuilder::showPlaceholder(const QString& text) {
    clear();
    auto* item = scene_.addSimpleText(text, shapeItems::fontOf(13, false));
    item->setBrush(QColor(0x54, 0x6e, 0x7a));
    item->setPos(16, 16);
    placeholder_ = item;
    scene_.setSceneRect(0, 0, item->boundingRect().width() + 32, 48);
}

void SceneBuilder::build(Group& group, const pic::Group& source, int index) {
    for (QGraphicsItem* item : group.items) {
        scene_.removeItem(item);
        delete item;
    }
    group.items.clear();
    group.id = source.id;
    group.shapes = source.shapes;
    const QString id = QString::fromStdString(source.id);
    const QString tip = source.kind == "node" || source.kind == "arc"
                            ? QString::fromStdString(source.title)
                            : QString();
    for (std::size_t k = 0; k < source.shapes.size(); ++k) {
        QGraphicsItem* item = shapeItems::itemOf(source.shapes[k]);
        // Drawing order: groups in turn, shapes in turn within a group.
        item->setZValue(index * 1024.0 + static_cast<double>(k));
        if (!tip.isEmpty()) item->setToolTip(tip);
        item->setData(0, id);
        scene_.addItem(item);
        group.items.push_back(item);
    }
}

void SceneBuilder::show(const pic::Drawing& drawing, const pic::Layout* layout, int computed,
                        QPointF shift, bool grown) {
    std::vector<const pic::Group*> groups;
    for (const pic::Group& group : drawing.groups)
        if (!shownApart(group)) groups.push_back(&group);
    // Another layout, or another set of groups: the scene anew. Otherwise the
    // items stay and show what changed.
    const bool anew = placeholder_ != nullptr || layout_ != layout || computed_ != computed ||
                      groups.size() != groups_.size();
    const bool shifted = shift != shift_;
    shift_ = shift;
    if (anew) {
        clear();
        groups_.resize(groups.size());
        for (std::size_t i = 0; i < groups.size(); ++i)
            build(groups_[i], *groups[i], static_cast<int>(i));
        layout_ = layout;
        computed_ = computed;
    } else {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            Group& shown = groups_[i];
            const pic::Group& now = *groups[i];
            if (shown.shapes == now.shapes && shown.id == now.id) continue;
            if (shown.id != now.id || !shapeItems::sameKinds(shown.shapes, now.shapes)) {
                build(shown, now, static_cast<int>(i));
                continue;
            }
            for (std::size_t k = 0; k < now.shapes.size(); ++k)
                shapeItems::updateItem(shown.items[k], now.shapes[k], shown.shapes[k]);
            shown.shapes = now.shapes;
        }
    }
    if (anew || shifted) {
        const QTransform moved = QTransform::fromTranslate(shift.x(), shift.y());
        for (const Group& group : groups_)
            for (QGraphicsItem* item : group.items) item->setTransform(moved);
    }
    // The badges of the source and the sink may stand out of the drawing's frame:
    // the scene takes them in, so that they can be seen and scrolled to.
    const QRectF frame(drawing.networkCorner.x + shift.x(), drawing.networkCorner.y + shift.y(),
                       drawing.networkWidth, drawing.networkHeight);
    QRectF rect = frame.united(scene_.itemsBoundingRect());
    // Where the view holds its place, the scene grows and never shrinks under it.
    if (grown) rect |= scene_.sceneRect();
    scene_.setSceneRect(rect);
}

// A broad pale halo under the marked arc's line or the node's outline: the
// drawing itself stays as it is, read from the items of the group of that name.
QRectF SceneBuilder::mark(const std::string& groupId) {
    for (QGraphicsItem* item : halos_) delete item;
    halos_.clear();
    // Blue, as a chosen row: the path's amber stays the path's alone.
    return haloUnder(groupId, QColor(0x30, 0x8c, 0xc6, 140), halos_);
}

QRectF SceneBuilder::markMistakes(const std::vector<std::string>& groupIds) {
    for (QGraphicsItem* item : mistakes_) delete item;
    mistakes_.clear();
    QRectF marked;
    for (const std::string& id : groupIds)
        marked |= haloUnder(id, QColor(0xd0, 0x20, 0x20, 150), mistakes_);
    return marked;
}

QRectF SceneBuilder::haloUnder(const std::string& groupId, const QColor& colour,
                               std::vector<QGraphicsItem*>& halos) {
    constexpr int haloKey = 1;  // marks a halo among the scene's items
    QRectF marked;
    if (groupId.empty()) return marked;
    const QPen halo(colour, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Group& group : groups_) {
        if (group.id != groupId) continue;
        for (QGraphicsItem* item : group.items) {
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
            under->setTransform(item->transform());
            under->setData(haloKey, true);
            under->setZValue(-1);
            scene_.addItem(under);
            halos.push_back(under);
            marked |= item->sceneBoundingRect();
        }
    }
    return marked;
}

void SceneBuilder::applyDetail(double zoom, double readablePixels,
                               const std::string& revealed) const {
    for (const Group& group : groups_) {
        const bool shownWhole = !revealed.empty() && group.id == revealed;
        // Backwards: a box takes the visibility of the text that follows it.
        bool textShown = true;
        for (std::size_t k = group.shapes.size(); k-- > 0;) {
            const pic::Shape& shape = group.shapes[k];
            if (const auto* text = std::get_if<pic::TextShape>(&shape)) {
                textShown = shownWhole || text->size * zoom >= readablePixels - 1e-9;
                group.items[k]->setVisible(textShown);
            } else if (std::holds_alternative<pic::RectShape>(shape)) {
                group.items[k]->setVisible(textShown);
            }
        }
    }
}

QRectF SceneBuilder::groupRect(const std::string& groupId) const {
    QRectF rect;
    for (const Group& group : groups_)
        if (group.id == groupId)
            for (const QGraphicsItem* item : group.items) rect |= item->sceneBoundingRect();
    return rect;
}
