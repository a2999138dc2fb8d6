#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

#include <string>

namespace engine {

class Texture;

// A rectangle of a texture with a pivot, a scale (pixels per world unit) and a border for
// nine-slicing. Sprite assets are JSON descriptors among the resources:
//     {"texture": "Textures/Atlas", "rect": [x, y, width, height], "pivot": [0.5, 0.5],
//      "pixelsPerUnit": 100, "border": [left, bottom, right, top], "name": "Coin"}
// ("pivot", "pixelsPerUnit", "border" and "name" optional; the rectangle must lie inside the
// texture). Loaded with Resources::Load<Sprite>(path) or named by Asset<Sprite> fields.
class Sprite {
public:
    Sprite() = default;
    // Checks what the descriptor checks (ArgumentError): a texture, a rectangle of
    // non-negative size inside it, positive pixels per unit, borders that fit the rectangle.
    Sprite(std::string name, Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, Vector4 border = {});
    // Made at run time and kept for the engine's life. StateError without a live engine.
    static Sprite* New(std::string name, Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                       float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::string& Name() const { return name_; }
    Texture* GetTexture() const { return texture_; }
    // In texture pixels, origin bottom-left.
    Rect TextureRect() const { return rect_; }
    // 0..1 across the rectangle.
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top, in pixels.
    Vector4 Border() const { return border_; }
    // The rectangle's size in pixels: what an image's "set native size" takes.
    Vector2 NativeSize() const { return rect_.Size(); }
    // The size in world units (rectangle / pixels per unit).
    Vector2 WorldSize() const { return rect_.Size() / pixelsPerUnit_; }

private:
    std::string name_;
    Texture* texture_ = nullptr;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

} // namespace engine
