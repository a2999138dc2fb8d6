/*
 * Loops one timed sequence per cycle on the owner object, with each cycle started by the
 * completion callback of the one before. Enabling resets the pose before the first cycle, and
 * disabling kills the tweens, so the loop ends with them.
 */
#include "game/ui/IconAnimation.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"

ENGINE_TYPE(IconAnimation, "IconAnimation", engine::Component, FIELD(_startSocket), FIELD(_jumpSocket),
            FIELD(_preScale), FIELD(_postScale));

void IconAnimation::OnEnable() {
    engine::Object& self = Owner();
    if (const engine::Object* start = _startSocket.Get()) self.SetLocalPosition(start->LocalPosition());
    self.SetLocalScale({1, 1, 1});
    engine::Tweens::KillTarget(self);
    // The looping sequence is created on the component, not on the object, so both targets have to
    // be killed.
    engine::Tweens::KillTarget(*this);
    cycles_ = 0;
    StartCycle();
}

void IconAnimation::OnDisable() {
    engine::Tweens::KillTarget(Owner());
    engine::Tweens::KillTarget(*this);
}

void IconAnimation::StartCycle() {
    const engine::Object* start = _startSocket.Get();
    const engine::Object* jump = _jumpSocket.Get();
    if (start == nullptr || jump == nullptr) return;
    ++cycles_;
    engine::Object& self = Owner();
    using engine::EaseKind;
    using engine::Tweens;
    // Offsets are seconds from the cycle's start: squash 5.0 to 5.5, stretch to 5.75 while the
    // rise runs 5.5 to 6.0, wobble to 6.5, drop to 6.7.
    Tweens::NewSequence(*this)
        .Insert(5.0f, Tweens::Scale(self, _preScale, 0.5f))
        .Insert(5.5f, Tweens::Scale(self, _postScale, 0.25f))
        .Insert(5.75f, Tweens::Scale(self, 1.0f, 0.25f))
        .Insert(5.5f, Tweens::LocalMoveY(self, jump->LocalPosition().y, 0.5f).Ease(EaseKind::OutQuad))
        .Insert(6.0f, Tweens::PunchRotation(self, {0, 0, 20}, 0.5f, {10, 1}))
        // The drop back ends last: its end starts the next cycle.
        .Insert(6.5f, Tweens::LocalMoveY(self, start->LocalPosition().y, 0.2f).Ease(EaseKind::InQuad))
        .OnComplete([this] { StartCycle(); })
        .Unscaled();
}
