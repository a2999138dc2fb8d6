#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>

namespace Pellarin::Utilities {

// Measures once whether the device renders fast enough, and remembers the verdict in the
// preference store so that effects can pick lighter variants on slow devices. The measurement
// counts frames over a span of game time (frames of a paused game count too), so it is meant
// for a stretch of play without pauses. A verdict stored for the same minimum makes later
// measurements unnecessary: Initialize reports it at once and StartTest does nothing.
class DynamicSettings : public engine::Component {
public:
    enum class TestResult { None = 0, Failed = 1, Passed = 2 };
    using TestFinishedHandler = std::function<void(bool testPassed)>;

    static constexpr const char* kSavedTestResultKey = "DynamicSettingsSavedTestResult";
    static constexpr const char* kSavedTestMinRequiredFPSKey = "DynamicSettingsSavedTestMinRequiredFPS";

    // The verdict as this component knows it: the stored one at creation, then each measured one.
    TestResult SavedTestResultLight = TestResult::None;

    // Raised with true only for a pass, by Initialize for a stored verdict and by StopTest for a
    // measured one.
    engine::Event<bool> OnTestFinished;

    // Stores the minimum and the span (game seconds; 0 runs until StopTest). A stored verdict
    // for this minimum is reported at once. Neither starts nor stops a measurement.
    // ArgumentError for a negative or non-finite span.
    void Initialize(int32_t minRequiredFPS, float testDuration);
    // Starts, or restarts from zero, a measurement unless the stored verdict makes it unnecessary.
    void StartTest();
    // Ends a running measurement with its verdict. A measurement over no game time has no frame
    // rate: it ends with a warning and leaves the verdict as it was.
    void StopTest();

    bool IsTestActive() const { return isTestActive_; }
    void SetIsTestActive(bool active) { isTestActive_ = active; }
    int32_t MinRequiredFPS() const { return minRequiredFPS_; }
    void SetMinRequiredFPS(int32_t fps) { minRequiredFPS_ = fps; }
    float TestDuration() const { return testDuration_; }
    void SetTestDuration(float seconds) { testDuration_ = seconds; }

    // Whether the measurement ends by itself once its span has passed.
    bool IsSelfFinishedTest() const;
    // A verdict is stored for the current minimum.
    bool IsTestNotRequired() const;

    // The stored verdict; None when missing (or when the store holds no valid verdict).
    static TestResult SavedTestResult();
    static void SetSavedTestResult(TestResult result);
    static int32_t SavedTestMinRequiredFPS();
    static void SetSavedTestMinRequiredFPS(int32_t fps);

    // Frames counted and the game time the measurement began, for inspection.
    int32_t FrameCount() const { return frameCountAvg_; }
    float TestStartTime() const { return testStartTime_; }

    void OnCreate() override;
    void Update() override;

private:
    bool isTestActive_ = false;
    int32_t minRequiredFPS_ = 0;
    float testDuration_ = 0;
    float testStartTime_ = 0;
    int32_t frameCountAvg_ = 0;
};

} // namespace Pellarin::Utilities
