#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string_view>

// A road segment that pays points while the character stands on it. The level root slows the
// player down while it is on one (OnRoadEnter).
class ContinuousCollectibleObject : public engine::Component {
public:
    static constexpr std::string_view PlayerTag = "Player";

    int32_t charityPoint = 0;

    static inline engine::Event<int32_t> OnObjectCollected;
    // True when the player steps on the segment, false when it leaves.
    static inline engine::Event<bool> OnRoadEnter;

    bool IsCharacterOnObject() const { return isCharacterOnObject_; }

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isCharacterOnObject_ = false;
    bool cooldown_ = false;
};
