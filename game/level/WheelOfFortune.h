#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

// The wheel of fortune's events that the run, the camera and the character generator answer.
class WheelOfFortune : public engine::Component {
public:
    // The wheel's rewarded video was watched to the end, just before the wheel turns (the
    // wheel's object); an unwatched video raises nothing.
    static inline engine::Event<engine::Object*> WheelRewardedDone;
    // The wheel landed on a badge reward of that amount.
    static inline engine::Event<int32_t> BadgeReward;
    // It landed on a store character or a pickup set, raised after the store unlocked and
    // selected one. A pet raises none of these.
    static inline engine::Event<> WheelCharacter;
    static inline engine::Event<> WheelCollectible;
};
