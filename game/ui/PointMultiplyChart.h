#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

class AutoAnimation;
namespace engine {
class Button;
}

namespace UI {

// The win panels' swinging-pin chart. The pin sweeps bands of x8, x4, x2 and x1; the reward
// button stops it and offers a rewarded video that pays the band under the pin, the no-thanks
// button stops it and keeps x1. The chart only decides the multiplier; the panel pays.
class PointMultiplyChart : public engine::Component {
public:
    static constexpr const char* MultiplierPlacement = "Multiplier";
    static constexpr const char* PointMultiplyEvent = "Rewarded:PointMultiply";

    // --- set in the scene ---
    // Its isEnabled flag swings (true) or freezes (false) the pin.
    engine::Ref<AutoAnimation> pin;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Button> noThanksButton;

    // The final multiplier, once per activation: 8, 4, 2 or 1.
    engine::Event<int32_t> MultiplyEarned;
    // Either button stopped the pin (the reward button raises it again on each tap).
    engine::Event<> PinStopped;

    // The band of a pin angle in degrees, taken into (-180, 180] first. 15 and -15 belong to
    // x8, 30 and -30 to x4, 45 and -45 to x1.
    static int32_t MultiplierOfAngle(float degrees);

    // Both buttons interactable, the pin swinging.
    void Activate();
    // The owning panels hand over the run's coins; the chart has no use for them.
    void SetMoney(int32_t currencyPanelCollectedMoney);
    // The band under the pin, swinging or not.
    int32_t GetMultiplier() const;
    // The live preview: 1 once the pin is stopped, else the band under it. `changed` is set
    // when the result differs from the last preview and left alone otherwise, so callers clear
    // it before asking.
    int32_t GetMultiplier(bool& changed);

    void RewardButtonClicked();
    void NoThanksButtonClicked();
    // The video's answer: the frozen pin's band when it was watched to the end, else 1.
    void GetReward(bool isCompleted);

    // The pin's z angle in (-180, 180] degrees, to a thousandth; 0 without a pin.
    float PinAngle() const;
    bool IsSwinging() const;
    // The last preview value (0 before the first); kept across activations.
    int32_t LastPreview() const { return multiplier_; }

    void OnCreate() override;

private:
    void SetButtonsInteractable(bool interactable);
    void StopPin();

    int32_t multiplier_ = 0;
};

} // namespace UI
