#pragma once

#include "engine/core/Ref.h"
#include "engine/promise/Promise.h"
#include "game/liveops/NewMapsScreenHook.h"

#include <vector>

namespace engine {
class Animator;
class Object;
} // namespace engine

namespace Orvane::Optimisation::NewMaps {

// Covers the city map's move to the side's next map: a full-screen input blocker, and clouds of
// the side (one animator per side, driven by its bool "show") that close over the old map and
// open over the new one. It knows nothing of maps; the map drives it.
class NewMapsScreen : public NewMapsScreenHook {
public:
    static constexpr const char* ShowParameter = "show";

    // Blocks input without clouds; does nothing while the screen is already up.
    void SetBlockerEnabled() override;
    // Resolves after showDuration of game time, once the clouds cover the screen.
    engine::Promise<> ShowClouds(bool isAngel) override;
    // Resolves after hideDuration of game time, once the blocker and then the screen are off.
    engine::Promise<> Hide(bool isAngel) override;

    void OnDestroy() override;
    void OnApplicationQuit() override { isQuitting_ = true; }

    // Content fields, set in the scene.
    engine::Ref<engine::Animator> angelAnimator;
    engine::Ref<engine::Animator> devilAnimator;
    engine::Ref<engine::Object> blocker;
    float showDuration = 1;
    float hideDuration = 1;

private:
    engine::Animator* SideAnimator(bool isAngel) const;
    void SetBlockerShown(bool shown);
    // A promise resolved `seconds` of game time from now by a delayed call owned by the screen.
    engine::Promise<> After(float seconds, std::function<void()> atEnd);

    // Waits still running: a screen destroyed under them rejects them, so the map's chain does
    // not hang on a promise that can no longer resolve.
    std::vector<engine::Resolver<>> pending_;
    // At quit nobody is left to hear of the waits.
    bool isQuitting_ = false;
};

} // namespace Orvane::Optimisation::NewMaps
