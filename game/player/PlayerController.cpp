/*
 * Walks the root along a spline and shifts the model and two trackers sideways beneath it. In each
 * Update, ForwardStep turns speed and time into travel and then a spline position, UpdateOffset
 * turns pointer movement into offset_, and MoveHorizontal eases the children toward it. Flags such
 * as isActive, isFortune_ and failed, together with currentSpeed_, decide which steps run; stops
 * set the speed to zero and a delayed call, tween or event brings it back. OnFirstFrame chooses
 * the spline and subscribes to the events that start and end the run. When the splines run out
 * FinishRoadEvent is raised, and FinishRoad leads through DecideFinish to the ending.
 */
#include "game/player/PlayerController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "foundation/utilities/InputHandler.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraController.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/level/JunctionController.h"
#include "game/level/WheelOfFortune.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"
#include "game/store/StorePanel.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(PlayerController, "PlayerController", engine::Component, FIELD(isActive), FIELD(splineComputer),
            FIELD(splineList), FIELD(player), FIELD(tracker), FIELD(tracker2), FIELD(directionalLight),
            FIELD(playerFinishController), FIELD(goodnessController), FIELD(playerRotation), FIELD(playerFall),
            FIELD(initialPercent), FIELD(forwardSpeed), FIELD(horizontalSpeed), FIELD(clampMax), FIELD(clampMin),
            FIELD(midWallLayer), FIELD(trackerCoef), FIELD(dudeSlower), FIELD(lerpSpeed),
            FIELD(lookDirectionMultiplier), FIELD(localLookLerp), FIELD(isOldFinish), FIELD(failFloatTime),
            FIELD(failFloatAmount), FIELD(failFloatEase), FIELD(failed), FIELD(isStoreOpen), FIELD(isRewarded));

namespace {

// The spline is changed a little before its end; NextSpline accounts for the part not walked.
constexpr double kSwitchPercent = 0.99;
constexpr double kLookAhead = 0.005;
// The limit applies to each call of TurnRoot, about 5.7 degrees, so a right-angle turn takes 16
// steps.
constexpr float kMaxTurnRadians = 0.1f;
constexpr float kMaxYaw = 30.0f;
constexpr float kRayHeight = 0.5f;
constexpr float kSideRaySlack = 0.2f;
constexpr float kForwardRaySlack = 0.1f;
constexpr float kContinuousRoadFactor = 0.8f;
constexpr float kBoardSpeedFactor = 1.5f;
constexpr float kFeverHeight = 21.0f;
constexpr float kFeverTransition = 2.0f;
constexpr float kFeverDuration = 8.0f;
constexpr float kFailReportDelay = 2.5f;
constexpr float kFallReportDelay = 2.2f;
constexpr float kFinishReportDelay = 2.5f;
constexpr float kFallDepth = -12.0f;
constexpr float kFallTime = 2.0f;
constexpr float kReviveWalkDelay = 3.0f;

using ContinueWithAmount = void (PlayerController::*)(int32_t);
using ContinueWithout = void (PlayerController::*)();
// ContinueAfterReward is overloaded, so these typed pointers select the version that fits each
// wheel event.
constexpr ContinueWithAmount kContinueAfterBadge = &PlayerController::ContinueAfterReward;
constexpr ContinueWithout kContinueAfterPrize = &PlayerController::ContinueAfterReward;

} // namespace

// --- lookups -------------------------------------------------------------------------------------

PlayerOutfitController* PlayerController::Outfit() const {
    if (const GoodnessController* meter = goodnessController.Get()) {
        // The meter's outfit comes first; the search below it covers children and includes
        // inactive ones, so a hidden character is found too.
        if (PlayerOutfitController* outfit = meter->playerOutfitController.Get()) return outfit;
    }
    return Owner().GetComponentInChildren<PlayerOutfitController>(engine::Include::Inactive);
}

bool PlayerController::GoalIsAngel() const {
    const GoodnessController* meter = goodnessController.Get();
    return meter != nullptr && meter->isGoalAngel;
}

void PlayerController::ReportFinish(bool success, float delay) {
    if (GameplayController* gameplay = GameplayController::Active())
        gameplay->FinishGameplay(success, delay, nullptr);
}

// --- lifecycle -----------------------------------------------------------------------------------

void PlayerController::OnCreate() { OnAwake.Raise(directionalLight.Get()); }

