/*
 * Turns the angle of a swinging pin into a coin multiplier and reports it through MultiplyEarned.
 * Activate starts the swing and enables the buttons; either button stops the pin. The reward path
 * pays the pin's multiplier after a completed video, while declining or breaking off the video
 * pays 1. The angle is not stored at the stop but read again from the pin, which must therefore
 * stay still until the reward is raised.
 */
#include "game/ui/PointMultiplyChart.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/utilities/AutoAnimation.h"

#include <cmath>

namespace UI {

namespace {

// Long enough for the stop to show before the video covers the screen.
constexpr float kVideoDelay = 0.1f;

} // namespace

int32_t PointMultiplyChart::MultiplierOfAngle(float degrees) {
    // Folds the angle into the range -180 to 180; fmod keeps the sign, hence the step for
    // negatives. So -370 becomes -10, then 350, then -10 again, and earns 8.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    if (z > 180.0f) z -= 360.0f;
    const float a = std::fabs(z);
    if (a <= 15.0f) return 8;
    if (a <= 30.0f) return 4;
    // Unlike the bands above, this one excludes its edge: 30 earns 4, 44.9 earns 2 and 45 earns 1.
    if (a < 45.0f) return 2;
    return 1;
}

void PointMultiplyChart::OnCreate() {
    if (engine::Button* button = rewardButton.Get()) button->onClick.Add(this, &PointMultiplyChart::RewardButtonClicked);
    if (engine::Button* button = noThanksButton.Get())
        button->onClick.Add(this, &PointMultiplyChart::NoThanksButtonClicked);
}

void PointMultiplyChart::Activate() {
    SetButtonsInteractable(true);
    if (AutoAnimation* swing = pin.Get()) swing->isEnabled = true;
    else engine::Log::Error("{}: no pin to swing", Describe());
}

void PointMultiplyChart::SetMoney(int32_t /*currencyPanelCollectedMoney*/) {}

float PointMultiplyChart::PinAngle() const {
    const AutoAnimation* swing = pin.Get();
    if (swing == nullptr) return 0;
    float z = swing->Owner().EulerAngles().z;
    // A reading of 350 becomes -10, so the caller gets a signed angle around the centre.
    if (z > 180.0f) z -= 360.0f;
    // Read to a thousandth of a degree: the rotation's float round trip would otherwise move a
    // pin placed on a band's edge just past it.
    return std::round(z * 1000.0f) / 1000.0f;
}

bool PointMultiplyChart::IsSwinging() const {
    const AutoAnimation* swing = pin.Get();
    return swing != nullptr && swing->isEnabled;
}

int32_t PointMultiplyChart::GetMultiplier() const { return MultiplierOfAngle(PinAngle()); }

// `changed` is set to true on a change and never cleared, so the caller must start it at false. A
// stopped pin counts as 1 here, whereas the overload above still reads its angle.
int32_t PointMultiplyChart::GetMultiplier(bool& changed) {
    const int32_t result = IsSwinging() ? GetMultiplier() : 1;
    if (result != multiplier_) {
        multiplier_ = result;
        changed = true;
    }
    return result;
}

void PointMultiplyChart::StopPin() {
    if (AutoAnimation* swing = pin.Get()) swing->isEnabled = false;
    PinStopped.Raise();
}

void PointMultiplyChart::RewardButtonClicked() {
    StopPin();
    // Without a video the chart waits, still tappable: the player may try again or decline.
    if (!engine::OrvanePlume::IsRewardedVideoAvailable()) return;
    SetButtonsInteractable(false);
    // The delay runs on unscaled time, so it passes even at time scale 0.
    engine::Tweens::DelayedCall(*this, kVideoDelay, [this] {
        engine::Ref<PointMultiplyChart> self(this);
        engine::OrvanePlume::ShowRewardedVideo(
            [self](bool watched) {
                if (PointMultiplyChart* chart = self.Get()) chart->GetReward(watched);
            },
            MultiplierPlacement);
    }).Unscaled();
}

void PointMultiplyChart::GetReward(bool isCompleted) {
    int32_t multiply = 1;
    if (isCompleted) {
        engine::OrvanePlume::TrackCustomEvent(PointMultiplyEvent);
        // A pin stopped at 20 degrees gives 4 here.
        multiply = GetMultiplier();
    }
    MultiplyEarned.Raise(multiply);
}

// Raises the result at once, with no video involved; the buttons then stay off until Activate.
void PointMultiplyChart::NoThanksButtonClicked() {
    StopPin();
    SetButtonsInteractable(false);
    MultiplyEarned.Raise(1);
}

void PointMultiplyChart::SetButtonsInteractable(bool interactable) {
    if (engine::Button* button = rewardButton.Get()) button->SetInteractable(interactable);
    if (engine::Button* button = noThanksButton.Get()) button->SetInteractable(interactable);
}

} // namespace UI

ENGINE_TYPE(UI::PointMultiplyChart, "UI.PointMultiplyChart", engine::Component, FIELD(pin), FIELD(rewardButton),
            FIELD(noThanksButton));
