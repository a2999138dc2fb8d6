#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;
class Material;

// A sprite on a UI rectangle. Simple: one quad over the rect. Sliced: nine quads, the sprite's
// borders kept at their pixel size (one quad when the sprite has no border). Filled: the filled
// part only; a horizontal or vertical fill is one quad cut at the fill amount from the origin
// side (origin 0 = left / bottom, 1 = right / top); radial fills are kept as state and drawn as
// the whole quad while anything is filled. A fill amount of 0 draws nothing.
class Image : public Graphic, public FillTarget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value);
    Type GetType() const { return type; }
    void SetType(Type value);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value);
    // 0..3 depending on the method (see above for the linear fills); ArgumentError outside 0..3.
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value);
    // Clamped to [0, 1]; NaN counts as 0.
    float FillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override;

    // Sizes the rectangle to the sprite's pixel size (the anchors collapse to anchorMin, as the
    // size is then absolute). No sprite: nothing changes.
    void SetNativeSize();

    // A copy of the current material owned by this image from now on, made on first use (null
    // when the image has no material); later calls return the same copy until SetMaterial.
    Material* PrivateMaterial();
    void SetMaterial(Material* value) override;

    void OnDestroy() override;

    Asset<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;
    // The sprite's uv rectangle in its texture (0..1), or the unit square without a sprite.
    engine::Rect OuterUv() const;
    // Nine quads over `area` (the sprite's borders in pixels, scaled down if they overlap).
    void AddSliced(VertexHelper& helper, engine::Rect area) const;
    void AddQuad(VertexHelper& helper, engine::Rect area, engine::Rect uv) const;

private:
    Material* private_ = nullptr;
};

} // namespace engine
