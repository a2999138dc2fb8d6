#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite tinted by a colour in the object's plane (x right, y up), pivot at the origin.
class SpriteRenderer : public Renderer {
public:
    Asset<Sprite> sprite;
    engine::Color color = engine::Color::White();
    bool flipX = false;
    bool flipY = false;

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value) { sprite = Asset<Sprite>(value, ""); }
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value) { color = value; }

    // The sprite's rectangle in world units around its pivot (a point without a sprite).
    Bounds LocalBounds() const override;
};

} // namespace engine
