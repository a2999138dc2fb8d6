/*
 * Offers the local clock as a component on an object that survives scene loads; it stores no time,
 * so each call reads the clock afresh.
 */
#include "foundation/kit/TimeController.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "foundation/kit/TimeTools.h"

namespace Orvane::Kit {

void TimeController::OnCreate() { Owner().KeepAcrossLoads(); }

engine::DateTimeOffset TimeController::GetCurrentLocalTime() const { return TimeTools::GetCurrentLocalTime(); }

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::TimeController, "Orvane.Kit.TimeController", engine::Component);
