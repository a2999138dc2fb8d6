/*
 * Tilts the character on a balance board. Entering and leaving the board's trigger start and end
 * the balancing; in between, each Update feeds the drag into a target tilt, lets that target
 * drift, moves the shown tilt after it and tests for a fall. Boarding sets the shown tilt from
 * which the first drift direction is read, so it has to come before any update step.
 */
#include "game/player/PlayerRotation.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "foundation/utilities/InputHandler.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/WingController.h"

#include <fmt/format.h>

#include <cmath>

ENGINE_TYPE(PlayerRotation, "PlayerRotation", engine::Component, FIELD(rotationSensitivity), FIELD(lerpSpeed),
            FIELD(failAngleLimit), FIELD(deviationAngle), FIELD(startRotationMultiplier));

namespace {

// Zero counts as positive, so a target at exactly 0 is treated as a lean to the right.
float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

} // namespace

void PlayerRotation::OnFirstFrame() {
    outfitController_ = Owner().GetComponent<PlayerOutfitController>();
    fallController_ = Owner().GetComponent<PlayerFall>();
    wingController_ = Owner().GetComponent<WingController>();
}

void PlayerRotation::Update() {
    if (isBalancing_) UpdateOffset();
}

bool PlayerRotation::IsFalling() const {
    const PlayerFall* fall = fallController_.Get();
    return fall != nullptr && fall->isFalling;
}

bool PlayerRotation::IsFlying() const {
    const PlayerOutfitController* outfit = outfitController_.Get();
    return outfit != nullptr && outfit->isFlying;
}

void PlayerRotation::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(Balance) || IsFalling() || IsFlying()) return;
    StartBalanceBoard();
}

void PlayerRotation::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag(Balance) || IsFalling() || IsFlying()) return;
    EndBalanceBoard();
}

void PlayerRotation::StartBalanceBoard() {
    // A second boarding would slow the player down twice for one board.
    if (isBalancing_) return;
    // Written as a negated comparison so that NaN is refused too; RotateCharacter later divides by
    // this limit.
    if (!(failAngleLimit > 0) || !std::isfinite(failAngleLimit))
        throw engine::ContentError(
            fmt::format("{}: failAngleLimit must be a positive number of degrees, not {}", Describe(), failAngleLimit));
    isBalancing_ = true;
    engine::Object& character = Owner();
    character.SetLocalRotation(engine::Quaternion::Identity());
    // The boarding place gives the first lean: at x = 0.5 with a multiplier of 10 the tilt starts
    // at 5 degrees.
    currentOffset_ = character.LocalPosition().x * startRotationMultiplier;
    if (PlayerOutfitController* outfit = outfitController_.Get()) outfit->BalanceAnimation(true);
    OnBoard.Raise(true);
    BarActive.Raise(true);
}

void PlayerRotation::EndBalanceBoard() {
    // The player's speed comes back with the leaving, so only a boarded character leaves.
    if (!isBalancing_) return;
    isBalancing_ = false;
    delta_ = 0;
    offset_ = 0;
    currentOffset_ = 0;
    if (PlayerOutfitController* outfit = outfitController_.Get()) outfit->BalanceAnimation(false);
    OnBoard.Raise(false);
    BarActive.Raise(false);
}

void PlayerRotation::UpdateOffset() {
    delta_ = Pellarin::Utilities::InputHandler::DeltaMouseInchesPosition().x * rotationSensitivity;
    // Only a drag against the lean moves the target.
    if (std::fabs(Sign(offset_) - Sign(delta_)) > 0.001f) offset_ += delta_;
    RotateCharacter();
}

void PlayerRotation::RotateCharacter() {
    const float frame = engine::Time::DeltaTime();
    // The drift side comes from the shown tilt, not from the target, so it turns only once the
    // shown tilt has crossed zero. A tilt of exactly 0 drifts left.
    offset_ += currentOffset_ > 0 ? frame * deviationAngle : -frame * deviationAngle;
    // With a frame of 0.02 s and a lerpSpeed of 5 the tilt closes a tenth of the gap: from 4
    // towards 10 it goes to 4.6.
    currentOffset_ = engine::Lerp(currentOffset_, offset_, frame * lerpSpeed);
    Owner().SetLocalRotation(engine::Quaternion::Euler({0, 0, -currentOffset_}));
    // At a tilt of 15 with a limit of 30 this is 0.2 x 15 / 30 = 0.1, and the bar below reads 30.
    SetPosition.Raise(boardThickness_ * currentOffset_ / failAngleLimit);
    const float bar = currentOffset_ * 60.0f / failAngleLimit;
    CheckFail();
    if (PlayerOutfitController* outfit = outfitController_.Get()) outfit->BalanceAnimationDegree(std::fabs(bar));
    SetBarUI.Raise(bar);
}

void PlayerRotation::CheckFail() {
    if (std::fabs(currentOffset_) <= failAngleLimit) return;
    isBalancing_ = false;
    // Set before OnFall is raised, so listeners already see the fall, and a trigger exit during it
    // no longer counts as leaving the board.
    if (PlayerFall* fall = fallController_.Get()) fall->isFalling = true;
    const bool isLeft = currentOffset_ < 0;
    OnFall.Raise(isLeft);
    if (PlayerFall* fall = fallController_.Get()) fall->BoardFall(isLeft);
    engine::Tweens::DelayedCall(*this, 0.5f, [] { AudioManager::Play(AudioType::FailFall); }).Unscaled();
    engine::OrvanePlume::TrackCustomEvent(BalanceFail);
}
