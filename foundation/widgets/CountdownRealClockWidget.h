#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
} // namespace engine

namespace Pellarin::UI::Widgets {

// A countdown to a wall-clock end time on the device's local clock, shown as "hh:mm" and a fill
// of the time left over a given period. The display changes only when the whole minutes left
// change; the span last shown survives a restart, so a new countdown whose whole minutes match
// it shows nothing new until they change.
class CountdownRealClockWidget : public engine::Component {
public:
    bool IsCountdownActive() const { return isCountdownActive_; }
    engine::DateTimeOffset EndTime() const { return endTime_; }
    // The span a full fill stands for.
    engine::TimeSpan TimePeriod() const { return timePeriod_; }

    void StartCountdown(engine::DateTimeOffset endTime, engine::TimeSpan timePeriod);

    void OnCreate() override;
    void AfterUpdate() override;

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Label> timerText;

    engine::Event<> OnCountdownFinished;

private:
    void ResetCountdown();

    bool isCountdownActive_ = false;
    engine::DateTimeOffset endTime_;
    engine::TimeSpan timePeriod_;
    engine::TimeSpan lastCountdownTimeSpan_;
};

} // namespace Pellarin::UI::Widgets
