/*
 * Draws the shapes of a picture with Qt in two ways that share their pens, brushes, outlines and
 * text placement: straight onto a painter, or as items of a graphics scene. An item is made once
 * from its shape and later updated by comparing the new shape with the one it showed. The update
 * casts the item by the shape's kind, so old and new must agree in kind, which sameKinds() tells
 * for whole lists.
 */
#include "gui/shape_items.h"

#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <map>

namespace shapeItems {

namespace {

namespace pic = korvel::picture;

QColor colour(const std::string& name) {
    return name == "none" ? QColor(Qt::transparent) : QColor(QString::fromStdString(name));
}

// Flat caps keep each dash at its given length; other caps would reach into the gaps.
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

// Needs at least one point; the callers test for an empty path first. A cubic path is a start
// followed by triples of two control points and an end, so 7 points make two curves, and points
// left over from an incomplete triple are not drawn.
QPainterPath pathOf(const pic::PathShape& p) {
    QPainterPath path(at(p.points[0]));
    if (p.cubic) {
        for (std::size_t i = 1; i + 2 < p.points.size(); i += 3)
            path.cubicTo(at(p.points[i]), at(p.points[i + 1]), at(p.points[i + 2]));
    } else {
        for (std::size_t i = 1; i < p.points.size(); ++i) path.lineTo(at(p.points[i]));
    }
    if (p.closed) path.closeSubpath();
    return path;
}

QPainterPath pathOf(const pic::RectShape& r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r.corner.x, r.corner.y, r.width, r.height), r.radius, r.radius);
    return path;
}

// From centre and radii to the enclosing box: centre (10, 10) with radii 4 and 3 gives the corner
// (6, 7) and the size 8 by 6.
QRectF rectOf(const pic::EllipseShape& e) {
    return {e.centre.x - e.rx, e.centre.y - e.ry, 2 * e.rx, 2 * e.ry};
}

// Where a text's left end and top go: the anchor on its middle line, the same
// baseline as the SVG's.
QPointF textCorner(const pic::TextShape& t, const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double x = t.anchor == pic::Anchor::start ? t.at.x
                     : t.anchor == pic::Anchor::end ? t.at.x - width
                                                    : t.at.x - width / 2;
    // The baseline lies 0.36 of the size below the anchor: for size 10 at y = 50 it is 53.6, and
    // taking off the ascent gives the top.
    return {x, t.at.y + t.size * 0.36 - metrics.ascent()};
}

// Below this many pixels a text is no longer read: it is left out when the
// picture is zoomed out so far.
constexpr double legiblePixels = 3.5;

// A text laid out once, not at every paint as QGraphicsSimpleTextItem does.
class TextItem final : public QGraphicsSimpleTextItem {
  public:
    // The layout is renewed only when the text or the font differs, while colour and position are
    // set each time. prepared_ must change together with text() and font(), since paint() draws it
    // and the item's bounds come from the other two.
    void show(const pic::TextShape& t) {
        const QString text = QString::fromStdString(t.text);
        const QFont& font = fontOf(t.size, t.bold);
        if (text != this->text() || font != this->font()) {
            setText(text);
            setFont(font);
            prepared_ = QStaticText(text);
            // Without this, Qt would guess the format and could take a text with tags in it for
            // markup.
            prepared_.setTextFormat(Qt::PlainText);
            prepared_.setPerformanceHint(QStaticText::AggressiveCaching);
        }
        setBrush(colour(t.colour));
        setPos(textCorner(t, text, font));
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        const double scale = option->levelOfDetailFromTransform(painter->worldTransform());
        // A font of 10 pixels at zoom 0.3 would be 3 pixels high and is left out; at 0.4 it is 4
        // and is drawn.
        if (scale * font().pixelSize() < legiblePixels) return;
        painter->setFont(font());
        painter->setPen(brush().color());
        painter->drawStaticText(QPointF(0, 0), prepared_);
    }

  private:
    QStaticText prepared_;
};

// A line whose dashes are too fine to see when zoomed out is drawn plain and
// lighter: the same look, without the cost of the dashes.
class LineItem final : public QGraphicsPathItem {
  public:
    using QGraphicsPathItem::QGraphicsPathItem;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        // A copy, so the item keeps its dashed pen and shows the dashes again when zoomed in.
        QPen line = pen();
        // setDashPattern() leaves a pen in the CustomDashLine style, so only dashed lines are
        // meant. One 1.5 wide is drawn plain at zoom 0.5, where it covers 0.75 of a pixel.
        if (line.style() == Qt::CustomDashLine &&
            option->levelOfDetailFromTransform(painter->worldTransform()) * line.widthF() < 1) {
            QColor lighter = line.color();
            lighter.setAlphaF(0.45f);
            line.setColor(lighter);
            line.setStyle(Qt::SolidLine);
        }
        painter->setPen(line);
        painter->setBrush(brush());
        painter->drawPath(path());
    }
};

// Trusts `before` to be the style the item has now; if it were not, an equal `now` would leave the
// item with the wrong look.
void setStyle(QAbstractGraphicsShapeItem* item, const pic::Style& now, const pic::Style& before) {
    if (now == before) return;
    item->setPen(penOf(now));
    item->setBrush(brushOf(now));
    item->setOpacity(now.opacity);
}

}  // namespace

// The few fonts of the drawing, made once.
const QFont& fontOf(double size, bool bold) {
    // Keyed by the rounded size, so 11.6 and 12.4 share the 12 pixel font. A std::map does not
    // move its entries, so a reference returned earlier stays valid when more fonts are added.
    static std::map<std::pair<int, bool>, QFont> fonts;
    // Qt wants a pixel size above zero, so smaller sizes are raised to 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    auto found = fonts.find({pixels, bold});
    if (found == fonts.end()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(pixels);
        font.setBold(bold);
        found = fonts.emplace(std::pair{pixels, bold}, font).first;
    }
    return found->second;
}

