/*
 * Checks conversions between Unix seconds and local date-times, and a controller component that
 * offers the local time. Each test starts an engine at a fixed UTC instant with a chosen zone
 * offset, so results do not depend on the machine's clock or zone.
 */
#include "foundation/kit/TimeController.h"
#include "foundation/kit/TimeTools.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Orvane::Kit::TimeTools;

namespace {

engine::EngineSettings InZone(int offsetMinutes) {
    engine::EngineSettings settings;
    // The start is in UTC; the offset changes how an instant is written, not which instant it is.
    settings.utcStartUnixSeconds = 1'767'225'600; // 2026-01-01T00:00:00Z
    settings.utcOffsetMinutes = offsetMinutes;
    return settings;
}

} // namespace

TEST(TimeToolsTest, NowIsTheUtcClockInTheLocalZone) {
    engine::Engine engine(InZone(330));
    engine::Time::SetFixedStep(1.0f);
    engine.Step(0.5);
    const engine::DateTimeOffset now = TimeTools::GetCurrentLocalTime();
    EXPECT_EQ(now.OffsetMinutes(), 330);
    // Equal although one side is at +05:30: this comparison is about the instant, while
    // EqualsExact further down also compares the offset.
    EXPECT_EQ(now, engine::Clock::UtcNow());
    EXPECT_EQ(now.ToIsoText(), "2026-01-01T05:30:00.5000000+05:30");
    EXPECT_EQ(TimeTools::LocalTimeToLong(now), 1'767'225'600) << "the half second is dropped";
}

TEST(TimeToolsTest, UnixSecondsRoundTripInEveryZone) {
    // Offsets are in minutes: UTC, eight hours behind, 5:45 ahead and 14 hours ahead.
    for (int offset : {0, -480, 345, 14 * 60}) {
        SCOPED_TRACE(offset);
        engine::Engine engine(InZone(offset));
        // The last value is 253,402,300,799, the final UTC second of year 9999, minus 14 hours
        // (50,400 s), so it still fits the calendar in the easternmost zone.
        for (int64_t seconds : {int64_t{0}, int64_t{-1}, int64_t{1'767'225'600}, int64_t{253'402'250'399}}) {
            const engine::DateTimeOffset local = TimeTools::LongToLocalTime(seconds);
            EXPECT_EQ(local.OffsetMinutes(), offset);
            EXPECT_EQ(TimeTools::LocalTimeToLong(local), seconds);
        }
    }
    {
        // The braces end this engine before the next one is created.
        engine::Engine east(InZone(14 * 60)); // the last UTC second is past year 9999 out there
        EXPECT_THROW(TimeTools::LongToLocalTime(253'402'300'799), engine::ArgumentError);
    }
    engine::Engine engine(InZone(0));
    // 12:00 at +02:00 is 10:00 UTC; shifted to -05:00 it reads 05:00, and the Unix seconds stay
    // the same.
    const auto instant = engine::DateTimeOffset::FromComponents(2026, 3, 1, 12, 0, 0, 120);
    EXPECT_EQ(TimeTools::LocalTimeToLong(instant), TimeTools::LocalTimeToLong(instant.ToOffset(-300)));
    // -1.5 s becomes -2; cutting off the fraction would give -1.
    EXPECT_EQ(TimeTools::LocalTimeToLong(engine::DateTimeOffset::FromUnixMilliseconds(-1500)), -2)
        << "fractions go towards the past";
    // The extremes must be rejected cleanly as out of range, not overflow while being scaled.
    EXPECT_THROW(TimeTools::LongToLocalTime(std::numeric_limits<int64_t>::max()), engine::ArgumentError);
    EXPECT_THROW(TimeTools::LongToLocalTime(std::numeric_limits<int64_t>::min()), engine::ArgumentError);
}

TEST(TimeToolsTest, TimeControllerGivesLocalNowAndOutlivesSceneLoads) {
    engine::Engine engine(InZone(-60));
    auto& controller = engine::Object::Create("Clock").AddComponent<Orvane::Kit::TimeController>();
    EXPECT_EQ(Orvane::Kit::TimeController::Instance(), &controller);
    // Moves the clock without stepping a frame, so the controller has to read it live; no time
    // passes between the two reads compared next.
    engine::Clock::Jump(engine::TimeSpan::FromSeconds(90));
    EXPECT_TRUE(controller.GetCurrentLocalTime().EqualsExact(TimeTools::GetCurrentLocalTime()));
    EXPECT_EQ(controller.GetCurrentLocalTime().OffsetMinutes(), -60);
    EXPECT_NE(&controller.Owner().GetScene(), &engine::Scenes::Active()) << "moved to the kept objects";
}
