#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Object;
class RectTransform;

// Conversions between screen points and UI rectangles. The camera is the canvas's event camera:
// null for an overlay canvas, whose world space is screen pixels (a screen point looks along +z).
class RectUtility {
public:
    // The point of the rectangle's plane under a screen point, in the rectangle's local space
    // (relative to its pivot). With a camera it fails when the ray through the point is parallel
    // to the plane or meets it behind the camera; `local` is then left as is.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // Whether the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
    // A world point on the screen: through the camera, or the point itself for overlays.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The event camera of the canvas an object is under: its root canvas's camera, the main
    // camera for a world canvas without one; null for overlays and objects outside a canvas.
    static Camera* EventCameraOf(const Object* object);
};

} // namespace engine
