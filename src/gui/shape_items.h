// The picture's shapes in Qt: painted straight onto a painter (the legend, the
// PNG) or as graphics items that a pass brings up to date in place (the view).
#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QPainter>
#include <vector>

#include "picture/drawing.h"

namespace shapeItems {

// The few fonts of the drawing, made once.
const QFont& fontOf(double size, bool bold);

void paintShape(QPainter& painter, const korvel::picture::Shape& shape);
void paintDrawing(QPainter& painter, const korvel::picture::Drawing& drawing);

// An item that shows a shape, drawn plainer or left out where the view's zoom
// makes its detail too small to see.
QGraphicsItem* itemOf(const korvel::picture::Shape& shape);
// Brings an item from what it showed to what it is to show, changing only what changed.
void updateItem(QGraphicsItem* item, const korvel::picture::Shape& now,
                const korvel::picture::Shape& before);
// Whether two lists of shapes have the same kinds in the same order, so that
// the items of one can be brought to show the other.
bool sameKinds(const std::vector<korvel::picture::Shape>& a,
               const std::vector<korvel::picture::Shape>& b);

}  // namespace shapeItems
