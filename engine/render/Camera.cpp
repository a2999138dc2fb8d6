/*
 * Turns lens settings and the owner's pose into matrices, maps points between world, viewport and
 * screen space, and keeps the list of enabled cameras. Forward mapping goes from world through
 * view and clip space to the viewport; the way back unprojects a viewport point to a near-to-far
 * line in view space, then applies the pose. Matrices are computed on each call, so a moved owner
 * or a resized target shows in the next result. Viewport x and y run from 0 to 1 across the image,
 * and z is the distance in front of the camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

// Grows with every camera constructed, giving each a unique place in the camera list.
uint64_t nextCameraOrder = 0;

void CheckFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw ArgumentError(fmt::format("a camera's {} must be finite", what));
}

} // namespace

Camera::Camera() : order_(++nextCameraOrder) {}
Camera::~Camera() = default;

void Camera::SetFieldOfView(float degrees) {
    // The negated form also refuses NaN, since every comparison with NaN is false.
    if (!(degrees > 0 && degrees < 180))
        throw ArgumentError(fmt::format("a camera's field of view is in (0, 180) degrees, not {}", degrees));
    fieldOfView = degrees;
}

void Camera::SetNearClip(float distance) {
    // Zero and negative distances pass here because an orthographic camera may use them;
    // ProjectionMatrix() refuses them for perspective.
    CheckFinite(distance, "near clip plane");
    nearClipPlane = distance;
}

void Camera::SetFarClip(float distance) {
    CheckFinite(distance, "far clip plane");
    farClipPlane = distance;
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0 && std::isfinite(size)))
        throw ArgumentError(fmt::format("a camera's orthographic size must be positive, not {}", size));
    orthographicSize = size;
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0 && std::isfinite(aspect)))
        throw ArgumentError(fmt::format("a camera's aspect must be positive, not {}", aspect));
    aspectOverride_ = aspect;
}

int Camera::PixelWidth() const { return target_ != nullptr ? target_->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return target_ != nullptr ? target_->Height() : Screen::Height(); }

float Camera::Aspect() const {
    // SetAspect() stores only positive values, so a positive override means one was set.
    if (aspectOverride_ > 0) return aspectOverride_;
    const int height = PixelHeight();
    // A zero height, as with an empty window, gives 1 instead of a division by zero.
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // A custom matrix wins over every lens field, the aspect and the orthographic switch.
    if (customProjection_) return projection_;
    // Impossible lens values (content may hold any) give a clear error from the builders.
    if (orthographic) {
        // The size is half the visible height: size 5 with aspect 2 shows 10 units vertically and
        // 20 horizontally.
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    if (!(nearClipPlane > 0))
        throw ArgumentError(fmt::format("{}: a perspective camera's near clip plane must be positive, not {}",
                                        Owner().Name(), nearClipPlane));
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
    projection_ = projection;
    customProjection_ = true;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    // The object looks along +z; view space looks down -z: flip z after the pose.
    Matrix4x4 flip;
    flip(2, 2) = -1;
    // Unit scale replaces the owner's own, so scaling the object does not distort the view or its
    // depths.
    return Matrix4x4::TRS(Owner().Position(), Owner().Rotation(), Vector3::One()) * flip;
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return Matrix4x4::Inverse(CameraToWorldMatrix()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    // A point in the camera's plane has no image; give the viewport centre's line rather
    // than infinities.
    const float w = clip.w != 0 ? clip.w : 1.0f;
    // Dividing by w gives -1 to 1, then 0 to 1: clip.x 1 with w 2 becomes 0.5, then 0.75. The z
    // returned is view distance, negative behind the camera, not clip depth.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

// Inverts the projection alone, so results are in view space and callers still apply
// CameraToWorldMatrix().
Matrix4x4 Camera::InverseViewProjection() const { return Matrix4x4::Inverse(ProjectionMatrix()); }

// The view-space line through a viewport point: where it crosses the near and far planes.
static void ViewLine(const Matrix4x4& inverseProjection, Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) {
    // Undoes the 0 to 1 mapping, so 0.75 becomes 0.5; viewport.z plays no part in the line.
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    nearPoint = inverseProjection.MultiplyPoint({x, y, -1.0f});
    farPoint = inverseProjection.MultiplyPoint({x, y, 1.0f});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 nearPoint, farPoint;
    ViewLine(InverseViewProjection(), viewport, nearPoint, farPoint);
    // The point of that line at view depth z (-view.z = z).
    const float span = farPoint.z - nearPoint.z;
    // With the near point at z -1, the far point at -101 and a depth of 11, t is (-11 + 1) / -100
    // = 0.1. It is not clamped, so depths outside the clip range extrapolate along the line.
    const float t = span != 0 ? (-viewport.z - nearPoint.z) / span : 0.0f;
    const Vector3 view = nearPoint + (farPoint - nearPoint) * t;
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 nearPoint, farPoint;
    ViewLine(InverseViewProjection(), viewport, nearPoint, farPoint);
    const Matrix4x4 toWorld = CameraToWorldMatrix();
    const Vector3 origin = toWorld.MultiplyPoint3x4(nearPoint);
    // The ray starts on the near plane rather than at the camera's position, and points towards
    // the far plane.
    return Ray(origin, toWorld.MultiplyPoint3x4(farPoint) - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
    // Only records the request, with the current frame and target; nothing is drawn during this
    // call.
    renders_.push_back({detail::World::Get().frame, target_});
}

void Camera::OnEnable() {
    auto& cameras = detail::RenderModule::Get().cameras;
    // The list stays sorted by construction order, which the binary search relies on. A camera
    // enabled again returns to its old place: order 2 goes between 1 and 3.
    auto at = std::upper_bound(cameras.begin(), cameras.end(), order_,
                               [](uint64_t order, const Camera* camera) { return order < camera->order_; });
    cameras.insert(at, this);
}

void Camera::OnDisable() {
    auto& cameras = detail::RenderModule::Get().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

std::vector<Camera*> Camera::AllCameras() {
    if (!Engine::Exists()) return {};
    // Returns a copy, so enabling or disabling cameras while walking the result does not disturb
    // the iteration.
    return detail::RenderModule::Get().cameras;
}

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    const auto& cameras = detail::RenderModule::Get().cameras;
    Camera* best = nullptr;
    size_t bestScene = 0;
    for (Camera* camera : cameras) {
        if (!camera->Owner().CompareTag("MainCamera")) continue;
        // Scenes in load order; kept objects' scene after the loaded ones.
        const Scene* scene = &camera->Owner().GetScene();
        size_t index = Scenes::Count();
        for (size_t i = 0; i < Scenes::Count(); ++i) {
            if (&Scenes::At(i) == scene) {
                index = i;
                break;
            }
        }
        // The strict comparison keeps the earlier constructed camera when two tagged ones share a
        // scene. Only enabled cameras are in the list, so a disabled one is never chosen.
        if (best == nullptr || index < bestScene) {
            best = camera;
            bestScene = index;
        }
    }
    return best;
}

} // namespace engine
