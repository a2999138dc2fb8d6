#pragma once

#include "engine/core/Event.h"
#include "engine/services/OrvanePlume.h"
#include "foundation/kit/SingletonMB.h"

#include <string_view>
#include <utility>

namespace Orvane::Kit {

// The kit's one way into the services SDK for the live-operations features (claw machine,
// magnet, leaderboard, card rewards). It adds nothing: every call goes straight to the SDK, so
// features depend on one scene object that tests and tools can stand in for. It keeps its
// object across scene loads, so the mediator of the first scene serves every later one.
//
//     OrvanePlumeMediator::Instance()->ShowRewardedVideo([](bool watched) { ... }, "ClawMachineTicket");
class OrvanePlumeMediator : public SingletonMB<OrvanePlumeMediator> {
public:
    void OnCreate() override;

    bool IsRewardedVideoAvailable() const { return engine::OrvanePlume::IsRewardedVideoAvailable(); }
    // onComplete gets whether the video was watched to the end; grant the reward only then.
    // An empty placement shows without one.
    void ShowRewardedVideo(engine::RewardedCallback onComplete, std::string_view rewardedType = {}) const {
        engine::OrvanePlume::ShowRewardedVideo(std::move(onComplete), rewardedType);
    }
    // A handler (bool: a video is ready, or loading failed) in any form Event<bool>::Add takes:
    // a component and its method, an owner and a lambda, a lambda alone (keep the token).
    template <typename... Handler>
    engine::EventToken SubscribeOnRewardedVideoLoaded(Handler&&... handler) const {
        return engine::OrvanePlume::SubscribeOnRewardedVideoLoaded(std::forward<Handler>(handler)...);
    }
    // The forms of Event<bool>::Remove: the component and its method, a token, a free function.
    template <typename... Handler>
    void UnSubscribeOnRewardedVideoLoaded(Handler&&... handler) const {
        engine::OrvanePlume::UnsubscribeOnRewardedVideoLoaded(std::forward<Handler>(handler)...);
    }
    bool IsInterstitialAvailable() const { return engine::OrvanePlume::IsInterstitialAvailable(); }
};

} // namespace Orvane::Kit
