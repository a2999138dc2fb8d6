#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Object;

// The root of a UI tree. An overlay canvas covers the screen: its rectangle is the screen in
// pixels with its pivot at the centre, and its world space is screen pixels (a screen point is a
// world point with z = 0). A camera canvas is the same rectangle placed in front of its camera at
// the plane distance and scaled to fill the view (without a camera it behaves as an overlay). A
// world canvas is an ordinary object whose rectangle is its own rect transform's.
//
// Ray casts order canvases by sorting order (higher on top); nested canvases draw with the root
// canvas they belong to.
class Canvas : public Component {
public:
    enum class RenderMode { Overlay, Camera, World };

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a camera or world canvas; always null for an overlay canvas.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float distance);

    // True when the canvas maps its rectangle to the screen (overlay, or camera without one).
    bool IsScreenOverlay() const;
    // The camera pointer events on this canvas use: null for overlays.
    Camera* EventCamera() const { return WorldCamera(); }

    // The nearest canvas at or above an object, or null (enabled or not).
    static Canvas* Of(const Object& object);
    // The outermost canvas at or above an object, or null.
    static Canvas* RootOf(const Object& object);
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode = RenderMode::Overlay;
    int sortingOrder = 0;
    float planeDistance = 100.0f;
    Ref<Camera> worldCamera; // unused by overlay canvases

private:
    friend class UiModule;
    friend class RectTransform;
    // Places a screen canvas on the screen (and in front of its camera); called by the rebuild
    // and whenever its mode or camera changes.
    void FitToScreen();
    Vector2 fittedSize_;
};

} // namespace engine
