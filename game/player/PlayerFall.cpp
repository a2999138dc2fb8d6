/*
 * Starts a character's fall into a hole and picks how it looks, sounds and is reported. A trigger
 * contact passes the guards in OnTriggerEnter, then FallIntoHole compares the character's position
 * with the hole's bounds to choose the animation, the splash point and the delay. CheckToFly and
 * FlyOver are a pair: the first stores the wing that the second flaps. BoardFall only borrows the
 * side animations.
 */
#include "game/player/PlayerFall.h"

#include "engine/anim/Animator.h"
#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/level/HoleController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/Wing.h"
#include "game/player/WingController.h"

ENGINE_TYPE(PlayerFall, "PlayerFall", engine::Component, FIELD(tracker2), FIELD(isHardMode), FIELD(isCpi));

namespace {

int32_t FlyId() {
    static const int32_t id = engine::Animator::StringToHash("Fly");
    return id;
}
int32_t FallId() {
    static const int32_t id = engine::Animator::StringToHash("Fall");
    return id;
}
int32_t FallLeftId() {
    static const int32_t id = engine::Animator::StringToHash("FallLeft");
    return id;
}
int32_t FallRightId() {
    static const int32_t id = engine::Animator::StringToHash("FallRight");
    return id;
}

void PlayFailFall() { AudioManager::Play(AudioType::FailFall); }

} // namespace

void PlayerFall::OnFirstFrame() {
    if (auto* outfit = Owner().GetComponent<PlayerOutfitController>()) outfitController = outfit;
    wingController_ = Owner().GetComponent<WingController>();
}

void PlayerFall::OnTriggerEnter(engine::Collider& other) {
    // isFalling lets one hole contact through, so a second hole touched while sinking does not
    // restart the fall. FallIntoHole tests neither this nor flying, so a direct call starts a fall
    // regardless.
    if (!other.Owner().CompareTag(Hole) || isFalling) return;
    if (const PlayerOutfitController* outfit = outfitController.Get(); outfit != nullptr && outfit->isFlying) return;
    FallIntoHole(other);
}

void PlayerFall::FallIntoHole(engine::Collider& other) {
    isFalling = true;
    // Without its tracker the character's own axes orient the fall: the run still ends by it.
    const engine::Object* orient = tracker2.Get();
    if (orient == nullptr) {
        engine::Log::Error("{} has no tracker2: the fall is oriented by the character", Describe());
        orient = &Owner();
    }
    const engine::Vector3 forward = orient->Forward();
    const engine::Vector3 right = orient->Right();
    const engine::Vector3 position = Owner().Position();
    const engine::Bounds bounds = other.GetBounds();

    // The sign picks the side: at 30 degrees FallLeft plays and the splash lands 1.5 units against
    // `right`, at -30 FallRight plays and it lands 1.5 along it.
    float angle = engine::Vector3::SignedAngle(forward, position - bounds.center, engine::Vector3::Up());
    if (angle > 180.0f) angle -= 360.0f;

    // The hole's corner that a character walking into it meets last, by how the hole is turned.
    const float yaw = other.Owner().LocalEulerAngles().y;
    const engine::Vector3 min = bounds.Min();
    const engine::Vector3 max = bounds.Max();
    engine::Vector3 corner;
    // The limits sit one degree past 0 and 90, so a quarter turn that reads 90.01 still takes the
    // middle case.
    if (yaw > 91.0f) corner = {max.x, 0, max.z};
    else if (yaw > 1.0f) corner = {min.x, 0, max.z};
    else corner = {min.x, 0, min.z};
    // With forward (0, 0, 1) and the corner at z 10, a character at z 9 gets 1 and falls
    // frontally; at z 12 it gets -2 and falls to a side.
    const float ahead = engine::Vector3::Dot(forward, corner - position);

    if (ahead > 0) SendFallAnimation(FallId());
    else SendFallAnimation(angle > 0 ? FallLeftId() : FallRightId());

    OnFall.Raise();

    HoleController* hole = other.Owner().GetComponent<HoleController>();
    if (hole == nullptr) {
        engine::Tweens::DelayedCall(*this, 0.6f, PlayFailFall).Unscaled();
        engine::OrvanePlume::TrackCustomEvent(BalanceFail);
        return;
    }
    const float delay = ahead > 0 ? 0.8f : 0.6f;
    const engine::Vector3 splash = ahead > 0 ? position + forward * 1.5f
                                             : position + right * (angle > 0 ? -1.5f : 1.5f);
    // The splash and the fail sound share one delay to stay in step; changing one needs the other.
    hole->SplashWater(splash, delay);
    engine::Tweens::DelayedCall(*this, delay, PlayFailFall).Unscaled();
    engine::OrvanePlume::TrackCustomEvent(FallFail);
}

void PlayerFall::BoardFall(bool isLeft) { SendFallAnimation(isLeft ? FallLeftId() : FallRightId()); }

void PlayerFall::FlyOver() {
    OnFlyPass.Raise(true);
    if (PlayerOutfitController* outfit = outfitController.Get()) outfit->PlayAnimation(FlyId());
    if (Wing* wing = activeWing_.Get()) wing->Fly(1);
}

bool PlayerFall::CheckToFly() {
    if (!isHardMode) return false;
    WingController* wings = wingController_.Get();
    if (wings == nullptr) return false;
    Wing* wing = nullptr;
    // The angel wing is asked first and wins if both are active. When neither is, activeWing_
    // keeps its earlier value.
    if (wings->GetActiveWing(true, wing) || wings->GetActiveWing(false, wing)) {
        activeWing_ = wing;
        return true;
    }
    return false;
}

void PlayerFall::SendFallAnimation(int32_t id) {
    // Recorded even without an outfit, so LastFallAnimation reports the fall that was chosen, not
    // one that was seen to play.
    lastFallAnimation_ = id;
    if (PlayerOutfitController* outfit = outfitController.Get()) outfit->FallAnimation(id);
}
