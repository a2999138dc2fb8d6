#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Sprite;
} // namespace engine

namespace Pellarin::UI::Widgets {

// An upgrade offer: a button with a title, a price and two icons. Disabled, the button cannot
// be pressed and both icons show their disabled sprites.
class UpgradeButton : public engine::Component {
public:
    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);
    // The price in plain decimal digits.
    void SetCurrency(int currencyAmount);
    void SetTitleText(std::string text);

    // Records the icons' sprites, shown again when re-enabled.
    void OnCreate() override;

    // Content fields, set in the scenes.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> currencyText;
    engine::Ref<engine::Image> upgradeIconImage;
    engine::Ref<engine::Image> currencyIconImage;
    engine::Asset<engine::Sprite> upgradeIconDisabledSprite;
    engine::Asset<engine::Sprite> currencyIconDisabledSprite;

private:
    bool isEnabled_ = true;
    engine::Sprite* upgradeIconOriginalSprite_ = nullptr;
    engine::Sprite* currencyIconOriginalSprite_ = nullptr;
};

} // namespace Pellarin::UI::Widgets
