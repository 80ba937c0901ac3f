// Editing on the picture, as the mouse and the keys ask it: a drag moves a
// node, Shift and a drag draws an arc between two nodes, a click chooses an
// arc that Del deletes, Insert or the context menu adds a node. What is asked
// goes out as signals for the network text to make, so that the text box's
// undo takes it back; only the places of nodes moved are the view's own.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <optional>

class QAction;
class QContextMenuEvent;
class QGraphicsLineItem;
class QKeyEvent;
class QMouseEvent;
class NetworkView;

class PictureGestures final : public QObject {
    Q_OBJECT

  public:
    explicit PictureGestures(NetworkView& view);

    // Each true where the event was the picture's edit, not the view's scroll.
    bool mousePressed(QMouseEvent* event);
    bool mouseMoved(QMouseEvent* event);
    bool mouseReleased(QMouseEvent* event);
    bool keyPressed(QKeyEvent* event);
    void contextMenu(QContextMenuEvent* event);

    // A node is being dragged.
    bool dragging() const { return dragNode_ >= 0; }
    // The scene was cleared, and the line of an arc being drawn with it.
    void sceneCleared() { rubber_ = nullptr; }
    int chosenArc() const { return chosenArc_; }
    void chooseArc(int arc);

    QAction* addNodeAction() const { return addNode_; }
    QAction* deleteArcAction() const { return deleteArc_; }
    QAction* relayoutAction() const { return relayout_; }

  signals:
    void addNodeRequested(QPoint point, bool atPoint);
    void arcDrawn(int from, int to);
    void deleteArcRequested(int arc);
    void arcChosen(int arc);
    // A node dragged to a new place was let go.
    void nodeDropped();

  private:
    void buildActions();
    // The node (-1 for none) or the arc (0 for none) under a point of the viewport,
    // within a few pixels.
    int nodeAt(const QPoint& point) const;
    int arcAt(const QPoint& point) const;
    void endArc();

    NetworkView& view_;
    int dragNode_ = -1;  // the node being moved
    QPointF dragGrab_;   // the press from the node's centre
    QPoint pressAt_;
    bool dragMoved_ = false;
    int arcFrom_ = -1;  // the node an arc is being drawn from
    QGraphicsLineItem* rubber_ = nullptr;
    int chosenArc_ = 0;
    std::optional<QPoint> menuPoint_;  // of the viewport
    QAction* addNode_ = nullptr;
    QAction* deleteArc_ = nullptr;
    QAction* relayout_ = nullptr;
};
