#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
class Collider;
struct Ray;
} // namespace engine

namespace Pellarin::Utilities {

enum class SwipeDirection { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// The scene's one touch reader. Every frame it reads touch 0 of the engine's list (never the
// mouse, never the other fingers, fingers not told apart) and publishes what it saw in static
// state, so steering, the balance board and the finish glide read input without a reference
// to the component. Drags in inches are pixels over the screen density taken at creation.
//
// The static state belongs to the program, not to a scene: it outlives the handler, and a
// handler created later (after the first one is destroyed) takes over and refreshes the density,
// the camera and the joystick flag. A second handler created while one is alive removes itself.
class InputHandler : public engine::Component {
public:
    enum class DistanceType { Inches = 0, Pixels = 1 };

    // The density used when the device reports none (0) or nonsense: a typical phone's.
    static constexpr float kDefaultCustomDPI = 326.0f;

    // --- settings (content) ----------------------------------------------------------------
    DistanceType distanceType = DistanceType::Inches; // which set of swipe/joystick limits applies
    bool useCustomDPI = true;                         // kept for content; the fallback below always applies
    float customDPI = kDefaultCustomDPI;              // density when the device reports none
    float swipeThresholdInches = 3;                   // swipe: average drag speed above this, in/s
    float swipeThresholdPixels = 800;                 // swipe: average drag speed above this, px/s
    bool isActiveJoystickVisual = true;               // editor overlay only; nothing draws headless
    bool isFloatingJoystickCenterPoint = true;        // the centre follows a finger dragged past the radius
    float joystickDragThresholdInches = 0.05f;        // joystick dead zone
    float joystickMaxDistanceInches = 0.5f;           // joystick radius
    float joystickDragThresholdPixels = 10;
    float joystickMaxDistancePixels = 250;

    // --- touch queries (touch 0 only) ---------------------------------------------------------
    // Touch 0 went down this frame.
    static bool GetMouseButtonDown();
    // Touch 0 is down: its began frame and every frame until (not including) its end.
    static bool GetMouseButton();
    // Touch 0 ended or was cancelled this frame.
    static bool GetMouseButtonUp();
    // Touch 0's position in pixels with z = 0; zero without a touch.
    static engine::Vector3 GetMousePosition();
    // A held touch whose finger the UI does not see over one of its graphics. Drags are not
    // filtered by this: over a button they steer like any other.
    static bool IsPointerOverSceneObject();

    // --- published state --------------------------------------------------------------------
    // The density every inch value uses. Setting it needs a positive finite value
    // (ArgumentError otherwise).
    static float ScreenDPI();
    static void SetScreenDPI(float dpi);
    // This frame's movement of touch 0 in pixels: zero on the touch-down frame and without a
    // touch; the release frame carries the last movement up to the release point.
    static engine::Vector2 DeltaMousePosition();
    static void SetDeltaMousePosition(engine::Vector2 delta);
    // The swipe recognised on this frame's release; None on every other frame.
    static Utilities::SwipeDirection SwipeDirection();
    static void SetSwipeDirection(Utilities::SwipeDirection direction);
    // The camera rays are cast from; the scene's main camera when the handler was created.
    static engine::Camera* GameCamera();
    static void SetGameCamera(engine::Camera* gameCamera);
    static bool IsActiveJoystick();
    static void SetIsActiveJoystick(bool active);
    // Joystick centre and knob in pixels; they keep their last values after the gesture.
    static engine::Vector2 JoystickCenter();
    static void SetJoystickCenter(engine::Vector2 center);
    static engine::Vector2 JoystickPosition();
    static void SetJoystickPosition(engine::Vector2 position);

    // This frame's movement in inches; zero while no density is known (before any handler).
    static engine::Vector2 DeltaMouseInchesPosition();
    // The whole drag since touch-down, in pixels.
    static engine::Vector2 DragVector();
    // Game seconds from touch-down to the latest held or release frame. Until the first held
    // frame of a gesture it still measures from the previous gesture's last frame.
    static float DragMovementTime();
    // The drag's average velocity since touch-down; zero when no game time has passed (a
    // paused game), where a velocity means nothing.
    static engine::Vector2 DragVelocityPixels();
    static engine::Vector2 DragVelocityInches();

    // --- axes and joystick ---------------------------------------------------------------------
    // The knob's offset over the radius, clamped to length 1; zero without a gesture, inside
    // the dead zone, or without a live handler (its limits apply).
    static engine::Vector2 GetJoystickInput();
    // The raw key axes plus the joystick, each clamped to [-1, 1].
    static float GetHorizontal();
    static float GetVertical();
    static engine::Vector2 GetInput();
    // (horizontal, 0, vertical): input on the ground plane.
    static engine::Vector3 Get3DInput();

    // The density the engine reports now (0 when the device reports none); ScreenDPI is the
    // one taken at creation.
    float GetScreenDPI() const;
    void UpdateJoystick();
    // Ends the gesture; centre and knob keep their values.
    void DisableJoystick();
    // The joystick radius in pixels, fixed when the gesture began.
    float CurrentMaxDistance() const { return currentMaxDistance_; }

    // --- ray casts through the touch point ------------------------------------------------------
    // The ray from GameCamera through the touch point moved by `offset` inches. Needs a camera
    // (StateError without one).
    static engine::Ray RayForRaycastWithMousePosition(engine::Vector3 offset = {});
    // Each is false without a touch or without a camera, with no ray test, and then clears the
    // hit record; otherwise the result of the ray test. `offset` is in inches.
    static bool RaycastWithMousePosition(float distance, engine::LayerMask layerMask,
                                         engine::Vector3 offset = {});
    static bool RaycastWithMousePosition(engine::Vector3 offset, engine::RaycastHit& raycastHit,
                                         float distance);
    static bool RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                         engine::Vector3 offset = {});
    static bool RaycastWithMousePosition(engine::Vector3 offset, engine::RaycastHit& raycastHit,
                                         float distance, engine::LayerMask layerMask,
                                         engine::QueryTriggers triggerInteraction);
    static bool RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                         engine::LayerMask layerMask, engine::Vector3 offset = {});
    static bool RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                         engine::Collider& collider, engine::Vector3 offset = {});

    // --- drags on a surface ---------------------------------------------------------------------
    // The world-space drag since touch-down along the surface; a miss while held keeps the last
    // hit, so the drag survives the finger leaving the surface.
    static bool DeltaWorldPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                          float distance, engine::LayerMask layerMask);
    static bool DeltaWorldPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                          float distance, engine::Collider& collider);
    // The world-space movement since the previous call; false on the touch-down hit and on misses.
    static bool DeltaWorldPositionWithRayForFrame(engine::Vector3& deltaPosition,
                                                  engine::RaycastHit& raycastHit, float distance,
                                                  engine::LayerMask layerMask);
    static bool DeltaWorldPositionWithRayForFrame(engine::Vector3& deltaPosition,
                                                  engine::RaycastHit& raycastHit, float distance,
                                                  engine::Collider& collider);
    // The screen-space movement since the previous call, for a drag that began on the surface.
    // Shares the last touch position with the per-frame update: within one frame only the first
    // of the two to run sees the movement.
    static bool DeltaScreenPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                           float distance, engine::LayerMask layerMask);
    static bool DeltaScreenPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                           float distance, engine::Collider& collider);

    void OnCreate() override;
    void Update() override;

private:
    void EvaluateSwipe();
    static bool IsRegistered(const InputHandler* handler);

    float currentMaxDistance_ = 0;
};

} // namespace Pellarin::Utilities
