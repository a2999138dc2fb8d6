#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualCamera;
}

// The camera rig's director: which virtual camera is live, and how fast it blends there.
class CameraController : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> gameCamera;

    void SetCameraTargets(engine::Object* /*target*/) {}
    void SetTracker2Target(engine::Object* /*target*/) {}
    void ActivateTracker2Camera() {}
    void DeActivateTracker2Camera() {}
    void ActivateStairCamera() {}
    void DeActivateStairCamera() {}
    void ActivateFinishCamera() {}
    void ActivateLandCamera() {}
    void SetCameraClip(float /*clip*/, float /*time*/) {}
};
