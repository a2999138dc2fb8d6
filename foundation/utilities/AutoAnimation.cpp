/*
 * Turns curves into poses: one time value moves on with each step, and the position, rotation and
 * scale channels are sampled at it and written to the object. The enable handler only sets that
 * time and the on switch, while Update and Play both go through FrameStep. A step first settles
 * what happens at the ends of the time range, then poses, then advances. Root motion builds on the
 * start pose, so OnCreate has to capture it before the first step.
 */
#include "foundation/utilities/AutoAnimation.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <array>
#include <cmath>

namespace {

// A channel sampled at one time: the driven axes and their curve values (0 elsewhere).
struct Sample {
    std::array<bool, 3> driven{};
    engine::Vector3 value;

    bool Any() const { return driven[0] || driven[1] || driven[2]; }
    // The sampled value on driven axes, `current` on the others.
    engine::Vector3 Over(engine::Vector3 current) const {
        return {driven[0] ? value.x : current.x, driven[1] ? value.y : current.y, driven[2] ? value.z : current.z};
    }
};

// Evaluates only the driven axes, so the curve of a switched-off axis is never read and its value
// stays 0. With `all` set, the three axes get the same number from allAnim.
Sample SampleChannel(const AnimData& channel, float t) {
    Sample sample;
    sample.driven = {channel.all || channel.xEnabled, channel.all || channel.yEnabled, channel.all || channel.zEnabled};
    const std::array<const engine::Curve*, 3> curves = {&channel.x, &channel.y, &channel.z};
    float values[3] = {0, 0, 0};
    for (size_t axis = 0; axis < 3; ++axis) {
        if (sample.driven[axis]) values[axis] = (channel.all ? channel.allAnim : *curves[axis]).Evaluate(t);
    }
    sample.value = {values[0], values[1], values[2]};
    return sample;
}

} // namespace

void AutoAnimation::OnCreate() {
    // A multiplier of 0 would stop curve time altogether, so it is replaced before the first step.
    if (speedMultiplier == 0) speedMultiplier = 1;
    CaptureStartPose(rotation.local);
}

void AutoAnimation::OnEnable() {
    switch (startTime) {
    case StartTime::Default: break;
    case StartTime::OnEnable:
        time_ = 0;
        isEnabled = true;
        break;
    case StartTime::OnEnableDelayed:
        // Owned by this component, so it dies with it; real time, so a paused game still starts it.
        engine::Tweens::DelayedCall(*this, startDelay, [this] {
            // Until the delay is over, time and isEnabled keep the values they had.
            time_ = 0;
            isEnabled = true;
        }).Unscaled();
        break;
    }
}

void AutoAnimation::Update() { FrameStep(); }

void AutoAnimation::Play() {
    time_ = 0;
    isEnabled = true;
    // The step also advances time, so CurrentTime() has normally left 0 by the time Play returns.
    FrameStep();
}

void AutoAnimation::PinpongTimeSet() {
    // Time is set back to the bound before the direction flips; left at 1.04, a shorter next step
    // could still end above 1 and flip the direction again. The flip changes the public `speed`
    // itself, so Play does not restore the original direction.
    if (time_ > 1) {
        time_ = 1;
        speed = -speed;
    } else if (time_ < 0) {
        time_ = 0;
        speed = -speed;
    }
}

void AutoAnimation::FrameStep() {
    if (!isEnabled) return;
    if (pingpong) {
        PinpongTimeSet();
    } else if (loop) {
        // The start pose has to be captured before the new pose is applied: the object still
        // stands where the last step left it, and the next round continues from there.
        if (time_ > 1) {
            // The world rotation on purpose: an additive loop continues from the world pose.
            if (additiveLoop) CaptureStartPose(false);
            // The overshoot is kept, so the loop holds its pace: 1.25 becomes 0.25.
            time_ = std::fmod(time_, 1.0f);
        }
    } else if (time_ > 1) {
        ApplyAll(1);
        isEnabled = false;
    }
    // Posing comes before advancing, so a restart really shows the pose of time 0.
    ApplyAll(time_);
    // With a frame of 0.02 s, speed 2 and multiplier 0.5, time grows by 0.02.
    time_ += engine::Time::DeltaTime() * speed * speedMultiplier;
}

void AutoAnimation::CaptureStartPose(bool localRotation) {
    const engine::Object& object = Owner();
    startPoint_ = object.Position();
    startScale_ = object.LocalScale();
    startRotation_ = localRotation ? object.LocalRotation() : object.Rotation();
}

void AutoAnimation::ApplyAll(float t) {
    ApplyPosition(t);
    ApplyRotation(t);
    ApplyScale(t);
}

void AutoAnimation::ApplyPosition(float t) {
    const Sample sample = SampleChannel(position, t);
    if (!sample.Any()) return;
    engine::Object& object = Owner();
    // With root motion an undriven axis is pinned to the start point: a start of (1, 5, 0) and an
    // x value of 2 give (3, 5, 0), even if something else has moved y since. Without it, the
    // undriven axes are read back from the object, so other movers keep them.
    object.SetPosition(applyRootMotion ? startPoint_ + sample.value : sample.Over(object.Position()));
}

void AutoAnimation::ApplyRotation(float t) {
    const Sample sample = SampleChannel(rotation, t);
    if (!sample.Any()) return;
    engine::Object& object = Owner();
    // Undriven axes keep the world rotation's angles, for a local channel too.
    const engine::Quaternion result = applyRootMotion ? engine::Quaternion::Euler(sample.value) * startRotation_
                                                      : engine::Quaternion::Euler(sample.Over(object.EulerAngles()));
    if (rotation.local)
        object.SetLocalRotation(result);
    else
        object.SetRotation(result);
}

void AutoAnimation::ApplyScale(float t) {
    const Sample sample = SampleChannel(scale, t);
    if (!sample.Any()) return;
    engine::Object& object = Owner();
    // Here the curve value is a factor: 1.5 on a start scale of 2 gives 3.
    object.SetLocalScale(applyRootMotion ? engine::Vector3::Scale(sample.value, startScale_)
                                         : sample.Over(object.LocalScale()));
}

ENGINE_RECORD(AnimData, "AnimData", FIELD(local), FIELD(all), FIELD(allAnim), FIELD(xEnabled), FIELD(yEnabled),
              FIELD(zEnabled), FIELD(x), FIELD(y), FIELD(z));
ENGINE_ENUM(AutoAnimation::StartTime, "AutoAnimation.StartTime", Default, OnEnable, OnEnableDelayed);
// Curve time and the start pose are not listed as fields, being state that is set while running.
ENGINE_TYPE(AutoAnimation, "AutoAnimation", engine::Component, FIELD(startTime), FIELD(position), FIELD(rotation),
            FIELD(scale), FIELD(applyRootMotion), FIELD(loop), FIELD(pingpong), FIELD(additiveLoop), FIELD(speed),
            FIELD(startDelay), FIELD(isEnabled), FIELD(speedMultiplier));
