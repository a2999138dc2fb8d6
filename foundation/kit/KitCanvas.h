#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Canvas;
}

namespace Orvane::Kit {

// Canvas helpers. The kit's class shares the UI component's name; inside the kit the
// component is always written engine::Canvas.
class Canvas {
public:
    // A world point in the canvas's local coordinates, origin at the canvas centre: the point's
    // viewport coordinates (0 to 1) times the canvas size, minus half the size, per axis.
    // A null camera means the main camera. ReferenceError when there is no camera to use or the
    // canvas has no rect transform yet.
    static engine::Vector2 WorldToCanvas(const engine::Canvas& canvas, engine::Vector3 world_position,
                                         const engine::Camera* camera = nullptr);
};

} // namespace Orvane::Kit
