#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace ToolsPellar {

// One channel of a CurveAnimator: a curve per axis, used when its switch is on.
struct Data {
    bool xenabled = false;
    engine::Curve x;
    bool yenabled = false;
    engine::Curve y;
    bool zenabled = false;
    engine::Curve z;
};

// The studio tools' curve animator: the same frame step and posing as AutoAnimation (see
// there), without the one-curve-for-all-axes option or local rotations, and with its start
// pose (world position, local scale, world rotation) captured at its first frame rather than
// at creation. The doors open by switching their two animators on.
class CurveAnimator : public engine::Component {
public:
    Data position;
    Data rotation;
    Data scale;
    bool applyRootMotion = false;
    bool loop = false;
    bool pingpong = false; // wins over `loop`
    bool additiveLoop = false;
    float speed = 1;       // curve-time units per second; the sign is the direction
    bool isEnabled = true; // the animation advances; false freezes the object where it is

    void OnFirstFrame() override;
    void Update() override;

    // The ping-pong turn-round test of the frame step, on its own.
    void PinpongTimeSet();

    float CurrentTime() const { return time_; }
    engine::Vector3 StartPoint() const { return startPoint_; }
    engine::Quaternion StartRotation() const { return startRotation_; }
    engine::Vector3 StartScale() const { return startScale_; }

private:
    void CaptureStartPose();
    void ApplyAll(float t);

    float time_ = 0;
    engine::Vector3 startPoint_;
    engine::Quaternion startRotation_ = engine::Quaternion::Identity();
    engine::Vector3 startScale_;
};

} // namespace ToolsPellar