void PlayerController::OnFirstFrame() {
    // A filled list overrides splineComputer with its first entry. An empty list means a
    // single-spline road, where reaching the end leads straight to the finish.
    if (!splineList.empty()) {
        splineIndex_ = 0;
        splineComputer = splineList.front();
        singleSpline_ = false;
    } else {
        singleSpline_ = true;
    }

    isFallFail = false;
    isStoreOpen = false;
    getInput_ = true;
    clampLimitMin_ = -clampMax;
    clampLimitMax_ = clampMax;
    // Zero speed makes Update return early until StartPlayer sets the real speed.
    currentSpeed_ = 0;
    transform_ = Owner();

    // NaN fails every comparison, so it needs its own test. A start of 1.4 becomes 1, -0.2 becomes
    // 0, and a value that is not finite becomes 0.
    if (!std::isfinite(initialPercent) || initialPercent < 0 || initialPercent > 1) {
        engine::Log::Error("{0}: initialPercent {1} is not within 0..1; the walk starts at the nearest end", Describe(),
                           initialPercent);
        initialPercent = std::isfinite(initialPercent) ? std::clamp(initialPercent, 0.0, 1.0) : 0.0;
    }
    if (splineComputer != nullptr) PlaceAt(initialPercent);
    else engine::Log::Error("{0} has no spline to walk: the character stays where it is", Describe());

    if (CameraController* camera = CameraController::Rig()) {
        camera->SetCameraTargets(tracker.Get());
        camera->SetTracker2Target(tracker2.Get());
    }

    SetPlayerEvents();
    if (GoodnessController* meter = goodnessController.Get()) {
        meter->FailFinish.Add(this, &PlayerController::FailFinish);
        // The subscribed object is remembered, so OnDestroy unsubscribes from that one even if
        // goodnessController has been changed since.
        subscribedMeter_ = meter;
    }
    if (GameplayController* gameplay = GameplayController::Active()) {
        gameplay->OnGameplayStarted.Add(this, &PlayerController::StartPlayer);
        subscribedGameplay_ = gameplay;
    }
    MenuPanel::OnStorePageOpen.Add(this, &PlayerController::StorePageOpen);
    MenuPanel::OnBoostRewarded.Add(this, &PlayerController::OnRewardedBoost);
    StorePanel::OnStorePageClose.Add(this, &PlayerController::StorePageClose);
    WheelOfFortune::BadgeReward.Add(this, kContinueAfterBadge);
    WheelOfFortune::WheelCharacter.Add(this, kContinueAfterPrize);
    WheelOfFortune::WheelCollectible.Add(this, kContinueAfterPrize);
    WheelOfFortune::WheelPet.Add(this, kContinueAfterPrize);
    // Without a prize the wheel's trigger is already off, so no exit would come.
    WheelOfFortune::WheelNoReward.Add(*this, [this] {
        // Checked so that the event cannot reset the speed and animation of a character that is
        // not held at the wheel.
        if (isFortune_) FortuneAreaExit();
    });
}

void PlayerController::OnDestroy() {
    if (GoodnessController* meter = subscribedMeter_.Get()) meter->FailFinish.RemoveAll(*this);
    if (GameplayController* gameplay = subscribedGameplay_.Get()) gameplay->OnGameplayStarted.RemoveAll(*this);
    MenuPanel::OnStorePageOpen.RemoveAll(*this);
    MenuPanel::OnBoostRewarded.RemoveAll(*this);
    StorePanel::OnStorePageClose.RemoveAll(*this);
    WheelOfFortune::BadgeReward.RemoveAll(*this);
    WheelOfFortune::WheelCharacter.RemoveAll(*this);
    WheelOfFortune::WheelCollectible.RemoveAll(*this);
    WheelOfFortune::WheelPet.RemoveAll(*this);
    WheelOfFortune::WheelNoReward.RemoveAll(*this);
    DeletePlayerEvents();
    // Several tweens run on these child objects instead of on the controller, so they are ended
    // here one by one.
    for (const engine::Ref<engine::Object>& target : {player, tracker2, tracker}) {
        if (engine::Object* object = target.Get()) engine::Tweens::KillTarget(*object, false);
    }
}

// --- walking -------------------------------------------------------------------------------------

void PlayerController::StartPlayer() {
    isActive = true;
    WalkStarted.Raise();
    // The value from the settings replaces the field's own, and FinishRoad, Revive and ChangeSpeed
    // later build on it.
    forwardSpeed = GameplayController::ActiveSettings().forwardSpeed;
    currentSpeed_ = forwardSpeed;
    UpdateCurrentHorizontalSpeed();
}

void PlayerController::SetSpline(engine::Spline* spline) { splineComputer = engine::Ref<engine::Spline>(spline); }

void PlayerController::SetSplineList(std::vector<engine::Ref<engine::Spline>> list) { splineList = std::move(list); }

void PlayerController::Update() {
    // A debug key, live in every state of the game.
    if (engine::Input::GetKeyDown(engine::KeyCode::Keypad5)) FeverStart();
    // A stop at the wheel or during a fever change has zero speed, so the function returns below
    // before the normal steering; this branch keeps sideways movement alive in the meantime.
    if (isFortune_) {
        UpdateOffset(1);
        MoveHorizontal();
    }
    if (isCompletelyFinished_ || !isActive || currentSpeed_ == 0 || failed) return;
    if (!isFinished_) ForwardStep();
    // On the balance board PositionOnBoard sets the sideways place, and steering here would
    // overwrite it.
    if (!isBalanceBoard_) {
        UpdateOffset(1);
        MoveHorizontal();
    }
}

void PlayerController::PlaceAt(double percent) {
    // Callers check splineComputer before calling, since it is dereferenced at once.
    const engine::Spline& spline = *splineComputer;
    const engine::Vector3 a = spline.EvaluatePosition(percent);
    // The look-ahead point is held at the spline's end: 0.998 + 0.005 would be 1.003 and becomes
    // 1.
    const engine::Vector3 b = spline.EvaluatePosition(std::min(percent + kLookAhead, 1.0));
    percent_ = percent;
    for (const engine::Ref<engine::Object>& target : {engine::Ref<engine::Object>(Owner()), tracker2, tracker}) {
        if (engine::Object* object = target.Get()) {
            object->SetPosition(a);
            object->LookAt(b);
        }
    }
    // The tracker follows only a share of the model's sideways place: with the model at 1.5 and
    // trackerCoef 0.5 it stands at 0.75.
    if (engine::Object* follow = tracker.Get()) {
        engine::Vector3 local = follow->LocalPosition();
        local.x = (player != nullptr ? player->LocalPosition().x : 0.0f) * trackerCoef;
        follow->SetLocalPosition(local);
    }
}

