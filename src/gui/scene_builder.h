// The drawing model in the view's scene: the items of each group of the
// drawing, built anew for a new layout and brought up to date in place for a
// pass of the same one, so that a run does not rebuild thousands of items.
// Also what is drawn over them: the halo under a marked group, the texts
// shown at a zoom, and a placeholder while there is nothing to draw.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "picture/drawing.h"
#include "picture/layout.h"

class QColor;
class QGraphicsItem;
class QGraphicsScene;

class SceneBuilder {
  public:
    explicit SceneBuilder(QGraphicsScene& scene) : scene_(scene) {}

    QGraphicsScene& scene() const { return scene_; }
    // Called when the scene is cleared, for those who hold items of their own in it.
    std::function<void()> cleared;

    void clear();
    void showPlaceholder(const QString& text);
    // The drawing's groups but the legend and the caption, which stand apart;
    // `layout` and `computed` (the layouts landed so far) say whether the
    // items can stay. The items are moved by `shift`; `grown`: the scene
    // rect only grows.
    void show(const korvel::picture::Drawing& drawing, const korvel::picture::Layout* layout,
              int computed, QPointF shift, bool grown);
    // What the drawing was moved by in the scene, to hold its origin.
    QPointF shift() const { return shift_; }
    bool empty() const { return groups_.empty(); }

    // A halo under the group's items ("" marks none); where they stand in the scene.
    QRectF mark(const std::string& groupId);
    // Red halos under the groups a practice answer got wrong (none: none marked).
    QRectF markMistakes(const std::vector<std::string>& groupIds);
    // Texts smaller than `readablePixels` at `zoom` hidden, with the boxes
    // under them; the `revealed` group's shown whatever the zoom.
    void applyDetail(double zoom, double readablePixels, const std::string& revealed) const;
    // Where a group's items stand in the scene; empty where it has none.
    QRectF groupRect(const std::string& groupId) const;

  private:
    // The items of one group of the drawing in the scene, and what they show.
    struct Group {
        std::string id;
        std::vector<korvel::picture::Shape> shapes;
        std::vector<QGraphicsItem*> items;
    };

    void build(Group& group, const korvel::picture::Group& source, int index);
    QRectF haloUnder(const std::string& groupId, const QColor& colour,
                     std::vector<QGraphicsItem*>& halos);

    QGraphicsScene& scene_;
    std::vector<Group> groups_;
    const korvel::picture::Layout* layout_ = nullptr;
    int computed_ = -1;  // the layouts landed when the scene was built
    QGraphicsItem* placeholder_ = nullptr;
    std::vector<QGraphicsItem*> halos_;     // under the marked group's items
    std::vector<QGraphicsItem*> mistakes_;  // under the groups answered wrongly
    QPointF shift_;
};
