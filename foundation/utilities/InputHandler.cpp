/*
 * Turns the first touch into mouse-like queries, drag measurements, a virtual joystick, swipes and
 * ray casts. One registered handler reads the touch in Update and publishes the results to a
 * program-wide state, which the static accessors read without needing the handler. The touch
 * queries and ray casts ask the engine directly, while deltas, joystick and swipe hold what the
 * last Update left. The surface drag methods keep their own start and end points in the same
 * state, so callers dragging at the same time share them.
 */
#include "foundation/utilities/InputHandler.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Registration.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace Pellarin::Utilities {

using engine::Vector2;
using engine::Vector3;

namespace {

// One set for the whole program: readers reach it without a handler.
struct SharedState {
    // The one handler whose Update runs; GetJoystickInput also reads its joystick settings through
    // this reference.
    engine::Ref<InputHandler> instance;
    engine::Ref<engine::Camera> gameCamera;
    // Pixels per inch. It stays zero until a handler is created or SetScreenDPI is called, which
    // is why the inch conversions check it first.
    float screenDpi = 0;
    Vector2 deltaMousePosition;
    SwipeDirection swipeDirection = SwipeDirection::None;
    bool isActiveJoystick = false;
    // Joystick centre and position are both in screen pixels, even when the limits are configured
    // in inches.
    Vector2 joystickCenter;
    Vector2 joystickPosition;
    Vector3 firstMousePosition;
    // Written by Update and also by ScreenDrag, which measures its step from it.
    Vector3 lastMousePosition;
    // The two ray points are in world space and are written only by the surface drag helpers, not
    // by Update.
    Vector3 firstRayWorldPosition;
    Vector3 lastRayWorldPosition;
    // Set when a touch begins on the target and cleared by Update on release, so a screen drag
    // goes on after the finger slides off the target.
    bool isActiveDeltaScreenPositionWithRay = false;
    float mouseDownTime = 0;
    float dragTime = 0;
};

// A function-local static is built at the first call, so it is ready even for code that runs
// during static initialisation.
SharedState& State() {
    static SharedState state;
    return state;
}

// Rejects zero, negatives, infinity and NaN, so a value that passes can be used as a divisor.
bool PositiveFinite(float value) {
    return std::isfinite(value) && value > 0.0f;
}

bool HasTouch() {
    return engine::Input::TouchCount() > 0;
}

// Needs at least one touch; callers check HasTouch first.
engine::TouchPhase Phase0() {
    return engine::Input::GetTouch(0).phase;
}

Vector3 Flat(Vector2 v) {
    return {v.x, v.y, 0.0f};
}

// The ray test behind every query: false, with a cleared record, when there is nothing to aim.
template <typename Test> bool CastThroughTouch(Vector3 offset, engine::RaycastHit* hit, Test&& test) {
    if (!HasTouch() || State().gameCamera == nullptr) {
        if (hit != nullptr) *hit = engine::RaycastHit{};
        return false;
    }
    // The guard above has already ruled out a missing camera, for which this call would throw.
    const engine::Ray ray = InputHandler::RayForRaycastWithMousePosition(offset);
    return test(ray);
}

} // namespace

// --- touch queries -----------------------------------------------------------------------------

bool InputHandler::GetMouseButtonDown() {
    return HasTouch() && Phase0() == engine::TouchPhase::Began;
}

