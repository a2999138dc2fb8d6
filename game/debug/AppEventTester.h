#pragma once

#include "engine/core/Component.h"

#include <string_view>

// A leftover test hook for app events: it recognises "Info" and "Reward" and does nothing with
// either. Nothing subscribes it.
class AppEventTester : public engine::Component {
public:
    struct InfoParameters {};
    struct RewardParameters {};

    InfoParameters infoParameters;
    RewardParameters rewardParameters;

    void OnAppEvent(std::string_view eventName);
};
