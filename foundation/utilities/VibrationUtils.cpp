#include "foundation/utilities/VibrationUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"

namespace Pellarin::Utilities {
namespace {

// The moment of the last vibration, kept per engine so every run (and test) starts from 0.
class VibrationClock : public engine::EngineModule {
public:
    explicit VibrationClock(engine::Engine&) {}
    double lastVibration = 0;
};

VibrationClock& Clock() { return engine::Engine::Current().Module<VibrationClock>(); }

} // namespace

void VibrationUtils::Vibrate(VibrationType /*type*/) {}

void VibrationUtils::StrongVibrate() { engine::Haptics::Vibrate(); }

void VibrationUtils::VibrateWithCustomMax(float max) {
    VibrationClock& clock = Clock();
    const double now = engine::Time::UnscaledTimeAsDouble();
    if (now - clock.lastVibration > static_cast<double>(max)) {
        engine::Haptics::Vibrate();
        clock.lastVibration = now;
    }
}

double VibrationUtils::LastVibration() { return Clock().lastVibration; }

} // namespace Pellarin::Utilities
