/*
 * Tests VideoPlayer against small JSON clip files in a streaming folder: preparation, playback to
 * the end, bad files, refused paths and the single audio track. Each test makes its own engine
 * over that folder and adds a player to a fresh object. Preparation and playback advance only with
 * Engine::Step, so the tests count frames to know when an event is due.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/VideoPlayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A power of two, so sums of frames are exact in binary and times can be compared with EXPECT_EQ.
constexpr double kFrame = 1.0 / 64.0;

EngineSettings WithStreaming() {
    EngineSettings settings;
    settings.device.streamingAssets = std::filesystem::path(FIXTURES_DIR) / "services/io/streaming";
    return settings;
}

// Keeps the player's events in order as text. The handlers hold this object's address, so it must
// not be moved or destroyed while the player can still raise an event.
struct Recorded {
    std::vector<std::string> events;
    void Watch(VideoPlayer& player) {
        player.Prepared.Add([this](VideoPlayer&) { events.push_back("prepared@" + std::to_string(Time::FrameCount())); });
        player.ErrorReceived.Add([this](VideoPlayer&, const std::string& reason) { events.push_back("error: " + reason); });
        player.Finished.Add([this](VideoPlayer&) { events.push_back("finished@" + std::to_string(Time::FrameCount())); });
    }
};

TEST(VideoPlayerTest, PreparesAtTheNextDeliveryPointThenPlaysInUnscaledTimeToTheEnd) {
    Engine engine(WithStreaming());
    auto& player = Object::Create("Video").AddComponent<VideoPlayer>();
    Recorded recorded;
    recorded.Watch(player);
    player.SetSource("clips/short.json");
    EXPECT_EQ(player.Source(), std::filesystem::path(FIXTURES_DIR) / "services/io/streaming/clips/short.json");
    player.Prepare();
    EXPECT_FALSE(player.IsPrepared());
    engine.Step(kFrame);
    ASSERT_TRUE(player.IsPrepared());
    EXPECT_EQ(recorded.events, std::vector<std::string>{"prepared@1"});
    EXPECT_EQ(player.Length(), 0.5);
    EXPECT_EQ(player.FrameCount(), 8);

    // 8 frames in 0.5 s are 16 a second, so one step forward lands on 1/16 s without starting
    // playback.
    player.StepForward();
    EXPECT_EQ(player.Frame(), 1);
    EXPECT_EQ(player.Time(), 1.0 / 16);
    EXPECT_FALSE(player.IsPlaying());

    Time::SetScale(0); // video ignores the time scale
    player.Play();
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);
    // 4/64 s plus five frames is 9/64 s; times 16 that is 2.25, so frame 2 is showing.
    EXPECT_EQ(player.Time(), 1.0 / 16 + 5 * kFrame);
    EXPECT_EQ(player.Frame(), 2);
    EXPECT_TRUE(player.IsPlaying());

    while (player.IsPlaying() && Time::FrameCount() < 100) engine.Step(kFrame);
    // From 4/64 s, 28 frames of 1/64 s reach the 0.5 s end: frames 2 to 29.
    EXPECT_EQ(recorded.events.back(), "finished@29");
    // Reaching the end rewinds the clip but keeps it prepared, so it could play again without
    // another Prepare.
    EXPECT_EQ(player.Time(), 0.0);
    EXPECT_TRUE(player.IsPrepared());
}

TEST(VideoPlayerTest, PlayBeforePreparationPlaysOncePrepared) {
    Engine engine(WithStreaming());
    auto& player = Object::Create("Video").AddComponent<VideoPlayer>();
    player.SetSource("clips/short.json");
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    engine.Step(kFrame);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_TRUE(player.IsPlaying());
    // The frame that completes preparation starts playback but adds no time; the clock moves from
    // the next frame on.
    EXPECT_EQ(player.Time(), 0.0);
    engine.Step(kFrame);
    EXPECT_EQ(player.Time(), kFrame);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.0);
}

TEST(VideoPlayerTest, BadFilesRaiseTheErrorAndNeverPrepare) {
    struct Case {
        const char* path;
        const char* reasonPart;
    };
    for (const Case& c : {Case{"clips/none.json", "file not found"}, Case{"clips/unknown-field.json", "codec"},
                          Case{"clips/negative.json", "length"}, Case{"clips/broken.json", "broken.json"}}) {
        LogCapture log;
        Engine engine(WithStreaming());
        auto& player = Object::Create("Video").AddComponent<VideoPlayer>();
        Recorded recorded;
        recorded.Watch(player);
        // SetSource accepts a path inside the folder without opening the file, so the fault
        // appears only once Play starts the preparation.
        player.SetSource(c.path);
        player.Play();
        // Three frames rather than one show that the error is raised and logged once, not again on
        // each frame.
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
        EXPECT_FALSE(player.IsPrepared()) << c.path;
        EXPECT_FALSE(player.IsPlaying()) << c.path;
        ASSERT_EQ(recorded.events.size(), 1u) << c.path;
        EXPECT_NE(recorded.events[0].find(c.reasonPart), std::string::npos) << recorded.events[0];
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.path;
    }
}

TEST(VideoPlayerTest, SourcesThatLeaveTheFolderAreRefused) {
    Engine engine(WithStreaming());
    auto& player = Object::Create("Video").AddComponent<VideoPlayer>();
    player.SetSource("clips/short.json");
    const auto kept = player.Source();
    // The path is judged after its dots are resolved: "clips/../../x.json" begins inside the
    // folder but ends one level above it. A refused path leaves the earlier source in place.
    for (const char* path : {"../secret.json", "clips/../../x.json", "/etc/passwd", ""}) {
        EXPECT_THROW(player.SetSource(path), ArgumentError) << path;
        EXPECT_EQ(player.Source(), kept);
    }
    player.SetSource("clips/./../clips/short.json"); // stays inside
    EXPECT_EQ(player.Source(), kept);
    player.SetSource(kept.string()); // absolute, inside
    EXPECT_EQ(player.Source(), kept);
}

TEST(VideoPlayerTest, OneAudioTrack) {
    Engine engine(WithStreaming());
    auto& player = Object::Create("Video").AddComponent<VideoPlayer>();
    // Track 0 is the only valid index; both neighbours, 1 and -1, are refused.
    EXPECT_THROW(player.EnableAudioTrack(1, true), ArgumentError);
    EXPECT_THROW(player.SetTargetAudioSource(-1, nullptr), ArgumentError);
    player.EnableAudioTrack(0, true);
    EXPECT_TRUE(player.IsAudioTrackEnabled(0));
    EXPECT_EQ(player.TargetAudioSource(0), nullptr);
    EXPECT_EQ(player.SoundVolume(), 0.0f);

    auto& source = player.Owner().AddComponent<AudioSource>();
    player.SetTargetAudioSource(0, &source);
    EXPECT_EQ(player.TargetAudioSource(0), &source);
    source.SetVolume(0.25f);
    // The volume is that of the source while the track is enabled and the source is alive;
    // otherwise it is 0.
    EXPECT_EQ(player.SoundVolume(), 0.25f);
    player.EnableAudioTrack(0, false);
    EXPECT_EQ(player.SoundVolume(), 0.0f);
    player.EnableAudioTrack(0, true);
    source.DestroyImmediate(); // a destroyed source plays nothing
    EXPECT_EQ(player.TargetAudioSource(0), nullptr);
    EXPECT_EQ(player.SoundVolume(), 0.0f);
}

} // namespace
