#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <string_view>

// A road segment that pays points while the character stands on it: at once, then every half
// second of game time. The level root slows the player down while it is on one (OnRoadEnter).
class ContinuousCollectibleObject : public engine::Component {
public:
    static constexpr std::string_view PlayerTag = "Player";

    int32_t charityPoint = 0;

    // Game seconds between two pay-outs.
    static constexpr double PayInterval = 0.5;

    static inline engine::Event<int32_t> OnObjectCollected;
    // True when the player steps on the segment, false when it leaves.
    static inline engine::Event<bool> OnRoadEnter;

    bool IsCharacterOnObject() const { return isCharacterOnObject_; }
    // True when the next pay-out may start.
    bool Cooldown() const { return cooldown_; }

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

private:
    engine::Sequence PayOut();

    bool isCharacterOnObject_ = false;
    bool cooldown_ = false;
};