// One shape straight onto a painter: the legend above the view and the PNG.
void paintShape(QPainter& painter, const pic::Shape& shape) {
    // The painter keeps its opacity, pen and brush afterwards, which is why each branch sets what
    // it needs before drawing.
    if (const auto* p = std::get_if<pic::PathShape>(&shape)) {
        if (p->points.empty()) return;
        painter.setOpacity(p->style.opacity);
        painter.setPen(penOf(p->style));
        painter.setBrush(brushOf(p->style));
        painter.drawPath(pathOf(*p));
    } else if (const auto* e = std::get_if<pic::EllipseShape>(&shape)) {
        painter.setOpacity(e->style.opacity);
        painter.setPen(penOf(e->style));
        painter.setBrush(brushOf(e->style));
        painter.drawEllipse(rectOf(*e));
    } else if (const auto* r = std::get_if<pic::RectShape>(&shape)) {
        painter.setOpacity(r->style.opacity);
        painter.setPen(penOf(r->style));
        painter.setBrush(brushOf(r->style));
        painter.drawPath(pathOf(*r));
    } else {
        const auto& t = std::get<pic::TextShape>(shape);
        const QString text = QString::fromStdString(t.text);
        const QFont& font = fontOf(t.size, t.bold);
        // Undoes the opacity that an earlier shape may have left on the painter.
        painter.setOpacity(1);
        painter.setFont(font);
        painter.setPen(colour(t.colour));
        const QPointF corner = textCorner(t, text, font);
        // drawText() takes the baseline, not the top that textCorner() gives, so the ascent is
        // added back.
        painter.drawText(QPointF(corner.x(), corner.y() + QFontMetricsF(font).ascent()), text);
    }
}

// Groups and shapes are painted in their stored order, so later ones cover earlier ones.
void paintDrawing(QPainter& painter, const pic::Drawing& drawing) {
    for (const pic::Group& group : drawing.groups)
        for (const pic::Shape& shape : group.shapes) paintShape(painter, shape);
}

// The new item belongs to the caller until a scene or a parent item takes it. The class chosen for
// each kind is what updateItem() casts back to, so the two must change together; a LineItem is
// handled there as the QGraphicsPathItem it derives from.
QGraphicsItem* itemOf(const pic::Shape& shape) {
    if (const auto* p = std::get_if<pic::PathShape>(&shape)) {
        auto* item = new LineItem(p->points.empty() ? QPainterPath() : pathOf(*p));
        item->setPen(penOf(p->style));
        item->setBrush(brushOf(p->style));
        item->setOpacity(p->style.opacity);
        return item;
    }
    if (const auto* e = std::get_if<pic::EllipseShape>(&shape)) {
        auto* item = new QGraphicsEllipseItem(rectOf(*e));
        item->setPen(penOf(e->style));
        item->setBrush(brushOf(e->style));
        item->setOpacity(e->style.opacity);
        return item;
    }
    if (const auto* r = std::get_if<pic::RectShape>(&shape)) {
        auto* item = new QGraphicsPathItem(pathOf(*r));
        item->setPen(penOf(r->style));
        item->setBrush(brushOf(r->style));
        item->setOpacity(r->style.opacity);
        return item;
    }
    auto* item = new TextItem;
    item->show(std::get<pic::TextShape>(shape));
    return item;
}

// Brings an item from what it showed to what it is to show, changing only
// what changed: a pass changes texts and colours, rarely a line.
void updateItem(QGraphicsItem* item, const pic::Shape& now, const pic::Shape& before) {
    // `before` must hold the same kind as `now`, as std::get throws otherwise, and `item` must
    // come from itemOf() for that kind, as the static casts check nothing.
    if (now == before) return;
    if (const auto* p = std::get_if<pic::PathShape>(&now)) {
        const auto& old = std::get<pic::PathShape>(before);
        auto* path = static_cast<QGraphicsPathItem*>(item);
        if (p->points != old.points || p->cubic != old.cubic || p->closed != old.closed)
            path->setPath(p->points.empty() ? QPainterPath() : pathOf(*p));
        setStyle(path, p->style, old.style);
    } else if (const auto* e = std::get_if<pic::EllipseShape>(&now)) {
        const auto& old = std::get<pic::EllipseShape>(before);
        auto* ellipse = static_cast<QGraphicsEllipseItem*>(item);
        if (e->centre != old.centre || e->rx != old.rx || e->ry != old.ry)
            ellipse->setRect(rectOf(*e));
        setStyle(ellipse, e->style, old.style);
    } else if (const auto* r = std::get_if<pic::RectShape>(&now)) {
        const auto& old = std::get<pic::RectShape>(before);
        auto* rect = static_cast<QGraphicsPathItem*>(item);
        if (r->corner != old.corner || r->width != old.width || r->height != old.height ||
            r->radius != old.radius)
            rect->setPath(pathOf(*r));
        setStyle(rect, r->style, old.style);
    } else {
        // Needs no old shape: show() compares with the text and font the item already has.
        static_cast<TextItem*>(item)->show(std::get<pic::TextShape>(now));
    }
}

// Tells whether the items made for one list can be updated in place to show the other: equal
// length and the same kind at each position. An ellipse then a text does not match a text then an
// ellipse; two empty lists do match.
bool sameKinds(const std::vector<pic::Shape>& a, const std::vector<pic::Shape>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].index() != b[i].index()) return false;
    return true;
}

}  // namespace shapeItems
