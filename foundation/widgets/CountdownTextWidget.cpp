/*
 * Shows a game-time countdown on the label of its own object, as seconds or as minutes and
 * seconds. StartCountdown fixes the finish time, and AfterUpdate measures the time left against it
 * in each late pass, then updates the text, the warning and finally the finish state. The warning
 * changes both the label's colour and the object's scale, always working from the values captured
 * in OnCreate.
 */
#include "foundation/widgets/CountdownTextWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Pellarin::UI::Widgets {

void CountdownTextWidget::OnCreate() {
    text_ = engine::Ref<engine::Label>(Owner().GetComponent<engine::Label>());
    originalColor_ = text_->GetColor();
    // Each pulse is computed from this stored scale, not from the current one, so repeated pulses
    // do not compound.
    originalScale_ = Owner().LocalScale();
    UpdateText(0.0f);
}

void CountdownTextWidget::StartCountdown(float durationInSeconds) {
    timeLeft_ = durationInSeconds;
    timeLeftClamped_ = durationInSeconds;
    durationInSeconds_ = durationInSeconds;
    isCountdownActive_ = true;
    // No clamped time rounds to -1, so the next pass rewrites the label even when the new
    // countdown starts on the number already shown.
    preFormatedTotalSeconds_ = -1;
    countdownFinishTime_ = engine::Time::GameTime() + durationInSeconds;
}

void CountdownTextWidget::AfterUpdate() {
    if (!isCountdownActive_) return;
    timeLeft_ = countdownFinishTime_ - engine::Time::GameTime();
    timeLeftClamped_ = std::max(timeLeft_, 0.0f);
    UpdateText(timeLeftClamped_);
    UpdateWarning(timeLeftClamped_);
    if (timeLeft_ <= 0.0f) {
        // Cleared before the event, so a handler that restarts the countdown is not undone here.
        isCountdownActive_ = false;
        OnCountdownFinished.Raise();
    }
}

void CountdownTextWidget::UpdateText(float timeLeft) {
    // The time is rounded up before it is split, so 59.2 seconds becomes 60 and reads "1:00", not
    // "0:60".
    const int seconds = engine::CeilToInt(timeLeft);
    if (seconds == preFormatedTotalSeconds_) return;
    // 125 seconds splits into 2 and 5, shown as "2:05" or "02:05". Minutes do not roll over into
    // hours: 3600 seconds gives "60:00".
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    switch (timerFormat) {
    case TimerFormat::SecondMinDigit: text_->SetText(fmt::format("{}", seconds)); break;
    case TimerFormat::SecondTwoDigit: text_->SetText(fmt::format("{:02}", seconds)); break;
    case TimerFormat::SecondThreeDigit: text_->SetText(fmt::format("{:03}", seconds)); break;
    case TimerFormat::MinuteMinDigitSecondTwoDigit: text_->SetText(fmt::format("{}:{:02}", minutes, rest)); break;
    case TimerFormat::MinuteTwoDigitSecondTwoDigit: text_->SetText(fmt::format("{:02}:{:02}", minutes, rest)); break;
    default: text_->SetText(""); break;
    }
    preFormatedTotalSeconds_ = seconds;
}

void CountdownTextWidget::UpdateWarning(float timeLeft) {
    if (!useWarning) return;
    // Restoring here also clears the tint and scale that an earlier countdown's warning left
    // behind.
    if (timeLeft > warningDuration) {
        Owner().SetLocalScale(originalScale_);
        text_->SetColor(originalColor_);
        return;
    }
    // 0 at every whole second, 1 at every half second.
    const float pulse = std::sin((timeLeft - std::trunc(timeLeft)) * engine::Pi);
    // With warningScale 1.4, 1.5 seconds left gives a pulse of 1 and 1.4 times the original scale;
    // at zero the pulse is 0 and the scale is back to normal.
    Owner().SetLocalScale(engine::Vector3::Lerp(originalScale_, originalScale_ * warningScale, pulse));
    // At zero the pulse alone would give the original colour, so the end is tested separately and
    // the text stays in the warning colour.
    text_->SetColor(engine::Approximately(timeLeft, 0.0f) ? warningColor
                                                          : engine::Color::Lerp(originalColor_, warningColor, pulse));
}

} // namespace Pellarin::UI::Widgets

ENGINE_ENUM(Pellarin::UI::Widgets::CountdownTextWidget::TimerFormat,
            "Pellarin.UI.Widgets.CountdownTextWidget.TimerFormat", SecondMinDigit, SecondTwoDigit, SecondThreeDigit,
            MinuteMinDigitSecondTwoDigit, MinuteTwoDigitSecondTwoDigit);

ENGINE_TYPE(Pellarin::UI::Widgets::CountdownTextWidget, "Pellarin.UI.Widgets.CountdownTextWidget", engine::Component,
            FIELD(timerFormat), FIELD(useWarning), FIELD(warningDuration), FIELD(warningColor), FIELD(warningScale));
