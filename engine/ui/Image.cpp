/*
 * Turns a sprite, or a plain rectangle without one, into quads for the canvas and manages an
 * optional private copy of the material. Setters change state and mark the graphic dirty; the
 * geometry is produced later, when the rebuild calls OnPopulateMesh. That method picks a path by
 * type, and each path ends in AddQuad, which pairs an area in local units with a uv rectangle from
 * OuterUv. The private copy belongs to the image, so both SetMaterial and OnDestroy have to
 * release it.
 */
#include "engine/ui/Image.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(Sprite* value) {
    if (value == sprite.Get()) return;
    sprite = Asset<Sprite>(value, value != nullptr ? value->Name() : std::string());
    SetAllDirty();
}

void Image::SetType(Type value) {
    if (value == type) return;
    type = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod value) {
    if (value == fillMethod) return;
    fillMethod = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin < 0 || origin > 3) throw ArgumentError("Image: the fill origin must be 0..3");
    if (origin == fillOrigin) return;
    fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (value == fillClockwise) return;
    fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN is replaced before the comparison below; a stored NaN would never equal itself, and each
    // later call would look like a change.
    float clamped = std::isnan(amount) ? 0.0f : Clamp01(amount);
    if (clamped == fillAmount) return;
    fillAmount = clamped;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (sprite.Get() == nullptr) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(sprite->NativeSize());
    SetVerticesDirty();
}

Material* Image::PrivateMaterial() {
    // Without a material nothing is stored, so a later call tries again once one has been
    // assigned.
    if (private_ == nullptr && GetMaterial() != nullptr) {
        private_ = Material::CreateCopy(*GetMaterial());
        // Calls the base directly, because the override below is where ownership of an earlier
        // copy is settled.
        Graphic::SetMaterial(private_);
    }
    return private_;
}

void Image::SetMaterial(Material* value) {
    // Assigning the private copy to its own image keeps it alive; a different material, or null,
    // ends its life, so pointers obtained from PrivateMaterial must not be used after that.
    if (private_ != nullptr && value != private_) {
        Material::Destroy(private_);
        private_ = nullptr;
    }
    Graphic::SetMaterial(value);
}

void Image::OnDestroy() {
    if (private_ != nullptr) Material::Destroy(private_);
    private_ = nullptr;
    Graphic::OnDestroy();
}

engine::Rect Image::OuterUv() const {
    if (sprite.Get() == nullptr || sprite->GetTexture() == nullptr) return {0, 0, 1, 1};
    Texture* texture = sprite->GetTexture();
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    // Texture pixels become fractions of the texture: a sprite at x 64, 32 wide, in a 256-wide
    // texture gets uv x 0.25 and width 0.125.
    engine::Rect r = sprite->TextureRect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

void Image::AddQuad(VertexHelper& helper, engine::Rect area, engine::Rect uv) const {
    Color32 c(color);
    // Corners run bottom-left, top-left, top-right, bottom-right, and each uv corner must stay
    // paired with its position or the picture is twisted.
    UiVertex quad[4] = {{Vector3(area.x, area.y, 0), c, Vector2(uv.x, uv.y)},
                        {Vector3(area.x, area.y + area.height, 0), c, Vector2(uv.x, uv.y + uv.height)},
                        {Vector3(area.x + area.width, area.y + area.height, 0), c, Vector2(uv.x + uv.width, uv.y + uv.height)},
                        {Vector3(area.x + area.width, area.y, 0), c, Vector2(uv.x + uv.width, uv.y)}};
    helper.AddQuad(quad);
}

void Image::AddSliced(VertexHelper& helper, engine::Rect area) const {
    engine::Rect uv = OuterUv();
    // The border's x, y, z, w are left, bottom, right, top. A missing sprite yields a zero border
    // and leaves through the single-quad path, which is why the sprite can be dereferenced after
    // it.
    Vector4 border = sprite.Get() != nullptr ? sprite->Border() : Vector4();
    if (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0) {
        AddQuad(helper, area, uv);
        return;
    }
    Vector2 spriteSize = sprite->NativeSize();
    // Borders that do not fit the rectangle shrink in proportion.
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // Borders of 30 and 10 on a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column has no width. The second condition keeps the division away from a zero sum.
    if (left + right > area.width && left + right > 0) {
        float k = area.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > area.height && bottom + top > 0) {
        float k = area.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {area.x, area.x + left, area.x + area.width - right, area.x + area.width};
    float ys[4] = {area.y, area.y + bottom, area.y + area.height - top, area.y + area.height};
    // Converts sprite pixels to a share of the sprite's uv range: 20 pixels of a 100-pixel sprite
    // covering 0.5 in uv are 0.1.
    auto u = [&](float pixels) { return spriteSize.x > 0 ? uv.width * pixels / spriteSize.x : 0.0f; };
    auto v = [&](float pixels) { return spriteSize.y > 0 ? uv.height * pixels / spriteSize.y : 0.0f; };
    // Uses the original borders, not the shrunken ones, so a border that had to shrink shows its
    // whole artwork squeezed instead of cut off.
    float us[4] = {uv.x, uv.x + u(border.x), uv.x + uv.width - u(border.z), uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + v(border.y), uv.y + uv.height - v(border.w), uv.y + uv.height};
    // Four edges per axis bound three strips, from the bottom row up. Strips without width or
    // height still emit their quad, so the count stays nine.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            AddQuad(helper, engine::Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                    engine::Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]));
}

void Image::OnPopulateMesh(VertexHelper& helper) {
    engine::Rect area = GetRectTransform().LocalRect();
    switch (type) {
    case Type::Simple:
        AddQuad(helper, area, OuterUv());
        return;
    case Type::Sliced:
        AddSliced(helper, area);
        return;
    case Type::Filled: break;
    }
    // Radial methods match neither branch below and reach AddQuad with the full area and uv.
    if (fillAmount <= 0) return;
    engine::Rect uv = OuterUv();
    if (fillMethod == FillMethod::Horizontal) {
        // Area and uv are cut by the same fraction, so the picture is cropped and not squashed.
        // For an area at x 0, 200 wide, filled 0.25 from origin 1, the quad starts at 150 and is
        // 50 wide, showing the last quarter of the uv range.
        float w = area.width * fillAmount, uw = uv.width * fillAmount;
        if (fillOrigin == 1) {
            area.x += area.width - w;
            uv.x += uv.width - uw;
        }
        area.width = w;
        uv.width = uw;
    } else if (fillMethod == FillMethod::Vertical) {
        float h = area.height * fillAmount, uh = uv.height * fillAmount;
        // For linear fills only origin 1 moves the start; 0, 2 and 3 all fill from the low side.
        if (fillOrigin == 1) {
            area.y += area.height - h;
            uv.y += uv.height - uh;
        }
        area.height = h;
        uv.height = uh;
    }
    AddQuad(helper, area, uv);
}

} // namespace engine

ENGINE_ENUM(engine::Image::Type, "Engine.Image.Type", Simple, Sliced, Filled);
ENGINE_ENUM(engine::Image::FillMethod, "Engine.Image.FillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360);
ENGINE_TYPE(engine::Image, "Engine.Image", engine::Graphic, FIELD(sprite), FIELD(type), FIELD(fillMethod), FIELD(fillOrigin),
            FIELD(fillAmount), FIELD(fillClockwise));
