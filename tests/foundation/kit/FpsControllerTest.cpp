/*
 * Tests the controller that judges the frame rate of recorded sessions. Between OnSessionStart and
 * OnSessionEnd it counts frames and game time, and the average sets a pending change of -1 or 1,
 * or leaves the earlier one standing. ApplyPendingChanges then stores the verdict in the
 * preferences, flushes them and raises Change if the verdict differs from before. A new controller
 * reads the stored verdict when it is created, so preferences have to be in place before Make.
 */
#include "foundation/kit/FpsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using Orvane::Kit::FpsController;
using ::testing::ElementsAre;

namespace {

class FpsControllerTest : public ::testing::Test {
protected:
    FpsController& Make() { return engine::Object::Create("Fps").AddComponent<FpsController>(); }
    // `frames` frames (160 to 640) over exactly ten game seconds: frames of 1/32 s and 1/16 s,
    // or of 1/64 s and 1/32 s, all exact in binary so the sums are exact too. Fewer frames just
    // run slow (1/16 s each).
    void TenSeconds(int frames) {
        // A long frame lasts two short ones, so frames + longFrames = units. For 550 frames, units
        // is 640: 90 long frames of 1/32 s make 2.8125 s and 460 short ones of 1/64 s make 7.1875
        // s, together 10 s.
        const bool fast = frames > 320;
        const double shortFrame = fast ? 1.0 / 64 : 1.0 / 32;
        const int units = fast ? 640 : 320; // ten seconds in short frames
        const int longFrames = units - frames;
        for (int i = 0; i < frames; ++i) engine.Step(i < longFrames ? 2 * shortFrame : shortFrame);
    }
    engine::Engine engine;
};

} // namespace

TEST_F(FpsControllerTest, SessionsOutsideTheBandSetThePendingChange) {
    // Both limits belong to the band: exactly 30 or 55 FPS keeps the pending value, whatever it
    // was. 299 frames in ten seconds are 29.9 FPS and give -1; 551 are 55.1 and give 1, even over
    // an earlier -1.
    struct Case {
        int frames; // over ten seconds
        int pendingBefore;
        int pendingAfter;
        const char* line;
    };
    const Case cases[] = {
        {300, -1, -1, "End recording FPS session; result: 30 FPS, -1"},
        {300, 1, 1, "End recording FPS session; result: 30 FPS, 1"},
        {550, 0, 0, "End recording FPS session; result: 55 FPS, 0"},
        {299, 0, -1, "End recording FPS session; result: 29.9 FPS, -1"},
        {551, -1, 1, "End recording FPS session; result: 55.1 FPS, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        FpsController& fps = Make();
        // Reach the wanted pending change through sessions of known results.
        if (c.pendingBefore != 0) {
            fps.OnSessionStart();
            // 100 frames all come out long, 6.25 s in total or 16 FPS, which gives -1. 600 frames
            // fill the ten seconds at 60 FPS and give 1.
            TenSeconds(c.pendingBefore < 0 ? 100 : 600);
            fps.OnSessionEnd();
        }
        ASSERT_EQ(fps.PendingQualityChange(), c.pendingBefore);
        // Capturing starts after the preparing session, whose own messages would otherwise break
        // the exact match below.
        engine::LogCapture log;
        fps.OnSessionStart();
        TenSeconds(c.frames);
        EXPECT_EQ(fps.SessionFrames(), c.frames);
        EXPECT_EQ(fps.SessionDuration(), 10.0f);
        fps.OnSessionEnd();
        EXPECT_FALSE(fps.IsSessionRecording());
        EXPECT_EQ(fps.PendingQualityChange(), c.pendingAfter);
        EXPECT_THAT(log.Messages(), ElementsAre("Start recording FPS session", c.line));
        // Each case makes its own controller, so the old one must go or it would live on beside
        // the next.
        fps.Owner().DestroyImmediate();
    }
}

TEST_F(FpsControllerTest, EndingWithoutAStartDoesNothing) {
    FpsController& fps = Make();
    engine::LogCapture log;
    fps.OnSessionEnd();
    engine.Step(1.0 / 64);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(fps.SessionFrames(), 0) << "frames count only while recording";
    EXPECT_EQ(fps.PendingQualityChange(), 0);
}

TEST_F(FpsControllerTest, AtTimeScaleZeroASessionReadsAsFast) {
    FpsController& fps = Make();
    // Game time stands still, so the session ends with five frames over a duration of zero, which
    // has to count as above the upper limit.
    engine::Time::SetScale(0);
    fps.OnSessionStart();
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 64);
    fps.OnSessionEnd();
    EXPECT_EQ(fps.PendingQualityChange(), 1);

    fps.OnSessionStart();
    fps.OnSessionEnd(); // no frames, no time: no verdict either way
    EXPECT_EQ(fps.PendingQualityChange(), 1);
}

