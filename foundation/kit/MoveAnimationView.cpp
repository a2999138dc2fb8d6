/*
 * Measures three anchored positions at initialisation: the resting place and the entry and exit
 * points beside it. RewindInternal jumps to the entry point, and PlayInternal tweens to rest or to
 * the exit. All three derive from where the rectangle stands at that moment, so it must not have
 * been moved yet.
 */
#include "foundation/kit/MoveAnimationView.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Orvane::Kit {

engine::Vector2 MoveAnimationView::OffScreen(Directions direction) const {
    const engine::Vector2 here = RequireRectTransform().AnchoredPosition();
    // From a resting x of 100 on a 1080 pixel wide screen, Left gives -980 and Right gives 1180; y
    // is kept.
    const float width = static_cast<float>(engine::Screen::Width());
    switch (direction) {
    case Directions::Left: return engine::Vector2(here.x - width, here.y);
    case Directions::Right: return engine::Vector2(here.x + width, here.y);
    case Directions::Top:
    case Directions::Bottom: break;
    }
    throw engine::StateError(Describe() + ": sliding to or from the top or bottom is not implemented (direction " +
                             std::to_string(static_cast<int>(direction)) + ")");
}

void MoveAnimationView::InitializeInternal() {
    // Computed into locals first, so a refused direction leaves nothing half set.
    const engine::Vector2 in = OffScreen(inPosition);
    const engine::Vector2 out = OffScreen(outPosition);
    inPos_ = in;
    outPos_ = out;
    // Read before any rewind; afterwards the entry point would be mistaken for the resting place.
    currentPos_ = RequireRectTransform().AnchoredPosition();
}

void MoveAnimationView::RewindInternal() { RequireRectTransform().SetAnchoredPosition(inPos_); }

// A backward play heads for outPos_, not back to inPos_, so a view can enter from the left and
// leave to the right.
engine::Tween MoveAnimationView::PlayInternal(bool forward) {
    return engine::Tweens::AnchorMove(RequireRectTransform(), forward ? currentPos_ : outPos_, duration);
}

} // namespace Orvane::Kit

ENGINE_ENUM(Orvane::Kit::MoveAnimationView::Directions, "Orvane.Kit.MoveAnimationView.Directions", Left, Right, Top,
            Bottom);
ENGINE_TYPE(Orvane::Kit::MoveAnimationView, "Orvane.Kit.MoveAnimationView", Orvane::Kit::AbstractAnimationView,
            FIELD(inPosition), FIELD(outPosition));
