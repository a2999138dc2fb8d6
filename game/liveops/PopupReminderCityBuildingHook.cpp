#include "game/liveops/PopupReminderCityBuildingHook.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registration.h"

namespace {

engine::Ref<PopupReminderCityBuildingHook> cachedHook;

} // namespace

PopupReminderCityBuildingHook* PopupReminderCityBuildingHook::Instance() {
    if (PopupReminderCityBuildingHook* cached = cachedHook.Get()) return cached;
    const std::vector<PopupReminderCityBuildingHook*> found = engine::FindAll<PopupReminderCityBuildingHook>();
    if (found.empty()) return nullptr;
    if (found.size() >= 2) {
        engine::Log::Warning("There is more than one manager of this type in this scene : " +
                             engine::TypeOf<PopupReminderCityBuildingHook>().ShortName());
    }
    cachedHook = engine::Ref<PopupReminderCityBuildingHook>(found.front());
    return found.front();
}

ENGINE_TYPE(PopupReminderCityBuildingHook, "Liveops.PopupReminderCityBuildingHook", engine::Component);