TEST_F(FpsControllerTest, ApplyingStoresFlushesAndAnnouncesOnlyChanges) {
    FpsController& fps = Make();
    std::vector<bool> changes;
    fps.Change.Add(fps, [&](bool adequate) { changes.push_back(adequate); });

    fps.ApplyPendingChanges(); // nothing pending
    EXPECT_FALSE(engine::Prefs::HasKey(FpsController::QualityLevelKey));
    EXPECT_EQ(engine.Preferences().SaveCount(), 0);

    fps.OnSessionStart();
    TenSeconds(100);
    fps.OnSessionEnd();
    engine::LogCapture log;
    fps.ApplyPendingChanges(); // -1 while already not adequate
    // The default of 7 tells a stored 0 from a missing key. The value is written and flushed
    // although the verdict did not change; just the event and the log line are held back.
    EXPECT_EQ(engine::Prefs::GetInt(FpsController::QualityLevelKey, 7), 0);
    EXPECT_EQ(engine.Preferences().SaveCount(), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log.Entries().empty());

    fps.OnSessionStart();
    TenSeconds(600);
    fps.OnSessionEnd();
    log.Clear();
    fps.ApplyPendingChanges();
    EXPECT_TRUE(fps.IsFpsAdequate());
    EXPECT_EQ(engine::Prefs::GetInt(FpsController::QualityLevelKey), 1);
    EXPECT_THAT(changes, ElementsAre(true));
    EXPECT_THAT(log.Messages(), ElementsAre("FPS status changed to: IsFpsAdequate = True"));
    fps.ApplyPendingChanges(); // the change is kept: written and flushed again, not announced
    // Three flushes come from the three calls with a pending change; the first call of the test
    // had none and wrote nothing.
    EXPECT_EQ(engine.Preferences().SaveCount(), 3);
    EXPECT_THAT(changes, ElementsAre(true));
    EXPECT_EQ(fps.PendingQualityChange(), 1);
}

TEST_F(FpsControllerTest, TheVerdictIsReadAtCreationAndTheObjectKeptFromTheFirstFrame) {
    engine::Prefs::SetInt(FpsController::QualityLevelKey, 1);
    FpsController& adequate = Make();
    EXPECT_TRUE(adequate.IsFpsAdequate());
    // The object still belongs to the active scene after creation and leaves it during the first
    // frame, so code that runs in between sees it there.
    EXPECT_EQ(&adequate.Owner().GetScene(), &engine::Scenes::Active());
    engine.Step(1.0 / 64);
    EXPECT_NE(&adequate.Owner().GetScene(), &engine::Scenes::Active());
    adequate.Owner().DestroyImmediate();

    // Of the values tried, 1 alone reads as adequate; 2 is treated like 0.
    for (int stored : {0, 2}) {
        engine::Prefs::SetInt(FpsController::QualityLevelKey, stored);
        FpsController& fps = Make();
        EXPECT_FALSE(fps.IsFpsAdequate()) << stored;
        fps.Owner().DestroyImmediate();
    }
}
