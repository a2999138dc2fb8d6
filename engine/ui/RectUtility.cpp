/*
 * Casts a ray from a screen point onto a rectangle's plane and reports the hit in world or local
 * space. With a null camera the ray starts at the screen point itself, at z 0, and runs along +z.
 * The containment test builds on the local version, and EventCameraOf finds the camera to pass in.
 */
#include "engine/ui/RectUtility.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

bool RectUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                     Vector3& world) {
    Vector3 origin(screen.x, screen.y, 0), direction(0, 0, 1);
    if (camera != nullptr) {
        Ray ray = camera->ScreenPointToRay(origin);
        origin = ray.origin;
        direction = ray.direction;
    }
    const Object& owner = rect.Owner();
    Vector3 normal = owner.Rotation() * Vector3(0, 0, 1);
    float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false; // the ray runs along the plane
    float t = Vector3::Dot(owner.Position() - origin, normal) / facing;
    // Without a camera a negative distance is valid, since the plane may lie on either side of z =
    // 0.
    if (camera != nullptr && t < 0) return false; // the plane is behind the camera
    world = origin + direction * t;
    return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                     Vector2& local) {
    Vector3 origin(screen.x, screen.y, 0), direction(0, 0, 1);
    if (camera != nullptr) {
        Ray ray = camera->ScreenPointToRay(origin);
        origin = ray.origin;
        direction = ray.direction;
    }
    // In the rectangle's own space its plane is z = 0.
    const Matrix4x4& toLocal = rect.WorldToLocal();
    Vector3 o = toLocal.MultiplyPoint3x4(origin);
    Vector3 d = toLocal.MultiplyVector(direction);
    // The matrix can change the direction's length, so the limit scales with it and a uniformly
    // scaled rectangle gives the same answer.
    if (std::fabs(d.z) < 1e-6f * d.Length()) return false; // the ray runs along the plane
    // Origin and direction go through the same matrix, so t is the same parameter as in world
    // space and its sign still tells front from back. An o.z of -10 and a d.z of 2 give t = 5.
    float t = -o.z / d.z;
    if (camera != nullptr && t < 0) return false; // the plane is behind the camera
    local = Vector2(o.x + d.x * t, o.y + d.y * t);
    return true;
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // The point and the rectangle are both relative to the pivot, so they compare directly.
    return rect.LocalRect().Contains(local);
}

Camera* RectUtility::EventCameraOf(const Object* object) {
    if (object == nullptr) return nullptr;
    const Canvas* root = Canvas::RootOf(*object);
    if (root == nullptr) return nullptr;
    if (root->GetRenderMode() == Canvas::RenderMode::World && root->WorldCamera() == nullptr) return Camera::Main();
    return root->WorldCamera();
}

Vector2 RectUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return Vector2(world.x, world.y);
    Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

} // namespace engine