// True from the frame the touch begins until the one before it ends, so it overlaps
// GetMouseButtonDown on the first frame but never GetMouseButtonUp.
bool InputHandler::GetMouseButton() {
    if (!HasTouch()) return false;
    const engine::TouchPhase phase = Phase0();
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

bool InputHandler::GetMouseButtonUp() {
    if (!HasTouch()) return false;
    const engine::TouchPhase phase = Phase0();
    // A touch cancelled by the system counts as a release, so a gesture is closed in either case.
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

Vector3 InputHandler::GetMousePosition() {
    return HasTouch() ? Flat(engine::Input::GetTouch(0).position) : Vector3{};
}

bool InputHandler::IsPointerOverSceneObject() {
    // The held check comes first because touch 0 may only be read while a touch exists.
    return GetMouseButton() && !engine::EventSystem::IsPointerOverUi(engine::Input::GetTouch(0).fingerId);
}

// --- published state ---------------------------------------------------------------------------

float InputHandler::ScreenDPI() {
    return State().screenDpi;
}

void InputHandler::SetScreenDPI(float dpi) {
    // Throws before storing, so a rejected value leaves the previous density in place.
    if (!PositiveFinite(dpi))
        throw engine::ArgumentError(fmt::format("ScreenDPI must be positive and finite, not {}", dpi));
    State().screenDpi = dpi;
}

Vector2 InputHandler::DeltaMousePosition() {
    return State().deltaMousePosition;
}
void InputHandler::SetDeltaMousePosition(Vector2 delta) {
    State().deltaMousePosition = delta;
}
SwipeDirection InputHandler::SwipeDirection() {
    return State().swipeDirection;
}
void InputHandler::SetSwipeDirection(Utilities::SwipeDirection direction) {
    State().swipeDirection = direction;
}
engine::Camera* InputHandler::GameCamera() {
    return State().gameCamera.Get();
}
void InputHandler::SetGameCamera(engine::Camera* gameCamera) {
    State().gameCamera = gameCamera;
}
bool InputHandler::IsActiveJoystick() {
    return State().isActiveJoystick;
}
void InputHandler::SetIsActiveJoystick(bool active) {
    State().isActiveJoystick = active;
}
Vector2 InputHandler::JoystickCenter() {
    return State().joystickCenter;
}
void InputHandler::SetJoystickCenter(Vector2 center) {
    State().joystickCenter = center;
}
Vector2 InputHandler::JoystickPosition() {
    return State().joystickPosition;
}
void InputHandler::SetJoystickPosition(Vector2 position) {
    State().joystickPosition = position;
}

// Last frame's movement in inches: 80 pixels at 160 DPI gives 0.5. Zero while no usable density is
// known.
Vector2 InputHandler::DeltaMouseInchesPosition() {
    const float dpi = State().screenDpi;
    return PositiveFinite(dpi) ? State().deltaMousePosition / dpi : Vector2{};
}

Vector2 InputHandler::DragVector() {
    const Vector3 drag = State().lastMousePosition - State().firstMousePosition;
    return {drag.x, drag.y};
}

float InputHandler::DragMovementTime() {
    return State().dragTime - State().mouseDownTime;
}

Vector2 InputHandler::DragVelocityPixels() {
    const float time = DragMovementTime();
    return time > 0.0f ? DragVector() / time : Vector2{};
}

// Average over the whole drag, not the latest step: 400 pixels in 0.5 s at 200 DPI is 4 inches per
// second.
Vector2 InputHandler::DragVelocityInches() {
    const float time = DragMovementTime();
    const float dpi = State().screenDpi;
    return time > 0.0f && PositiveFinite(dpi) ? DragVector() / dpi / time : Vector2{};
}

// --- axes and joystick -------------------------------------------------------------------------

Vector2 InputHandler::GetJoystickInput() {
    const SharedState& state = State();
    const InputHandler* handler = state.instance.Get();
    if (handler == nullptr || !state.isActiveJoystick) return {};
    const float radius = handler->currentMaxDistance_;
    // The radius is the divisor below, and it is set only when a gesture starts.
    if (!PositiveFinite(radius)) return {};
    // Brought to pixels, because the joystick positions it is compared with are in pixels.
    const float deadZone = handler->distanceType == DistanceType::Pixels
                               ? handler->joystickDragThresholdPixels
                               : handler->joystickDragThresholdInches * state.screenDpi;
    const Vector2 d = state.joystickPosition - state.joystickCenter;
    // Written as a negated comparison so that a NaN length also yields no input.
    if (!(d.Length() > deadZone)) return {};
    // The dead zone is not subtracted: with a radius of 100 and a dead zone of 10, an offset of 10
    // pixels gives 0 and one of 11 gives 0.11.
    return Vector2::ClampMagnitude(d / radius, 1.0f);
}

// Axis and joystick add up before the clamp: -1 from the axis and 0.6 from the joystick give -0.4,
// while 1 and 0.6 give 1.
float InputHandler::GetHorizontal() {
    return engine::Clamp(engine::Input::GetAxisRaw("Horizontal") + GetJoystickInput().x, -1.0f, 1.0f);
}

float InputHandler::GetVertical() {
    return engine::Clamp(engine::Input::GetAxisRaw("Vertical") + GetJoystickInput().y, -1.0f, 1.0f);
}

// Each axis is clamped on its own, so a full diagonal is (1, 1), longer than one.
Vector2 InputHandler::GetInput() {
    return {GetHorizontal(), GetVertical()};
}

// Vertical input goes to z, giving a direction on the ground plane with y at zero.
Vector3 InputHandler::Get3DInput() {
    return {GetHorizontal(), 0.0f, GetVertical()};
}

// The density as the screen reports it, which may differ from ScreenDPI() when a fallback or
// SetScreenDPI supplied the stored one.
float InputHandler::GetScreenDPI() const {
    return engine::Screen::Dpi();
}

// Needs a current touch. The first call of a gesture plants the centre under the finger, and later
// calls move the position and, for a floating joystick, the centre too.
void InputHandler::UpdateJoystick() {
    SharedState& state = State();
    const Vector2 touch = engine::Input::GetTouch(0).position;
    if (!state.isActiveJoystick) {
        state.joystickCenter = touch;
        state.isActiveJoystick = true;
        // Fixed in pixels for the whole gesture.
        currentMaxDistance_ = distanceType == DistanceType::Pixels
                                  ? joystickMaxDistancePixels
                                  : joystickMaxDistanceInches * state.screenDpi;
    }
    state.joystickPosition = touch;
    Vector2 d = state.joystickPosition - state.joystickCenter;
    // With a radius of 100, a centre at x = 0 and the finger at x = 150, the centre moves to x =
    // 50 and the offset becomes 100.
    if (isFloatingJoystickCenterPoint && d.Length() > currentMaxDistance_) {
        // Drag the centre along so it stays one radius behind the finger.
        state.joystickCenter = state.joystickPosition - d.Normalized() * currentMaxDistance_;
        d = state.joystickPosition - state.joystickCenter;
    }
    // For a fixed centre this is what holds the position on the rim: a finger at 150 is published
    // as 100.
    d = Vector2::ClampMagnitude(d, currentMaxDistance_);
    state.joystickPosition = state.joystickCenter + d;
}

void InputHandler::DisableJoystick() {
    // Centre and position keep their last values; readers rely on the flag, and the next touch
    // replaces both.
    State().isActiveJoystick = false;
}

// --- ray casts ---------------------------------------------------------------------------------

engine::Ray InputHandler::RayForRaycastWithMousePosition(Vector3 offset) {
    engine::Camera* camera = GameCamera();
    if (camera == nullptr) throw engine::StateError("InputHandler has no GameCamera to cast rays from");
    // The offset is in inches and is scaled to pixels here: (0, 0.5, 0) at 200 DPI aims 100 pixels
    // above the finger.
    return camera->ScreenPointToRay(GetMousePosition() + offset * State().screenDpi);
}

bool InputHandler::RaycastWithMousePosition(float distance, engine::LayerMask layerMask, Vector3 offset) {
    // This form reports only whether something was hit, so there is no record to clear.
    return CastThroughTouch(offset, nullptr, [&](const engine::Ray& ray) {
        return engine::Physics::Raycast(ray.origin, ray.direction, distance, layerMask);
    });
}

bool InputHandler::RaycastWithMousePosition(Vector3 offset, engine::RaycastHit& raycastHit, float distance) {
    return RaycastWithMousePosition(raycastHit, distance, offset);
}

bool InputHandler::RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance, Vector3 offset) {
    return CastThroughTouch(offset, &raycastHit, [&](const engine::Ray& ray) {
        return engine::Physics::Raycast(ray.origin, ray.direction, raycastHit, distance);
    });
}

bool InputHandler::RaycastWithMousePosition(Vector3 offset, engine::RaycastHit& raycastHit, float distance,
                                            engine::LayerMask layerMask,
                                            engine::QueryTriggers triggerInteraction) {
    return CastThroughTouch(offset, &raycastHit, [&](const engine::Ray& ray) {
        return engine::Physics::Raycast(ray.origin, ray.direction, raycastHit, distance, layerMask,
                                        triggerInteraction);
    });
}

bool InputHandler::RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                            engine::LayerMask layerMask, Vector3 offset) {
    return CastThroughTouch(offset, &raycastHit, [&](const engine::Ray& ray) {
        return engine::Physics::Raycast(ray.origin, ray.direction, raycastHit, distance, layerMask);
    });
}

