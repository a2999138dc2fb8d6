#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>

class AutoAnimation;
namespace engine {
class Button;
class Label;
} // namespace engine

namespace MetaUpgrade {
class Building;
}

namespace MetaUpgrade::UI {

// The button over one building of the map: build its first level for coins (create) or for a
// rewarded video (reward), or, once built, open its close-up (upgrade), where the next level is
// then offered. It only reports the choice; the map system buys.
class MetaUpgradeButton : public engine::Component {
public:
    static constexpr const char* RewardedPlacement = "UpgradeBuilding";

    // (building, price): buy the next level; price 0 after a watched video.
    engine::Event<Building*, int32_t> createButtonClicked;
    engine::Event<Building*> upgradeButtonClicked;

    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Button> createButton;
    engine::Ref<AutoAnimation> upgradeButtonAnimation;
    engine::Ref<AutoAnimation> rewardButtonAnimation;
    engine::Ref<AutoAnimation> createButtonAnimation;
    engine::Ref<engine::Label> moneyText;
    // Points into the map system's lists, which outlive every button.
    Building* building = nullptr;

    void OnFirstFrame() override;

    // Offers what the building and the balance allow; nothing for a complete building.
    void ShowButton();
    // All three choices off.
    void HideButton();

    // The three clicks.
    void OpenUpgrade();
    void BuyUpgrade();
    void ShowRewarded();
    // The video's end: a watched one buys a free level.
    void UpgradeReward(bool completed);

private:
    // The side's balance and the next level's price; none once complete.
    std::optional<int32_t> NextPrice() const;
    int32_t Balance() const;
    void SetShown(const engine::Ref<engine::Button>& button, const engine::Ref<AutoAnimation>& animation, bool shown);
    void ShowCreate(int32_t price);
};

} // namespace MetaUpgrade::UI
