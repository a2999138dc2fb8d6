#include "foundation/utilities/DynamicSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Pellarin::Utilities::DynamicSettings;
using ::testing::ElementsAre;
using Result = DynamicSettings::TestResult;

namespace {

constexpr const char* kResultKey = "DynamicSettingsSavedTestResult";
constexpr const char* kMinimumKey = "DynamicSettingsSavedTestMinRequiredFPS";

class DynamicSettingsTest : public ::testing::Test {
protected:
    // The store is read at creation, so a stored verdict goes in before.
    DynamicSettings& Create() {
        DynamicSettings& settings = engine::Object::Create("GameManager").AddComponent<DynamicSettings>();
        settings.OnTestFinished.Add([this](bool passed) { finished.push_back(passed); });
        return settings;
    }
    void Store(Result result, int minimum) {
        engine::Prefs::SetInt(kResultKey, static_cast<int>(result));
        engine::Prefs::SetInt(kMinimumKey, minimum);
    }
    void Frames(int count, double length) {
        for (int i = 0; i < count; ++i)
            engine.Step(length);
    }

    engine::Engine engine;
    std::vector<bool> finished;
};

TEST_F(DynamicSettingsTest, AFreshInstallHasNoVerdictAndMeasures) {
    DynamicSettings& settings = Create();
    settings.Initialize(25, 10);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(settings.SavedTestResultLight, Result::None);
    EXPECT_FALSE(settings.IsTestNotRequired());
    settings.StartTest();
    EXPECT_TRUE(settings.IsTestActive());
}

// A self-finishing measurement over frames of one length: the frame rate is 1 / length.
TEST_F(DynamicSettingsTest, TheSpanEndsTheMeasurementWithTheVerdictStored) {
    struct Case {
        double frame;
        int minimum;
        Result verdict;
        const char* log;
    };
    const std::vector<Case> cases = {
        {1.0 / 32, 25, Result::Passed, "AverageFPS:32"},
        {1.0 / 16, 25, Result::Failed, "AverageFPS:16"},
        {1.0 / 32, 32, Result::Failed, "AverageFPS:32"}, // equal is not above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log + std::string(" against ") + std::to_string(c.minimum));
        engine::Prefs::DeleteAll();
        finished.clear();
        engine::LogCapture log;
        DynamicSettings& settings = Create();
        settings.Initialize(c.minimum, 1);
        settings.StartTest();
        const int framesInSpan = static_cast<int>(std::lround(1 / c.frame));
        Frames(framesInSpan - 1, c.frame);
        EXPECT_TRUE(settings.IsTestActive());
        EXPECT_TRUE(finished.empty());
        Frames(1, c.frame);
        EXPECT_FALSE(settings.IsTestActive());
        EXPECT_EQ(settings.FrameCount(), framesInSpan);
        EXPECT_THAT(finished, ElementsAre(c.verdict == Result::Passed));
        EXPECT_EQ(settings.SavedTestResultLight, c.verdict);
        EXPECT_EQ(engine::Prefs::GetInt(kResultKey), static_cast<int>(c.verdict));
        EXPECT_EQ(engine::Prefs::GetInt(kMinimumKey), c.minimum);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.log));
        settings.Owner().DestroyImmediate();
    }
}

// Frames of 1/16 and 1/32 s give averages between whole numbers; a span of 0 runs until StopTest.
TEST_F(DynamicSettingsTest, TheVerdictComparesTheFloatAverage) {
    struct Case {
        int slow, fast; // frames of 1/16 s and of 1/32 s
        bool passed;
        const char* log;
    };
    const std::vector<Case> cases = {
        {8, 24, true, "AverageFPS:25"},  // 32 frames in 1.25 s: 25.6
        {7, 18, false, "AverageFPS:25"}, // 25 frames in 1 s: exactly 25
        {9, 22, false, "AverageFPS:24"}, // 31 frames in 1.25 s: 24.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slow);
        engine::Prefs::DeleteAll();
        finished.clear();
        engine::LogCapture log;
        DynamicSettings& settings = Create();
        settings.Initialize(25, 0);
        settings.StartTest();
        Frames(c.slow, 1.0 / 16);
        Frames(c.fast, 1.0 / 32);
        EXPECT_TRUE(settings.IsTestActive()) << "no span: runs until stopped";
        settings.StopTest();
        EXPECT_THAT(finished, ElementsAre(c.passed));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.log));
        settings.Owner().DestroyImmediate();
    }
}

