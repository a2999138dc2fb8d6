#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A texture on a UI rectangle: one quad with the uv rectangle given.
class RawImage : public Graphic {
public:
    Texture* GetTexture() const { return texture.Get(); }
    void SetTexture(Texture* value);
    engine::Rect UvRect() const { return uvRect; }
    void SetUvRect(engine::Rect rect);

    Asset<Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};

protected:
    void OnPopulateMesh(VertexHelper& helper) override;
};

} // namespace engine
