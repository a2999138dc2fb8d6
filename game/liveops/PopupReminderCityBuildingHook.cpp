/*
 * Finds the active city-building reminder by its base type.
 */
#include "game/liveops/PopupReminderCityBuildingHook.h"

#include "engine/core/Ref.h"
#include "engine/core/Registration.h"
#include "foundation/kit/SingletonMB.h"

namespace {

// Shared by all callers, so the search result is kept between calls.
engine::Ref<PopupReminderCityBuildingHook> cachedHook;

} // namespace

PopupReminderCityBuildingHook* PopupReminderCityBuildingHook::Instance() { return Orvane::Kit::FindSingle(cachedHook); }

ENGINE_TYPE(PopupReminderCityBuildingHook, "Liveops.PopupReminderCityBuildingHook", engine::Component);
