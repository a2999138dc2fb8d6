/*
 * Reads and sets the clocks kept in the one World; Time stores nothing itself, so every call sees
 * the current values. Getters narrow to float unless named AsDouble, and the setters for fixed
 * step and scale check their argument before storing it.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {
namespace {
detail::World& W() { return detail::World::Get(); }
} // namespace

float Time::DeltaTime() {
    // Code shared by frame and physics callbacks can therefore integrate with DeltaTime() in both.
    const detail::World& world = W();
    return static_cast<float>(world.inPhysicsStep ? world.fixedStep : world.deltaTime);
}
float Time::GameTime() { return static_cast<float>(W().gameTime); }
double Time::GameTimeAsDouble() { return W().gameTime; }
std::string Time::GameTimeText() { return fmt::format("{:.2f} s", W().gameTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(W().unscaledDelta); }
float Time::UnscaledTime() { return static_cast<float>(W().unscaledTime); }
double Time::UnscaledTimeAsDouble() { return W().unscaledTime; }

float Time::FixedStep() { return static_cast<float>(W().fixedStep); }
void Time::SetFixedStep(float seconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too; isfinite then stops infinity.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Error("Fixed step must be positive and finite, got {}; keeping {}", seconds, W().fixedStep);
        return;
    }
    W().fixedStep = seconds;
}
bool Time::InPhysicsStep() { return W().inPhysicsStep; }

float Time::Scale() { return W().timeScale; }
void Time::SetScale(float scale) {
    // Zero passes, unlike for the fixed step, because it is how game time is paused.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Error("Time scale must be zero or positive and finite, got {}; keeping {}", scale, W().timeScale);
        return;
    }
    W().timeScale = scale;
}

int64_t Time::FrameCount() { return W().frame; }

int32_t Time::TickCount() {
    // Keeps the low 32 bits of the whole milliseconds: 2147483.648 s is 2147483648 ms and reads as
    // -2147483648. Compare ticks by wrapped difference, not by size.
    const auto milliseconds = static_cast<int64_t>(std::floor(W().unscaledTime * 1000.0));
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(milliseconds)));
}

int Time::TargetFrameRate() { return W().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { W().targetFrameRate = framesPerSecond; }

} // namespace engine
