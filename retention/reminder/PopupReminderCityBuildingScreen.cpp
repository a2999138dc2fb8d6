/*
 * Presents the building offer and delays its no-thanks button. The caller uses SetType and then
 * Show, which rewinds the animations, plays the background and panel, and sets a deadline in game
 * time. Update plays the button's animation once that deadline has passed, and showedNoThanks_
 * keeps it to one play for each Show. Clicks are passed on through RaiseBuild and RaiseSkip;
 * hiding the screen is left to whoever handles them.
 */
#include "retention/reminder/PopupReminderCityBuildingScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

// The two parts are independent: if the image or the label is missing, it is logged and the other
// is still set.
void PopupReminderCityBuildingScreen::SetType(bool isAngel, bool isUpgrade) {
    if (iconImage != nullptr) iconImage->SetSprite((isAngel ? angelIcon : devilIcon).Get());
    else engine::Log::Error("{}: iconImage is not set", Describe());
    if (titleText != nullptr) titleText->SetText(isUpgrade ? upgradeTitle : buildingTitle);
    else engine::Log::Error("{}: titleText is not set", Describe());
}

void PopupReminderCityBuildingScreen::Show() {
    // Cleared at each Show, so the button waits out its delay again when the screen is reused.
    showedNoThanks_ = false;
    showNoThanksTime_ = engine::Time::GameTimeAsDouble() + NoThanksDelay;
    Owner().SetActive(true);
    if (background != nullptr) background->Rewind(false);
    if (panel != nullptr) panel->Rewind(false);
    // Rewound here with the others but not played below: Update starts it after the delay.
    if (auto* noThanks = NoThanksView()) noThanks->Rewind(false);
    if (background != nullptr) background->Play();
    if (panel != nullptr) panel->Play();
}

void PopupReminderCityBuildingScreen::Hide() { Owner().SetActive(false); }

// Buttons are hooked up once here and not in Show, so showing the screen again does not add the
// handlers a second time.
void PopupReminderCityBuildingScreen::OnFirstFrame() {
    if (buildButton != nullptr) buildButton->onClick.Add(this, &PopupReminderCityBuildingScreen::RaiseBuild);
    else engine::Log::Error("{}: buildButton is not set", Describe());
    if (noThanksButton != nullptr) noThanksButton->onClick.Add(this, &PopupReminderCityBuildingScreen::RaiseSkip);
    else engine::Log::Error("{}: noThanksButton is not set", Describe());
}

void PopupReminderCityBuildingScreen::Update() {
    // Uses the same game clock as Show, so the two times can be compared directly.
    if (showedNoThanks_ || engine::Time::GameTimeAsDouble() < showNoThanksTime_) return;
    // Set before the view is looked up, so a button without an animation view logs one error for
    // this Show, not one each frame.
    showedNoThanks_ = true;
    if (auto* noThanks = NoThanksView()) noThanks->Play();
}

void PopupReminderCityBuildingScreen::OnDestroy() {
    // Mirrors OnFirstFrame: a button that outlives the screen must not keep handlers that point to
    // it.
    if (buildButton != nullptr) buildButton->onClick.Remove(this, &PopupReminderCityBuildingScreen::RaiseBuild);
    if (noThanksButton != nullptr) noThanksButton->onClick.Remove(this, &PopupReminderCityBuildingScreen::RaiseSkip);
}

Orvane::Kit::AbstractAnimationView* PopupReminderCityBuildingScreen::NoThanksView() const {
    engine::Button* button = noThanksButton.Get();
    // No log here, since OnFirstFrame already reports a missing button. Callers must test the
    // result for null.
    if (button == nullptr) return nullptr;
    auto* view = button->Owner().GetComponent<Orvane::Kit::AbstractAnimationView>();
    if (view == nullptr) engine::Log::Error("{}: the no-thanks button has no animation view", Describe());
    return view;
}

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building

ENGINE_TYPE(Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingScreen,
            "Orvane.Optimisation.Popup_Reminder_City_Building.PopupReminderCityBuildingScreen", engine::Component,
            FIELD(iconImage), FIELD(angelIcon), FIELD(devilIcon), FIELD(titleText), FIELD(buildingTitle),
            FIELD(upgradeTitle), FIELD(buildButton), FIELD(noThanksButton), FIELD(panel), FIELD(background));
