/*
 * Chooses the view by switching the owner objects of virtual cameras on and off, usually after
 * setting the brain's blend time for the change. OnFirstFrame ties the switches to gameplay,
 * store, wheel, bonus and fever events, and OnDestroy unties them; other code reaches the rig
 * through Rig() and calls switches directly. Most views come as a pair that leaves one camera and
 * later returns to it, so the calls have to be matched. The dance view adds a delayed, endless
 * swing, and the clip setters tween the planes of gameCamera. An unset camera or brain is reported
 * once and then skipped.
 */
#include "game/camera/CameraController.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameplayController.h"
#include "game/level/WheelOfFortune.h"
#include "game/player/PlayerController.h"
#include "game/store/StorePanel.h"
#include "game/ui/MenuPanel.h"

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <utility>

ENGINE_TYPE(CameraController, "CameraController", engine::Component, FIELD(startCamera), FIELD(gameCamera),
            FIELD(gameCameraTracker2), FIELD(stairCamera), FIELD(finishFlyCamera), FIELD(finishLandCamera),
            FIELD(storeCamera), FIELD(metaCamera), FIELD(metaCameraInside), FIELD(danceCamera), FIELD(wheelCamera),
            FIELD(feverCamera), FIELD(brain), FIELD(blendTime));

// Null both when no gameplay controller is active and when its cameraController is not set, so
// callers have to test the result.
CameraController* CameraController::Rig() {
    const GameplayController* gameplay = GameplayController::Active();
    return gameplay != nullptr ? gameplay->cameraController.Get() : nullptr;
}

namespace {

// ActivateGameCamera sets 120 at the start of a run, a bonus pulls the plane in to 60, and the end
// of the bonus moves it to 70 rather than back to 120.
constexpr float kGameFarClip = 120;
constexpr float kBonusFarClip = 60;
constexpr float kAfterBonusFarClip = 70;
constexpr float kClipTweenTime = 0.2f;
constexpr float kShortBlend = 0.5f;
constexpr float kFeverBlend = 2;
constexpr float kFinishFlyBlend = 1;
constexpr float kLandBlend = 1.5f;
constexpr float kWheelSeconds = 5;
constexpr float kDanceStartDelay = 0.6f;
constexpr float kDanceSwingSeconds = 4;
constexpr float kDanceDepthFactor = 0.5f;

// Refuses NaN and infinity as well as negative times. Zero is allowed.
void CheckTweenTime(const char* operation, float time) {
    if (!std::isfinite(time) || time < 0)
        throw engine::ArgumentError(fmt::format("{}: the time must be 0 or more seconds, not {}", operation, time));
}

} // namespace

// --- lifecycle ---------------------------------------------------------------------------------

void CameraController::OnFirstFrame() {
    ReportMissingReferences();
    // Kept so that OnDestroy removes the handlers from the same controller they were added to,
    // even if another one is active by then.
    gameplayController_ = GameplayController::Active();
    if (GameplayController* gameplay = gameplayController_.Get()) {
        gameplay->OnGameplayStarted.Add(this, &CameraController::ActivateGameCamera);
        gameplay->OnLevelChanged.Add(this, &CameraController::ActivateStartCamera);
    } else {
        engine::Log::Error("{}: no gameplay controller reachable through the game manager; the start and running "
                           "views will not follow the levels",
                           Describe());
    }
    // These events are static and can outlive this component, so each one added here needs its
    // matching Remove in OnDestroy.
    MenuPanel::OnStorePageOpen.Add(this, &CameraController::ActivateStoreCamera);
    StorePanel::OnStorePageClose.Add(this, &CameraController::DeActivateStoreCamera);
    WheelOfFortune::WheelRewardedDone.Add(this, &CameraController::ActivateWheelCamera);
    PlayerController::OnBonusStart.Add(this, &CameraController::BonusCameraChange);
    PlayerController::OnBonusEnd.Add(this, &CameraController::BonusCameraReturn);
    PlayerController::OnFeverStart.Add(this, &CameraController::FeverCameraChange);
    PlayerController::OnFeverEnd.Add(this, &CameraController::FeverCameraReturn);
    GetDanceCameraOffset();
}

