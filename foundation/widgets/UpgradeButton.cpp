/*
 * Switches a button and its two icons between enabled and disabled looks and fills in its texts.
 * OnCreate has to run before SetEnabled, which takes the enabled sprites from what it recorded.
 */
#include "foundation/widgets/UpgradeButton.h"

#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Pellarin::UI::Widgets {

void UpgradeButton::OnCreate() {
    isEnabled_ = true;
    // Recorded once: a sprite given to an icon later is replaced by this one at the next
    // SetEnabled(true).
    upgradeIconOriginalSprite_ = upgradeIconImage->GetSprite();
    currencyIconOriginalSprite_ = currencyIconImage->GetSprite();
}

void UpgradeButton::SetEnabled(bool enabled) {
    // No comparison with the old state is made, so a repeated call applies it again.
    isEnabled_ = enabled;
    button->SetInteractable(enabled);
    upgradeIconImage->SetSprite(enabled ? upgradeIconOriginalSprite_ : upgradeIconDisabledSprite.Get());
    currencyIconImage->SetSprite(enabled ? currencyIconOriginalSprite_ : currencyIconDisabledSprite.Get());
}

void UpgradeButton::SetCurrency(int currencyAmount) { currencyText->SetText(std::to_string(currencyAmount)); }

void UpgradeButton::SetTitleText(std::string text) { titleText->SetText(std::move(text)); }

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::UpgradeButton, "Pellarin.UI.Widgets.UpgradeButton", engine::Component,
            FIELD(button), FIELD(titleText), FIELD(currencyText), FIELD(upgradeIconImage), FIELD(currencyIconImage),
            FIELD(upgradeIconDisabledSprite), FIELD(currencyIconDisabledSprite));
