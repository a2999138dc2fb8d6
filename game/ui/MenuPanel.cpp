/*
 * Drives the main menu: button taps become calls on the game manager, static events or a rewarded
 * video, while show and hide switch the surrounding features together. OnCreate hooks up three
 * buttons, and OnFirstFrame takes the current cohort state before listening for changes. The
 * cross-promotion is decided at each show and again at each cohort change, from the same level
 * rule.
 */
#include "game/ui/MenuPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "engine/ui/Button.h"
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/EnvironmentUI.h"
#include "game/ui/SettingsPopup.h"

namespace {

using Chestroom = Orvane::Optimisation::Chestroom::ChestroomController;

// Null while no gameplay controller is active or while it has no level controller, so callers must
// check.
const LevelController* Levels() {
    const GameplayController* gameplay = GameplayController::Active();
    return gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
}

} // namespace

bool MenuPanel::CrossPromotionAllowed() {
    const LevelController* levels = Levels();
    // Index 2 gives false and 3 gives true; without a level controller the answer is false.
    return levels != nullptr && levels->currentLevelIndex >= CrossPromotionLevelIndex;
}

void MenuPanel::OnCreate() {
    if (settingsButton != nullptr) settingsButton->onClick.Add(this, &MenuPanel::SettingsButtonClicked);
    if (storeButton != nullptr) storeButton->onClick.Add(this, &MenuPanel::StoreButtonClicked);
    if (rewardedButton != nullptr) rewardedButton->onClick.Add(this, &MenuPanel::RewardedButtonClicked);
    if (settingsButton == nullptr || storeButton == nullptr || rewardedButton == nullptr)
        engine::Log::Error("{}: the settings, store or rewarded button is not set", Describe());
}

void MenuPanel::OnFirstFrame() {
    // Before the panel manager hands the game manager over: read it through the instance.
    const ::GameManager* manager = ::GameManager::Instance();
    // Without a controller the state keeps its zero-initialised value until an update event
    // arrives.
    if (manager != nullptr && manager->abTestController != nullptr) abState_ = manager->abTestController->ABState;
    ABTestController::ABStateUpdated.Add(this, &MenuPanel::ChangeState);
    if (SettingsPopup* popup = settingsPopup.Get()) popup->Hide();
    else engine::Log::Error("{}: settingsPopup is not set", Describe());
}

void MenuPanel::StartButtonClicked() {
    if (::GameManager* manager = GetGameManager()) manager->StartGameplay();
    else engine::Log::Warning("{}: start before the panel was initialised", Describe());
}

void MenuPanel::SettingsButtonClicked() {
    if (SettingsPopup* popup = settingsPopup.Get()) popup->Show();
}

void MenuPanel::StoreButtonClicked() { OnStorePageOpen.Raise(); }

void MenuPanel::RewardedButtonClicked() {
    // Without a ready video the tap does nothing and the button stays usable.
    if (!engine::OrvanePlume::IsRewardedVideoAvailable()) return;
    // The video ends later, possibly after the menu is gone, so the callback goes through a
    // checked reference instead of a raw this.
    engine::Ref<MenuPanel> self(this);
    engine::OrvanePlume::ShowRewardedVideo(
        [self](bool finished) {
            if (MenuPanel* menu = self.Get()) menu->RewardedEnded(finished);
        },
        BoostPlacement);
}

void MenuPanel::RewardedEnded(bool finished) {
    // An abandoned video grants nothing and leaves the button up for another try.
    if (!finished) return;
    engine::OrvanePlume::TrackCustomEvent("Rewarded:Boost");
    OnBoostRewarded.Raise();
    // One boost per menu visit: the button comes back at the next show.
    ShowRewardedButton(false);
}

void MenuPanel::ShowRewardedButton(bool shown) {
    if (engine::Button* button = rewardedButton.Get()) button->Owner().SetActive(shown);
}

// Serves both show and hide. The city entries depend on no configuration, so they switch before
// the hub check; without a hub the feature buttons are left as they are. A feature that is off in
// its config is not touched either, not even to hide it.
void MenuPanel::ShowMetaButtons(bool show) {
    if (engine::Object* heaven = heavenButton.Get()) heaven->SetActive(show);
    if (engine::Object* hell = hellButton.Get()) hell->SetActive(show);
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    if (hub == nullptr) return;
    if (hub->chestroomConfig.chestroomActive) {
        if (Chestroom* chestroom = Chestroom::Instance()) chestroom->ShowChestroomKeysPanel(show);
        else engine::Log::Error("{}: the chest room is on but the scene has no ChestroomController", Describe());
    }
    if (hub->stickerCollectionsConfig.stickerCollectionsActive) {
        if (auto* stickers = StickerCollectionsController::Instance()) stickers->ShowStickerCollectionsButton(show);
        else
            engine::Log::Error("{}: sticker collections are on but the scene has no StickerCollectionsController",
                               Describe());
    }
}

void MenuPanel::ChangeState(ABTestState newState) {
    abState_ = newState;
    const SettingsPopup* popup = settingsPopup.Get();
    // One failing condition is enough to hide: with the menu shown at index 5, an open settings
    // popup still keeps the promotion away. A missing popup counts as closed.
    if (!IsShown() || (popup != nullptr && popup->IsShown()) || !CrossPromotionAllowed())
        engine::OrvanePlume::HideCrossPromo();
    else
        engine::OrvanePlume::ShowCrossPromo();
}

void MenuPanel::OnShowPanel() {
    ShowMetaButtons(true);
    UIPanel::OnShowPanel();
    if (EnvironmentUI* strip = environmentUI.Get()) strip->UpdateUI();
    else engine::Log::Warning("{}: no environment strip to refresh", Describe());
    ShowRewardedButton(true);
    engine::OrvanePlume::ShowPrivacyConsentBanner();
    // Below the level limit nothing is hidden here; that is left to OnHidePanel and ChangeState.
    if (CrossPromotionAllowed()) engine::OrvanePlume::ShowCrossPromo();
}

void MenuPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    ShowRewardedButton(false);
    ShowMetaButtons(false);
    // The panel manager hides every panel once before it initialises them: that hide is not a
    // player leaving the menu.
    if (::GameManager* manager = GetGameManager()) {
        engine::OrvanePlume::HideCrossPromo();
        manager->OnMainMenuClosed();
    }
}

// OnCreate adds no listener to startButton; StartButtonClicked is registered as a method, so it
// can be bound by name.
ENGINE_TYPE(MenuPanel, "MenuPanel", UIPanel, FIELD(startButton), FIELD(storeButton), FIELD(settingsButton),
            FIELD(rewardedButton), FIELD(settingsPopup), FIELD(environmentUI), FIELD(currencyPanel),
            FIELD(heavenButton), FIELD(hellButton), METHOD(StartButtonClicked));
