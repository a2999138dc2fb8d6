#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace engine {
class CameraBrain;
class Object;
class VirtualCamera;
}
class GameplayController;

// The camera rig's director: which virtual camera is live, and how fast the brain blends there.
// Every switch first sets the brain's default blend time, then switches cameras off and on; all
// the rig's cameras share one priority, so the one switched on last is live. A camera switched
// on while it is already on but not live is switched on again, so it becomes the live one.
//
// It answers the flow's events (level built, gameplay started), the store and the wheel, and the
// bonus and fever of the run; the run's components call the junction, stair and finish switches
// directly. Missing scene references are logged once at the first frame; a switch then leaves
// the missing camera out.
class CameraController : public engine::Component {
public:
    // The game scene's rig, through the gameplay controller; null without one (tests, tools).
    static CameraController* Rig();

    // --- set in the scene ---
    engine::Ref<engine::VirtualCamera> startCamera;
    engine::Ref<engine::VirtualCamera> gameCamera;
    engine::Ref<engine::VirtualCamera> gameCameraTracker2;
    engine::Ref<engine::VirtualCamera> stairCamera;
    engine::Ref<engine::VirtualCamera> finishFlyCamera;
    engine::Ref<engine::VirtualCamera> finishLandCamera;
    engine::Ref<engine::VirtualCamera> storeCamera;
    engine::Ref<engine::VirtualCamera> metaCamera;
    engine::Ref<engine::VirtualCamera> metaCameraInside;
    engine::Ref<engine::VirtualCamera> danceCamera;
    engine::Ref<engine::VirtualCamera> wheelCamera;
    engine::Ref<engine::VirtualCamera> feverCamera;
    engine::Ref<engine::CameraBrain> brain;
    // Seconds of the blend into the running view.
    float blendTime = 0;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // --- targets ---
    // Follow and look-at of the game, start, stair, finish fly, finish land, store, dance and
    // fever cameras.
    void SetCameraTargets(engine::Object* target);
    // Follow and look-at of the junction camera.
    void SetTracker2Target(engine::Object* target);

    // --- switches ---
    // A cut to the start view; the running, finish and dance views off.
    void ActivateStartCamera(int32_t level);
    void ActivateGameCamera();
    void ActivateStoreCamera();
    void DeActivateStoreCamera();
    // The wheel view, following and looking at the wheel, for 5 s of unscaled time.
    void ActivateWheelCamera(engine::Object* wheel);
    void DeActivateWheelCamera();
    void BonusCameraChange(bool isGoalAngel);
    void BonusCameraReturn(bool isGoalAngel);
    void FeverCameraChange(bool isGoalAngel);
    void FeverCameraReturn(bool isGoalAngel);
    void ActivateTracker2Camera();
    void DeActivateTracker2Camera();
    void ActivateStairCamera();
    void DeActivateStairCamera();
    void ActivateFinishCamera();
    void ActivateLandCamera();
    void DeActivateFinishCamera();
    void DeActivateFinishLandCamera();
    // The city-map overview, placed at the pose of `cameraPosition` (ArgumentError for null).
    void ActivateMetaCamera(engine::Object* cameraPosition);
    void DeActivateMetaCamera();
    // The close-up of a building at `position`, turned by Euler angles `rotation` in degrees.
    void ActivateMetaCameraClosed(engine::Vector3 position, engine::Vector3 rotation);
    void DeActivateMetaCameraClosed();
    // The dance view with the scene's offsets; its depth swings from 0.6 s of unscaled time on.
    void ActivateDanceCamera();
    void DeActivateDanceCamera();

    // --- lens and brain ---
    // Tweens the game camera's far plane to `clip` over `time` seconds of game time. An
    // ArgumentError, before anything changes, for a plane not beyond the near one or a time that
    // is negative or not finite.
    void SetCameraClip(float clip, float time);
    // The same for the near plane, which must stay above 0 and before the far plane.
    void SetCameraNearClip(float clip, float time);
    // While off, the brain leaves the real camera alone; switches made meanwhile show once on.
    void SetCameraBrainEnabled(bool isEnabled);

    // The dance camera's offsets as the scene set them (saved at the first frame).
    engine::Vector3 DanceCameraBodyFollowOffset() const { return danceCameraBodyFollowOffset_; }
    engine::Vector3 DanceCameraAimOffset() const { return danceCameraAimOffset_; }
    bool IsDanceTweening() const { return danceTweener_.IsActive(); }

private:
    void GetDanceCameraOffset();
    void RotateDanceCamera();
    void SetBlend(float seconds);
    void ReportMissingReferences() const;

    static void SwitchOff(const engine::Ref<engine::VirtualCamera>& camera);
    static void SwitchOn(const engine::Ref<engine::VirtualCamera>& camera);
    static void SetTargets(const engine::Ref<engine::VirtualCamera>& camera, engine::Object* target);

    // The gameplay controller subscribed to, kept to unsubscribe.
    engine::Ref<GameplayController> gameplayController_;
    engine::Vector3 danceCameraBodyFollowOffset_;
    engine::Vector3 danceCameraAimOffset_;
    bool danceOffsetsSaved_ = false;
    // The dance camera's aim and body: one virtual camera carries both.
    engine::Ref<engine::VirtualCamera> danceComposer_;
    engine::Ref<engine::VirtualCamera> danceBody_;
    engine::Tween danceTweener_;
    engine::Tween danceDelay_;
};
