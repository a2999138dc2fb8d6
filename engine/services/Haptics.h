#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class HapticKind {
    LightImpact, MediumImpact, HeavyImpact, // impacts of the haptics library
    Warning, Success, Failure,              // notifications of the haptics library
    Vibration,                              // a plain device vibration
};

const char* ToString(HapticKind kind);

// One pulse asked for, whether it was felt or not.
struct HapticPulse {
    HapticKind kind = HapticKind::LightImpact;
    int64_t frame = 0;
    double time = 0;        // unscaled seconds
    bool suppressed = false; // the switch was off
};

// Haptic pulses and device vibration. Nothing is felt: every pulse is recorded so tests and
// the runner can count them. The switch turns the haptics library off (its impacts and
// notifications are then recorded as suppressed); the plain device vibration does not go
// through the library and is never suppressed by it.
class Haptics {
public:
    static void Play(HapticKind kind);
    static void LightImpact() { Play(HapticKind::LightImpact); }
    static void MediumImpact() { Play(HapticKind::MediumImpact); }
    static void HeavyImpact() { Play(HapticKind::HeavyImpact); }
    static void WarningNotification() { Play(HapticKind::Warning); }
    static void SuccessNotification() { Play(HapticKind::Success); }
    static void FailureNotification() { Play(HapticKind::Failure); }
    static void Vibrate() { Play(HapticKind::Vibration); }

    // On by default.
    static bool IsEnabled();
    static void SetEnabled(bool on);

    static const std::vector<HapticPulse>& Pulses();
    // Pulses of one kind; felt ones only unless asked otherwise.
    static int Count(HapticKind kind, bool includeSuppressed = false);
    static void ClearPulses();
};

} // namespace engine
