/*
 * Opens and closes the settings overlay through a canvas group and passes switch changes on to the
 * game and audio managers. OnCreate wires the controls, Show copies the stored values into the
 * toggles before it makes the popup visible, and the change handlers write only while isShown_ is
 * set. That flag is what separates a player's tap from a value being loaded.
 */
#include "game/ui/SettingsPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/UIPanel.h"

void SettingsPopup::OnCreate() {
    if (closeButton != nullptr) closeButton->onClick.Add(this, &SettingsPopup::CloseButtonClicked);
    if (termsOfUseButton != nullptr) termsOfUseButton->onClick.Add(this, &SettingsPopup::TermsOfUseButtonClicked);
    if (privacyPolicyButton != nullptr)
        privacyPolicyButton->onClick.Add(this, &SettingsPopup::PrivacyPolicyButtonClicked);
    if (vibrationToggle != nullptr)
        vibrationToggle->onValueChanged.Add(this, &SettingsPopup::VibrationToggleValueChanged);
    if (soundToggle != nullptr) soundToggle->onValueChanged.Add(this, &SettingsPopup::SoundToggleValueChanged);
    // Each control is wired on its own above, so one missing reference is logged here while the
    // others keep working.
    if (closeButton == nullptr || termsOfUseButton == nullptr || privacyPolicyButton == nullptr ||
        vibrationToggle == nullptr || soundToggle == nullptr)
        engine::Log::Error("{}: a button or toggle is not set", Describe());
}

engine::CanvasGroup* SettingsPopup::CanvasGroup() {
    // Only a found group is kept; after a failed lookup the next call searches again.
    if (canvasGroup_ == nullptr)
        canvasGroup_ = engine::Ref<engine::CanvasGroup>(Owner().GetComponent<engine::CanvasGroup>());
    return canvasGroup_.Get();
}

void SettingsPopup::SetVisible(bool visible) {
    engine::CanvasGroup* group = CanvasGroup();
    if (group == nullptr) {
        engine::Log::Error("{}: the popup's object needs a canvas group", Describe());
        return;
    }
    SetCanvasGroupShown(*group, visible);
}

void SettingsPopup::Show() {
    // The toggles first: their change events are ignored until IsShown is set.
    if (vibrationToggle != nullptr) {
        const ::GameManager* manager = ::GameManager::Instance();
        // Without a manager the switch shows off. With vibration stored as on and the toggle off,
        // SetIsOn changes it, the handler sees isShown_ still false and nothing is written back.
        vibrationToggle->SetIsOn(manager != nullptr && manager->IsVibrationEnabled());
    }
    if (soundToggle != nullptr) {
        const AudioManager* audio = AudioManager::Instance();
        soundToggle->SetIsOn(audio != nullptr && audio->Enabled());
    }
    SetVisible(true);
    isShown_ = true;
    engine::OrvanePlume::HideCrossPromo();
}

void SettingsPopup::Hide() {
    SetVisible(false);
    isShown_ = false;
    // Show hides the cross-promotion without a condition, but it returns only where the menu
    // allows it.
    if (MenuPanel::CrossPromotionAllowed()) engine::OrvanePlume::ShowCrossPromo();
}

void SettingsPopup::CloseButtonClicked() { Hide(); }

// The game has no terms screen of its own; the button stays for the layout.
void SettingsPopup::TermsOfUseButtonClicked() {}

void SettingsPopup::PrivacyPolicyButtonClicked() { engine::OrvanePlume::ShowPrivacySettings(); }

void SettingsPopup::VibrationToggleValueChanged(bool value) {
    if (!isShown_) return;
    // Without a manager the toggle stays where the player put it, though nothing is stored.
    if (::GameManager* manager = ::GameManager::Instance()) manager->SetIsVibrationEnabled(value);
    else engine::Log::Warning("{}: no game manager to store the vibration switch", Describe());
}

void SettingsPopup::SoundToggleValueChanged(bool value) {
    if (!isShown_) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->AudioEnabled(value);
    else engine::Log::Warning("{}: no audio manager to store the sound switch", Describe());
}

ENGINE_TYPE(SettingsPopup, "SettingsPopup", engine::Component, FIELD(closeButton), FIELD(termsOfUseButton),
            FIELD(privacyPolicyButton), FIELD(vibrationToggle), FIELD(soundToggle));