void PlayerController::ForwardStep() {
    // The change of spline is tested before the move. If another spline follows, the step
    // continues on it in the same frame; otherwise the step ends and the root stays where it is.
    if (percent_ >= kSwitchPercent && SwitchSpline()) return;
    const engine::Spline* spline = splineComputer.Get();
    if (spline == nullptr) return;
    engine::Object& root = Owner();

    totalTravel_ += currentSpeed_ * speedMultiplier_ * engine::Time::DeltaTime();
    percent_ = spline->Travel(totalTravel_);
    const engine::SplineSample sample = spline->Evaluate(percent_);
    engine::Vector3 target = sample.position;
    // In fever the root stays at height 0, since MoveHorizontal adds the flying height to the
    // children.
    if (isFever_) target.y = 0;
    // The distance still to move is measured before the root is placed; afterwards it would be
    // zero and the forward ray would barely reach ahead.
    offset_ += CheckForwardMidWall(engine::Vector3::Distance(root.Position(), target));
    root.SetPosition(target);
    if (isLookAt_) TurnRoot(sample);
}

// Returns true when there is no spline left to walk. A fever whose time is up ends here and not in
// mid-spline, because checkFeverEnd_ is read only at a spline change.
bool PlayerController::SwitchSpline() {
    if (singleSpline_) {
        FinishRoadEvent();
        if (checkFeverEnd_) ReturnFever();
        return true;
    }
    const bool moved = NextSpline();
    if (checkFeverEnd_) ReturnFever();
    return !moved;
}

bool PlayerController::NextSpline() {
    const int32_t count = static_cast<int32_t>(splineList.size());
    // Past the last spline there is nothing to walk on: the character stays at the road's end
    // (the finish road takes it from there) and no spline beyond the list is ever read.
    const bool atEnd = splineIndex_ + 1 >= count;
    if (!atEnd) {
        // The unwalked rest is booked as a debt and must be measured before percent_ is cleared.
        // With 1 unit left, totalTravel_ starts at -1 and turns positive only after that unit has
        // been walked.
        totalTravel_ = -static_cast<float>(splineComputer != nullptr ? splineComputer->Length(percent_, 1.0) : 0.0);
        percent_ = 0;
    }
    if (splineIndex_ == 0) firstSplineFinished.Raise();
    if (atEnd) {
        // Setting the index past the list keeps a one-spline road from raising firstSplineFinished
        // again, because the index is then 1 and no longer 0.
        splineIndex_ = std::max(splineIndex_, count);
        FinishRoadEvent();
        return false;
    }
    ++splineIndex_;
    splineComputer = splineList[static_cast<size_t>(splineIndex_)];
    // Comes after the new spline is set, because LeaveJunction measures the model's offset against
    // splineComputer.
    if (isJunction_) LeaveJunction();
    return true;
}

void PlayerController::TurnRoot(const engine::SplineSample& sample) {
    engine::Object& root = Owner();
    engine::Vector3 target = sample.forward;
    if (isFever_) target.y = 0;
    const engine::Vector3 turned = engine::Vector3::RotateTowards(root.Forward(), target, kMaxTurnRadians, 0.0f);
    // A zero vector gives no direction to look along, so the old rotation is kept.
    if (turned.SquaredLength() > 0) root.SetRotation(engine::Quaternion::LookRotation(turned));
}

void PlayerController::GetJunction(JunctionController* junction) {
    // A null marker is treated as a caller's mistake and throws, while an inactive junction or one
    // without a branch just leaves the walk on its present spline.
    if (junction == nullptr) throw engine::ArgumentError("GetJunction: no junction marker");
    if (!junction->isActive) return;
    if (junction->splineComputer == nullptr) {
        engine::Log::Error("{0} has no branch spline: the junction is passed over", junction->Describe());
        return;
    }
    junction->DeactivateOther();
    isJunction_ = true;
    // The present limits are saved before the branch's road width replaces them; LeaveJunction or
    // Revive puts them back.
    oldClampMax_ = clampLimitMax_;
    oldClampMin_ = clampLimitMin_;
    // The model's place is measured against the branch before the root moves there. Used as the
    // new local offset, it keeps the model on its side of the road when the root changes splines.
    const float x = CalculateOffset(junction->splineComputer.Get());
    if (engine::Object* model = player.Get()) model->SetLocalPosition({x, 0, 0});
    if (engine::Object* second = tracker2.Get()) second->SetLocalPosition({x, 0, 0});
    offset_ = x;
    currentOffset_ = x;
    clampLimitMin_ = -junction->roadWidth;
    clampLimitMax_ = junction->roadWidth;
    // The branch is walked from its start, so travel from the old spline must not carry over.
    totalTravel_ = 0;
    splineComputer = junction->splineComputer;
}

