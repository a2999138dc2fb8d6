/*
 * Judges the frame rate by counting Update calls between StartTest and StopTest and dividing by
 * the game time passed. The verdict is stored with the minimum it was measured against, and a
 * matching pair replaces later measurements. Handlers need to be subscribed before Initialize to
 * hear a stored verdict, because it raises OnTestFinished before returning.
 */
#include "foundation/utilities/DynamicSettings.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

#include <cmath>
#include <limits>

namespace Pellarin::Utilities {

void DynamicSettings::Initialize(int32_t minRequiredFPS, float testDuration) {
    // NaN is not less than zero, so the sign test alone would let it through.
    if (!std::isfinite(testDuration) || testDuration < 0.0f)
        throw engine::ArgumentError(fmt::format(
            "DynamicSettings test duration must be finite and not negative, not {}", testDuration));
    minRequiredFPS_ = minRequiredFPS;
    testDuration_ = testDuration;
    if (IsTestNotRequired()) OnTestFinished.Raise(SavedTestResult() == TestResult::Passed);
}

void DynamicSettings::StartTest() {
    if (IsTestNotRequired()) return;
    frameCountAvg_ = 0;
    testStartTime_ = engine::Time::GameTime();
    isTestActive_ = true;
}

void DynamicSettings::StopTest() {
    if (!isTestActive_) return;
    isTestActive_ = false;
    const float elapsed = engine::Time::GameTime() - testStartTime_;
    if (!(elapsed > 0.0f)) {
        engine::Log::Warning("DynamicSettings: the test ended before any game time passed; no verdict");
        return;
    }
    const float average = static_cast<float>(frameCountAvg_) / elapsed;
    engine::Log::Info("AverageFPS:{:.0f}", std::trunc(average));
    // The comparison is strict and uses the full average, not the truncated one in the log. For a
    // minimum of 30, 300 frames in 10 seconds fail and 301 pass, though both log 30.
    const TestResult verdict =
        average > static_cast<float>(minRequiredFPS_) ? TestResult::Passed : TestResult::Failed;
    SetSavedTestResult(verdict);
    // IsTestNotRequired compares this value, so it must be saved along with the verdict; otherwise
    // the new verdict would stand beside an older minimum.
    SetSavedTestMinRequiredFPS(minRequiredFPS_);
    SavedTestResultLight = verdict;
    // Already idle here: a handler may start a new test, and a StopTest from it does nothing.
    OnTestFinished.Raise(verdict == TestResult::Passed);
}

bool DynamicSettings::IsSelfFinishedTest() const {
    return testDuration_ > 0.0f && !engine::Approximately(testDuration_, 0.0f);
}

bool DynamicSettings::IsTestNotRequired() const {
    // A missing minimum reads as 0 and would match a component not yet initialized, so the verdict
    // is checked too.
    return minRequiredFPS_ == SavedTestMinRequiredFPS() && SavedTestResult() != TestResult::None;
}

DynamicSettings::TestResult DynamicSettings::SavedTestResult() {
    const int32_t stored = engine::Prefs::GetInt(kSavedTestResultKey, 0);
    switch (stored) {
    case 0:
        return TestResult::None;
    case 1:
        return TestResult::Failed;
    case 2:
        return TestResult::Passed;
    // An unknown number becomes None, so IsTestNotRequired stays false and a new test can replace
    // it.
    default:
        engine::Log::Warning("DynamicSettings: \"{}\" holds {}, not a test result; read as none",
                             kSavedTestResultKey, stored);
        return TestResult::None;
    }
}

void DynamicSettings::SetSavedTestResult(TestResult result) {
    engine::Prefs::SetInt(kSavedTestResultKey, static_cast<int32_t>(result));
}

int32_t DynamicSettings::SavedTestMinRequiredFPS() {
    return engine::Prefs::GetInt(kSavedTestMinRequiredFPSKey, 0);
}

void DynamicSettings::SetSavedTestMinRequiredFPS(int32_t fps) {
    engine::Prefs::SetInt(kSavedTestMinRequiredFPSKey, fps);
}

void DynamicSettings::OnCreate() {
    SavedTestResultLight = SavedTestResult();
}

void DynamicSettings::Update() {
    if (!isTestActive_) return;
    // A test left running without a span must not overflow its count.
    if (frameCountAvg_ < std::numeric_limits<int32_t>::max()) ++frameCountAvg_;
    // With a start at 12 and a span of 5, the first frame at game time 17 or later is counted and
    // then ends the test.
    if (IsSelfFinishedTest() && engine::Time::GameTime() - testStartTime_ >= testDuration_) StopTest();
}

} // namespace Pellarin::Utilities

ENGINE_ENUM(Pellarin::Utilities::DynamicSettings::TestResult, "Pellarin.Utilities.DynamicSettings.TestResult",
            None, Failed, Passed);
ENGINE_TYPE(Pellarin::Utilities::DynamicSettings, "Pellarin.Utilities.DynamicSettings", engine::Component);
