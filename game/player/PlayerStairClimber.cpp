/*
 * Carries the character along a stair's spline while the player's own control is released.
 * StartStairClimb captures the speed, the spline, the thresholds and the starting distance; Update
 * then advances that distance, turns it into a fraction of the spline, and triggers the clamp
 * reset, the fall and the return of control as the fraction passes their marks. A fail finish from
 * the meter stops the stepping where it is.
 */
#include "game/player/PlayerStairClimber.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "game/camera/CameraController.h"
#include "game/level/StairController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

#include <fmt/format.h>


ENGINE_TYPE(Game::PlayerStairClimber, "Game.PlayerStairClimber", engine::Component, FIELD(playerController),
            FIELD(playerOutfitController), FIELD(angelCloud), FIELD(demonCloud), FIELD(speedMultiplier));

namespace Game {

namespace {

int32_t StairId() {
    static const int32_t id = engine::Animator::StringToHash("Stair");
    return id;
}
int32_t WalkId() {
    static const int32_t id = engine::Animator::StringToHash("Walk");
    return id;
}
int32_t HoverId() {
    static const int32_t id = engine::Animator::StringToHash("Hover");
    return id;
}

void StopCloud(engine::ParticleSystem* cloud) {
    if (cloud == nullptr) return;
    cloud->Stop();
    cloud->Clear();
}

} // namespace

void PlayerStairClimber::OnFirstFrame() {
    PlayerController* player = playerController.Get();
    GoodnessController* meter = player != nullptr ? player->goodnessController.Get() : nullptr;
    if (meter == nullptr) return;
    // Kept so that OnDestroy unsubscribes from the same meter, even if the player's reference has
    // changed by then.
    goodness_ = meter;
    meter->FailFinish.Add(this, &PlayerStairClimber::FailFinish);
}

void PlayerStairClimber::OnDestroy() {
    if (GoodnessController* meter = goodness_.Get()) meter->FailFinish.Remove(this, &PlayerStairClimber::FailFinish);
}

void PlayerStairClimber::Update() {
    if (isEnabled_) MoveOnFinishSpline();
}

void PlayerStairClimber::FailFinish(bool /*obj*/) { isEnabled_ = false; }

void PlayerStairClimber::StartStairClimb(StairController* stairController) {
    // The checks come before the first change of state, so a refused start leaves a running climb
    // as it was.
    if (stairController == nullptr) throw engine::ArgumentError(fmt::format("{}: no stair to climb", Describe()));
    engine::Spline* stair = stairController->splineComputer.Get();
    if (stair == nullptr)
        throw engine::StateError(fmt::format("{}: {} has no spline", Describe(), stairController->Describe()));
    PlayerController* player = playerController.Get();
    if (player == nullptr) throw engine::StateError(fmt::format("{} has no player controller", Describe()));
    if (player->splineComputer == nullptr)
        throw engine::StateError(fmt::format("{}: the player walks no spline", Describe()));

    currentSpeed_ = player->GetForwardSpeed();
    if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->PlayAnimation(StairId());
    offsetReset_ = false;
    percent_ = 0;
    isEnabled_ = true;
    isFalling_ = false;
    isPitstop_ = stairController->isPitstop;
    // Has to be set before CalculateOffsetRange, which measures against it.
    splineComputer_ = stair;

    const engine::Vector2 range = CalculateOffsetRange(stairController->stairWidth);

    // A character meeting the stair part-way along it starts from there.
    const engine::Vector3 root = Owner().Position();
    // Takes the stair's own height, so that the character's height does not shift the projected
    // point.
    const engine::Vector3 onStair{root.x, stairController->Owner().Position().y, root.z};
    totalTravelFinish_ = static_cast<float>(stair->Length(0, stair->Project(onStair).percent));

    player->ReleaseControl(range);
    offsetResetPercent_ = stairController->offsetReset;
    fallPercent_ = stairController->fallPercent;
}

// Measures how far the stair's start lies sideways from the road, along the road's right, and
// allows width on each side of that. With the road at x = 1, the stair at x = 3 and right along x,
// offset_ is 2; a width of 1.5 gives 0.5 to 3.5.
engine::Vector2 PlayerStairClimber::CalculateOffsetRange(float width) {
    const PlayerController* player = playerController.Get();
    const engine::Spline* road = player != nullptr ? player->splineComputer.Get() : nullptr;
    const engine::Spline* stair = splineComputer_.Get();
    if (road == nullptr || stair == nullptr)
        throw engine::StateError(fmt::format("{}: the stair's offset needs the road's and the stair's splines", Describe()));
    const engine::SplineSample onRoad = road->Project(Owner().Position());
    const engine::Vector3 right = RoundVector(onRoad.right);
    offset_ = engine::Vector3::Dot(right, stair->EvaluatePosition(0) - onRoad.position);
    return {offset_ - width, offset_ + width};
}

// Snaps a vector almost along positive x or z to that axis, so (0.995, 0, 0.1) becomes (1, 0, 0)
// and a slight bend of the road does not leak into the offset. Other directions, the negative axes
// included, pass unchanged.
engine::Vector3 PlayerStairClimber::RoundVector(engine::Vector3 currentSampleRight) {
    if (currentSampleRight.x >= 0.99f) return {1, 0, 0};
    if (currentSampleRight.z >= 0.99f) return {0, 0, 1};
    return currentSampleRight;
}

void PlayerStairClimber::MoveOnFinishSpline() {
    engine::Spline* stair = splineComputer_.Get();
    PlayerController* player = playerController.Get();
    if (stair == nullptr || player == nullptr) {
        // The stage or the player went away under the climb.
        isEnabled_ = false;
        return;
    }
    PlayerOutfitController* outfit = playerOutfitController.Get();

    totalTravelFinish_ += currentSpeed_ * speedMultiplier * engine::Time::DeltaTime();
    percent_ = stair->Travel(totalTravelFinish_);

    // The flag makes this happen once per climb. A long frame can pass several marks at once; the
    // blocks then run in this order, within the same call.
    if (!offsetReset_ && percent_ >= offsetResetPercent_) {
        offsetReset_ = true;
        player->ResetClampLimit();
        if (outfit != nullptr) outfit->PlayAnimation(WalkId());
        speedMultiplier = 1;
    }
    if (!isFalling_ && !isPitstop_ && percent_ >= fallPercent_) {
        if (CameraController* rig = CameraController::Rig()) rig->ActivateStairCamera();
        isFalling_ = true;
        if (outfit != nullptr) outfit->PlayAnimation(HoverId());
        // Points below 0 pick the demon cloud; 0, or no outfit controller, picks the angel one.
        engine::ParticleSystem* cloud = (outfit != nullptr && outfit->GetCharityPoint() < 0 ? demonCloud : angelCloud).Get();
        if (cloud != nullptr) cloud->Play();
        speedMultiplier = 1;
    }
    if (percent_ >= 0.99) {
        player->GetControl();
        if (outfit != nullptr) outfit->PlayAnimation(WalkId());
        StopCloud(angelCloud.Get());
        StopCloud(demonCloud.Get());
        if (CameraController* rig = CameraController::Rig()) rig->DeActivateStairCamera();
        isEnabled_ = false;
        return;
    }

    const engine::SplineSample sample = stair->Evaluate(percent_);
    // Takes the offset off again, which keeps the object in line with the road while it follows
    // the stair: a stair point at x = 3 with an offset of 2 gives x = 1.
    Owner().SetPosition(sample.position - sample.right * offset_);
    player->CustomMove(1);
}

} // namespace Game
