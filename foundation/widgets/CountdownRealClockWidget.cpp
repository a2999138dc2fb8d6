/*
 * Counts down to a wall-clock end time by reading the local clock in each late pass while active.
 * The fill and label are written only when the number of whole minutes left differs from the last
 * one shown. ResetCountdown gives the idle display both at creation and on expiry.
 */
#include "foundation/widgets/CountdownRealClockWidget.h"

#include "engine/core/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Pellarin::UI::Widgets {

void CountdownRealClockWidget::OnCreate() {
    lastCountdownTimeSpan_ = engine::TimeSpan();
    ResetCountdown();
}

void CountdownRealClockWidget::ResetCountdown() {
    timerText->SetText("00:00");
    fillImage->SetFillAmount(0.0f);
    isCountdownActive_ = false;
}

void CountdownRealClockWidget::StartCountdown(engine::DateTimeOffset endTime, engine::TimeSpan timePeriod) {
    isCountdownActive_ = true;
    endTime_ = endTime;
    timePeriod_ = timePeriod;
}

void CountdownRealClockWidget::AfterUpdate() {
    if (!isCountdownActive_) return;
    const engine::TimeSpan remaining = endTime_ - engine::Clock::LocalNow();
    // The comparison is strict, so a remaining time of exactly zero still counts as running.
    if (remaining < engine::TimeSpan()) {
        // The reset comes before the event, so a countdown started by a handler keeps its active
        // flag.
        ResetCountdown();
        OnCountdownFinished.Raise();
        return;
    }
    // Integer division drops the seconds: 5:59 and 5:01 both give 5 and change nothing, while 4:59
    // gives 4 and redraws.
    if (remaining.Ticks() / engine::TimeSpan::TicksPerMinute ==
        lastCountdownTimeSpan_.Ticks() / engine::TimeSpan::TicksPerMinute) {
        return;
    }
    lastCountdownTimeSpan_ = remaining;
    // The ratio in double; an empty period has no fraction to show.
    const double ratio = timePeriod_.Ticks() != 0
                             ? static_cast<double>(remaining.Ticks()) / static_cast<double>(timePeriod_.Ticks())
                             : 0.0;
    // 15 minutes left of a 60 minute period fills 0.25.
    fillImage->SetFillAmount(static_cast<float>(ratio));
    timerText->SetText(remaining.ToHoursMinutesText());
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::CountdownRealClockWidget, "Pellarin.UI.Widgets.CountdownRealClockWidget",
            engine::Component, FIELD(fillImage), FIELD(timerText));
