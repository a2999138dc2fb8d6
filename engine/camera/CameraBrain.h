#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Camera;
class CameraRig;

// A blend in progress: the real camera moving from where it was at the switch to the camera
// now live. from is the camera that was live before (null when there was none).
struct CameraBlendState {
    Ref<VirtualCamera> from;
    Ref<VirtualCamera> to;
    float duration = 0; // seconds of game time
    float elapsed = 0;
};

// One change of the camera the brain shows, as it took effect.
struct CameraSwitch {
    int64_t frame = 0;
    double gameTime = 0;
    Ref<VirtualCamera> from; // null: none
    Ref<VirtualCamera> to;   // null: no camera is on any more
    std::string fromName;    // the cameras' object names ("" for none), kept after they go
    std::string toName;
    float blendTime = 0;     // 0: a cut
};

// Drives the real camera (the Camera on its own object, see engine/render/Camera.h) from the
// live virtual camera: its object's world pose, and the lens when the object has a Camera.
// Updated at FrameHook::Cameras after every virtual camera has posed itself.
//
// When the live camera changes, the brain reads its default blend time at that moment and
// blends from the real camera's current pose and lens to the live camera's, over that time of
// game (scaled) time: position interpolated, rotation spherically, lens linearly, all with an
// ease-in-out (3t^2 - 2t^3); 0 is a cut. The blend aims at the live camera's pose of each frame,
// so it follows a moving camera; a switch during a blend starts a new one from the pose
// reached. The frame of the switch shows the starting pose. The brain's first switch, from
// no camera, is a cut. When no camera is on the real camera keeps its pose.
//
// Switched off (disabled, or its object inactive), the brain leaves the real camera alone:
// it keeps its pose and can be moved or tweened directly, and switches of virtual cameras change
// nothing. Switched on again, it compares the live camera with the one it showed: another one
// is a switch, blended over the default time in force then from the real camera's pose at that
// moment; the same one is shown again at once (a blend cut short by switching off is dropped).
class CameraBrain : public Component {
public:
    float defaultBlendTime = 2; // seconds; content value, the setter checks it

    float DefaultBlendTime() const { return defaultBlendTime; }
    // ArgumentError for a negative or non-finite time.
    void SetDefaultBlendTime(float seconds);

    // The live camera by the rig's rule at this moment (see VirtualCamera), whatever the brain
    // has done with it yet.
    VirtualCamera* LiveCamera() const;
    // The camera the brain switched to last: what the real camera shows or blends to. It lags
    // LiveCamera while the brain is off and until the brain's next update.
    VirtualCamera* ActiveCamera() const { return active_.Get(); }
    // The blend in progress, if any.
    std::optional<CameraBlendState> CurrentBlend() const;
    bool IsBlending() const { return blending_; }
    // Every switch in the order it took effect.
    const std::vector<CameraSwitch>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // The Camera on the brain's object, or null.
    Camera* OutputCamera() const;

    // One update over `deltaTime` seconds of game time (the rig calls it with the frame's).
    void UpdateBrain(float deltaTime);

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        CameraLens lens;
    };
    Pose RealPose() const;
    static Pose PoseOf(const VirtualCamera& camera);
    void Apply(const Pose& pose);
    void SwitchTo(VirtualCamera* live);

    CameraRig* rig_ = nullptr;
    Ref<VirtualCamera> active_;
    bool started_ = false; // has made its first switch
    bool blending_ = false;
    Pose blendFrom_;
    Ref<VirtualCamera> blendFromCamera_;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    std::vector<CameraSwitch> history_;
};

} // namespace engine
