#pragma once

#include "engine/core/Event.h"
#include "foundation/kit/SingletonMB.h"

namespace Orvane::Kit {

// Measures the average frame rate over a session its caller opens and closes, turns a clearly
// low or clearly high result into a pending quality change, and on request applies it to the
// persisted verdict IsFpsAdequate. The game's own frame-rate test is DynamicSettings; this one
// is kept for features that want a verdict per session. Lives as long as the app (its object is
// kept across scene loads from its first frame).
class FpsController : public SingletonMB<FpsController> {
public:
    static constexpr float FpsLower = 30.0f;
    static constexpr float FpsHigher = 55.0f;
    static constexpr const char* QualityLevelKey = "FpsController_qualityLevel";
    static constexpr const char* Tag = "FpsController";

    // Raised with the new verdict when ApplyPendingChanges changes it.
    engine::Event<bool> Change;

    // The persisted verdict: the stored int under QualityLevelKey is 1 (read at creation).
    bool IsFpsAdequate() const { return isFpsAdequate_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    // While recording, counts the frame and its game (scaled) time.
    void Update() override;

    // Starts a new session from zero.
    void OnSessionStart();
    // Ends a running session: its fps = frames / game seconds; below FpsLower asks for lower
    // quality (-1), above FpsHigher for higher (+1), in between leaves the pending change as it
    // was. Does nothing when no session runs. A session over no game time at all (time scale 0)
    // reads as infinitely fast.
    void OnSessionEnd();
    // With a pending change, stores its verdict (adequate for +1) and flushes the store, even
    // when the verdict stays the same; raises Change only when it changed. The pending change
    // is kept.
    void ApplyPendingChanges();

    bool IsSessionRecording() const { return isSessionRecording_; }
    float SessionDuration() const { return sessionDuration_; }
    int SessionFrames() const { return sessionFrames_; }
    // -1 lower quality, 0 none, +1 raise quality.
    int PendingQualityChange() const { return pendingQualityChange_; }

private:
    bool isFpsAdequate_ = false;
    bool isSessionRecording_ = false;
    float sessionDuration_ = 0;
    int sessionFrames_ = 0;
    int pendingQualityChange_ = 0;
};

} // namespace Orvane::Kit
