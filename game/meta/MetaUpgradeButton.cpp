/*
 * Turns clicks on the three choices over a building into requests that another object carries out.
 * ShowButton picks the one visible choice from the building's level, its next price and the side's
 * balance. A click then raises an event; no level or coin changes here. An upgrade click opens the
 * close-up first and makes its offer half a second later, and the video path ends in the same
 * purchase event with price 0.
 */
#include "game/meta/MetaUpgradeButton.h"

#include "game/meta/Map.h"
#include "game/wallet/Coin.h"

#include "foundation/utilities/AutoAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <string>

ENGINE_TYPE(MetaUpgrade::UI::MetaUpgradeButton, "MetaUpgrade.UI.MetaUpgradeButton", engine::Component,
            FIELD(upgradeButton), FIELD(rewardButton), FIELD(createButton), FIELD(upgradeButtonAnimation),
            FIELD(rewardButtonAnimation), FIELD(createButtonAnimation), FIELD(moneyText));

namespace MetaUpgrade::UI {

namespace {

// Seconds between the upgrade click and the offer in the close-up, counted in unscaled time.
constexpr float CloseUpChoiceDelay = 0.5f;

} // namespace

void MetaUpgradeButton::OnFirstFrame() {
    if (upgradeButton != nullptr) upgradeButton->onClick.Add(*this, [this] { OpenUpgrade(); });
    if (createButton != nullptr) createButton->onClick.Add(*this, [this] { BuyUpgrade(); });
    if (rewardButton != nullptr) rewardButton->onClick.Add(*this, [this] { ShowRewarded(); });
}

// Empty for an unset building as well as a complete one, so after a value comes back the callers
// may use building without another test.
std::optional<int32_t> MetaUpgradeButton::NextPrice() const {
    if (building == nullptr) return std::nullopt;
    return building->NextPrice();
}

int32_t MetaUpgradeButton::Balance() const {
    const bool isAngel = building != nullptr && building->GetMap() != nullptr && building->GetMap()->isAngel;
    return isAngel ? Coin::GetAngelCoin() : Coin::GetDemonCoin();
}

// A missing button skips its animation too. Showing plays the animation at each call, even if the
// button was already visible.
void MetaUpgradeButton::SetShown(const engine::Ref<engine::Button>& button, const engine::Ref<AutoAnimation>& animation,
                                 bool shown) {
    if (button == nullptr) return;
    button->Owner().SetActive(shown);
    if (shown && animation != nullptr) animation->Play();
}

void MetaUpgradeButton::ShowCreate(int32_t price) {
    SetShown(createButton, createButtonAnimation, true);
    if (moneyText != nullptr) moneyText->SetText(std::to_string(price));
}

// With a price of 100, level 1 shows upgrade whatever the balance, level 0 with 100 coins shows
// create, and level 0 with 99 shows the video. A complete building returns before any button is
// touched, so what was visible stays.
void MetaUpgradeButton::ShowButton() {
    const std::optional<int32_t> price = NextPrice();
    if (!price) return;
    if (building->Level > 0) {
        SetShown(upgradeButton, upgradeButtonAnimation, true);
        SetShown(createButton, createButtonAnimation, false);
        SetShown(rewardButton, rewardButtonAnimation, false);
    } else if (Balance() >= *price) {
        ShowCreate(*price);
        SetShown(upgradeButton, upgradeButtonAnimation, false);
        SetShown(rewardButton, rewardButtonAnimation, false);
    } else {
        SetShown(upgradeButton, upgradeButtonAnimation, false);
        SetShown(createButton, createButtonAnimation, false);
        // With no video ready this hides the last choice too, and the building shows no button.
        SetShown(rewardButton, rewardButtonAnimation, engine::OrvanePlume::IsRewardedVideoAvailable());
    }
}

void MetaUpgradeButton::HideButton() {
    SetShown(upgradeButton, upgradeButtonAnimation, false);
    SetShown(rewardButton, rewardButtonAnimation, false);
    SetShown(createButton, createButtonAnimation, false);
}

void MetaUpgradeButton::OpenUpgrade() {
    const std::optional<int32_t> price = NextPrice();
    if (!price) return;
    // Read before the event, whose handlers run first; the delayed offer is decided on these
    // values. The map system checks the balance again when the purchase arrives.
    const int32_t balance = Balance();
    upgradeButtonClicked.Raise(building);
    engine::Tweens::DelayedCall(*this, CloseUpChoiceDelay, [this, balance, price = *price] {
        if (balance >= price) {
            ShowCreate(price);
        } else if (engine::OrvanePlume::IsRewardedVideoAvailable()) {
            SetShown(upgradeButton, upgradeButtonAnimation, false);
            SetShown(rewardButton, rewardButtonAnimation, true);
            SetShown(createButton, createButtonAnimation, false);
        }
    }).Unscaled();
}

void MetaUpgradeButton::BuyUpgrade() {
    const std::optional<int32_t> price = NextPrice();
    if (!price || !createButtonClicked.HasHandlers()) return;
    // The price on the button was the one of the level bought now; until the panel shows the
    // buttons again, nothing offers the next one at a price this button does not show.
    HideButton();
    // Kept as the last step: buying the final level makes the map system destroy this button from
    // inside the raise.
    createButtonClicked.Raise(building, *price);
}

void MetaUpgradeButton::ShowRewarded() {
    if (!engine::OrvanePlume::IsRewardedVideoAvailable()) return;
    // The button can be destroyed while the video plays, so the callback holds a Ref it can test;
    // a bare this would dangle.
    engine::Ref<MetaUpgradeButton> self(this);
    engine::OrvanePlume::ShowRewardedVideo(
        [self](bool watched) {
            if (self == nullptr) {
                engine::Log::Warning("MetaUpgradeButton: the building's button went while its video played; the "
                                     "reward is dropped");
                return;
            }
            self->UpgradeReward(watched);
        },
        RewardedPlacement);
}

void MetaUpgradeButton::UpgradeReward(bool completed) {
    // The next price only tells whether a level is left to give; the event carries 0, which skips
    // the map system's balance check.
    if (!completed || !createButtonClicked.HasHandlers() || !NextPrice()) return;
    HideButton();
    createButtonClicked.Raise(building, 0);
}

} // namespace MetaUpgrade::UI
