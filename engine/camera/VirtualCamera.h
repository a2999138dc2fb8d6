#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

class CameraRig;

// The lens a virtual camera hands to the real camera: vertical field of view in degrees
// (0, 180), near plane > 0, far plane > near.
struct CameraLens {
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
};

// A camera placement the brain (CameraBrain) can show on the real camera. It is on while its
// object is active and the component enabled; of the cameras that are on, the one with the
// highest priority is live, and among equal priorities the one switched on last.
//
// Every camera that is on poses itself each frame (at FrameHook::Cameras, before the brains)
// and writes that pose to its own transform, so code can read where it looks from:
//   position  the follow target's position plus the follow offset turned by the target's yaw
//             (its turn about the world up axis), or its own position without a follow target;
//   rotation  looking from there at the look-at target's position plus the tracked-object
//             offset (turned by that target's yaw), with world up; its own rotation without a
//             look-at target, or when the point to look at is where the camera stands.
// A destroyed target counts as none.
class VirtualCamera : public Component {
public:
    // Content values; the setters check them.
    int priority = 10;
    Ref<Object> follow;
    Ref<Object> lookAt;
    CameraLens lens;
    Vector3 followOffset{0, 0, -10}; // the body: where the camera sits from its follow target
    Vector3 trackedObjectOffset;     // the aim: the point looked at, from the look-at target

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

    Object* Follow() const { return follow.Get(); }
    void SetFollow(Object* target) { follow = target; }
    Object* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Object* target) { lookAt = target; }

    const CameraLens& Lens() const { return lens; }
    // ArgumentError for a lens outside the ranges above; nothing changes then.
    void SetLens(const CameraLens& value);
    float FieldOfView() const { return lens.fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return lens.nearClipPlane; }
    void SetNearClip(float distance);
    float FarClip() const { return lens.farClipPlane; }
    void SetFarClip(float distance);

    Vector3 FollowOffset() const { return followOffset; }
    void SetFollowOffset(Vector3 offset) { followOffset = offset; }
    Vector3 TrackedObjectOffset() const { return trackedObjectOffset; }
    void SetTrackedObjectOffset(Vector3 offset) { trackedObjectOffset = offset; }

    // On: its object active and itself enabled.
    bool IsOn() const { return IsActiveAndEnabled(); }
    // The live camera of the rig at this moment is this one.
    bool IsLive() const;
    // Orders the cameras switched on: larger is later. 0 while it is off.
    uint64_t SwitchedOnOrder() const { return onOrder_; }

    // Computes the pose described above and writes it to its object (the rig calls it every
    // frame; code may call it to pose a camera at once).
    void UpdatePose();

    // The live camera by the rule above, or null when no camera is on.
    static VirtualCamera* Live();

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraRig* rig_ = nullptr;
    uint64_t onOrder_ = 0;
};

} // namespace engine
