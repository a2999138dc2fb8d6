/*
 * Compares the event's name with two known ones and returns either way, changing nothing.
 */
#include "game/debug/AppEventTester.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(AppEventTester, "AppEventTester", engine::Component);

void AppEventTester::OnAppEvent(std::string_view eventName) {
    if (eventName == "Info") return;
    if (eventName == "Reward") return;
}
