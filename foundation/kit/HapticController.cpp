/*
 * Drops pulse requests that arrive before the next allowed game time, which moves only when a
 * pulse plays.
 */
#include "foundation/kit/HapticController.h"

#include "engine/core/Device.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"

namespace Orvane::Kit {

void HapticController::OnCreate() {
    Owner().KeepAcrossLoads();
    // Read once, so changing either field later does not alter the gap in force.
    hapticInterval_ = engine::Device::CurrentPlatform() == engine::Platform::Android ? minHapticIntervalAndroid
                                                                                      : minHapticIntervaliOS;
}

void HapticController::DoHapticMedium() {
    const float now = engine::Time::GameTime();
    // With a gap of 0.2, a pulse at 5.0 blocks requests until 5.2; while game time stands still,
    // they stay blocked.
    if (now < nextHapticTime_) return;
    engine::Haptics::MediumImpact();
    nextHapticTime_ = now + hapticInterval_;
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::HapticController, "Orvane.Kit.HapticController", engine::Component,
            FIELD(minHapticIntervaliOS), FIELD(minHapticIntervalAndroid));
