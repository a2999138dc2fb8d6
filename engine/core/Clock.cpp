/*
 * Computes the wall clock on demand from values in the shared World: a start instant, the unscaled
 * time elapsed and a jump offset, all in ticks. Setting the start or jumping changes only those
 * values, so the next read sees it at once.
 */
#include "engine/core/Clock.h"

#include "engine/core/World.h"

#include <cmath>

namespace engine {

DateTimeOffset Clock::UtcNow() {
    const detail::World& world = detail::World::Get();
    const auto elapsed = static_cast<int64_t>(std::floor(world.unscaledTime * TimeSpan::TicksPerSecond));
    return DateTimeOffset::FromUtcTicks(world.utcStartTicks + elapsed + world.utcJumpTicks);
}

DateTimeOffset Clock::LocalNow() { return UtcNow().ToOffset(detail::World::Get().utcOffsetMinutes); }

void Clock::SetUtcStart(DateTimeOffset start) {
    detail::World& world = detail::World::Get();
    world.utcStartTicks = start.UtcTicks();
    world.utcJumpTicks = 0;
    // Rounded exactly as in UtcNow, so the two cancel: set 10 s into a run, the jump becomes -10 s
    // and UtcNow returns the start itself.
    const auto elapsed = static_cast<int64_t>(std::floor(world.unscaledTime * TimeSpan::TicksPerSecond));
    world.utcJumpTicks = -elapsed; // "now" is the new start
}

void Clock::Jump(TimeSpan span) { detail::World::Get().utcJumpTicks += span.Ticks(); }

int Clock::LocalOffsetMinutes() { return detail::World::Get().utcOffsetMinutes; }

void Clock::SetLocalOffsetMinutes(int minutes) {
    if (minutes < -DateTimeOffset::MaxOffsetMinutes || minutes > DateTimeOffset::MaxOffsetMinutes)
        throw ArgumentError("a UTC offset lies within 14 hours");
    detail::World::Get().utcOffsetMinutes = minutes;
}

} // namespace engine
