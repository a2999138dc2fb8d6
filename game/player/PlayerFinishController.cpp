/*
 * Carries the character through the end of a run: a walk along the finish road and, with an active
 * wing, a glide that ends in a landing. SetSpline must come before StartFinishWalking, because it
 * picks the roads and the wing that decide how far the walk goes. Update then advances the
 * distance travelled, and at the target percent the run either finishes or takes off onto the fly
 * road. During the glide, input read in Update is applied in PhysicsStep, and ground checks lead
 * to LandOn. Walked and landed endings both close through FinishCompletely.
 */
#include "game/player/PlayerFinishController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tweens.h"
#include "foundation/utilities/InputHandler.h"
#include "game/camera/CameraController.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/EnvironmentController.h"
#include "game/level/FinishController.h"
#include "game/level/FinishPoint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/liveops/MagnetController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/Wing.h"
#include "game/player/WingController.h"

#include <cmath>

// groundLayer is registered as "_groundLayer", which differs from the member's name, so it is
// spelled out instead of using FIELD.
ENGINE_TYPE(PlayerFinishController, "PlayerFinishController", engine::Component, FIELD(playerController),
            FIELD(outfitController), FIELD(wingController), FIELD(speedMultiplier), FIELD(fallSpeed),
            FIELD(fallRotation), FIELD(fallRotationLerp), FIELD(landDistance), FIELD(horizontalLerp),
            ::engine::detail::FieldSpec{"_groundLayer", &Self::groundLayer});