bool InputHandler::RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                            engine::Collider& collider, Vector3 offset) {
    return CastThroughTouch(offset, &raycastHit, [&](const engine::Ray& ray) {
        // Tests this one collider alone, so objects in front of it do not block the ray.
        return collider.Raycast(ray.origin, ray.direction, raycastHit, distance);
    });
}

// --- drags on a surface ------------------------------------------------------------------------

namespace {

// Gives the total movement since touch-down: a touch at (1, 0, 0) dragged to (4, 0, 2) yields (3,
// 0, 2). It returns true on the touch-down frame as well, with a zero delta when the ray hits.
bool WorldDrag(bool hit, const engine::RaycastHit& raycastHit, Vector3& deltaPosition) {
    SharedState& state = State();
    if (hit) {
        if (InputHandler::GetMouseButtonDown()) {
            state.firstRayWorldPosition = raycastHit.point;
            state.lastRayWorldPosition = raycastHit.point;
        } else if (InputHandler::GetMouseButton()) {
            state.lastRayWorldPosition = raycastHit.point;
        }
        // On the release frame neither branch above ran, so the last held point decides the final
        // delta.
        deltaPosition = state.lastRayWorldPosition - state.firstRayWorldPosition;
        return true;
    }
    // The finger is still down but off the surface: the last delta is held instead of dropping to
    // zero.
    if (InputHandler::GetMouseButton()) {
        deltaPosition = state.lastRayWorldPosition - state.firstRayWorldPosition;
        return true;
    }
    deltaPosition = Vector3{};
    return false;
}

// Gives the step since the previous call that hit, not the total: points at x = 1, 3 and 6 yield
// nothing, then 2, then 3.
bool WorldDragForFrame(bool hit, const engine::RaycastHit& raycastHit, Vector3& deltaPosition) {
    SharedState& state = State();
    deltaPosition = Vector3{};
    if (!hit) return false;
    if (InputHandler::GetMouseButtonDown()) {
        state.firstRayWorldPosition = raycastHit.point;
        state.lastRayWorldPosition = raycastHit.point;
        // The first point only sets the reference, as there is no earlier one to measure from.
        return false;
    }
    deltaPosition = raycastHit.point - state.lastRayWorldPosition;
    state.lastRayWorldPosition = raycastHit.point;
    return true;
}

// Measures in screen pixels. The ray matters only at touch-down, where it decides whether the drag
// starts; after that the hit result is ignored.
bool ScreenDrag(bool hit, Vector3& deltaPosition) {
    SharedState& state = State();
    deltaPosition = Vector3{};
    const bool down = InputHandler::GetMouseButtonDown();
    if (hit && down) state.isActiveDeltaScreenPositionWithRay = true;
    if (!state.isActiveDeltaScreenPositionWithRay || !HasTouch()) return false;
    const Vector3 touch = InputHandler::GetMousePosition();
    if (down) {
        state.firstMousePosition = touch;
        state.lastMousePosition = touch;
        return false;
    }
    deltaPosition = touch - state.lastMousePosition;
    state.lastMousePosition = touch;
    return true;
}

} // namespace

