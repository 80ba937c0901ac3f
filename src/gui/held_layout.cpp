/*
 * Picks the layout to draw: dot's own, or the kept one while held, with the nodes placed by hand
 * then moved in a copy.
 */
#include "gui/held_layout.h"

namespace pic = korvel::picture;

void HeldLayout::hold(const pic::Layout& layout, int computed, std::size_t way, QPointF origin) {
    kept_ = layout;
    keptFrom_ = computed;
    keptWay_ = way;
    origin_ = origin;
}

void HeldLayout::release() {
    hand_.clear();
    kept_.reset();
}

// The result refers to `layout` or to a member, so use it before the next call here.
const pic::Layout& HeldLayout::over(const pic::Layout& layout, int computed, std::size_t way,
                                    QPointF middle) {
    const pic::Layout* shown = &layout;
    if (kept_) {
        // Each new layout is kept over the one shown: nothing moves that was there.
        if (keptFrom_ != computed || keptWay_ != way) {
            // From the scene to the layout's coordinates: middle (500, 300) with origin (100, 50)
            // gives (400, 250).
            const QPointF spot = middle - origin_;
            kept_ = pic::keptLayout(layout, *kept_, {spot.x(), spot.y()});
            keptFrom_ = computed;
            keptWay_ = way;
        }
        shown = &*kept_;
    }
    if (!hand_.empty()) {
        handLayout_ = pic::placedByHand(*shown, hand_);
        shown = &handLayout_;
    }
    return *shown;
}
