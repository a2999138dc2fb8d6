/*
 * Projects a world point through a camera into viewport space, then scales it to the canvas
 * rectangle and shifts the origin to its centre.
 */
#include "foundation/kit/KitCanvas.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Kit {

engine::Vector2 Canvas::WorldToCanvas(const engine::Canvas& canvas, engine::Vector3 world_position,
                                      const engine::Camera* camera) {
    if (camera == nullptr) camera = engine::Camera::Main();
    if (camera == nullptr) throw engine::ReferenceError("WorldToCanvas: no camera given and no main camera");
    const engine::RectTransform* rect = canvas.Owner().GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        throw engine::ReferenceError("WorldToCanvas: " + canvas.Describe() + " has no RectTransform");
    const engine::Vector3 viewport = camera->WorldToViewportPoint(world_position);
    const engine::Vector2 size = rect->LocalRect().Size();
    // On an 800 by 600 canvas, viewport (0.75, 0.5) gives (200, 0). The depth in viewport.z is
    // ignored, so a point outside the view still gets a position, beyond the canvas edges.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

} // namespace Orvane::Kit
