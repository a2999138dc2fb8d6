/*
 * Moves, turns and scales its object along curves. Update first handles a time that has passed the
 * end, according to the mode, then poses the object and advances the time, so the first pose is
 * the one at time 0. With applyRootMotion the curve values are combined with a captured start
 * pose; otherwise they replace the object's current values on the switched-on axes.
 */
#include "foundation/utilities/CurveAnimator.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

#include <cmath>

namespace ToolsPellar {
namespace {

// A channel sampled at one time: the switched-on axes and their curve values (0 elsewhere).
struct Sample {
    bool dx, dy, dz;
    engine::Vector3 value;

    bool Any() const { return dx || dy || dz; }
    engine::Vector3 Over(engine::Vector3 current) const {
        return {dx ? value.x : current.x, dy ? value.y : current.y, dz ? value.z : current.z};
    }
};

Sample SampleChannel(const Data& channel, float t) {
    return {channel.xenabled, channel.yenabled, channel.zenabled,
            engine::Vector3(channel.xenabled ? channel.x.Evaluate(t) : 0.0f,
                            channel.yenabled ? channel.y.Evaluate(t) : 0.0f,
                            channel.zenabled ? channel.z.Evaluate(t) : 0.0f)};
}

} // namespace

// Must come before the first ApplyAll, or root-motion poses would build on the default start pose.
void CurveAnimator::OnFirstFrame() { CaptureStartPose(); }

void CurveAnimator::Update() {
    if (!isEnabled) return;
    if (pingpong) {
        PinpongTimeSet();
    } else if (loop) {
        if (time_ > 1) {
            // The object still holds the pose of the last frame, so with applyRootMotion the next
            // round builds on where this one left off. The fmod below keeps the overshoot: 1.03
            // becomes 0.03.
            if (additiveLoop) CaptureStartPose();
            time_ = std::fmod(time_, 1.0f);
        }
    } else if (time_ > 1) {
        ApplyAll(1);
        isEnabled = false;
    }
    ApplyAll(time_);
    time_ += engine::Time::DeltaTime() * speed;
}

void CurveAnimator::PinpongTimeSet() {
    // The time is set back to the end as well as the direction turned: left at 1.10, a shorter
    // next frame might reach only 1.05 and turn the direction round again.
    if (time_ > 1) {
        time_ = 1;
        speed = -speed;
    } else if (time_ < 0) {
        time_ = 0;
        speed = -speed;
    }
}

void CurveAnimator::CaptureStartPose() {
    const engine::Object& object = Owner();
    startPoint_ = object.Position();
    startScale_ = object.LocalScale();
    startRotation_ = object.Rotation();
}

void CurveAnimator::ApplyAll(float t) {
    engine::Object& object = Owner();
    // A channel with no axis switched on is not written, which leaves that part of the pose to
    // other code.
    if (const Sample move = SampleChannel(position, t); move.Any())
        object.SetPosition(applyRootMotion ? startPoint_ + move.value : move.Over(object.Position()));
    if (const Sample turn = SampleChannel(rotation, t); turn.Any())
        object.SetRotation(applyRootMotion ? engine::Quaternion::Euler(turn.value) * startRotation_
                                           : engine::Quaternion::Euler(turn.Over(object.EulerAngles())));
    if (const Sample size = SampleChannel(scale, t); size.Any())
        object.SetLocalScale(applyRootMotion ? engine::Vector3::Scale(size.value, startScale_)
                                             : size.Over(object.LocalScale()));
}

} // namespace ToolsPellar

ENGINE_RECORD(ToolsPellar::Data, "ToolsPellar.Data", FIELD(xenabled), FIELD(x), FIELD(yenabled), FIELD(y),
              FIELD(zenabled), FIELD(z));
ENGINE_TYPE(ToolsPellar::CurveAnimator, "ToolsPellar.CurveAnimator", engine::Component, FIELD(position),
            FIELD(rotation), FIELD(scale), FIELD(applyRootMotion), FIELD(loop), FIELD(pingpong), FIELD(additiveLoop),
            FIELD(speed), FIELD(isEnabled));
