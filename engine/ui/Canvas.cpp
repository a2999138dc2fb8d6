/*
 * Fits root canvases outside World mode to the screen: the rectangle takes the screen's pixel
 * size, and the transform either centres it in pixel space or places it before a camera, scaled to
 * fill the view's height. Mode and camera changes notify the UI module and refit at once if the
 * canvas is live; enabling registers the canvas first, then fits it. The static lookups climb the
 * parents, and the root test built on them keeps nested canvases from being fitted.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

#include <cmath>

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode) return;
    renderMode = mode;
    if (Engine::Exists()) UiModule::Get().Touch();
    if (IsActiveAndEnabled()) FitToScreen();
}

// An overlay hides its stored camera rather than dropping it, so a later switch to another mode
// finds it again.
Camera* Canvas::WorldCamera() const { return renderMode == RenderMode::Overlay ? nullptr : worldCamera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = camera;
    if (Engine::Exists()) UiModule::Get().Touch();
    if (IsActiveAndEnabled()) FitToScreen();
}

// Only stores the value; the transform follows at the next FitToScreen.
void Canvas::SetPlaneDistance(float distance) {
    if (!std::isfinite(distance)) throw ArgumentError("Canvas: the plane distance must be finite");
    planeDistance = distance;
}

bool Canvas::IsScreenOverlay() const {
    return renderMode == RenderMode::Overlay || (renderMode == RenderMode::Camera && worldCamera.Get() == nullptr);
}

Canvas* Canvas::Of(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Canvas* Canvas::RootOf(const Object& object) {
    Canvas* root = nullptr;
    // Keeps overwriting the result on the way up, so the last canvas found, the outermost, wins.
    for (const Object* at = &object; at != nullptr; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>()) root = canvas;
    return root;
}

bool Canvas::IsRootCanvas() const {
    const Object* parent = Owner().Parent();
    // The search starts at the parent because starting at the owner would find this canvas itself.
    return parent == nullptr || Of(*parent) == nullptr;
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::World || !IsRootCanvas()) return;
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    Object& owner = Owner();
    // Setters run only when something differs, so fitting an already fitted canvas leaves these
    // properties untouched.
    if (!(rect->anchorMin == Vector2(0.5f, 0.5f)) || !(rect->anchorMax == Vector2(0.5f, 0.5f)) ||
        !(rect->pivot == Vector2(0.5f, 0.5f)) || !(rect->sizeDelta == screen)) {
        rect->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        rect->SetPivot(Vector2(0.5f, 0.5f));
        rect->SetSizeDelta(screen);
    }
    Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0);
    Quaternion rotation = Quaternion::Identity();
    float scale = 1;
    if (Camera* camera = WorldCamera(); camera != nullptr) {
        Object& eye = camera->Owner();
        rotation = eye.Rotation();
        position = eye.Position() + eye.Forward() * planeDistance;
        // World height seen at the plane. With a 60 degree field of view and distance 100 it is 2
        // * 100 * tan(30), about 115.5; on a 1080 pixel high screen the scale becomes about 0.107.
        // A zero-height screen falls back to scale 1 instead of dividing by zero.
        float viewHeight = camera->Orthographic()
                               ? 2 * camera->OrthographicSize()
                               : 2 * planeDistance * std::tan(camera->FieldOfView() * 0.5f * Deg2Rad);
        scale = screen.y > 0 ? viewHeight / screen.y : 1;
    }
    Object* parent = owner.Parent();
    if (parent != nullptr) {
        owner.SetPositionAndRotation(position, rotation);
    } else {
        // Without a parent, local and world placement are the same, so the local values can be
        // compared directly.
        if (!(owner.LocalPosition() == position)) owner.SetLocalPosition(position);
        if (!(owner.LocalRotation() == rotation)) owner.SetLocalRotation(rotation);
    }
    Vector3 scale3(scale, scale, scale);
    if (!(owner.LocalScale() == scale3)) owner.SetLocalScale(scale3);
    rect->refValid_ = false;
    fittedSize_ = screen;
}

void Canvas::OnEnable() {
    UiModule::Get().AddCanvas(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (Engine::Exists()) UiModule::Get().RemoveCanvas(*this);
}

} // namespace engine

ENGINE_ENUM(engine::Canvas::RenderMode, "Engine.Canvas.RenderMode", Overlay, Camera, World);
ENGINE_TYPE(engine::Canvas, "Engine.Canvas", engine::Component, FIELD(renderMode), FIELD(sortingOrder),
            FIELD(planeDistance), FIELD(worldCamera));
