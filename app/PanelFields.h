#pragma once

// The one place that knows which field of which panel holds the button for each of the panel
// driver's actions. Each accessor reads the field when the panel's class has it; when the class
// has no such field at all it answers nullopt, and the driver falls back to the game's own
// operation for that step (logged once). A field that exists but is unset answers null: the
// driver then waits, and the watchdog names the button.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

#include <optional>
#include <type_traits>

namespace App::PanelFields {

// The selectable behind a field: a button or toggle itself, the one on a scene object, or the
// one on a widget's object (NoThanksButton, StartButton...).
template <class T>
engine::Selectable* SelectableOf(const engine::Ref<T>& field) {
    T* target = field.Get();
    if (target == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<engine::Selectable, T>) return target;
    else if constexpr (std::is_same_v<std::remove_const_t<T>, engine::Object>)
        return target->template GetComponent<engine::Selectable>();
    else return target->Owner().template GetComponent<engine::Selectable>();
}

template <class T>
auto* Target(const engine::Ref<T>& field) {
    return field.Get();
}

} // namespace App::PanelFields

// A function `Name(panel)`: the selectable of `panel.field`, nullopt when the class has no
// such field. Template on the panel's class so a missing field is not an error.
#define APP_PANEL_SELECTABLE(Name, field)                                                          \
    template <class P>                                                                             \
    std::optional<engine::Selectable*> Name(const P& panel) {                                      \
        if constexpr (requires { ::App::PanelFields::SelectableOf(panel.field); })                 \
            return ::App::PanelFields::SelectableOf(panel.field);                                  \
        else                                                                                       \
            return std::nullopt;                                                                   \
    }

// A function `Name(panel)`: the object `panel.field` refers to (a sub-panel or widget), null
// when unset or when the class has no such field; `Has##Name` says whether it has one.
#define APP_PANEL_PART(Name, field)                                                                \
    template <class P>                                                                             \
    auto* Name(const P& panel) {                                                                   \
        if constexpr (requires { ::App::PanelFields::Target(panel.field); })                       \
            return ::App::PanelFields::Target(panel.field);                                        \
        else                                                                                       \
            return static_cast<engine::Component*>(nullptr);                                       \
    }                                                                                              \
    template <class P>                                                                             \
    constexpr bool Has##Name(const P& panel) {                                                     \
        return requires { ::App::PanelFields::Target(panel.field); };                              \
    }

namespace App::PanelFields {

// --- the menu (MenuPanel, SettingsPopup) ---
APP_PANEL_SELECTABLE(StartButton, startButton)
APP_PANEL_SELECTABLE(StoreButton, storeButton)
APP_PANEL_SELECTABLE(SettingsButton, settingsButton)
APP_PANEL_SELECTABLE(RewardedButton, rewardedButton)
APP_PANEL_PART(SettingsPopup, settingsPopup)
APP_PANEL_SELECTABLE(CloseButton, closeButton)
APP_PANEL_SELECTABLE(VibrationToggle, vibrationToggle)
APP_PANEL_SELECTABLE(SoundToggle, soundToggle)

// --- the win panel (FinishSuccessPanel, UI::PointMultiplyChart, UI::Panels::ProgressionPanel) ---
APP_PANEL_PART(Chart, pointMultiplyChart)
APP_PANEL_PART(Progression, progressionPanel)
APP_PANEL_SELECTABLE(RewardButton, rewardButton)
APP_PANEL_SELECTABLE(NoThanksButton, noThanksButton)
APP_PANEL_PART(Pin, pin)
APP_PANEL_SELECTABLE(ClaimButton, claimButton)
APP_PANEL_SELECTABLE(ContinueButton, continueButton)
APP_PANEL_SELECTABLE(NoThanks, noThanks)

// --- the fail panel (FinishFailPanel) ---
APP_PANEL_SELECTABLE(RetryButton, retryButton)
APP_PANEL_SELECTABLE(SkipButton, skipButton)

// --- the store (StorePanel) ---
APP_PANEL_SELECTABLE(UnlockRandomAngelButton, unlockRandomAngelButton)
APP_PANEL_SELECTABLE(UnlockRandomDevilButton, unlockRandomDevilButton)

// --- the offline popup (Orvane::Distribution::PlaneModeController) ---
APP_PANEL_SELECTABLE(TryAgainButton, _popupTryAgainButton)

// Whether the popup object is shown.
template <class P>
bool PopupShown(const P& blocker) {
    if constexpr (requires { blocker.IsPopupShown(); }) return blocker.IsPopupShown();
    else return false;
}

} // namespace App::PanelFields
