#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Camera;
}

// Renders its object's camera at a reduced rate: once every frameRate / 60 seconds of game
// time, instead of every frame.
class CameraCustomFrameRate : public engine::Component {
public:
    float frameRate = 10;

    void OnFirstFrame() override;

private:
    engine::Sequence RenderLoop();

    engine::Ref<engine::Camera> cam_;
};
