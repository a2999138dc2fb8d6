/*
 * Converts between instants and local date-times, reading the engine clock's offset anew for each
 * conversion to local time.
 */
#include "foundation/kit/TimeTools.h"

#include "engine/core/Clock.h"

namespace Orvane::Kit {

engine::DateTimeOffset TimeTools::GetCurrentLocalTime() {
    // With an offset of 120 minutes, 10:00 UTC becomes 12:00 at +02:00, still the same instant.
    return engine::Clock::UtcNow().ToOffset(engine::Clock::LocalOffsetMinutes());
}

engine::DateTimeOffset TimeTools::LongToLocalTime(int64_t unixTimestampSeconds) {
    return engine::DateTimeOffset::FromUnixSeconds(unixTimestampSeconds, engine::Clock::LocalOffsetMinutes());
}

int64_t TimeTools::LocalTimeToLong(const engine::DateTimeOffset& date) { return date.ToUnixSeconds(); }

} // namespace Orvane::Kit
