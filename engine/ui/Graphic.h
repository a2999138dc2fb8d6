#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/VertexHelper.h"

#include <vector>

namespace engine {

class Canvas;
class Material;
class RectTransform;

// Something drawn on a canvas: its vertex data (a triangle stream, in its rectangle's local
// space) is rebuilt at the UI rebuild of a frame in which it was marked dirty. Mesh effects on
// its object modify the data after the graphic has populated it. Nothing is drawn; the data,
// colour and material are state for code and tests to read.
//
// A graphic needs a rect transform on its object and adds one when it has none. It takes part
// in ray casts while it is enabled, active and a ray-cast target.
class Graphic : public Component, public ColorTarget, public AlphaTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color value) override;
    // The colour's alpha.
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override;
    // The colour's alpha times the alphas of the canvas groups above.
    float EffectiveAlpha() const;

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The assigned material (may be null: the default UI material).
    Material* GetMaterial() const { return material.Get(); }
    virtual void SetMaterial(Material* value);
    // The material drawing uses; a subclass may substitute its own.
    virtual Material* MaterialForRendering();
    // The material the toolkit would use under masks. Masks are not modelled: it is the
    // given material, unchanged.
    virtual Material* GetModifiedMaterial(Material* base) { return base; }

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetAllDirty();
    bool VerticesDirty() const { return verticesDirty_; }
    bool MaterialDirty() const { return materialDirty_; }

    // Called by the UI rebuild when dirty: repopulates the vertex data (OnPopulateMesh, then
    // every enabled mesh effect on the object in component order) and clears the flags. An
    // override should call the base.
    virtual void Rebuild();

    // The triangle stream built last (3 vertices per triangle).
    const std::vector<UiVertex>& Vertices() const { return vertices_; }

    RectTransform& GetRectTransform();
    Canvas* GetCanvas() const;

    // Whether a screen point, already in this graphic's local space, hits it. The default is
    // the rectangle; a subclass may refine it.
    virtual bool HitsLocalPoint(Vector2 local);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Color color = Color::White();
    bool raycastTarget = true;
    // Content names a material asset; code may also assign copies.
    Asset<Material> material;

protected:
    // Fills the vertex helper with this graphic's geometry; the default is one quad of its rect.
    virtual void OnPopulateMesh(VertexHelper& helper);

private:
    friend class UiModule;
    friend class EventSystem;
    friend class MeshEffect;
    std::vector<UiVertex> vertices_;
    Ref<RectTransform> rect_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    bool queued_ = false;     // in the module's dirty list
    bool hasEffects_ = false; // a mesh effect was seen on the object (sticky)
    int listIndex_ = -1;      // in the module's live list
    // Cached placement for ray casts, valid while the transform stamp and module epoch hold.
    uint64_t hitStamp_ = ~uint64_t{0};
    uint64_t hitEpoch_ = 0;
    Canvas* hitRoot_ = nullptr;
    Matrix4x4 hitWorldToLocal_;
    engine::Rect hitRect_;
    // Whether the canvas groups above let ray casts reach it, as of a group epoch and a stamp.
    uint64_t hitGroups_ = 0, hitGroupsStamp_ = ~uint64_t{0};
    bool hitBlocks_ = true;
};

} // namespace engine