bool InputHandler::DeltaWorldPositionWithRay(Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                             float distance, engine::LayerMask layerMask) {
    // The cast runs while the arguments are evaluated, and raycastHit is passed by reference, so
    // WorldDrag reads the record this cast filled.
    return WorldDrag(RaycastWithMousePosition(raycastHit, distance, layerMask), raycastHit, deltaPosition);
}

bool InputHandler::DeltaWorldPositionWithRay(Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                             float distance, engine::Collider& collider) {
    return WorldDrag(RaycastWithMousePosition(raycastHit, distance, collider), raycastHit, deltaPosition);
}

bool InputHandler::DeltaWorldPositionWithRayForFrame(Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                                     float distance, engine::LayerMask layerMask) {
    return WorldDragForFrame(RaycastWithMousePosition(raycastHit, distance, layerMask), raycastHit,
                             deltaPosition);
}

bool InputHandler::DeltaWorldPositionWithRayForFrame(Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                                     float distance, engine::Collider& collider) {
    return WorldDragForFrame(RaycastWithMousePosition(raycastHit, distance, collider), raycastHit,
                             deltaPosition);
}

bool InputHandler::DeltaScreenPositionWithRay(Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                              float distance, engine::LayerMask layerMask) {
    return ScreenDrag(RaycastWithMousePosition(raycastHit, distance, layerMask), deltaPosition);
}

bool InputHandler::DeltaScreenPositionWithRay(Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                              float distance, engine::Collider& collider) {
    return ScreenDrag(RaycastWithMousePosition(raycastHit, distance, collider), deltaPosition);
}

// --- lifecycle ---------------------------------------------------------------------------------

bool InputHandler::IsRegistered(const InputHandler* handler) {
    return State().instance.Get() == handler;
}

