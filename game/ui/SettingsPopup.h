#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Toggle;
} // namespace engine

// The menu's settings: the vibration and sound switches and the privacy screens. A plain
// component on the menu, not a panel of the panel manager; it opens and closes only by its
// buttons. The switches ignore their change events while it is hidden, so loading the stored
// values into them never writes them back.
class SettingsPopup : public engine::Component {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> termsOfUseButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Toggle> soundToggle;

    bool IsShown() const { return isShown_; }
    // The canvas group on the popup's own object, looked up the first time and kept. Null
    // when the object has none.
    engine::CanvasGroup* CanvasGroup();

    // Loads the stored switches into the toggles, then shows the popup and hides the
    // cross-promotion.
    void Show();
    // Hides the popup; the cross-promotion comes back from the fourth pool level on.
    void Hide();

    void CloseButtonClicked();
    void TermsOfUseButtonClicked();
    void PrivacyPolicyButtonClicked();
    void VibrationToggleValueChanged(bool value);
    void SoundToggleValueChanged(bool value);

    void OnCreate() override;

private:
    void SetVisible(bool visible);

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    bool isShown_ = false;
};
