/*
 * Tests repeating local notifications: what survives an engine restart, how the next firing time
 * follows the UTC clock, what a scripted backend records, and which time spans are refused.
 * Initialise has to come before scheduling, and the pending list is what most checks read. The
 * restart test hands one data folder from a first engine to a second, so the stored state is the
 * only link between them.
 */
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/services/LocalNotifications.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <limits>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64.0;

std::filesystem::path FreshFolder(const char* name) {
    // The process id keeps parallel test runs apart. Leftovers of an earlier run are removed,
    // because a stored notification would otherwise be loaded as pending.
    auto folder = std::filesystem::temp_directory_path() / fmt::format("io-notifications-{}-{}", name, getpid());
    std::filesystem::remove_all(folder);
    return folder;
}

EngineSettings WithData(const std::filesystem::path& folder) {
    EngineSettings settings;
    settings.device.dataDirectory = folder;
    return settings;
}

TEST(NotificationsTest, CancelThenScheduleLeavesExactlyOneAndItSurvivesARestart) {
    const auto folder = FreshFolder("restart");
    // Neither engine is stepped or has its clock changed, so the default UTC start is the base for
    // the expected firing time.
    const DateTimeOffset start = DateTimeOffset::FromUnixSeconds(EngineSettings{}.utcStartUnixSeconds);
    {
        // The inner scope destroys this engine before the second one opens the same folder.
        Engine engine(WithData(folder));
        LocalNotifications::Initialise({});
        LocalNotifications::ScheduleRepeating(60, 3600, "Old", "old text", 1);
        LocalNotifications::ScheduleRepeating(60, 3600, "Other", "other", 2);
        LocalNotifications::CancelAll();
        LocalNotifications::ScheduleRepeating(120, 169200, "Come back", "Your event waits", 1);
        ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    }
    Engine engine(WithData(folder));
    const auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    const ScheduledNotification& kept = pending[0].notification;
    EXPECT_EQ(kept.id, 1);
    EXPECT_EQ(kept.title, "Come back");
    EXPECT_EQ(kept.text, "Your event waits");
    EXPECT_EQ(kept.profile, "default");
    EXPECT_EQ(kept.badge, -1);
    EXPECT_EQ(kept.userData, "");
    EXPECT_EQ(pending[0].nextFire, start + TimeSpan::FromSeconds(120));
    std::filesystem::remove_all(folder);
}

TEST(NotificationsTest, NextFireFollowsTheUtcClock) {
    Engine engine;
    LocalNotifications::Initialise({});
    LocalNotifications::ScheduleRepeating(10, 100, "T", "B", 1);
    const DateTimeOffset first = Clock::UtcNow() + TimeSpan::FromSeconds(10);
    struct Case {
        double jumpSeconds; // cumulative
        double expectedOffset;
    };
    // The first firing is at +10 s, then every 100 s. At exactly +10 it still counts as next; at
    // +10.5 the next is +110. At +1000 the firing at +910 has passed, so the next is +1010.
    for (const Case& c : {Case{5, 10}, Case{10, 10}, Case{10.5, 110}, Case{110, 110}, Case{1000, 1010}}) {
        Clock::SetUtcStart(DateTimeOffset::FromUnixSeconds(EngineSettings{}.utcStartUnixSeconds) +
                           TimeSpan::FromSeconds(c.jumpSeconds));
        // The offsets count from the start of the clock, but first already contains 10 seconds, so
        // these are taken off again.
        EXPECT_EQ(LocalNotifications::Pending().at(0).nextFire, first + TimeSpan::FromSeconds(c.expectedOffset - 10))
            << "at +" << c.jumpSeconds << " s";
    }
}

TEST(NotificationsTest, ScriptedBackendRecordsCallsAndSettings) {
    Engine engine;
    auto scripted = std::make_unique<ScriptedNotifications>();
    ScriptedNotifications& backend = *scripted;
    LocalNotifications::SetBackend(std::move(scripted));
    EXPECT_THROW(LocalNotifications::ScheduleRepeating(1, 1, "a", "b", 1), StateError);
    LocalNotifications::Initialise({false, 0, false});
    engine.Step(kFrame);
    LocalNotifications::CancelAll();
    LocalNotifications::ScheduleRepeating(1, 2, "a", "b", 1);
    LocalNotifications::ScheduleRepeating(3, 4, "c", "d", 1); // same id replaces
    // The refused call before Initialise leaves no record. That makes four: Initialise, CancelAll
    // and two schedules, of which the second replaced the first in the pending list.
    ASSERT_EQ(backend.Calls().size(), 4u);
    EXPECT_EQ(backend.Calls()[0].what, "Initialise");
    EXPECT_EQ(backend.Calls()[0].frame, 0);
    EXPECT_EQ(backend.Calls()[1].what, "CancelAll");
    EXPECT_EQ(backend.Calls()[3].what, "Schedule 1");
    EXPECT_EQ(backend.Calls()[3].frame, 1);
    EXPECT_FALSE(backend.LastSettings().gameHandlesReceived);
    EXPECT_FALSE(backend.LastSettings().autoIncrementIdentifiers);
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].notification.title, "c");
    EXPECT_TRUE(LocalNotifications::RequestAuthorisation());
}

TEST(NotificationsTest, BadSpansAreRefusedAndNothingIsScheduled) {
    Engine engine;
    LocalNotifications::Initialise({});
    // The last pair is finite and positive but still refused, so there is an upper limit as well.
    for (auto [delay, interval] : std::initializer_list<std::pair<double, double>>{{-1.0, 10.0}, {1.0, 0.0}, {1.0, -5.0}, {std::nan(""), 10.0}, {1.0, std::numeric_limits<double>::infinity()},
                                  {1e12, 10.0}}) {
        EXPECT_THROW(LocalNotifications::ScheduleRepeating(delay, interval, "t", "b", 1), ArgumentError)
            << delay << " " << interval;
    }
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

} // namespace
