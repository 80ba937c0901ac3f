/*
 * Turns mouse, key and menu events over the network picture into requests to edit it. A left press
 * on a node starts either a move (dragNode_) or an arc (arcFrom_), and the later moves and the
 * release carry on whichever is set. The actions for adding and deleting read menuPoint_ and
 * chosenArc_, which the event handlers fill in.
 */
#include "gui/picture_gestures.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <string>

#include "gui/network_view.h"

PictureGestures::PictureGestures(NetworkView& view) : QObject(&view), view_(view) {
    buildActions();
}

void PictureGestures::buildActions() {
    addNode_ = new QAction(tr("Добавить узел"), &view_);
    addNode_->setObjectName(QStringLiteral("addNodeAction"));
    // Insert over the picture puts the node under the mouse.
    addNode_->setShortcut(QKeySequence(Qt::Key_Insert));
    // The key acts only while the view itself has the focus, so other widgets keep their own use
    // of it.
    addNode_->setShortcutContext(Qt::WidgetShortcut);
    view_.addAction(addNode_);
    connect(addNode_, &QAction::triggered, this, [this] {
        // The menu's point comes first, since the mouse has moved onto the menu by the time an
        // entry is picked. Without a menu the cursor counts only over a focused view.
        std::optional<QPoint> at = menuPoint_;
        const QPoint cursor = view_.viewport()->mapFromGlobal(QCursor::pos());
        if (!at && view_.hasFocus() && view_.viewport()->rect().contains(cursor)) at = cursor;
        // The flag tells a missing place from a real (0, 0).
        emit addNodeRequested(at.value_or(QPoint()), at.has_value());
    });
    deleteArc_ = new QAction(tr("Удалить дугу"), &view_);
    deleteArc_->setObjectName(QStringLiteral("deleteArcOnPicture"));
    deleteArc_->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteArc_->setShortcutContext(Qt::WidgetShortcut);
    view_.addAction(deleteArc_);
    connect(deleteArc_, &QAction::triggered, this, [this] {
        // The action stays enabled with no arc chosen, so the 0 is stopped here.
        if (chosenArc_ > 0) emit deleteArcRequested(chosenArc_);
    });
    relayout_ = new QAction(tr("Расположить заново"), &view_);
    relayout_->setObjectName(QStringLiteral("relayoutAction"));
    connect(relayout_, &QAction::triggered, &view_, &NetworkView::relayout);
}

void PictureGestures::chooseArc(int arc) {
    chosenArc_ = arc;
    // Arc 7 becomes "arc-7", the form of id that arcAt() reads from the items; 0 gives an empty
    // id.
    view_.highlight(arc > 0 ? "arc-" + std::to_string(arc) : std::string(), false);
}

int PictureGestures::nodeAt(const QPoint& point) const {
    // The square reaches 2 pixels each way: a point at (10, 10) covers 8 to 12. Items come topmost
    // first, so the upper of two overlapping nodes is found.
    for (const QGraphicsItem* item : view_.items(QRect(point - QPoint(2, 2), QSize(5, 5)))) {
        const QString id = item->data(0).toString();
        if (id.startsWith(QStringLiteral("node-"))) return id.mid(5).toInt();
    }
    return -1;
}

int PictureGestures::arcAt(const QPoint& point) const {
    for (const QGraphicsItem* item : view_.items(QRect(point - QPoint(3, 3), QSize(7, 7)))) {
        const QString id = item->data(0).toString();
        if (id.startsWith(QStringLiteral("arc-"))) return id.mid(4).toInt();
        // A node lying over the end of an arc hides it, so the point counts as no arc.
        if (id.startsWith(QStringLiteral("node-"))) return 0;
    }
    return 0;
}

