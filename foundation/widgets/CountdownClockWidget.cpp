/*
 * Runs a countdown against game time and mirrors it on a fill image and a label. StartCountdown
 * only records the finish time and resets state; AfterUpdate then recomputes the time left from
 * that finish time in each late pass, so no frame error adds up. The clamped time goes to the text
 * and the warning tint, and the finish event comes last. OnCreate has to run first, because the
 * tint blends from the colours it captures.
 */
#include "foundation/widgets/CountdownClockWidget.h"

#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Pellarin::UI::Widgets {

void CountdownClockWidget::OnCreate() {
    originalFillColor_ = fillImage->GetColor();
    originalTextColor_ = timerText->GetColor();
    fillImage->SetFillAmount(0.0f);
    UpdateText(0.0f);
}

void CountdownClockWidget::StartCountdown(float durationInSeconds) {
    timeLeft_ = durationInSeconds;
    timeLeftClamped_ = durationInSeconds;
    durationInSeconds_ = durationInSeconds;
    isCountdownActive_ = true;
    // The displayed seconds come from a time clamped to 0 or more, so -1 matches none of them and
    // the first pass writes the label even if the number is unchanged.
    preFormatedTotalSeconds_ = -1;
    countdownFinishTime_ = engine::Time::GameTime() + durationInSeconds;
}

void CountdownClockWidget::AfterUpdate() {
    if (!isCountdownActive_) return;
    timeLeft_ = countdownFinishTime_ - engine::Time::GameTime();
    timeLeftClamped_ = std::max(timeLeft_, 0.0f);
    // A zero duration has no fraction to show; it ends in this pass anyway.
    fillImage->SetFillAmount(durationInSeconds_ != 0.0f ? engine::Clamp01(timeLeft_ / durationInSeconds_) : 0.0f);
    UpdateText(timeLeftClamped_);
    UpdateWarning(timeLeftClamped_);
    // The flag drops before the event is raised, so a handler can call StartCountdown and the new
    // countdown stays active.
    if (timeLeft_ <= 0.0f) {
        isCountdownActive_ = false;
        OnCountdownFinished.Raise();
    }
}

void CountdownClockWidget::UpdateText(float timeLeft) {
    // Rounding up keeps a started second on screen: 2.1 seconds left shows 3, and 0 appears only
    // when the time is up.
    const int seconds = engine::CeilToInt(timeLeft);
    if (seconds == preFormatedTotalSeconds_) return;
    switch (timerFormat) {
    case TimerFormat::SecondMinDigit: timerText->SetText(fmt::format("{}", seconds)); break;
    // 7 seconds gives "07" here and "007" in the next case; longer numbers are not cut.
    case TimerFormat::SecondTwoDigit: timerText->SetText(fmt::format("{:02}", seconds)); break;
    case TimerFormat::SecondThreeDigit: timerText->SetText(fmt::format("{:03}", seconds)); break;
    default: timerText->SetText(""); break;
    }
    preFormatedTotalSeconds_ = seconds;
}

void CountdownClockWidget::UpdateWarning(float timeLeft) {
    if (!useWarning) return;
    if (timeLeft > warningDuration) {
        timerText->SetColor(originalTextColor_);
        fillImage->SetColor(originalFillColor_);
        return;
    }
    // The pulse below is 0 at a whole second and would end on the original colours, so the end
    // gets the full warning colour. It stays until a later countdown recolours it.
    if (engine::Approximately(timeLeft, 0.0f)) {
        timerText->SetColor(warningColor);
        fillImage->SetColor(warningColor);
        return;
    }
    // 0 at every whole second, 1 at every half second.
    const float pulse = std::sin((timeLeft - std::trunc(timeLeft)) * engine::Pi);
    // With 2.25 seconds left the fraction is 0.25 and the pulse about 0.71, so both colours sit
    // 71% of the way to warningColor.
    timerText->SetColor(engine::Color::Lerp(originalTextColor_, warningColor, pulse));
    fillImage->SetColor(engine::Color::Lerp(originalFillColor_, warningColor, pulse));
}

} // namespace Pellarin::UI::Widgets

ENGINE_ENUM(Pellarin::UI::Widgets::CountdownClockWidget::TimerFormat,
            "Pellarin.UI.Widgets.CountdownClockWidget.TimerFormat", SecondMinDigit, SecondTwoDigit, SecondThreeDigit);

ENGINE_TYPE(Pellarin::UI::Widgets::CountdownClockWidget, "Pellarin.UI.Widgets.CountdownClockWidget", engine::Component,
            FIELD(fillImage), FIELD(timerText), FIELD(timerFormat), FIELD(useWarning), FIELD(warningDuration),
            FIELD(warningColor));
