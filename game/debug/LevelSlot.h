#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
}

// A level bar's slot: one image. Nothing in the game uses it.
class LevelSlot : public engine::Component {
public:
    engine::Ref<engine::Image> levelImage;

    void SetColor(engine::Color color);
    void Activate();
    void UnActivate();
    // Width and height of the image's rectangle, its anchors kept.
    void SetSize(engine::Vector2 size);

private:
    engine::Image& Image() const;
};
