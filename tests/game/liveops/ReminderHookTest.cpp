// The reminder's hook as the state machine finds it: through the scene's one implementation.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/liveops/PopupReminderCityBuildingHook.h"

#include <gtest/gtest.h>

namespace {

// Keeps the indices it receives, so a test can check that a call made through the base class
// pointer reached this very object.
class RecordingReminder : public PopupReminderCityBuildingHook {
public:
    void OnEnterMainMenu(int32_t levelIndex) override { levels.push_back(levelIndex); }
    std::vector<int32_t> levels;
};

} // namespace

ENGINE_TYPE(RecordingReminder, "Tests.ReminderHook.RecordingReminder", PopupReminderCityBuildingHook);

TEST(ReminderHook, FindsTheScenesImplementationCachesItWeaklyAndWarnsOfSeveral) {
    engine::Engine engine;
    engine::LogCapture log;
    // An empty scene gives null rather than an error, so callers have to be ready for it.
    EXPECT_EQ(PopupReminderCityBuildingHook::Instance(), nullptr);

    auto& first = engine::Object::Create("A").AddComponent<RecordingReminder>();
    ASSERT_EQ(PopupReminderCityBuildingHook::Instance(), &first);
    PopupReminderCityBuildingHook::Instance()->OnEnterMainMenu(3);
    EXPECT_EQ(first.levels, std::vector<int32_t>{3});

    auto& second = engine::Object::Create("B").AddComponent<RecordingReminder>();
    EXPECT_EQ(PopupReminderCityBuildingHook::Instance(), &first) << "cached: no search, no warning";
    EXPECT_TRUE(log.IsQuiet());

    // Destroying A must also end the cached reference. The next call searches again and finds B,
    // by then the sole implementation.
    first.Owner().DestroyImmediate();
    EXPECT_EQ(PopupReminderCityBuildingHook::Instance(), &second);
    // C is added while B still lives, and D after B is gone, so the next search meets two
    // candidates. It returns C and logs the warning.
    auto& third = engine::Object::Create("C").AddComponent<RecordingReminder>();
    second.Owner().DestroyImmediate();
    engine::Object::Create("D").AddComponent<RecordingReminder>();
    EXPECT_EQ(PopupReminderCityBuildingHook::Instance(), &third);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "There is more than one manager of this type in this scene : PopupReminderCityBuildingHook"));
}
