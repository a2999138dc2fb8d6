#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Pellarin::UI::Widgets {

// Fades a decline button in late, so the player sees the offer first: hidden and not pressable
// for fadeInDelay seconds of game time, then fading in over fadeInDuration, pressable once fully
// shown. The group's ray-cast blocking is left as the scene set it.
class NoThanksButton : public engine::Component {
public:
    // Hides the group at once and starts the fade over (a second call restarts the delay).
    void PlayFadeIn();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    // Content fields, set in the scenes.
    engine::Ref<engine::CanvasGroup> parentCanvasGroup;
    bool playFadeInOnEnable = false;
    float fadeInDelay = 1.0f;
    // Zero or less shows the button in one step once the delay is over.
    float fadeInDuration = 1.0f;
    bool isFadeInAnimationActive = false;
    float fadeInAnimationStartTime = 0.0f;
};

} // namespace Pellarin::UI::Widgets
