/*
 * Puts the rig's choice of live virtual camera on the real camera. UpdateBrain compares that
 * choice with active_ and passes a difference to SwitchTo, which records it and, if there is time
 * to blend, keeps the real camera's present pose as the start. The target pose is then read
 * afresh, mixed with that start while blending_ is set, and handed to Apply. The rig updates a
 * brain only between its OnEnable and OnDisable, but active_ and started_ outlast being switched
 * off.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

ENGINE_TYPE(engine::CameraBrain, "Engine.CameraBrain", engine::Component, FIELD(defaultBlendTime));

namespace engine {
namespace {

float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

std::string NameOf(const VirtualCamera* camera) { return camera != nullptr ? camera->Owner().Name() : std::string(); }

} // namespace

void CameraBrain::SetDefaultBlendTime(float seconds) {
    // Written as !(x >= 0) because NaN fails every ordered comparison and is refused this way;
    // positive infinity needs the second test.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw ArgumentError(fmt::format("{}: a blend time must be finite and >= 0, not {}", Describe(), seconds));
    defaultBlendTime = seconds;
}

VirtualCamera* CameraBrain::LiveCamera() const {
    // rig_ is null until the first OnEnable, so a brain that was never on asks the engine's rig
    // module instead.
    return rig_ != nullptr ? rig_->Live() : Engine::Current().Module<CameraRig>().Live();
}

std::optional<CameraBlendState> CameraBrain::CurrentBlend() const {
    if (!blending_) return std::nullopt;
    return CameraBlendState{blendFromCamera_, active_, blendDuration_, blendElapsed_};
}

Camera* CameraBrain::OutputCamera() const { return Owner().GetComponent<Camera>(); }

CameraBrain::Pose CameraBrain::RealPose() const {
    const Object& self = Owner();
    Pose pose{self.Position(), self.Rotation(), {}};
    if (const Camera* camera = OutputCamera()) {
        pose.lens = {camera->FieldOfView(), camera->NearClip(), camera->FarClip()};
    } else if (const VirtualCamera* shown = active_.Get()) {
        // Without a Camera the lens is only a placeholder: SwitchTo has already set active_ to the
        // new camera by then, and Apply returns before it uses a lens.
        pose.lens = shown->Lens();
    }
    return pose;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    const Object& object = camera.Owner();
    return {object.Position(), object.Rotation(), camera.Lens()};
}

void CameraBrain::Apply(const Pose& pose) {
    Object& self = Owner();
    // Only differences are written, here and for the lens below, so a still shot leaves the object
    // and its Camera untouched.
    if (pose.position != self.Position() || pose.rotation != self.Rotation())
        self.SetPositionAndRotation(pose.position, pose.rotation);
    Camera* camera = OutputCamera();
    if (camera == nullptr) return;
    if (camera->FieldOfView() != pose.lens.fieldOfView) camera->SetFieldOfView(pose.lens.fieldOfView);
    // The planes move in the order that keeps near < far at every step.
    if (pose.lens.nearClipPlane < camera->FarClip()) {
        if (camera->NearClip() != pose.lens.nearClipPlane) camera->SetNearClip(pose.lens.nearClipPlane);
        if (camera->FarClip() != pose.lens.farClipPlane) camera->SetFarClip(pose.lens.farClipPlane);
    } else {
        // Going from planes 0.3/1000 to 2000/5000, near 2000 is not below the old far 1000, so far
        // moves first. Going from 500/1000 to 0.3/100 takes the other branch, since far 100 would
        // fall below the old near 500.
        if (camera->FarClip() != pose.lens.farClipPlane) camera->SetFarClip(pose.lens.farClipPlane);
        if (camera->NearClip() != pose.lens.nearClipPlane) camera->SetNearClip(pose.lens.nearClipPlane);
    }
}

void CameraBrain::SwitchTo(VirtualCamera* live) {
    VirtualCamera* previous = active_.Get();
    // The first switch has nothing to blend from.
    const float blendTime = started_ ? defaultBlendTime : 0.0f;
    // Recorded before active_ changes. A previous camera that was destroyed already reads as null
    // here, so its entry has no from and an empty fromName.
    history_.push_back({Time::FrameCount(), Time::GameTimeAsDouble(), previous, live, NameOf(previous), NameOf(live),
                        live != nullptr ? blendTime : 0.0f});
    started_ = true;
    active_ = live;
    if (live != nullptr && blendTime > 0) {
        blendFrom_ = RealPose();
        blendFromCamera_ = previous;
        blendDuration_ = blendTime;
        blendElapsed_ = 0;
        blending_ = true;
    } else {
        blending_ = false;
        blendFromCamera_ = nullptr;
    }
}

void CameraBrain::UpdateBrain(float deltaTime) {
    VirtualCamera* live = LiveCamera();
    // A shown camera that was destroyed reads as null, so a new live camera still switches.
    const bool switched = live != active_.Get() || (!started_ && live != nullptr);
    if (switched) {
        SwitchTo(live);
    } else if (blending_) {
        // The frame of a switch skips this, so the blend starts at exactly 0. Negative time counts
        // as none, and the cap makes the end test below come true.
        blendElapsed_ = std::min(blendElapsed_ + std::max(deltaTime, 0.0f), blendDuration_);
    }
    VirtualCamera* shown = active_.Get();
    if (shown == nullptr) {
        blending_ = false; // nothing to show: the real camera keeps its pose
        return;
    }
    const Pose target = PoseOf(*shown);
    if (!blending_) {
        Apply(target);
        return;
    }
    // With a duration of 2 and 0.5 elapsed the ratio is 0.25, and t = 0.0625 * 2.5 = 0.15625: a
    // slow start. At ratio 0.5, t is 0.5.
    const float t = EaseInOut(blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f);
    Pose pose;
    pose.position = Vector3::LerpUnclamped(blendFrom_.position, target.position, t);
    pose.rotation = Quaternion::Slerp(blendFrom_.rotation, target.rotation, t);
    pose.lens.fieldOfView = Lerp(blendFrom_.lens.fieldOfView, target.lens.fieldOfView, t);
    pose.lens.nearClipPlane = Lerp(blendFrom_.lens.nearClipPlane, target.lens.nearClipPlane, t);
    pose.lens.farClipPlane = Lerp(blendFrom_.lens.farClipPlane, target.lens.farClipPlane, t);
    if (blendElapsed_ >= blendDuration_) {
        pose = target; // land exactly on the live camera
        blending_ = false;
        blendFromCamera_ = nullptr;
    }
    Apply(pose);
}

void CameraBrain::OnAfterLoad() {
    if (!(defaultBlendTime >= 0) || !std::isfinite(defaultBlendTime))
        throw ContentError(fmt::format("{}: field 'defaultBlendTime' must be finite and >= 0, not {}", Describe(),
                                       defaultBlendTime));
}

void CameraBrain::OnEnable() {
    rig_ = &Engine::Current().Module<CameraRig>();
    rig_->Add(*this);
}

void CameraBrain::OnDisable() {
    // active_ and started_ are left as they are; the first update after switching on again needs
    // them to tell the same camera from another one.
    if (rig_ != nullptr) rig_->Remove(*this);
    // A blend cut short by switching off is not resumed (see the class comment).
    blending_ = false;
    blendFromCamera_ = nullptr;
}

} // namespace engine
