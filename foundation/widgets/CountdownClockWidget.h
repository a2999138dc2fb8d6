#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
} // namespace engine

namespace Pellarin::UI::Widgets {

// A countdown on game time, shown as a filled image (time left over the duration) and a
// whole-seconds text, with an optional pulsing warning tint in the last seconds. The caller
// decides what the end means by subscribing to OnCountdownFinished.
//
// The display follows in the late per-frame pass, after every Update; the text is rewritten only
// when the whole seconds change.
class CountdownClockWidget : public engine::Component {
public:
    enum class TimerFormat { SecondMinDigit = 0, SecondTwoDigit = 1, SecondThreeDigit = 2 };

    bool IsCountdownActive() const { return isCountdownActive_; }
    float DurationInSeconds() const { return durationInSeconds_; }
    // Finish time minus game time: negative once past.
    float TimeLeft() const { return timeLeft_; }
    float TimeLeftClamped() const { return timeLeftClamped_; }

    // Starts, or restarts, a countdown; the display changes at the next late pass.
    void StartCountdown(float durationInSeconds);

    void OnCreate() override;
    void AfterUpdate() override;

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Label> timerText;
    TimerFormat timerFormat = TimerFormat::SecondMinDigit;
    bool useWarning = false;
    float warningDuration = 3.0f;
    engine::Color warningColor{0.0f, 0.0f, 0.0f, 0.0f};

    // Raised once, in the first late pass at or after the finish time.
    engine::Event<> OnCountdownFinished;

private:
    void UpdateText(float timeLeft);
    void UpdateWarning(float timeLeft);

    bool isCountdownActive_ = false;
    float durationInSeconds_ = 0.0f;
    float timeLeft_ = 0.0f;
    float timeLeftClamped_ = 0.0f;
    engine::Color originalFillColor_;
    engine::Color originalTextColor_;
    float countdownFinishTime_ = 0.0f;
    // Whole seconds last written; -1 forces the next write.
    int preFormatedTotalSeconds_ = -1;
};

} // namespace Pellarin::UI::Widgets