void PlayerController::LeaveJunction() {
    // As on entry, the model's place is converted into an offset from the new spline, so leaving
    // the branch does not pull it to the centre.
    const float x = splineComputer != nullptr ? CalculateOffset(splineComputer.Get()) : 0.0f;
    if (engine::Object* model = player.Get()) model->SetLocalPosition({x, 0, 0});
    offset_ = x;
    currentOffset_ = x;
    isJunction_ = false;
    isLookAt_ = false;
    clampLimitMax_ = oldClampMax_;
    clampLimitMin_ = oldClampMin_;
    if (CameraController* camera = CameraController::Rig()) camera->DeActivateTracker2Camera();
    // The root keeps its heading for the first frames on the new spline.
    engine::Tweens::DelayedCall(*this, 2 * engine::Time::UnscaledDeltaTime(), [this] { isLookAt_ = true; }).Unscaled();
}

float PlayerController::CalculateOffset(engine::Spline* spline) {
    if (spline == nullptr) throw engine::ArgumentError("CalculateOffset: no spline");
    const engine::SplineSample start = spline->EvaluateAtPoint(0);
    const engine::Vector3 right = RoundVector(start.right);
    const engine::Object* model = player != nullptr ? player.Get() : &Owner();
    // The projection on the spline's right direction gives the signed sideways distance: with
    // right (1, 0, 0), a model at x 3 and a start at x 1, the offset is 2. The result is also
    // stored in offset_, so calling this changes the steering target.
    offset_ = engine::Vector3::Dot(right, model->Position() - start.position);
    return offset_;
}

engine::Vector3 PlayerController::RoundVector(engine::Vector3 right) {
    // Removes small slants from a nearly straight road: (0.995, 0, 0.1) becomes (1, 0, 0), so that
    // distance along the road does not leak into the sideways offset.
    if (right.x >= 0.99f) return {1, 0, 0};
    if (right.z >= 0.99f) return {0, 0, 1};
    return right;
}

void PlayerController::ChangeSpeed(bool isEnter) {
    // Computed from forwardSpeed and not from the present speed, so repeated entries do not slow
    // the walk further. A speed of 10 becomes 8 and returns to 10 on leaving.
    currentSpeed_ = isEnter ? forwardSpeed * kContinuousRoadFactor : forwardSpeed;
}

void PlayerController::UpdateCurrentHorizontalSpeed() {
    horizontalCurrentSpeed_ = GameplayController::ActiveSettings().sensitivity;
}

void PlayerController::UpdateSpeedMultiplier(float) {}

// Length from the present place to the end of the current spline; later splines in the list are
// not counted.
float PlayerController::GetRemainingRoad() const {
    return splineComputer != nullptr ? static_cast<float>(splineComputer->Length(percent_, 1.0)) : 0.0f;
}

// --- steering ------------------------------------------------------------------------------------

void PlayerController::UpdateOffset(float mult) {
    // The movement is kept in delta_ because MoveHorizontal also turns the model by it.
    delta_ = Pellarin::Utilities::InputHandler::DeltaMouseInchesPosition().x * horizontalCurrentSpeed_ * mult;
    if (!isFever_) delta_ = CheckMidWall(delta_);
    // Clamping comes last, so the forward wall shift that ForwardStep added to offset_ is held
    // inside the road as well.
    offset_ = engine::Clamp(offset_ + delta_, clampLimitMin_, clampLimitMax_);
}

engine::Vector3 PlayerController::RayOrigin() const {
    const engine::Object& root = Owner();
    const engine::Vector3 right = tracker2 != nullptr ? tracker2->Right() : root.Right();
    // Uses offset_, the place being steered to, and not the eased place where the model is drawn,
    // so walls are tested against the target.
    return root.Position() + right * offset_ + engine::Vector3::Up() * kRayHeight;
}

// Shortens a sideways move so that 0.2 units remain to the wall. For a move of -0.5 and a wall
// 0.45 away, the ray reaches 0.7 and hits, and the result is -0.25. Closer than 0.2 the result is
// 0. An empty layer mask switches the test off.
float PlayerController::CheckMidWall(float move) {
    if (midWallLayer.value == 0) return move;
    const float sign = engine::Sign(move);
    const engine::Vector3 right = tracker2 != nullptr ? tracker2->Right() : Owner().Right();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(RayOrigin(), right * sign, hit, engine::Abs(move) + kSideRaySlack, midWallLayer))
        return move;
    return sign * engine::Clamp(hit.distance - kSideRaySlack, 0.0f, 1.0f);
}

// Returns a sideways shift that ForwardStep adds to offset_, and leaves the forward step at full
// length. With a move of 0.25 and a wall 0.3 ahead, the ray of 0.35 hits and the shift is 0.35,
// signed by the x position of the aiming object.
float PlayerController::CheckForwardMidWall(float move) {
    if (midWallLayer.value == 0) return 0;
    const engine::Object& aim = tracker2 != nullptr ? *tracker2 : Owner();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(RayOrigin(), aim.Forward(), hit, engine::Abs(move) + kForwardRaySlack, midWallLayer))
        return 0;
    return engine::Sign(aim.Position().x) * engine::Clamp(hit.distance + 0.05f, 0.0f, 1.0f);
}