namespace {

constexpr float kTakeOff = 1.5f;
constexpr float kTakeOffBurst = 1.25f;
constexpr double kChestPercent = 0.9;
constexpr float kGroundRay = 100;
constexpr float kForwardRay = 1;

// Null when no gameplay is active or it has no level controller; callers check before use.
LevelController* Levels() {
    const GameplayController* gameplay = GameplayController::Active();
    return gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
}

// A missing player or meter counts as 0 points, which SetSpline takes as the devil side.
int32_t Points(const PlayerController* player) {
    const GoodnessController* meter = player != nullptr ? player->goodnessController.Get() : nullptr;
    return meter != nullptr ? meter->GetTotalPoint() : 0;
}

// An angle in degrees brought into (-180, 180], so the pitch eases the short way round.
float Signed(float degrees) {
    // fmod keeps the sign of its input, so both corrections below are needed: 350 becomes -10 and
    // -190 becomes 170.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

} // namespace

int PlayerFinishController::Fly() {
    static const int id = engine::Animator::StringToHash("Fly");
    return id;
}

int PlayerFinishController::LandHash() {
    static const int id = engine::Animator::StringToHash("Land");
    return id;
}

// Turns the meter's value into the share of the walk road to cover. 0.3 gives 0.6, 0.05 is raised
// to 0.2, and 0.7 doubles past 1 and is held at 0.99. A winged run goes to 0.99 whatever the meter
// says, so that it reaches the take-off at the road's end.
float PlayerFinishController::WalkPercent(float finishMove, bool isWingActive) {
    if (isWingActive) return 0.99f;
    // A meter without a bound on the points' side gives no number; such a run walks the least.
    if (std::isnan(finishMove)) finishMove = 0;
    // A NaN let through here could make the arrival test in MoveOnFinishSpline false on every
    // frame, and the walk would not end.
    return engine::Clamp(engine::Clamp01(2 * finishMove), 0.2f, 0.99f);
}

// Long drops take 0.3125 seconds a unit, so 8 units take 2.5 seconds; drops of 2 units or less
// take a flat 1.25.
float PlayerFinishController::LandingDuration(float distance) { return distance > 2 ? distance * 0.25f * 1.25f : 1.25f; }

PlayerController* PlayerFinishController::Player() const {
    if (PlayerController* player = playerController.Get()) return player;
    return Owner().GetComponent<PlayerController>();
}

// Falls back to the owner and so does not return null, which the ground checks and LandOn rely on
// when they dereference it directly.
engine::Object* PlayerFinishController::Model() const {
    const PlayerController* player = Player();
    engine::Object* model = player != nullptr ? player->player.Get() : nullptr;
    return model != nullptr ? model : &Owner();
}

FinishController* PlayerFinishController::Finish() const { return finish_.Get(); }
engine::Spline* PlayerFinishController::FinishSpline() const { return finishSpline_.Get(); }
engine::Spline* PlayerFinishController::FlyRoad() const { return flyRoad_.Get(); }
Wing* PlayerFinishController::ActiveWing() const { return activeWing_.Get(); }
FinishPoint* PlayerFinishController::LandedPoint() const { return landedPoint_.Get(); }

// Picks the angel or devil variant of the finish and looks for a wing of the same side. A failed
// player returns before anything is touched. Otherwise the old choice is cleared first, so a null
// finish or a missing walk road leaves isActive_ false and Update idle, with no road kept from an
// earlier call.
void PlayerFinishController::SetSpline(FinishController* finishController) {
    const PlayerController* player = Player();
    if (player != nullptr && player->failed) return;
    finish_ = engine::Ref<FinishController>(finishController);
    isActive_ = false;
    finishSpline_ = nullptr;
    flyRoad_ = nullptr;
    activeWing_ = nullptr;
    isWingActive_ = false;
    if (finishController == nullptr) return;

    // Exactly 0 points takes the devil road.
    const bool devil = Points(player) <= 0;
    angelFinish_ = !devil;
    const SingleFinish* variant = (devil ? finishController->finishDevil : finishController->finishAngel).Get();
    if (variant == nullptr || variant->walkRoad == nullptr) {
        engine::Log::Error("PlayerFinishController: {} has no {} walk road", finishController->Describe(),
                           devil ? "devil" : "angel");
        return;
    }
    finishSpline_ = variant->walkRoad;
    flyRoad_ = variant->flyRoad;

    WingController* wings = wingController.Get();
    if (wings == nullptr) wings = Owner().GetComponentInChildren<WingController>();
    Wing* wing = nullptr;
    isWingActive_ = wings != nullptr && wings->GetActiveWing(!devil, wing);
    activeWing_ = engine::Ref<Wing>(wing);
    if (isWingActive_ && flyRoad_ == nullptr) {
        engine::Log::Error("PlayerFinishController: {} has no {} fly road; the finish is walked without wings",
                           finishController->Describe(), devil ? "devil" : "angel");
        // Both wing fields are dropped together, so WalkPercent uses the meter and the walk ends
        // in FinishCompletely instead of a take-off with no road to follow.
        isWingActive_ = false;
        activeWing_ = nullptr;
    }
    isActive_ = true;
}

void PlayerFinishController::StartFinishWalking(float forwardSpeed) {
    if (!isActive_) engine::Log::Error("PlayerFinishController: the finish walk starts without a finish road");
    totalTravelFinish_ = 0;
    finishWalk_ = true;
    currentSpeed_ = speedMultiplier * forwardSpeed;
    if (CameraController* camera = CameraController::Rig()) camera->SetCameraClip(500, 1);

    const PlayerController* player = Player();
    const GoodnessController* meter = player != nullptr ? player->goodnessController.Get() : nullptr;
    finishPercent_ = WalkPercent(meter != nullptr ? meter->FinishMove() : 0, isWingActive_);
    if (GameManager* game = GameManager::Instance()) game->OpenMoneyUI(Points(player) >= 0);
}

void PlayerFinishController::Update() {
    if (isLand_ || !isActive_) return;
    if (finishWalk_) MoveOnFinishSpline();
    // wingState_ turns true only some time after take-off, so ordinary steering continues through
    // the start of the flight.
    if (wingState_) {
        GetInput();
    } else if (PlayerController* player = Player()) {
        // The character can still be steered on the walk.
        player->UpdateOffset(1);
        player->MoveHorizontal();
    }
}

// Moves along whichever road finishSpline_ holds, the walk road first and the fly road after
// ActivateWing. Distance is summed from speed and turned into a percent by the spline, so a speed
// change takes effect without a jump. On the arrival frame it returns before moving the root.
void PlayerFinishController::MoveOnFinishSpline() {
    const engine::Spline* spline = finishSpline_.Get();
    if (spline == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    totalTravelFinish_ += currentSpeed_ * dt;
    percent_ = spline->Travel(totalTravelFinish_);
    if (percent_ >= finishPercent_) {
        HideMagnet();
        if (isWingActive_) ActivateWing();
        else FinishCompletely(false);
        return;
    }
    engine::Object& root = Owner();
    // verticalOffset_ lowers the target below the road as the glide sinks.
    const engine::Vector3 target = spline->EvaluatePosition(percent_) + engine::Vector3::Up() * verticalOffset_;
    // The root eases onto the road rather than snapping to it.
    root.SetPosition(engine::Vector3::Lerp(root.Position(), target, dt * 10));
    SetRotation();
    if (wingState_) {
        // Checked after the move, so the rays start from this frame's position. The forward check
        // may run after the ground check has landed; LandOn ignores the second call.
        CheckGround();
        CheckForward();
    }
}

void PlayerFinishController::SetRotation() {
    engine::Object& root = Owner();
    const engine::Vector3 euler = root.EulerAngles();
    // Euler angles may read 350 for a slight upward or downward tilt. Signed makes that -10, so
    // easing to 0 covers 10 degrees instead of 350.
    const float pitch = engine::Lerp(Signed(euler.x), targetRotation_, engine::Time::DeltaTime() * fallRotationLerp);
    root.SetEulerAngles({pitch, euler.y, euler.z});
}

// Leaves the result in wingActive_ for PhysicsStep, which may run several times or not at all
// between two frames. Holding the button counts only while the wing has something left to flap
// with, as hasWing tells.
void PlayerFinishController::GetInput() {
    const Wing* wing = activeWing_.Get();
    wingActive_ = Pellarin::Utilities::InputHandler::GetMouseButton() && wing != nullptr && wing->hasWing;
}

// A held finger flaps the wing and levels the pitch. Otherwise the wing stops, the pitch heads for
// fallRotation and the offset drops: a fallSpeed of 2 with a step of 0.02 sinks 0.04 units each
// step. SetRotation and MoveOnFinishSpline apply these values on the next frame.
void PlayerFinishController::PhysicsStep() {
    // The glide ends with the landing: a finger still down then neither flaps nor sheds.
    if (!wingState_ || isLand_) return;
    Wing* wing = activeWing_.Get();
    if (wingActive_ && wing != nullptr) {
        wing->UseWing();
        targetRotation_ = 0;
        return;
    }
    targetRotation_ = fallRotation;
    if (wing != nullptr) wing->StopWing();
    verticalOffset_ -= engine::Time::FixedStep() * fallSpeed;
}

// Switches from walking to flight by replacing the road under MoveOnFinishSpline.
void PlayerFinishController::ActivateWing() {
    // The fly road is measured from its own start, so the distance covered on the walk must not
    // carry over.
    totalTravelFinish_ = 0;
    const float speed = currentSpeed_;
    // A speed of 8 jumps to 10 and eases back to 8 over one second. The speed is copied first
    // because the tween overwrites currentSpeed_.
    engine::Tweens::Value(*this, kTakeOffBurst * speed, speed, 1, [this](float value) { currentSpeed_ = value; });
    if (PlayerController* player = Player()) player->ResetOffset();
    finishSpline_ = flyRoad_;

    PlayerOutfitController* outfit = outfitController.Get();
    if (outfit == nullptr) outfit = Owner().GetComponentInChildren<PlayerOutfitController>();
    if (outfit != nullptr) outfit->PlayAnimation(Fly());
    if (Wing* wing = activeWing_.Get()) wing->ActivateWings();
    if (CameraController* camera = CameraController::Rig()) camera->ActivateFinishCamera();
    if (const LevelController* levels = Levels()) {
        if (EnvironmentController* environment = levels->environmentController.Get()) environment->SetDirectionalLight();
    }
    // Until this fires, input, sinking and ground checks are all off, which gives the character
    // time to rise before nearby ground can end the glide.
    engine::Tweens::DelayedCall(*this, kTakeOff, [this] { wingState_ = true; }).Unscaled();
    GlideStarted.Raise();
}

// Casts down from the model and remembers each hit, landing once the ground is within
// landDistance. The remembered hit matters when the ray finds nothing: with ground last seen at y
// 5 and the model now at 4.8, it lands on the stored point. A model still above that height keeps
// gliding.
void PlayerFinishController::CheckGround() {
    const engine::Vector3 origin = Model()->Position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, engine::Vector3::Down(), hit, kGroundRay, groundLayer)) {
        hit_ = GroundHit{hit.point, hit.distance, engine::Ref<engine::Collider>(hit.collider)};
        isHit_ = true;
        if (hit.distance <= landDistance) Land(hit);
        return;
    }
    // Sunk through the chart between two frames: land where it was last seen below.
    if (isHit_ && origin.y < hit_.point.y) LandOn(hit_);
}

