#pragma once

#include "engine/text/DateTimeOffset.h"

#include <cstdint>

namespace Orvane::Kit {

// Calendar time for the live-operations features: the device's local date-time and whole Unix
// seconds, the form timestamps are stored in. The local zone is the engine clock's fixed offset
// from UTC (engine::Clock::LocalOffsetMinutes); "now" is the engine's deterministic wall clock.
class TimeTools {
public:
    // Now (read from the UTC clock), expressed in the local zone.
    static engine::DateTimeOffset GetCurrentLocalTime();
    // The instant `unixTimestampSeconds` after 1970-01-01 00:00:00 UTC, in the local zone.
    // ArgumentError for an instant outside years 1 to 9999.
    static engine::DateTimeOffset LongToLocalTime(int64_t unixTimestampSeconds);
    // Whole Unix seconds of the instant, whatever its offset; the fraction of a second is
    // dropped (rounded towards the past, so one instant always gives one number).
    static int64_t LocalTimeToLong(const engine::DateTimeOffset& date);
};

} // namespace Orvane::Kit
