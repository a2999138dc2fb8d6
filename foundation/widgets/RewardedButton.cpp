/*
 * Advances the shine by frame time in Tick, through the effect reference that OnFirstFrame looks
 * up, so that lookup has to come first.
 */
#include "foundation/widgets/RewardedButton.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/UiEffects.h"

#include <cmath>

namespace Pellarin::UI::Widgets {

void RewardedButton::OnFirstFrame() { shinyEffect_ = engine::Ref<engine::ShineEffect>(Owner().GetComponent<engine::ShineEffect>()); }

void RewardedButton::Tick() {
    GenericButton::Tick();
    // The fmod below wraps the sweep and keeps the overshoot: 0.98 plus 0.1 s at speed 0.5 is
    // 1.03, so 0.03.
    engine::ShineEffect& shine = *shinyEffect_;
    // -1 is clamped to 0 by the effect: the start of the sweep.
    if (!IsInteractable())
        shine.SetLocation(-1.0f);
    else
        shine.SetLocation(std::fmod(shine.Location() + engine::Time::DeltaTime() * ShinyEffectSpeed, 1.0f));
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::RewardedButton, "Pellarin.UI.Widgets.RewardedButton",
            Pellarin::UI::Widgets::GenericButton);
