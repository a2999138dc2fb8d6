#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

CameraRig::CameraRig(Engine& engine) {
    engine.AddHook(FrameHook::Cameras, [this] { Update(Time::DeltaTime()); });
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : cameras_) {
        // cameras_ is in switch-on order, so >= lets the later of equal priorities win.
        if (live == nullptr || camera->Priority() >= live->Priority()) live = camera;
    }
    return live;
}

void CameraRig::Update(float deltaTime) {
    // Indices, not iterators: a pose or a brain cannot switch cameras, but stay safe if it does.
    // A failing camera or brain is logged and the others go on.
    for (size_t i = 0; i < cameras_.size(); ++i) {
        try {
            cameras_[i]->UpdatePose();
        } catch (const std::exception& error) {
            Log::Exception("{}: {}", cameras_[i]->Describe(), error.what());
        }
    }
    for (size_t i = 0; i < brains_.size(); ++i) {
        try {
            brains_[i]->UpdateBrain(deltaTime);
        } catch (const std::exception& error) {
            Log::Exception("{}: {}", brains_[i]->Describe(), error.what());
        }
    }
}

uint64_t CameraRig::Add(VirtualCamera& camera) {
    cameras_.push_back(&camera);
    return nextOrder_++;
}

void CameraRig::Remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

void CameraRig::Add(CameraBrain& brain) { brains_.push_back(&brain); }

void CameraRig::Remove(CameraBrain& brain) { std::erase(brains_, &brain); }

} // namespace engine
