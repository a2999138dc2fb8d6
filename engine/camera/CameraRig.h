#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class VirtualCamera;

// The engine's virtual cameras and brains that are on. At FrameHook::Cameras every virtual
// camera that is on poses itself (in the order they were switched on), then every brain that is
// on updates (in the order they were switched on), on the frame's game time.
class CameraRig final : public EngineModule {
public:
    explicit CameraRig(Engine& engine);

    // The live camera: highest priority among the cameras that are on, the one switched on
    // last among equals; null when none is on.
    VirtualCamera* Live() const;
    const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }
    const std::vector<CameraBrain*>& Brains() const { return brains_; }

    // One update of the rig over `deltaTime` seconds of game time (the frame hook passes the
    // frame's).
    void Update(float deltaTime);

    // Called by the components as they are switched on and off.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t nextOrder_ = 1;
};

} // namespace engine
