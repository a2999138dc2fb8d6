#pragma once

#include "engine/text/DateTimeOffset.h"
#include "engine/text/TimeSpan.h"

namespace engine {

// The wall clock as the game sees it: a start instant plus unscaled time, so runs are
// deterministic, and tests can set the start or jump it both ways. The device's local zone is
// a fixed offset from UTC (no daylight-saving rules).
class Clock {
public:
    static DateTimeOffset UtcNow();
    // Now, expressed in the local zone.
    static DateTimeOffset LocalNow();
    static void SetUtcStart(DateTimeOffset start);
    // Moves "now" forward (or backward, with a negative span) without running frames.
    static void Jump(TimeSpan span);
    static int LocalOffsetMinutes();
    static void SetLocalOffsetMinutes(int minutes);
};

} // namespace engine
