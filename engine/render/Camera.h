#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class RenderTexture;

// Which extra textures a camera makes for shaders; combine with |.
enum class DepthTextureMode : uint32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

// One on-demand render: the frame it happened in and where it went (null: the screen).
struct CameraRender {
    int64_t frame = 0;
    RenderTexture* target = nullptr;
};

// A camera: its pose is its object's world position and rotation (scale is ignored), looking
// along the object's forward axis. Nothing is drawn; projections and conversions are exact.
//
// Spaces:
//   view space      right-handed, the camera looking down -z (what Matrix4x4::Perspective and
//                   Ortho expect); WorldToCameraMatrix maps world points into it.
//   viewport        (0, 0) bottom-left to (1, 1) top-right of the camera's picture;
//   screen          pixels, origin bottom-left, the picture being the target texture's size or
//                   else the screen's;
//   z               of a viewport or screen point: the distance along the camera's forward axis.
//
// The main camera (Main) is the first enabled camera tagged "MainCamera" on an active object,
// scenes in load order, then cameras in creation order.
class Camera : public Component {
public:
    // Content values; the setters check them.
    float fieldOfView = 60;       // vertical, degrees, in (0, 180)
    float nearClipPlane = 0.3f;   // > 0 for perspective
    float farClipPlane = 1000;    // > near
    bool orthographic = false;
    float orthographicSize = 5;   // half the picture's height in world units, > 0
    float depth = 0;              // drawing order among cameras
    int32_t cullingMask = -1;     // layers drawn, bit per layer; -1 all
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    Camera();
    ~Camera() override;

    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return nearClipPlane; }
    void SetNearClip(float distance);
    float FarClip() const { return farClipPlane; }
    void SetFarClip(float distance);
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size);
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    int32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(int32_t mask) { cullingMask = mask; }

    // Width over height of the picture: the target texture's, else the screen's, unless set.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectOverride_ = 0; }

    // Null draws to the screen.
    RenderTexture* TargetTexture() const { return target_; }
    void SetTargetTexture(RenderTexture* texture) { target_ = texture; }
    // The picture's size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;

    DepthTextureMode GetDepthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }

    // The camera's own projection from its lens, unless one was set; Reset returns to it.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection);
    void ResetProjectionMatrix() { customProjection_ = false; }
    bool HasCustomProjection() const { return customProjection_; }
    // World to view space (right-handed, looking down -z) and back.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (z ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Renders once now, whether or not the camera is enabled: recorded with frame and target.
    void Render();
    const std::vector<CameraRender>& Renders() const { return renders_; }

    // See the class comment; null when no camera qualifies.
    static Camera* Main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix4x4 InverseViewProjection() const;

    float aspectOverride_ = 0;
    RenderTexture* target_ = nullptr;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    bool customProjection_ = false;
    Matrix4x4 projection_;
    std::vector<CameraRender> renders_;
    uint64_t order_ = 0;
};

} // namespace engine
