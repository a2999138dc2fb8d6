/*
 * Records requested pulses in a list held by the current engine and answers questions about that
 * list.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

class HapticsState final : public EngineModule {
public:
    explicit HapticsState(Engine&) {}
    static HapticsState& Get() { return Engine::Current().Module<HapticsState>(); }

    // Read by Play at the moment of the request, so flipping it later leaves recorded pulses as
    // they are.
    bool enabled = true;
    std::vector<HapticPulse> pulses;
};

} // namespace

const char* ToString(HapticKind kind) {
    switch (kind) {
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Success: return "Success";
    case HapticKind::Failure: return "Failure";
    case HapticKind::Vibration: return "Vibration";
    }
    return "Unknown";
}

void Haptics::Play(HapticKind kind) {
    HapticsState& state = HapticsState::Get();
    // With the switch off, a Success pulse is marked suppressed while a Vibration pulse is not.
    const bool suppressed = !state.enabled && kind != HapticKind::Vibration;
    state.pulses.push_back({kind, Time::FrameCount(), Time::UnscaledTimeAsDouble(), suppressed});
}

bool Haptics::IsEnabled() { return HapticsState::Get().enabled; }

void Haptics::SetEnabled(bool on) { HapticsState::Get().enabled = on; }

// A reference to the live list: a later Play may reallocate it and invalidate iterators, and
// ClearPulses empties it.
const std::vector<HapticPulse>& Haptics::Pulses() { return HapticsState::Get().pulses; }

// Each comparison adds 0 or 1. One felt and one suppressed Warning count as 1, or as 2 with
// includeSuppressed.
int Haptics::Count(HapticKind kind, bool includeSuppressed) {
    int count = 0;
    for (const HapticPulse& pulse : HapticsState::Get().pulses)
        count += pulse.kind == kind && (includeSuppressed || !pulse.suppressed);
    return count;
}

void Haptics::ClearPulses() { HapticsState::Get().pulses.clear(); }

} // namespace engine