void InputHandler::OnCreate() {
    SharedState& state = State();
    // The handler that registered first stays; a later one removes itself and leaves the shared
    // state untouched.
    if (state.instance != nullptr && !IsRegistered(this)) {
        Destroy();
        return;
    }
    state.instance = this;
    const float reported = engine::Screen::Dpi();
    // The reported density wins, then customDPI, then the built-in default, so screenDpi is usable
    // from here on.
    if (PositiveFinite(reported)) {
        state.screenDpi = reported;
    } else if (PositiveFinite(customDPI)) {
        // Devices that report no density would otherwise make every inch value infinite.
        state.screenDpi = customDPI;
    } else {
        engine::Log::Error(
            "InputHandler: the screen reports no density and customDPI {} is not usable; using {}", customDPI,
            kDefaultCustomDPI);
        state.screenDpi = kDefaultCustomDPI;
    }
    // Taken once at creation; a camera that becomes the main one later has to be passed to
    // SetGameCamera.
    state.gameCamera = engine::Camera::Main();
    state.isActiveJoystick = false;
}

void InputHandler::Update() {
    // A duplicate waiting for its end-of-frame removal must not read the frame twice.
    if (!IsRegistered(this)) return;
    SharedState& state = State();
    if (GetMouseButtonDown()) {
        state.firstMousePosition = GetMousePosition();
        state.lastMousePosition = state.firstMousePosition;
        state.deltaMousePosition = Vector2{};
        state.mouseDownTime = engine::Time::GameTime();
        UpdateJoystick();
    } else if (GetMouseButton() || GetMouseButtonUp()) {
        // The delta must be taken before lastMousePosition is overwritten below.
        const Vector3 touch = GetMousePosition();
        const Vector3 delta = touch - state.lastMousePosition;
        state.deltaMousePosition = {delta.x, delta.y};
        state.lastMousePosition = touch;
        // Stamped on the release frame too, so the swipe is timed up to the moment the finger
        // lifts.
        state.dragTime = engine::Time::GameTime();
        if (GetMouseButtonUp()) {
            state.isActiveDeltaScreenPositionWithRay = false;
            DisableJoystick();
        } else {
            UpdateJoystick();
        }
    } else {
        state.deltaMousePosition = Vector2{};
        DisableJoystick();
    }
    // Runs last because it judges the end position and time stored above.
    EvaluateSwipe();
}

// The direction is reset on each Update, so a swipe is visible from its release frame until the
// next Update.
void InputHandler::EvaluateSwipe() {
    SharedState& state = State();
    state.swipeDirection = Utilities::SwipeDirection::None;
    if (!GetMouseButtonUp()) return;
    // A release with no game time since touch-down (a paused game) has no velocity to judge.
    if (!(DragMovementTime() > 0.0f)) return;
    const bool pixels = distanceType == DistanceType::Pixels;
    // Velocity and threshold are chosen by the same setting, so they are compared in the same unit
    // per second.
    const Vector2 v = pixels ? DragVelocityPixels() : DragVelocityInches();
    const float threshold = pixels ? swipeThresholdPixels : swipeThresholdInches;
    if (!(v.Length() > threshold)) return;
    // The larger component decides: (300, -400) is Down. Equal components count as vertical.
    if (std::fabs(v.x) > std::fabs(v.y)) {
        state.swipeDirection =
            v.x > 0.0f ? Utilities::SwipeDirection::Right : Utilities::SwipeDirection::Left;
    } else {
        state.swipeDirection = v.y > 0.0f ? Utilities::SwipeDirection::Up : Utilities::SwipeDirection::Down;
    }
}

} // namespace Pellarin::Utilities

ENGINE_ENUM(Pellarin::Utilities::SwipeDirection, "Pellarin.Utilities.SwipeDirection", None, Left, Right, Up,
            Down);
ENGINE_ENUM(Pellarin::Utilities::InputHandler::DistanceType, "Pellarin.Utilities.InputHandler.DistanceType",
            Inches, Pixels);
// These are the configurable settings; the joystick radius and the shared state are rebuilt at run
// time and are not listed.
ENGINE_TYPE(Pellarin::Utilities::InputHandler, "Pellarin.Utilities.InputHandler", engine::Component,
            FIELD(distanceType), FIELD(useCustomDPI), FIELD(customDPI), FIELD(swipeThresholdInches),
            FIELD(swipeThresholdPixels), FIELD(isActiveJoystickVisual), FIELD(isFloatingJoystickCenterPoint),
            FIELD(joystickDragThresholdInches), FIELD(joystickMaxDistanceInches),
            FIELD(joystickDragThresholdPixels), FIELD(joystickMaxDistancePixels));