// On a node: a drag moves it, with Shift it draws an arc to another node. On
// an arc: a click chooses it. Elsewhere the picture scrolls with the hand.
bool PictureGestures::mousePressed(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The tree view lays out each pass anew: nothing is placed or drawn there by hand.
    const bool editable = !view_.treeView() || view_.preview() != nullptr;
    // With -1 the press falls through to the arcs, which can therefore be chosen even where nodes
    // cannot be moved.
    const int node = event->button() == Qt::LeftButton && editable ? nodeAt(at) : -1;
    if (node >= 0 && view_.nodeCentre(node)) {
        view_.setFocus(Qt::MouseFocusReason);
        const QPointF scenePoint = view_.mapToScene(at);
        if (event->modifiers() & Qt::ShiftModifier) {
            arcFrom_ = node;
            rubber_ = view_.scene()->addLine(QLineF(*view_.nodeCentre(node), scenePoint),
                                             QPen(QColor(0x30, 0x8c, 0xc6), 2, Qt::DashLine));
            // Keeps the line above the rest of the picture.
            rubber_->setZValue(1e9);
        } else {
            dragNode_ = node;
            dragMoved_ = false;
            pressAt_ = at;
            // Keeps the node from jumping to the mouse: pressed at (103, 51) with its centre at
            // (100, 50), it is held by (3, 1), and a move to (120, 60) puts the centre at (117,
            // 59).
            dragGrab_ = scenePoint - *view_.nodeCentre(node);
        }
        event->accept();
        return true;
    }
    if (event->button() == Qt::LeftButton) {
        const int arc = arcAt(at);
        // A press off the arcs gives 0 and drops the earlier choice. The result is still false, so
        // the view can go on to scroll.
        chooseArc(arc);
        if (arc > 0) emit arcChosen(arc);
    }
    return false;
}

bool PictureGestures::mouseMoved(QMouseEvent* event) {
    const QPointF scenePoint = view_.mapToScene(event->position().toPoint());
    if (arcFrom_ >= 0 && rubber_ != nullptr) {
        QLineF line = rubber_->line();
        line.setP2(scenePoint);
        rubber_->setLine(line);
        return true;
    }
    if (dragNode_ < 0) return false;
    // A press that has not moved a few pixels is a click, not a drag.
    if (!dragMoved_ && (event->position().toPoint() - pressAt_).manhattanLength() < 4) return true;
    // Moving 2 across and 1 down makes 3 and is still a click; 2 and 2 start the drag. Once set,
    // the flag lets the node be brought back close to where it was pressed.
    dragMoved_ = true;
    view_.placeNode(dragNode_, scenePoint - dragGrab_);
    return true;
}

void PictureGestures::endArc() {
    arcFrom_ = -1;
    // Deleting the item also takes it out of the scene. After sceneCleared() the pointer is null
    // and the delete does nothing.
    delete rubber_;
    rubber_ = nullptr;
}

bool PictureGestures::mouseReleased(QMouseEvent* event) {
    if (arcFrom_ >= 0) {
        // endArc() resets arcFrom_, so the start is copied first.
        const int from = arcFrom_;
        endArc();
        const int to = nodeAt(event->position().toPoint());
        if (to >= 0 && to != from) emit arcDrawn(from, to);
        event->accept();
        return true;
    }
    if (dragNode_ < 0) return false;
    // Cleared before the signal, so that dragging() is already false for whoever handles the drop.
    dragNode_ = -1;
    if (dragMoved_) emit nodeDropped();
    event->accept();
    return true;
}

bool PictureGestures::keyPressed(QKeyEvent* event) {
    // Escape gives up an arc being drawn; a node being moved is not affected.
    if (event->key() != Qt::Key_Escape || arcFrom_ < 0) return false;
    endArc();
    return true;
}

void PictureGestures::contextMenu(QContextMenuEvent* event) {
    const int arc = arcAt(event->pos());
    if (arc > 0) chooseArc(arc);
    QMenu menu(&view_);
    const int node = nodeAt(event->pos());
    // arcAt() gives 0 over a node too, so both tests are needed to know the place is empty.
    if (node < 0 && arc == 0) menu.addAction(addNode_);
    if (arc > 0) menu.addAction(deleteArc_);
    menu.addSeparator();
    menu.addAction(relayout_);
    relayout_->setEnabled(!view_.handPlaces().empty() || view_.heldStill());
    // exec() returns only once the menu is closed, so the point is there when the add action fires
    // and gone for a later Insert.
    menuPoint_ = event->pos();
    menu.exec(event->globalPos());
    menuPoint_.reset();
    // The action outlives this menu, so its greying is undone.
    relayout_->setEnabled(true);
}
