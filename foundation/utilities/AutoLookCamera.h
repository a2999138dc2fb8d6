#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Pellarin::Utilities {

// Keeps its object facing away from the main camera: every frame it looks at the point opposite
// the camera through the world origin (the negated camera position), world up as up. The
// camera is the main one at creation; without one it logs an error and stays still.
class AutoLookCamera : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;

private:
    engine::Ref<engine::Object> camera_;
};

} // namespace Pellarin::Utilities
