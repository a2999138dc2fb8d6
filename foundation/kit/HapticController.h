#pragma once

#include "foundation/kit/SingletonMB.h"

namespace Orvane::Kit {

// Plays the medium haptic pulse that the map and the live-operations features give collects,
// rewards and upgrades, at most once per gap so a burst of rewards does not buzz for ever.
// The gap is counted in game (scaled) time and chosen at creation from the platform: Android
// motors need a longer one. Lives as long as the app (its object is kept across scene loads).
//
//     if (auto* haptics = HapticController::Instance()) haptics->DoHapticMedium();
class HapticController : public SingletonMB<HapticController> {
public:
    // Minimum gaps, seconds of game time: every platform but Android, and Android.
    float minHapticIntervaliOS = 0.01f;
    float minHapticIntervalAndroid = 0.2f;

    void OnCreate() override;

    // One medium-impact pulse through the haptics library when the game time has reached the
    // next allowed moment, which then moves to now + the gap; otherwise nothing, and the next
    // allowed moment stays where it was.
    void DoHapticMedium();

    // The gap in force, set at creation; the earliest game time of the next pulse.
    float HapticInterval() const { return hapticInterval_; }
    float NextHapticTime() const { return nextHapticTime_; }

private:
    float hapticInterval_ = 0;
    float nextHapticTime_ = 0;
};

} // namespace Orvane::Kit