void CameraController::OnDestroy() {
    if (GameplayController* gameplay = gameplayController_.Get()) {
        gameplay->OnGameplayStarted.Remove(this, &CameraController::ActivateGameCamera);
        gameplay->OnLevelChanged.Remove(this, &CameraController::ActivateStartCamera);
    }
    MenuPanel::OnStorePageOpen.Remove(this, &CameraController::ActivateStoreCamera);
    StorePanel::OnStorePageClose.Remove(this, &CameraController::DeActivateStoreCamera);
    WheelOfFortune::WheelRewardedDone.Remove(this, &CameraController::ActivateWheelCamera);
    PlayerController::OnBonusStart.Remove(this, &CameraController::BonusCameraChange);
    PlayerController::OnBonusEnd.Remove(this, &CameraController::BonusCameraReturn);
    PlayerController::OnFeverStart.Remove(this, &CameraController::FeverCameraChange);
    PlayerController::OnFeverEnd.Remove(this, &CameraController::FeverCameraReturn);
}

void CameraController::ReportMissingReferences() const {
    // Pointers to the members, so the loop can test each reference beside its name. A new camera
    // field needs a row here to be reported.
    const std::pair<const char*, const engine::Ref<engine::VirtualCamera>*> cameras[] = {
        {"startCamera", &startCamera},         {"gameCamera", &gameCamera},
        {"gameCameraTracker2", &gameCameraTracker2}, {"stairCamera", &stairCamera},
        {"finishFlyCamera", &finishFlyCamera}, {"finishLandCamera", &finishLandCamera},
        {"storeCamera", &storeCamera},         {"metaCamera", &metaCamera},
        {"metaCameraInside", &metaCameraInside}, {"danceCamera", &danceCamera},
        {"wheelCamera", &wheelCamera},         {"feverCamera", &feverCamera},
    };
    std::string missing;
    for (const auto& [name, camera] : cameras) {
        if (*camera != nullptr) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    // The brain has another type than the cameras and is added by hand. With startCamera and brain
    // unset, the list reads "startCamera, brain".
    if (brain == nullptr) missing += missing.empty() ? "brain" : ", brain";
    if (!missing.empty())
        engine::Log::Error("{}: not set in the scene: {}; those switches are left out", Describe(), missing);
}

// --- helpers -----------------------------------------------------------------------------------

void CameraController::SetBlend(float seconds) {
    // The brain keeps this time until the next call, so a switch sets its own before it turns
    // cameras on or off.
    if (engine::CameraBrain* output = brain.Get()) output->SetDefaultBlendTime(seconds);
}

void CameraController::SwitchOff(const engine::Ref<engine::VirtualCamera>& camera) {
    // Deactivates the whole owner object, not just the camera component, so anything else on that
    // object goes off with it.
    if (engine::VirtualCamera* virtualCamera = camera.Get()) virtualCamera->Owner().SetActive(false);
}

// Makes the camera the last one switched on, which is what puts it in front of others that are
// still on. A camera that is already live is not cycled.
void CameraController::SwitchOn(const engine::Ref<engine::VirtualCamera>& camera) {
    engine::VirtualCamera* virtualCamera = camera.Get();
    if (virtualCamera == nullptr) return;
    engine::Object& object = virtualCamera->Owner();
    // Already on under a later one: on again, so it is the last switched on.
    if (virtualCamera->IsOn() && !virtualCamera->IsLive()) object.SetActive(false);
    object.SetActive(true);
}

// One object serves as both the follow and the look-at target. It is passed on unchecked, null
// included.
void CameraController::SetTargets(const engine::Ref<engine::VirtualCamera>& camera, engine::Object* target) {
    if (engine::VirtualCamera* virtualCamera = camera.Get()) {
        virtualCamera->SetFollow(target);
        virtualCamera->SetLookAt(target);
    }
}

// --- targets -----------------------------------------------------------------------------------

void CameraController::SetCameraTargets(engine::Object* target) {
    // Leaves out the cameras aimed in other ways: gameCameraTracker2 has its own setter,
    // wheelCamera gets its target in ActivateWheelCamera, and the two meta cameras are placed by
    // position and rotation.
    for (const auto* camera : {&gameCamera, &startCamera, &stairCamera, &finishFlyCamera, &finishLandCamera,
                               &storeCamera, &danceCamera, &feverCamera})
        SetTargets(*camera, target);
}

void CameraController::SetTracker2Target(engine::Object* target) { SetTargets(gameCameraTracker2, target); }

// --- switches ----------------------------------------------------------------------------------

void CameraController::ActivateStartCamera(int32_t /*level*/) {
    // A blend time of 0 lets a new level open on its start view without a glide from wherever the
    // last one ended.
    SetBlend(0);
    SwitchOff(gameCamera);
    SwitchOff(finishFlyCamera);
    SwitchOff(finishLandCamera);
    // Also stops the dance delay and swing, which switching the camera off alone would leave
    // running.
    DeActivateDanceCamera();
    SwitchOn(startCamera);
}

void CameraController::ActivateGameCamera() {
    // Undoes the shorter far plane that a bonus in an earlier run left on this camera.
    if (engine::VirtualCamera* running = gameCamera.Get()) running->SetFarClip(kGameFarClip);
    SetBlend(blendTime);
    SwitchOn(gameCamera);
    SwitchOff(startCamera);
}

void CameraController::ActivateStoreCamera() {
    SetBlend(kShortBlend);
    SwitchOff(startCamera);
    SwitchOn(storeCamera);
}

void CameraController::DeActivateStoreCamera() {
    SetBlend(kShortBlend);
    SwitchOff(storeCamera);
    // Closing the store leads back to the start view, not the running one, because
    // ActivateStoreCamera left from there.
    SwitchOn(startCamera);
}

void CameraController::ActivateWheelCamera(engine::Object* wheel) {
    // Aimed before it is switched on, so the view does not open on the previous wheel.
    SetTargets(wheelCamera, wheel);
    SetBlend(kShortBlend);
    SwitchOff(gameCamera);
    SwitchOn(wheelCamera);
    // The running view comes back by itself after kWheelSeconds. Unscaled counts real seconds, so
    // slowed or paused game time does not prolong the wheel view.
    engine::Tweens::DelayedCall(*this, kWheelSeconds, [this] { DeActivateWheelCamera(); }).Unscaled();
}

void CameraController::DeActivateWheelCamera() {
    SetBlend(kShortBlend);
    SwitchOff(wheelCamera);
    SwitchOn(gameCamera);
}

// A bonus keeps the running camera and only draws its far plane in over 0.2 seconds. The near
// plane must lie below 60, or SetCameraClip throws out of the event handler.
void CameraController::BonusCameraChange(bool /*isGoalAngel*/) { SetCameraClip(kBonusFarClip, kClipTweenTime); }

void CameraController::BonusCameraReturn(bool /*isGoalAngel*/) { SetCameraClip(kAfterBonusFarClip, kClipTweenTime); }

// Fever swaps cameras with a two-second blend each way. The unnamed parameter is there only to
// match the event's signature.
void CameraController::FeverCameraChange(bool /*isGoalAngel*/) {
    SetBlend(kFeverBlend);
    SwitchOff(gameCamera);
    SwitchOn(feverCamera);
}

void CameraController::FeverCameraReturn(bool /*isGoalAngel*/) {
    SetBlend(kFeverBlend);
    SwitchOff(feverCamera);
    SwitchOn(gameCamera);
}

// CameraActivator calls this when its trigger is entered. Nothing here times the view out, so the
// return needs a call to DeActivateTracker2Camera.
void CameraController::ActivateTracker2Camera() {
    SetBlend(kShortBlend);
    SwitchOff(gameCamera);
    SwitchOn(gameCameraTracker2);
}

void CameraController::DeActivateTracker2Camera() {
    SetBlend(kShortBlend);
    SwitchOff(gameCameraTracker2);
    SwitchOn(gameCamera);
}

void CameraController::ActivateStairCamera() {
    SetBlend(kShortBlend);
    SwitchOff(gameCamera);
    SwitchOn(stairCamera);
}

void CameraController::DeActivateStairCamera() {
    SetBlend(kShortBlend);
    SwitchOff(stairCamera);
    SwitchOn(gameCamera);
}

void CameraController::ActivateFinishCamera() {
    SetBlend(kFinishFlyBlend);
    SwitchOff(gameCamera);
    SwitchOn(finishFlyCamera);
}

// Follows ActivateFinishCamera, which has already switched gameCamera off; only the flying view
// has to give way here.
void CameraController::ActivateLandCamera() {
    SetBlend(kLandBlend);
    SwitchOff(finishFlyCamera);
    SwitchOn(finishLandCamera);
}

// The way back from the flying view alone. Once ActivateLandCamera has run,
// DeActivateFinishLandCamera is the one to call, since this method leaves finishLandCamera on.
void CameraController::DeActivateFinishCamera() {
    SetBlend(kShortBlend);
    SwitchOff(finishFlyCamera);
    SwitchOn(gameCamera);
}

void CameraController::DeActivateFinishLandCamera() {
    SetBlend(kShortBlend);
    SwitchOff(finishLandCamera);
    SwitchOn(gameCamera);
}

void CameraController::ActivateMetaCamera(engine::Object* cameraPosition) {
    // Checked before anything changes, so a refused call leaves the current view and blend time as
    // they were.
    if (cameraPosition == nullptr) throw engine::ArgumentError("ActivateMetaCamera: no camera position given");
    if (engine::VirtualCamera* overview = metaCamera.Get())
        overview->Owner().SetPositionAndRotation(cameraPosition->Position(), cameraPosition->Rotation());
    SetBlend(kShortBlend);
    // No other camera is switched off, which is why DeActivateMetaCamera has none to switch back
    // on.
    SwitchOn(metaCamera);
}

void CameraController::DeActivateMetaCamera() {
    SetBlend(kShortBlend);
    SwitchOff(metaCamera);
}

// The rotation is given as Euler angles and converted to a quaternion. The camera is placed before
// it is switched on, so the blend heads straight for the final pose.
void CameraController::ActivateMetaCameraClosed(engine::Vector3 position, engine::Vector3 rotation) {
    SetBlend(kShortBlend);
    if (engine::VirtualCamera* closeUp = metaCameraInside.Get())
        closeUp->Owner().SetPositionAndRotation(position, engine::Quaternion::Euler(rotation));
    SwitchOff(metaCamera);
    SwitchOn(metaCameraInside);
}

void CameraController::DeActivateMetaCameraClosed() {
    // The overview returns at the pose ActivateMetaCamera gave it. No blend time is set, so the
    // last one stays in force; directly after ActivateMetaCameraClosed that is kShortBlend.
    SwitchOn(metaCamera);
    SwitchOff(metaCameraInside);
}

// --- dance -------------------------------------------------------------------------------------

void CameraController::GetDanceCameraOffset() {
    // Both references name the same camera: one is used for the follow offset, the other for the
    // aim offset.
    danceComposer_ = danceCamera;
    danceBody_ = danceCamera;
    if (engine::VirtualCamera* body = danceBody_.Get()) danceCameraBodyFollowOffset_ = body->FollowOffset();
    if (engine::VirtualCamera* composer = danceComposer_.Get()) danceCameraAimOffset_ = composer->TrackedObjectOffset();
    // Set even when danceCamera is missing, so ActivateDanceCamera does not come back here on
    // every call.
    danceOffsetsSaved_ = true;
}

void CameraController::ActivateDanceCamera() {
    // Called before the first frame, the scene's offsets are still the ones to save.
    if (!danceOffsetsSaved_) GetDanceCameraOffset();
    // A stopped swing leaves the offset wherever it was. Without this restore, a dance saved at
    // depth -8 and stopped at -4 would next swing between -4 and -2, closer each time.
    if (engine::VirtualCamera* body = danceBody_.Get()) body->SetFollowOffset(danceCameraBodyFollowOffset_);
    if (engine::VirtualCamera* composer = danceComposer_.Get()) composer->SetTrackedObjectOffset(danceCameraAimOffset_);
    SetBlend(kShortBlend);
    SwitchOff(gameCamera);
    SwitchOff(finishFlyCamera);
    SwitchOff(finishLandCamera);
    SwitchOn(danceCamera);
    // Drops a start still pending from an earlier call, so two quick activations lead to one
    // swing.
    danceDelay_.Kill();
    danceDelay_ = engine::Tweens::DelayedCall(*this, kDanceStartDelay, [this] { RotateDanceCamera(); }).Unscaled();
}

void CameraController::RotateDanceCamera() {
    engine::VirtualCamera* body = danceBody_.Get();
    if (body == nullptr) return;
    danceTweener_.Kill();
    // Read when the swing starts, after the saved offset was restored. A depth of -8 swings to -4
    // and back, four seconds each way, until the tween is killed.
    const float depth = body->FollowOffset().z;
    danceTweener_ = engine::Tweens::To(
                        *body, [body] { return body->FollowOffset().z; },
                        [body](float z) {
                            // Reads the current offset back so that only z changes and x and y
                            // keep their values.
                            engine::Vector3 offset = body->FollowOffset();
                            offset.z = z;
                            body->SetFollowOffset(offset);
                        },
                        depth * kDanceDepthFactor, kDanceSwingSeconds)
                        .Ease(engine::EaseKind::InOutBack)
                        .Loops(-1, engine::LoopMode::Yoyo);
}

void CameraController::DeActivateDanceCamera() {
    SwitchOff(danceCamera);
    // A swing still waiting to start would bring the tween back.
    danceDelay_.Kill();
    // The swing loops without end, so it has to be killed here. The offset stays where it stopped
    // until the next ActivateDanceCamera restores it.
    danceTweener_.Kill();
}

// --- lens and brain ----------------------------------------------------------------------------

void CameraController::SetCameraClip(float clip, float time) {
    // Comes before the camera test, so a bad time throws even when gameCamera is not set.
    CheckTweenTime("SetCameraClip", time);
    engine::VirtualCamera* camera = gameCamera.Get();
    if (camera == nullptr) return;
    // The far plane must lie strictly beyond the near one: with the near plane at 0.3, a clip of
    // 60 passes and 0.3 is refused.
    if (!std::isfinite(clip) || !(clip > camera->NearClip()))
        throw engine::ArgumentError(fmt::format("SetCameraClip: the far plane {} must be finite and beyond the near plane {}",
                                                clip, camera->NearClip()));
    // Starts from the plane's value at that moment, so a bonus that ends early widens the view
    // from wherever it had got to.
    engine::Tweens::To(
        *camera, [camera] { return camera->FarClip(); }, [camera](float value) { camera->SetFarClip(value); }, clip,
        time);
}

void CameraController::SetCameraNearClip(float clip, float time) {
    CheckTweenTime("SetCameraNearClip", time);
    engine::VirtualCamera* camera = gameCamera.Get();
    if (camera == nullptr) return;
    // The near plane must stay strictly between 0 and the far plane as it stands at the call; a
    // far plane still being tweened is compared at its current value.
    if (!std::isfinite(clip) || !(clip > 0) || !(clip < camera->FarClip()))
        throw engine::ArgumentError(fmt::format("SetCameraNearClip: the near plane {} must be above 0 and before the far "
                                                "plane {}",
                                                clip, camera->FarClip()));
    engine::Tweens::To(
        *camera, [camera] { return camera->NearClip(); }, [camera](float value) { camera->SetNearClip(value); }, clip,
        time);
}

// Acts on the brain alone: the virtual cameras keep their on and off states, and switches made
// meanwhile still change them.
void CameraController::SetCameraBrainEnabled(bool isEnabled) {
    if (engine::CameraBrain* output = brain.Get()) output->SetEnabled(isEnabled);
}
