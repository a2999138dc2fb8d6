#pragma once

#include "engine/text/DateTimeOffset.h"
#include "foundation/kit/SingletonMB.h"

namespace Orvane::Kit {

// The live-operations features' clock for calendar time (pickup events). Lives as long as the
// app (its object is kept across scene loads).
class TimeController : public SingletonMB<TimeController> {
public:
    void OnCreate() override;

    // Now, in the device's local zone (TimeTools::GetCurrentLocalTime).
    engine::DateTimeOffset GetCurrentLocalTime() const;
};

} // namespace Orvane::Kit