void PlayerFinishController::CheckForward() {
    const engine::Object& model = *Model();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(model.Position(), model.Forward(), hit, kForwardRay, groundLayer)) return;
    // Overwrites the forward hit, so the character lands on the ground below and not on the
    // obstacle's face. With no ground below, it flies on. landDistance plays no part here.
    if (engine::Physics::Raycast(model.Position(), engine::Vector3::Down(), hit, kGroundRay, groundLayer)) Land(hit);
}

void PlayerFinishController::Land(const engine::RaycastHit& hit) {
    LandOn(GroundHit{hit.point, hit.distance, engine::Ref<engine::Collider>(hit.collider)});
}

// Hands the character from the road to tweens. Setting isLand_ first stops Update and PhysicsStep
// from moving it against them and freezes percent_ for EndLanding. The model and both trackers
// share one duration, so they arrive together, and EndLanding is timed by the same value.
void PlayerFinishController::LandOn(const GroundHit& hit) {
    // Both ground checks may find the chart in one frame; the glide lands once.
    if (isLand_) return;
    isLand_ = true;
    landPercent_ = percent_;
    PlayerController* player = Player();
    engine::Object* tracker = player != nullptr ? player->tracker.Get() : nullptr;
    engine::Object* tracker2 = player != nullptr ? player->tracker2.Get() : nullptr;
    engine::Object& model = *Model();
    const engine::Vector3 from = tracker != nullptr ? tracker->Position() : model.Position();
    const float duration = LandingDuration(engine::Vector3::Distance(hit.point, from));
    landDuration_ = duration;
    const engine::Collider* collider = hit.collider.Get();
    landedPoint_ = engine::Ref<FinishPoint>(collider != nullptr ? collider->Owner().GetComponent<FinishPoint>() : nullptr);

    if (CameraController* camera = CameraController::Rig()) camera->ActivateLandCamera();
    const engine::Vector3 euler = model.EulerAngles();
    // Pitch goes to zero while heading and roll are kept.
    const engine::Vector3 level{0, euler.y, euler.z};
    // The callback holds a reference and resolves it on completion, so a finish point that is gone
    // by then is skipped.
    engine::Ref<FinishPoint> point = landedPoint_;
    engine::Tweens::Move(model, hit.point, duration).OnComplete([point] {
        if (FinishPoint* landed = point.Get()) landed->Land();
    });
    engine::Tweens::Rotate(model, level, duration);
    if (tracker2 != nullptr) {
        engine::Tweens::Move(*tracker2, hit.point, duration);
        engine::Tweens::Rotate(*tracker2, level, duration);
    }
    if (tracker != nullptr) engine::Tweens::Move(*tracker, hit.point, duration);

    PlayerOutfitController* outfit = outfitController.Get();
    if (outfit == nullptr) outfit = Owner().GetComponentInChildren<PlayerOutfitController>();
    if (outfit != nullptr) outfit->PlayAnimation(LandHash());
    if (Wing* wing = activeWing_.Get()) wing->Land(duration);
    engine::Tweens::DelayedCall(*this, duration, [this] { EndLanding(); }).Unscaled();
}

