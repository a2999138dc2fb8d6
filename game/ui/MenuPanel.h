#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

#include <cstdint>

class CurrencyPanel;
class EnvironmentUI;
class SettingsPopup;
enum class ABTestState : int32_t;
namespace engine {
class Button;
class Object;
} // namespace engine

// The panel of the Menu state: start, store, settings and boost buttons, the environment
// strip, the entries to the two city maps and the live features' menu buttons, and the SDK's
// privacy banner and cross-promotion.
class MenuPanel : public UIPanel {
public:
    static constexpr const char* BoostPlacement = "Bonus";
    // The cross-promotion shows from this pool index on.
    static constexpr int32_t CrossPromotionLevelIndex = 3;

    // The store button was tapped.
    static inline engine::Event<> OnStorePageOpen;
    // The menu's boost video was watched: the next level starts with the booster wing.
    static inline engine::Event<> OnBoostRewarded;

    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<SettingsPopup> settingsPopup;
    // The progress strip towards the next environment, refreshed at every show.
    engine::Ref<EnvironmentUI> environmentUI;
    // Not used by the menu's code; the scene wires it for the panels that share it.
    engine::Ref<CurrencyPanel> currencyPanel;
    // Entries to the angel and devil city maps.
    engine::Ref<engine::Object> heavenButton;
    engine::Ref<engine::Object> hellButton;

    // Whether the level controller's pool index (not the level number) allows the
    // cross-promotion: while the ordered levels last that is the level number minus 1, after
    // them the index of the random level being played.
    static bool CrossPromotionAllowed();

    // The last cohort state seen.
    ABTestState ABState() const { return abState_; }

    void StartButtonClicked();
    void SettingsButtonClicked();
    void StoreButtonClicked();
    void RewardedButtonClicked();
    void RewardedEnded(bool finished);
    void ShowMetaButtons(bool show);
    void ChangeState(ABTestState newState);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

private:
    void ShowRewardedButton(bool shown);

    ABTestState abState_{};
};