void PlayerController::MoveHorizontal() {
    if (!getInput_) return;
    engine::Object* model = player.Get();
    const engine::Vector3 m = model != nullptr ? model->LocalPosition() : engine::Vector3::Zero();
    const float frame = engine::Time::DeltaTime();
    // Closes a share of the gap each frame: with a frame of 0.02 s and lerpSpeed 10 that share is
    // 0.2, so from 0 toward 1 the offset goes 0.2, then 0.36.
    currentOffset_ = engine::Lerp(currentOffset_, offset_, frame * lerpSpeed);

    const float rootY = Owner().LocalPosition().y;
    // The fever height is measured from zero and not from the root, so the root's own height is
    // taken off to get a local value.
    float h = isFever_ ? feverHeight_ - rootY : m.y;
    if (model != nullptr) model->SetLocalPosition({currentOffset_, h, m.z});
    // The trackers stay below the model by this difference: at full height 21 with a difference of
    // 1 and the root at 0, they stand at 20.
    if (isFever_) h = feverHeight_ - rootY - feverTrackerHeightDiff_;
    if (engine::Object* second = tracker2.Get()) second->SetLocalPosition({currentOffset_, h, m.z});
    if (engine::Object* follow = tracker.Get()) follow->SetLocalPosition({currentOffset_ * trackerCoef, h, m.z});

    rotation_ = engine::Clamp(rotation_ + delta_ * lookDirectionMultiplier, -kMaxYaw, kMaxYaw);
    const engine::Quaternion look = engine::Quaternion::Euler(0, rotation_, 0);
    if (model != nullptr) model->SetLocalRotation(look);
    // The angle fades after it has been applied, so the model turns back to straight once the
    // pointer rests.
    rotation_ = engine::Lerp(rotation_, 0.0f, localLookLerp * frame);
    OnRotationChange.Raise(look);
}

void PlayerController::CustomMove(float mult) {
    UpdateOffset(mult);
    MoveHorizontal();
}

void PlayerController::SetClampLimit(float limit) {
    clampLimitMin_ = -limit;
    clampLimitMax_ = limit;
}

void PlayerController::CacheClampLimit() {
    // One pair of saved limits serves both junctions and ReleaseControl. A second save before the
    // reset replaces the first, so the two uses must not overlap.
    oldClampMax_ = clampLimitMax_;
    oldClampMin_ = clampLimitMin_;
}

void PlayerController::ResetClampLimit() {
    clampLimitMax_ = oldClampMax_;
    clampLimitMin_ = oldClampMin_;
}

// Stops the walk and gives the caller its own offset range, x being the lower limit and y the
// upper. GetControl ends this and restores the saved limits.
void PlayerController::ReleaseControl(engine::Vector2 offsetRange) {
    isActive = false;
    CacheClampLimit();
    clampLimitMin_ = offsetRange.x;
    clampLimitMax_ = offsetRange.y;
}

void PlayerController::GetControl() {
    isActive = true;
    if (splineComputer != nullptr) {
        // The root may have been moved elsewhere in the meantime, so travel is worked out again
        // from its real place; with the old value the next step would jump back. At 40 units along
        // with speed 10, multiplier 1 and a frame of 0.02 s, the walk resumes at 40.2.
        const engine::SplineSample q = splineComputer->Project(Owner().Position());
        totalTravel_ = static_cast<float>(splineComputer->Length(0.0, q.percent)) +
                       currentSpeed_ * speedMultiplier_ * engine::Time::DeltaTime();
    }
    ResetClampLimit();
}

// --- endings -------------------------------------------------------------------------------------

void PlayerController::FailFinish(bool isParkourDone) {
    currentSpeed_ = 0;
    failed = true;
    isCompletelyFinished_ = true;
    OnFailFinish.Raise(isParkourDone);
    // DecideFinish passes true, so a goal missed at the finish leaves the model standing on the
    // road; with false it floats up.
    if (!isParkourDone) {
        if (engine::Object* model = player.Get())
            engine::Tweens::LocalMoveY(*model, model->LocalPosition().y + failFloatAmount, failFloatTime)
                .Ease(failFloatEase);
        OnFailFly.Raise();
    }
    OnRoadFinish.Raise();
    ReportFinish(false, kFailReportDelay);
}

void PlayerController::FallFinish() {
    isCompletelyFinished_ = true;
    if (engine::Object* model = player.Get())
        engine::Tweens::LocalMoveY(*model, kFallDepth, kFallTime).Ease(engine::EaseKind::InCubic);
    if (engine::Object* second = tracker2.Get()) second->SetActive(false);
    isFallFail = true;
    if (CameraController* camera = CameraController::Rig()) {
        // The camera stops following, so it does not sink with the model.
        if (engine::VirtualCamera* gameCamera = camera->gameCamera.Get()) gameCamera->SetFollow(nullptr);
    }
    ReportFinish(false, kFallReportDelay);
}

void PlayerController::BoardFallFinish(bool isLeftFall) {
    const float x = isLeftFall ? -1.0f : 1.0f;
    for (const engine::Ref<engine::Object>& target : {player, tracker}) {
        // The sideways tween works on another axis than the sinking that FallFinish starts, so
        // both run together.
        if (engine::Object* object = target.Get())
            engine::Tweens::LocalMoveX(*object, x, kFallTime).Ease(engine::EaseKind::OutCubic);
    }
    FallFinish();
}

void PlayerController::FinishRoadEvent() {
    finishRoadStarted_ = true;
    OnRoadFinish.Raise();
    const GoodnessController* meter = goodnessController.Get();
    // Without a meter the points are reported as 0.
    OnFinishStarted.Raise(meter != nullptr ? meter->charityPoint : 0);
}