// percent_ is still the share of the fly road reached at touchdown: 0.92 opens the chest and asks
// for the long wait, 0.85 does neither.
void PlayerFinishController::EndLanding() {
    if (percent_ >= kChestPercent) {
        if (FinishController* finish = finish_.Get()) finish->PlayChest(Points(Player()) >= 0);
        FinishCompletely(true);
        return;
    }
    FinishCompletely(false);
}

// Closes the run once; later calls return at the flag. Clearing finishWalk_ keeps
// MoveOnFinishSpline from testing arrival again. The longer 4 is passed on only when the caller
// asks for it and a wing is active; a walked finish gets 3.
void PlayerFinishController::FinishCompletely(bool longWait) {
    if (isCompletelyFinished_) return;
    finishWalk_ = false;
    isCompletelyFinished_ = true;
    if (PlayerController* player = Player()) player->StopInput();
    if (GameplayController* gameplay = GameplayController::Active())
        gameplay->FinishGameplay(true, longWait && isWingActive_ ? 4.0f : 3.0f, {});
    engine::Tweens::DelayedCall(*this, 0.05f, [] {
        // The level is looked up when the call fires, so one that has gone in the meantime is
        // skipped.
        const LevelController* levels = Levels();
        if (LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr) level->FinishAnim(true);
    }).Unscaled();
    HideMagnet();
}

void PlayerFinishController::MoveHorizontal(float move) {
    if (PlayerController* player = Player()) {
        player->UpdateOffset(move);
        player->MoveHorizontal();
    }
}

void PlayerFinishController::HideMagnet() {
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    // With the Magnet test off, a scene without a MagnetController is normal, so the error is
    // logged only when it is on.
    if (hub == nullptr || !hub->Magnet()) return;
    using Orvane::Optimisation::Magnet::MagnetController;
    if (MagnetController* magnet = MagnetController::Instance()) magnet->Hide();
    else engine::Log::Error("PlayerFinishController: Magnet is on but the scene has no MagnetController");
}

void PlayerFinishController::OnDestroy() { engine::Tweens::KillTarget(Owner()); }
