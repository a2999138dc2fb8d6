#include "game/camera/CameraCustomFrameRate.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Camera.h"

#include <cmath>

ENGINE_TYPE(CameraCustomFrameRate, "CameraCustomFrameRate", engine::Component, FIELD(frameRate));

void CameraCustomFrameRate::OnFirstFrame() {
    cam_ = Owner().GetComponent<engine::Camera>();
    if (cam_ == nullptr) {
        engine::Log::Error("{}: its object has no camera", Describe());
        return;
    }
    // A wait of 0 or less would render on every frame, a wait not finite never again.
    if (!std::isfinite(frameRate) || !(frameRate > 0)) {
        engine::Log::Error("{}: frameRate {} must be finite and above 0; the camera renders as usual", Describe(),
                           frameRate);
        return;
    }
    // Off, the engine no longer renders it by itself.
    cam_->SetEnabled(false);
    StartSequence(RenderLoop());
}

engine::Sequence CameraCustomFrameRate::RenderLoop() {
    while (true) {
        if (engine::Camera* camera = cam_.Get()) camera->Render();
        co_await engine::WaitSeconds(frameRate / 60.0);
    }
}
