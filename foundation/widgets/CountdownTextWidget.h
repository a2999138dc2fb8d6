#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Label;
}

namespace Pellarin::UI::Widgets {

// A countdown on game time shown by the text on this widget's own object, in seconds or minutes
// and seconds, with an optional warning that tints the text and pulses its object's scale.
class CountdownTextWidget : public engine::Component {
public:
    enum class TimerFormat {
        SecondMinDigit = 0,
        SecondTwoDigit = 1,
        SecondThreeDigit = 2,
        MinuteMinDigitSecondTwoDigit = 3,
        MinuteTwoDigitSecondTwoDigit = 4,
    };

    bool IsCountdownActive() const { return isCountdownActive_; }
    float DurationInSeconds() const { return durationInSeconds_; }
    float TimeLeft() const { return timeLeft_; }
    float TimeLeftClamped() const { return timeLeftClamped_; }

    // Starts, or restarts, a countdown; the text changes at the next late pass.
    void StartCountdown(float durationInSeconds);

    void OnCreate() override;
    void AfterUpdate() override;

    TimerFormat timerFormat = TimerFormat::SecondMinDigit;
    bool useWarning = false;
    float warningDuration = 3.0f;
    engine::Color warningColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Scale factor at the peak of each warning pulse.
    float warningScale = 1.4f;

    engine::Event<> OnCountdownFinished;

private:
    void UpdateText(float timeLeft);
    void UpdateWarning(float timeLeft);

    engine::Ref<engine::Label> text_;
    bool isCountdownActive_ = false;
    float durationInSeconds_ = 0.0f;
    float timeLeft_ = 0.0f;
    float timeLeftClamped_ = 0.0f;
    engine::Color originalColor_;
    engine::Vector3 originalScale_;
    float countdownFinishTime_ = 0.0f;
    int preFormatedTotalSeconds_ = -1;
};

} // namespace Pellarin::UI::Widgets