void PlayerController::FinishRoad(engine::Spline* finishRoad) {
    if (finishRoad == nullptr) {
        engine::Log::Error("{0}: the finish has no walk road; the run cannot reach its finish", Describe());
        return;
    }
    engine::Object& root = Owner();
    if (engine::Object* model = player.Get()) model->SetLocalRotation(engine::Quaternion::Identity());
    finishSplineComputer_ = engine::Ref<engine::Spline>(finishRoad);
    // The spline is rebuilt before its first point is read, since that point is the target of the
    // move below.
    finishRoad->Rebuild();

    const engine::Vector3 target = finishRoad->EvaluateAtPoint(0).position;
    // forwardSpeed is used because currentSpeed_ may be zero here. A distance of 6 at speed 10 and
    // multiplier 1.2 takes 0.5 seconds; a speed of zero gives no duration instead of a division by
    // zero.
    const float speed = forwardSpeed * speedMultiplier_;
    const float distance = engine::Vector3::Distance(root.Position(), target);
    const float duration = speed > 0 ? distance / speed : 0.0f;

    engine::Tweens::Move(root, target, duration).Ease(engine::EaseKind::Linear).Owner(*this).OnComplete([this] {
        DecideFinish();
    });
    // The children glide to the middle in the same time as the root travels, so the model is
    // centred when DecideFinish runs.
    for (const engine::Ref<engine::Object>& follower : {player, tracker, tracker2}) {
        if (engine::Object* object = follower.Get())
            engine::Tweens::LocalMove(*object, engine::Vector3::Zero(), duration).Ease(engine::EaseKind::Linear);
    }
    // With input off MoveHorizontal returns at once and cannot overwrite these tweens.
    // DecideFinish turns it on again for the finish walk.
    getInput_ = false;
    offset_ = 0;
    currentOffset_ = 0;
    delta_ = 0;
    currentSpeed_ = 0;
}

void PlayerController::DecideFinish() {
    const GoodnessController* meter = goodnessController.Get();
    const int32_t points = meter != nullptr ? meter->charityPoint : 0;
    const bool haveGoal = meter != nullptr && meter->haveGoal;
    // A missed goal is tested first, so it fails even with isOldFinish set. Zero points miss both
    // goals: an angel run needs at least 1 and a demon run at most -1.
    if (haveGoal && ((meter->isGoalAngel && points <= 0) || (!meter->isGoalAngel && points >= 0))) {
        AudioManager::Play(AudioType::FailCry);
        FailFinish(true);
        failed = true;
    } else if (!haveGoal && points == 0) {
        FinishAnim(false);
    } else if (isOldFinish) {
        FinishAnim(false);
    } else {
        StartFinishWalking();
        getInput_ = true;
    }
}

void PlayerController::FinishAnim(bool celebrate) {
    isCompletelyFinished_ = true;
    FinalWalkFinished.Raise(celebrate);
    // The run is reported as a success either way; celebrate is only passed on to the listeners.
    ReportFinish(true, kFinishReportDelay);
}

void PlayerController::StartFinishWalking() {
    // Ends this controller's own Update steps before the finish controller takes over the
    // movement.
    isCompletelyFinished_ = true;
    if (PlayerFinishController* finish = playerFinishController.Get()) finish->StartFinishWalking(forwardSpeed);
    else engine::Log::Error("{0} has no finish controller: the finish walk cannot start", Describe());
    OpenFirstDoor.Raise();
}

void PlayerController::ResetOffset() {
    // MoveHorizontal does nothing without input, so it is switched on for the length of the tween
    // and off again at its end. Clearing delta_ and rotation_ on each step keeps the model facing
    // straight while it slides to the middle.
    getInput_ = true;
    engine::Tweens::Value(*this, offset_, 0.0f, 1.0f,
                          [this](float value) {
                              offset_ = value;
                              delta_ = 0;
                              rotation_ = 0;
                              MoveHorizontal();
                          })
        .OnComplete([this] { getInput_ = false; });
}

void PlayerController::StopInput() {
    isCompletelyFinished_ = true;
    getInput_ = false;
}

// --- stops ---------------------------------------------------------------------------------------

void PlayerController::FortuneAreaEnter() {
    isFortune_ = true;
    // The speed is not saved, because FortuneAreaExit takes it from the settings.
    currentSpeed_ = 0;
    if (PlayerOutfitController* outfit = Outfit()) outfit->IdleAnimation();
}

void PlayerController::FortuneAreaExit() {
    isFortune_ = false;
    currentSpeed_ = GameplayController::ActiveSettings().forwardSpeed;
    if (PlayerOutfitController* outfit = Outfit()) outfit->WalkAnimation();
}

// The amount is not used; this version differs from the one below in its wait of 5 seconds instead
// of 2.5.
void PlayerController::ContinueAfterReward(int32_t) {
    engine::Tweens::DelayedCall(*this, 5.0f, [this] { FortuneAreaExit(); }).Unscaled();
}

void PlayerController::ContinueAfterReward() {
    engine::Tweens::DelayedCall(*this, 2.5f, [this] {
        if (PlayerOutfitController* outfit = Outfit()) outfit->WalkAnimation();
        FortuneAreaExit();
    }).Unscaled();
}

