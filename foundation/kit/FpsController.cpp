/*
 * Averages the frame rate between OnSessionStart and OnSessionEnd and holds the outcome as a
 * pending -1 or +1. The stored verdict and the Change event wait for ApplyPendingChanges, so the
 * caller decides when a quality switch happens.
 */
#include "foundation/kit/FpsController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

#include <limits>

namespace Orvane::Kit {

// A missing key reads as 0, so a first run starts as not adequate.
void FpsController::OnCreate() { isFpsAdequate_ = engine::Prefs::GetInt(QualityLevelKey, 0) == 1; }

void FpsController::OnFirstFrame() { Owner().KeepAcrossLoads(); }

void FpsController::Update() {
    if (!isSessionRecording_) return;
    sessionDuration_ += engine::Time::DeltaTime();
    // A session left open for years would otherwise overflow the counter.
    if (sessionFrames_ < std::numeric_limits<int>::max()) ++sessionFrames_;
}

void FpsController::OnSessionStart() {
    sessionDuration_ = 0;
    sessionFrames_ = 0;
    isSessionRecording_ = true;
    engine::Log::Info("Start recording FPS session");
}

void FpsController::OnSessionEnd() {
    if (!isSessionRecording_) return;
    isSessionRecording_ = false;
    float fps;
    if (sessionDuration_ > 0) {
        fps = static_cast<float>(sessionFrames_) / sessionDuration_;
    } else {
        // Frames with no game time between them (time scale 0): as fast as can be.
        fps = sessionFrames_ > 0 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
    }
    // 600 frames in 24 s give 25 fps and -1; in 15 s they give 40 and change nothing, as do
    // exactly 30 or 55.
    if (fps < FpsLower) {
        pendingQualityChange_ = -1;
    } else if (fps > FpsHigher) {
        pendingQualityChange_ = 1;
    }
    engine::Log::Info("End recording FPS session; result: {0} FPS, {1}", fps, pendingQualityChange_);
}

void FpsController::ApplyPendingChanges() {
    if (pendingQualityChange_ == 0) return;
    const bool adequate = pendingQualityChange_ > 0;
    engine::Prefs::SetInt(QualityLevelKey, adequate ? 1 : 0);
    engine::Prefs::Save();
    if (adequate == isFpsAdequate_) return;
    // Set before the event, so a handler that reads IsFpsAdequate sees the new verdict.
    isFpsAdequate_ = adequate;
    Change.Raise(adequate);
    engine::Log::Info("FPS status changed to: IsFpsAdequate = {0}", adequate ? "True" : "False");
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::FpsController, "Orvane.Kit.FpsController", engine::Component);
