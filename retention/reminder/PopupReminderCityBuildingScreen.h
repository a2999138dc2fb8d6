#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/content/Asset.h"
#include "foundation/kit/FadeAnimationView.h"
#include "foundation/kit/UiScaleAnimationView.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Sprite;
} // namespace engine

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

// The reminder's popup: which side and whether it is a new building or an upgrade, a build
// button, and a no-thanks button that appears a moment later (game time).
class PopupReminderCityBuildingScreen : public engine::Component {
public:
    static constexpr float NoThanksDelay = 2;

    engine::Event<> Build;
    engine::Event<> Skip;

    void SetType(bool isAngel, bool isUpgrade);
    void Show();
    void Hide();

    bool ShowedNoThanks() const { return showedNoThanks_; }

    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

    // Content fields, set in the scene.
    engine::Ref<engine::Image> iconImage;
    engine::Asset<engine::Sprite> angelIcon;
    engine::Asset<engine::Sprite> devilIcon;
    engine::Ref<engine::Label> titleText;
    std::string buildingTitle;
    std::string upgradeTitle;
    engine::Ref<engine::Button> buildButton;
    // Its object carries the animation view that makes it appear.
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<Orvane::Kit::UiScaleAnimationView> panel;
    engine::Ref<Orvane::Kit::FadeAnimationView> background;

private:
    void RaiseBuild() { Build.Raise(); }
    void RaiseSkip() { Skip.Raise(); }
    Orvane::Kit::AbstractAnimationView* NoThanksView() const;

    // Game time, in double precision so a late-session popup does not round its moment.
    double showNoThanksTime_ = 0;
    bool showedNoThanks_ = false;
};

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building
