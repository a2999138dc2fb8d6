#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// A star of a rating row: active stars take the active colours and pop with a fading ring.
class StarSlot : public engine::Component {
public:
    engine::Ref<engine::Image> starImage;
    engine::Ref<engine::Image> rondImage;
    engine::Ref<engine::Image> circle;
    engine::Color inactiveBackgroundColor;
    engine::Color inactiveStarColor;
    engine::Color activeBackgroundColor;
    engine::Color activeStarColor;

    void SetActive(bool isActive);
};