void PlayerController::DynamicObstacleHit() {
    // A hit during the pause of another keeps the speed saved by the first.
    if (currentSpeed_ > 0) savedSpeed_ = currentSpeed_;
    currentSpeed_ = 0;
    // With speed 10, a hit at 0 s saves 10 and a second at 0.4 s finds 0 and keeps the 10. The
    // first call resumes the walk at 1 s and the second sets the same speed at 1.4 s.
    engine::Tweens::DelayedCall(*this, 1.0f, [this] { currentSpeed_ = savedSpeed_; }).Unscaled();
}

// --- menu, store and character -------------------------------------------------------------------

void PlayerController::StorePageOpen() {
    // A second open event while the store is up would start the sequence twice.
    if (isStoreOpen) return;
    isStoreOpen = true;
    if (GoodnessController* meter = goodnessController.Get()) StartSequence(meter->DoStoreChanges());
}

void PlayerController::StorePageClose() {
    isStoreOpen = false;
    if (GoodnessController* meter = goodnessController.Get()) meter->ResetGoodness();
}

void PlayerController::OnRewardedBoost() { isRewarded = true; }

void PlayerController::SetPlayerVisible(bool isVisible) {
    if (engine::Object* model = player.Get()) model->SetActive(isVisible);
}

void PlayerController::SetPlayerEvents() {
    // The first frame and every character swap call this; the old handlers go first, so each
    // event reaches the controller once.
    DeletePlayerEvents();
    if (PlayerRotation* rotation = playerRotation.Get()) {
        rotation->OnBoard.Add(this, &PlayerController::ChangeToRotation);
        rotation->SetPosition.Add(this, &PlayerController::PositionOnBoard);
        rotation->OnFall.Add(this, &PlayerController::BoardFallFinish);
        // Remembered so that the handlers can be taken off this object after playerRotation has
        // been pointed at another character.
        subscribedRotation_ = rotation;
    }
    if (PlayerFall* fall = playerFall.Get()) {
        fall->OnFall.Add(this, &PlayerController::FallFinish);
        subscribedFall_ = fall;
    }
}

void PlayerController::DeletePlayerEvents() {
    // Covers both the object subscribed to earlier and the present one, which differ after a
    // character swap. If they are the same, the second pass finds nothing left to remove.
    for (PlayerRotation* rotation : {subscribedRotation_.Get(), playerRotation.Get()}) {
        if (rotation == nullptr) continue;
        rotation->OnBoard.RemoveAll(*this);
        rotation->SetPosition.RemoveAll(*this);
        rotation->OnFall.RemoveAll(*this);
    }
    for (PlayerFall* fall : {subscribedFall_.Get(), playerFall.Get()}) {
        if (fall != nullptr) fall->OnFall.RemoveAll(*this);
    }
    subscribedRotation_ = nullptr;
    subscribedFall_ = nullptr;
}

void PlayerController::ChangeToRotation(bool onBoard) {
    delta_ = 0;
    offset_ = 0;
    currentOffset_ = 0;
    if (onBoard) {
        // The factor works on the present speed, so entering and leaving must come in pairs: 9
        // becomes 6 and then 9 again.
        currentSpeed_ /= kBoardSpeedFactor;
        isBalanceBoard_ = true;
        return;
    }
    currentSpeed_ *= kBoardSpeedFactor;
    if (engine::Object* model = player.Get()) {
        // isBalanceBoard_ is cleared only when the model is upright, because MoveHorizontal sets
        // the local rotation and would cut this tween short.
        engine::Tweens::LocalRotate(*model, engine::Vector3::Zero(), 0.15f).Owner(*this).OnComplete([this] {
            isBalanceBoard_ = false;
        });
    } else {
        isBalanceBoard_ = false;
    }
}

void PlayerController::PositionOnBoard(float newX) {
    float x = 0;
    for (const engine::Ref<engine::Object>& target : {player, tracker2}) {
        if (engine::Object* object = target.Get()) {
            engine::Vector3 local = object->LocalPosition();
            // Each call closes a tenth of the gap: from 0 toward 2 the place is 0.2, then 0.38.
            local.x = engine::Lerp(local.x, newX, 0.1f);
            object->SetLocalPosition(local);
            if (object == player.Get()) x = local.x;
        }
    }
    if (engine::Object* follow = tracker.Get()) {
        engine::Vector3 local = follow->LocalPosition();
        local.x = x * trackerCoef;
        follow->SetLocalPosition(local);
    }
}

