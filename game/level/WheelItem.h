#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class SpriteRenderer;
}

// One slot of the wheel of fortune, in slot order under the wheel: its weight and its prize kind.
class WheelItem : public engine::Component {
public:
    // The slot's share of the draw, against the other eligible slots.
    float percent = 0;
    // The slot's picture.
    engine::Ref<engine::SpriteRenderer> sprite;
    // Raised when the wheel comes to rest on this slot.
    engine::Event<> unlockEvents;
    // Full registered type name of the prize kind: "TestItemData" (a badge),
    // "Store.Scripts.CharacterItemData", "CollectibleItemData" or "PetItemData".
    std::string itemType;
    // The run's coins a badge slot gives.
    int32_t badgeAmount = 0;
};
