/*
 * Colours a rating star for its state and, when it becomes active, plays a short pop on the slot
 * and its ring. Missing images are skipped, so a slot without a ring still gets its colours.
 */
#include "game/ui/StarSlot.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(StarSlot, "StarSlot", engine::Component, FIELD(starImage), FIELD(rondImage), FIELD(circle),
            FIELD(inactiveBackgroundColor), FIELD(inactiveStarColor), FIELD(activeBackgroundColor),
            FIELD(activeStarColor));

void StarSlot::SetActive(bool isActive) {
    engine::Image* background = rondImage.Get();
    engine::Image* star = starImage.Get();
    if (!isActive) {
        if (background != nullptr) background->SetColor(inactiveBackgroundColor);
        if (star != nullptr) star->SetColor(inactiveStarColor);
        return;
    }
    if (background != nullptr) background->SetColor(activeBackgroundColor);
    if (star != nullptr) star->SetColor(activeStarColor);
    engine::Image* ring = circle.Get();
    if (ring == nullptr) return;
    ring->Owner().SetActive(true);
    // All three tweens start together, so the ring has faded after 0.25 s and the whole pop ends
    // at 0.3 s.
    engine::Tweens::NewSequence(*this)
        .Append(engine::Tweens::Fade(*ring, 0, 0.25f).Ease(engine::EaseKind::Linear))
        .Join(engine::Tweens::Scale(ring->Owner(), 1.0f, 0.3f).Ease(engine::EaseKind::Linear))
        .Join(engine::Tweens::PunchScale(Owner(), {1.1f, 1.1f, 1.1f}, 0.3f, {1, 0.1f}))
        .Unscaled();
}
