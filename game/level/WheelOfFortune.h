#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

// The wheel of fortune's events the run answers; the wheel stage itself comes later.
class WheelOfFortune : public engine::Component {
public:
    static inline engine::Event<engine::Object*> WheelRewardedDone;
    static inline engine::Event<int32_t> BadgeReward;
    static inline engine::Event<> WheelCharacter;
    static inline engine::Event<> WheelCollectible;
};
