#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

// One channel (position, rotation or scale) of an AutoAnimation: either one curve for all three
// axes, or a curve per axis that is switched on. Axes that nothing drives keep what they have.
struct AnimData {
    // Rotation only: start rotation and result are the local rotation, not the world one.
    bool local = false;
    // `allAnim` drives x, y and z alike; the per-axis switches are then ignored.
    bool all = false;
    engine::Curve allAnim;
    bool xEnabled = false;
    bool yEnabled = false;
    bool zEnabled = false;
    engine::Curve x;
    engine::Curve y;
    engine::Curve z;

    // Whether the editor lists the per-axis curves.
    bool ShowMinor() const { return !all; }
};

// Plays curves on its own object's position, rotation and scale, in curve time that advances
// by `speed` (times `speedMultiplier`) per second of game time. Map buttons, finish objects and
// the multiplier chart's pin use it; readers poll `isEnabled` to learn whether a one-shot
// animation has finished.
//
// Each frame while `isEnabled`: ping-pong turns the direction round at 0 and 1; a loop wraps
// time past 1 back into [0, 1) (re-capturing the start pose first with `additiveLoop`); a
// one-shot applies the pose of time 1 once time passes 1 and switches itself off. The pose at
// the current time is then applied (so a one-shot's last frame is posed twice: at 1 and past
// 1, and curves that hold their last value end on the pose of 1), and time advances.
//
// Posing: with `applyRootMotion` the curves are offsets from the start pose captured at
// creation (position added, rotation Euler(v) * start, scale multiplied per axis, undriven
// axes counting 0); otherwise they are absolute values on the driven axes.
class AutoAnimation : public engine::Component {
public:
    // What enabling the component does.
    enum class StartTime {
        Default = 0,         // nothing: the animation carries on from where it is
        OnEnable = 1,        // restart from time 0, switched on
        OnEnableDelayed = 2, // the same, `startDelay` seconds of real time later
    };

    StartTime startTime = StartTime::Default;
    AnimData position;
    AnimData rotation;
    AnimData scale;
    bool applyRootMotion = false;
    bool loop = false;
    bool pingpong = false;   // wins over `loop`
    bool additiveLoop = false;
    float speed = 1;         // curve-time units per second; the sign is the direction
    float startDelay = 0;    // seconds of real time, for OnEnableDelayed
    bool isEnabled = true;   // the animation advances; false freezes the object where it is
    float speedMultiplier = 1; // 0 from content reads as 1

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    // Restarts from time 0, switched on, and applies the first pose at once (this frame).
    void Play();
    // The ping-pong turn-round test of the frame step, on its own.
    void PinpongTimeSet();

    // Curve time and the start pose (world position, local scale, and the local or world
    // rotation as `rotation.local` says).
    float CurrentTime() const { return time_; }
    engine::Vector3 StartPoint() const { return startPoint_; }
    engine::Quaternion StartRotation() const { return startRotation_; }
    engine::Vector3 StartScale() const { return startScale_; }

private:
    void FrameStep();
    void CaptureStartPose(bool localRotation);
    void ApplyAll(float t);
    void ApplyPosition(float t);
    void ApplyRotation(float t);
    void ApplyScale(float t);

    float time_ = 0;
    engine::Vector3 startPoint_;
    engine::Quaternion startRotation_ = engine::Quaternion::Identity();
    engine::Vector3 startScale_;
};
