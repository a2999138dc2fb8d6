/*
 * Poses a virtual camera from its follow and look-at targets and guards the values of its lens.
 * The lens setters all end in SetLens, which shares LensProblem with OnAfterLoad, so code and
 * content obey the same ranges but get different error types. OnEnable and OnDisable enter the
 * camera in the rig and take it out, and the rig calls UpdatePose while it is entered.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Errors.h"
#include "engine/core/Registration.h"

#include <cmath>
#include <fmt/format.h>

ENGINE_RECORD(engine::CameraLens, "Engine.CameraLens", FIELD(fieldOfView), FIELD(nearClipPlane), FIELD(farClipPlane));
ENGINE_TYPE(engine::VirtualCamera, "Engine.VirtualCamera", engine::Component, FIELD(priority), FIELD(follow),
            FIELD(lookAt), FIELD(lens), FIELD(followOffset), FIELD(trackedObjectOffset));

namespace engine {
namespace {

// Empty when the lens is usable, else what is wrong with it.
std::string LensProblem(const CameraLens& lens) {
    // The tests are negated so that NaN, which fails every comparison, is reported as a problem.
    if (!(lens.fieldOfView > 0 && lens.fieldOfView < 180))
        return fmt::format("field of view {} is outside (0, 180) degrees", lens.fieldOfView);
    if (!(lens.nearClipPlane > 0) || !std::isfinite(lens.nearClipPlane))
        return fmt::format("near clip plane {} must be finite and > 0", lens.nearClipPlane);
    if (!(lens.farClipPlane > lens.nearClipPlane) || !std::isfinite(lens.farClipPlane))
        return fmt::format("far clip plane {} must be finite and beyond the near plane {}", lens.farClipPlane,
                           lens.nearClipPlane);
    return {};
}

// `offset` turned about world up by the object's yaw: the heading its forward axis shows on the
// ground plane (none when it points straight up or down). Straight from the heading's sine and
// cosine, without angles.
Vector3 TurnedByYaw(const Object& object, Vector3 offset) {
    // A turn about world up cannot move an offset that has no horizontal part, so the heading is
    // not needed.
    if (offset.x == 0 && offset.z == 0) return offset;
    const Vector3 forward = object.Forward();
    const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (!(length > 0)) return offset;
    // For a target facing +x, forward is (1, 0, 0), so cosine is 0 and sine is 1, and the offset
    // (0, 0, -10) becomes (-10, 0, 0): still behind the target.
    const float cosine = forward.z / length;
    const float sine = forward.x / length;
    return {offset.x * cosine + offset.z * sine, offset.y, offset.z * cosine - offset.x * sine};
}

} // namespace

void VirtualCamera::SetLens(const CameraLens& value) {
    const std::string problem = LensProblem(value);
    if (!problem.empty()) throw ArgumentError(fmt::format("{}: {}", Describe(), problem));
    lens = value;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    CameraLens changed = lens;
    changed.fieldOfView = degrees;
    SetLens(changed);
}

// Checked against the present far plane: with far at 1000, a near of 2000 throws. To move both
// planes past each other, set far first or pass a whole lens to SetLens.
void VirtualCamera::SetNearClip(float distance) {
    CameraLens changed = lens;
    changed.nearClipPlane = distance;
    SetLens(changed);
}

void VirtualCamera::SetFarClip(float distance) {
    CameraLens changed = lens;
    changed.farClipPlane = distance;
    SetLens(changed);
}

bool VirtualCamera::IsLive() const { return rig_ != nullptr && rig_->Live() == this; }

VirtualCamera* VirtualCamera::Live() { return Engine::Current().Module<CameraRig>().Live(); }

void VirtualCamera::UpdatePose() {
    Object& self = Owner();
    Vector3 position = self.Position();
    Quaternion rotation = self.Rotation();
    if (const Object* target = follow.Get()) position = target->Position() + TurnedByYaw(*target, followOffset);
    if (const Object* target = lookAt.Get()) {
        const Vector3 point = target->Position() + TurnedByYaw(*target, trackedObjectOffset);
        // Measured from the new follow position, not from where the object still stands, so the
        // follow step has to come first.
        const Vector3 direction = point - position;
        // The limit is on the squared length, so points closer than about 1e-6 units give no
        // usable direction and the rotation stays.
        if (direction.SquaredLength() > 1e-12f) rotation = Quaternion::LookRotation(direction, Vector3::Up());
    }
    // Unchanged poses are not written, so transform stamps only move when the camera does.
    if (position != self.Position() || rotation != self.Rotation()) self.SetPositionAndRotation(position, rotation);
}

void VirtualCamera::OnAfterLoad() {
    const std::string problem = LensProblem(lens);
    if (!problem.empty()) throw ContentError(fmt::format("{}: field 'lens': {}", Describe(), problem));
}

void VirtualCamera::OnEnable() {
    rig_ = &Engine::Current().Module<CameraRig>();
    onOrder_ = rig_->Add(*this);
}

void VirtualCamera::OnDisable() {
    if (rig_ != nullptr) rig_->Remove(*this);
    onOrder_ = 0;
}

} // namespace engine
