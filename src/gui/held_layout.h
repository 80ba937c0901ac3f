// What keeps the picture still while the network is built on it: nodes placed
// by hand keep their places, by number, and once held still every node keeps
// the place it was shown at, each new layout of dot's kept over the one shown
// (new nodes beside), until the picture is laid out afresh.
#pragma once

#include <QPointF>
#include <cstddef>
#include <optional>

#include "picture/layout.h"

class HeldLayout {
  public:
    // Nodes placed by hand, in the layout's coordinates.
    const korvel::picture::HandPlaces& handPlaces() const { return hand_; }
    void place(int node, korvel::picture::Point centre) { hand_[node] = centre; }
    // From now on `layout` (the `computed`th landed, of way `way`) is kept, its
    // origin at `origin` in the scene.
    void hold(const korvel::picture::Layout& layout, int computed, std::size_t way, QPointF origin);
    bool held() const { return kept_.has_value(); }
    // Nodes placed by hand, or held still.
    bool holding() const { return !hand_.empty() || kept_; }
    // Where the origin of the layout held stands in the scene.
    QPointF origin() const { return origin_; }
    // Both let go: dot's layouts are shown as they come.
    void release();

    // The layout to draw for dot's `layout` (the `computed`th landed, of way
    // `way`): kept over the one held, new nodes near `middle` of the scene,
    // and the nodes placed by hand where they were put.
    const korvel::picture::Layout& over(const korvel::picture::Layout& layout, int computed,
                                        std::size_t way, QPointF middle);

  private:
    korvel::picture::HandPlaces hand_;
    korvel::picture::Layout handLayout_;  // the layout shown, with the hand places
    // Held still: the layout shown, which each new layout of dot's is kept over;
    // the dot layout it was last kept over; where its origin stands in the scene.
    std::optional<korvel::picture::Layout> kept_;
    int keptFrom_ = -1;
    std::size_t keptWay_ = 0;
    QPointF origin_;
};