TEST_F(DynamicSettingsTest, AStoredVerdictForTheSameMinimumIsReportedAtOnce) {
    for (const Result stored : {Result::Failed, Result::Passed}) {
        SCOPED_TRACE(static_cast<int>(stored));
        finished.clear();
        Store(stored, 25);
        DynamicSettings& settings = Create();
        EXPECT_EQ(settings.SavedTestResultLight, stored);
        settings.Initialize(25, 10);
        EXPECT_THAT(finished, ElementsAre(stored == Result::Passed));
        settings.StartTest();
        EXPECT_FALSE(settings.IsTestActive());
        settings.Owner().DestroyImmediate();
    }
}

TEST_F(DynamicSettingsTest, AVerdictForAnotherMinimumIsMeasuredAgainAndReplaced) {
    Store(Result::Failed, 30);
    DynamicSettings& settings = Create();
    settings.Initialize(25, 1);
    EXPECT_TRUE(finished.empty());
    settings.StartTest();
    Frames(32, 1.0 / 32);
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_EQ(engine::Prefs::GetInt(kResultKey), 2);
    EXPECT_EQ(engine::Prefs::GetInt(kMinimumKey), 25);
    EXPECT_EQ(settings.SavedTestResultLight, Result::Passed);
    EXPECT_TRUE(settings.IsTestNotRequired());
}

TEST_F(DynamicSettingsTest, StartingAgainMeasuresTheSecondSpanOnly) {
    DynamicSettings& settings = Create();
    settings.Initialize(25, 1);
    settings.StartTest();
    Frames(10, 1.0 / 16); // 16 fps so far: would fail
    settings.StartTest();
    EXPECT_EQ(settings.FrameCount(), 0);
    EXPECT_EQ(settings.TestStartTime(), 10.0f / 16);
    Frames(32, 1.0 / 32);
    EXPECT_THAT(finished, ElementsAre(true));
}

// The span is game time: frames of a paused game count and lift the average.
TEST_F(DynamicSettingsTest, FramesAtTimeScaleZeroCount) {
    DynamicSettings& settings = Create();
    settings.Initialize(40, 1);
    settings.StartTest();
    engine::Time::SetScale(0);
    Frames(10, 1.0 / 32);
    engine::Time::SetScale(1);
    Frames(32, 1.0 / 32);
    EXPECT_EQ(settings.FrameCount(), 42);
    EXPECT_THAT(finished, ElementsAre(true))
        << "42 frames in 1 s of game time, though the device drew 32 a second";
}

TEST_F(DynamicSettingsTest, BadSpansAndEmptyMeasurementsAreRefused) {
    DynamicSettings& settings = Create();
    EXPECT_THROW(settings.Initialize(25, -1), engine::ArgumentError);
    EXPECT_THROW(settings.Initialize(25, NAN), engine::ArgumentError);
    EXPECT_THROW(settings.Initialize(25, INFINITY), engine::ArgumentError);

    engine::LogCapture log;
    settings.StopTest(); // nothing running: nothing happens
    EXPECT_TRUE(log.Entries().empty());
    settings.Initialize(25, 0);
    settings.StartTest();
    settings.StopTest(); // no game time has passed: no frame rate
    EXPECT_FALSE(settings.IsTestActive());
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(engine::Prefs::HasKey(kResultKey));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(DynamicSettingsTest, AStoredValueThatIsNoVerdictReadsAsNone) {
    Store(static_cast<Result>(7), 25);
    engine::LogCapture log;
    DynamicSettings& settings = Create();
    EXPECT_EQ(settings.SavedTestResultLight, Result::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    settings.Initialize(25, 10);
    EXPECT_TRUE(finished.empty());
}

} // namespace