void PlayerController::Revive() {
    if (GoodnessController* meter = goodnessController.Get()) meter->ReviveSetGoodness();
    failed = false;
    isFallFail = false;
    isCompletelyFinished_ = false;
    finishRoadStarted_ = false;
    isBalanceBoard_ = false;
    isFortune_ = false;
    currentSpeed_ = 0;

    // The float-up or the sinking stops, and the model stands on the road again.
    for (const engine::Ref<engine::Object>& target : {player, tracker2, tracker}) {
        if (engine::Object* object = target.Get()) {
            engine::Tweens::KillTarget(*object, false);
            object->SetLocalPosition(engine::Vector3::Zero());
            object->SetLocalRotation(engine::Quaternion::Identity());
            object->SetActive(true);
        }
    }
    // Stops a move to the finish road that is still running, which would otherwise pull the root
    // away from its new place.
    engine::Tweens::KillTarget(Owner(), false);
    offset_ = 0;
    currentOffset_ = 0;
    delta_ = 0;
    rotation_ = 0;
    getInput_ = true;
    // LeaveJunction will not run for this branch any more, so the saved road limits are put back
    // here.
    if (isJunction_) {
        isJunction_ = false;
        ResetClampLimit();
    }

    // On at the start of the next spline, or of the last one when the player is already on it.
    if (!singleSpline_ && !splineList.empty()) {
        const int32_t last = static_cast<int32_t>(splineList.size()) - 1;
        // With three splines, index 1 moves on to 2. An index of 3, set by NextSpline at the end
        // of the road, is brought back to 2, the last valid one.
        const int32_t next = std::min(splineIndex_ + 1, last);
        // Revive skips NextSpline, so it raises this itself, and only when the walk really leaves
        // the first spline.
        if (splineIndex_ == 0 && next > 0) firstSplineFinished.Raise();
        splineIndex_ = next;
        splineComputer = splineList[static_cast<size_t>(next)];
    }
    totalTravel_ = 0;
    // Comes after the children were reset, so the tracker's offset is computed from a centred
    // model.
    if (splineComputer != nullptr) PlaceAt(0.0);
    if (CameraController* camera = CameraController::Rig()) {
        camera->SetCameraTargets(tracker.Get());
        camera->SetTracker2Target(tracker2.Get());
    }

    // Until this runs the zero speed holds the character still at its new place.
    engine::Tweens::DelayedCall(*this, kReviveWalkDelay, [this] {
        isActive = true;
        currentSpeed_ = forwardSpeed;
    }).Unscaled();
    OnRevive.Raise();
}

// --- fever ride and bonus flight -----------------------------------------------------------------

void PlayerController::ResumeAfterFever() {
    isFortune_ = false;
    // The ride may end on the finish road, which holds the character itself.
    if (!finishRoadStarted_) currentSpeed_ = GameplayController::ActiveSettings().forwardSpeed;
}

void PlayerController::FeverStart() {
    isFever_ = true;
    OnFeverStart.Raise(GoalIsAngel());
    // Although the walk stops, this flag keeps MoveHorizontal running, and that is what lifts the
    // model as feverHeight_ grows.
    isFortune_ = true;
    currentSpeed_ = 0;
    engine::Tweens::To(
        *this, [this] { return feverHeight_; }, [this](float value) { feverHeight_ = value; }, kFeverHeight,
        kFeverTransition)
        .Ease(engine::EaseKind::Linear)
        .OnComplete([this] { ResumeAfterFever(); });
    engine::Tweens::To(
        *this, [this] { return feverTrackerHeightDiff_; }, [this](float value) { feverTrackerHeightDiff_ = value; },
        1.0f, kFeverTransition)
        .Ease(engine::EaseKind::Linear);
    // Counted from the start of the fever, so the two-second climb is part of the eight. The
    // descent then waits for the next spline change.
    engine::Tweens::DelayedCall(*this, kFeverDuration, [this] { checkFeverEnd_ = true; }).Unscaled();
}

void PlayerController::ReturnFever() {
    // Cleared first, so that the next spline change does not start a second descent.
    checkFeverEnd_ = false;
    currentSpeed_ = 0;
    isFortune_ = true;
    OnFeverEnd.Raise(GoalIsAngel());
    engine::Tweens::To(
        *this, [this] { return feverHeight_; }, [this](float value) { feverHeight_ = value; }, 0.0f, kFeverTransition)
        .Ease(engine::EaseKind::Linear)
        .OnComplete([this] {
            // Stays set until the ground is reached, because MoveHorizontal reads feverHeight_
            // only while it is true.
            isFever_ = false;
            ResumeAfterFever();
        });
    engine::Tweens::To(
        *this, [this] { return feverTrackerHeightDiff_; }, [this](float value) { feverTrackerHeightDiff_ = value; },
        0.0f, kFeverTransition)
        .Ease(engine::EaseKind::Linear);
}

void PlayerController::BonusStart() {
    isActive = false;
    // Saved before the offsets are cleared below; ReturnBonus needs it to put the character back
    // on its side of the road.
    bonusLocalPos = currentOffset_;
    const engine::Vector3 m = player != nullptr ? player->LocalPosition() : engine::Vector3::Zero();
    for (const engine::Ref<engine::Object>& target : {player, tracker, tracker2}) {
        // The children are centred, so the flight starts on the middle of its spline, and all
        // three take the model's height and depth.
        if (engine::Object* object = target.Get()) object->SetLocalPosition({0, m.y, m.z});
    }
    delta_ = 0;
    offset_ = 0;
    currentOffset_ = 0;
    OnBonusStart.Raise(GoalIsAngel());
}

void PlayerController::ReturnBonus() {
    OnBonusEnd.Raise(GoalIsAngel());
    isActive = true;
    delta_ = 0;
    // Both offsets get the same value, so the character does not glide in from the middle.
    offset_ = bonusLocalPos;
    currentOffset_ = bonusLocalPos;
    // ForwardStep does not run while isActive is false, so percent_ and totalTravel_ still mark
    // where the walk stopped, and the root goes back there from the end of the flight.
    if (splineComputer != nullptr) PlaceAt(percent_);
}
