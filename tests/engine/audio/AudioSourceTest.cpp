/*
 * Drives an audio source inside a real engine that is stepped by hand, and checks loading from
 * content, limits on volume and pitch, the play position and the record of plays. The fixture
 * starts the engine on the audio fixtures, loads a half-second clip and puts a source on an
 * object. Each test then uses setters and Play, steps some frames and reads the state back. Values
 * refused by a setter show up as captured log messages, while bad content and bad constructor
 * arguments throw. Expected positions are frames times 1/64 s times the pitch.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlays.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace audiotest {

// Plays the source on its object when an animation event names it.
class Jingler : public engine::Component {
public:
    // Needs an AudioSource on the same object; the fixture has added one before this component is
    // attached.
    void Jingle() { Owner().GetComponent<engine::AudioSource>()->Play(); }
};

} // namespace audiotest

// Registering Jingle by name is what lets the controller's JSON reach it through its "method"
// entry.
ENGINE_TYPE(audiotest::Jingler, "AudioTest.Jingler", engine::Component, METHOD(Jingle));

using namespace engine;
using ::testing::HasSubstr;

namespace {

constexpr double kFrame = 1.0 / 64.0;

EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/audio";
    return settings;
}

// Members are initialised in the order written, and that order matters: the engine has to run
// before the clip is loaded, and the object must exist before the source is added to it.
class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine{Fixtures()};
    AudioClip* coin = Resources::Load<AudioClip>("Sounds/Coin"); // 0.5 s
    Object& object = Object::Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
};

// Building alone yields a detached tree. Handing it to the world makes it part of the running
// engine, which the play-on-awake test relies on.
Object& Build(std::string_view json) {
    const JsonDocument document = JsonDocument::Parse(json, JsonSyntax::Strict);
    return detail::World::Get().Place(detail::BuildObject(document.Root(), "inline.json"), nullptr, nullptr);
}

} // namespace

TEST_F(AudioSourceTest, ClipsAreDescriptorsWithANameAndALength) {
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(coin->Length(), 0.5f);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Ambience")->Name(), "Sounds/Ambience"); // the path by default
    try {
        Resources::Load<AudioClip>("Sounds/Broken");
        // Reached only when the load did not throw, so an accepted bad file cannot pass unnoticed.
        ADD_FAILURE() << "accepted a negative length";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Broken.json"));
        EXPECT_THAT(error.what(), HasSubstr("field length: the length must be finite and > 0, not -1"));
    }
    // Zero is the edge of the rule and is refused too. Made in code, the clip throws
    // ArgumentError, where the file above gave ContentError.
    EXPECT_THROW(AudioClip("Silent", 0), ArgumentError);

    // Through an Asset<AudioClip> field, with the content values checked.
    Object& built = Build(R"({"name": "Jingle", "components": [{"type": "Engine.AudioSource",
        "fields": {"clip": "Sounds/Coin", "volume": 2, "pitch": 1.5, "loop": true}}]})");
    const AudioSource& loaded = *built.GetComponent<AudioSource>();
    EXPECT_EQ(loaded.Clip(), coin);
    EXPECT_EQ(loaded.Volume(), 1.0f); // clamped
    EXPECT_EQ(loaded.Pitch(), 1.5f);
    EXPECT_TRUE(loaded.Loop());
    EXPECT_FALSE(loaded.IsPlaying());
    // Above the range a volume is clamped, as 2 became 1 above, but below zero it is refused. A
    // clip path that leads to no asset also fails the build instead of leaving the field null.
    for (const char* fields : {R"({"volume": -0.5})", R"({"pitch": -1})", R"({"clip": "Sounds/None"})"}) {
        const std::string json =
            std::string(R"({"name": "X", "components": [{"type": "Engine.AudioSource", "fields": )") + fields + "}]}";
        const JsonDocument document = JsonDocument::Parse(json, JsonSyntax::Strict);
        EXPECT_THROW(detail::BuildObject(document.Root(), "inline.json"), ContentError) << fields;
    }
}

TEST_F(AudioSourceTest, VolumeIsClampedAndABadValueChangesNothing) {
    source.SetVolume(0.25f);
    EXPECT_EQ(source.Volume(), 0.25f);
    source.SetVolume(3);
    EXPECT_EQ(source.Volume(), 1.0f);
    LogCapture log;
    // Infinity is refused rather than clamped to 1 like the 3 above. The volume stands at 1
    // beforehand, so an unchanged reading shows that each bad value was dropped.
    for (float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        source.SetVolume(bad);
        EXPECT_EQ(source.Volume(), 1.0f) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Engine.AudioSource on 'Speaker': the volume must be finite and >= 0, not -0.1; it stays 1"));
    // Writing the field skips the setter and its check, so the range is enforced when the value is
    // read: -7 reads as 0.
    source.volume = -7; // a direct write never reads back outside [0, 1]
    EXPECT_EQ(source.Volume(), 0.0f);
    log.Clear();
    source.SetPitch(-1);
    EXPECT_EQ(source.Pitch(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // The volume is a tween target.
    source.SetVolume(0);
    // Four frames from 0 to 1 with linear easing, so two steps give 2/4 = 0.5.
    Tweens::Volume(source, 1, 4 * static_cast<float>(kFrame)).Ease(EaseKind::Linear);
    Steps(2);
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
}

TEST_F(AudioSourceTest, PlayingAdvancesOnUnscaledTimeTimesPitchAndStopsAtTheEnd) {
    source.SetClip(coin);
    EXPECT_EQ(source.ClipLength(), 0.5f);
    source.SetPitch(2);
    source.Play();
    Time::SetScale(0); // sound is not paused by the time scale
    // Four frames at pitch 2 move the position by 4 * 2/64 = 8/64 s.
    Steps(4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 8 / 64.0f);
    // Fifteen frames in all put the position at 30/64 s, one step short of the end at 32/64.
    Steps(11);
    EXPECT_TRUE(source.IsPlaying());
    Steps(1); // 32/64 s of clip at pitch 2: the end
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);

    // A looping source wraps.
    source.SetLoop(true);
    source.Play();
    // The pitch is still 2, so 20 frames cover 40/64 s; less one clip length of 32/64 that leaves
    // 8/64.
    Steps(20);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 8 / 64.0f);
}

TEST_F(AudioSourceTest, PlayStartsFromThePositionSetWhileStoppedAndRestartsWhilePlaying) {
    source.SetClip(coin);
    source.SetTime(0.25f);
    source.Play();
    EXPECT_EQ(source.Time(), 0.25f);
    Steps(2);
    // A restart goes to 0, not back to the 0.25 set before the first Play.
    source.Play(); // restarts
    EXPECT_EQ(source.Time(), 0.0f);
    Steps(1);
    source.SetTime(0.375f); // a seek while playing
    Steps(1);
    EXPECT_FLOAT_EQ(source.Time(), 0.375f + 1 / 64.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);

    LogCapture log;
    // 0.75 lies beyond the 0.5 s clip, so the upper limit for a seek comes from the clip itself.
    for (float bad : {-1.0f, 0.75f, std::numeric_limits<float>::quiet_NaN()}) source.SetTime(bad);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(source.Time(), 0.0f);

    // Changing the clip stops and rewinds; disabling stops.
    source.Play();
    source.SetClip(Resources::Load<AudioClip>("Sounds/Ambience"));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    log.Clear();
    // The source is still disabled here, which gives the first of the two warnings. It is enabled
    // again before the next Play so that the second warning is about the missing clip.
    source.Play();
    source.SetEnabled(true);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Engine.AudioSource on 'Speaker': there is no clip to play"));
    log.Clear();
    // Even 0 is refused, because without a clip there is no length to check it against.
    source.SetTime(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Engine.AudioSource on 'Speaker': cannot set the play position without a clip"));
}

TEST_F(AudioSourceTest, EveryPlayIsRecordedAndHandedToTheObserver) {
    std::vector<std::string> transcript;
    // The lambda fills the transcript by reference, in the order the plays happen.
    AudioPlays::SetObserver([&](const AudioPlay& play) {
        transcript.push_back(play.sourcePath + " " + play.clipName + " @" + std::to_string(play.frame));
    });
    Object& other = Object::Create("Other");
    AudioSource& second = other.AddComponent<AudioSource>(); // added at run time
    source.SetClip(coin);
    second.SetClip(coin);
    // Moves the engine to frame 1, so the recorded frame numbers can be told from a default of 0.
    Steps(1);
    source.SetVolume(0.5f);
    source.SetPitch(1.25f);
    source.Play();
    second.Play();
    Steps(1);
    source.Play(); // a restart is a play too
    ASSERT_EQ(AudioPlays::All().size(), 3u);
    const AudioPlay& first = AudioPlays::All()[0];
    EXPECT_EQ(first.source, &source);
    EXPECT_EQ(first.clip, coin);
    EXPECT_EQ(first.volume, 0.5f);
    EXPECT_EQ(first.pitch, 1.25f);
    EXPECT_EQ(first.frame, 1);
    EXPECT_EQ(AudioPlays::All()[1].source, &second);
    EXPECT_EQ(AudioPlays::All()[2].frame, 2);
    EXPECT_EQ(transcript, (std::vector<std::string>{"Speaker Coin @1", "Other Coin @1", "Speaker Coin @2"}));

    // The record outlives its sources.
    other.DestroyImmediate();
    // The handle to the destroyed source reads as null, while the path was stored as text and
    // remains.
    EXPECT_EQ(AudioPlays::All()[1].source, nullptr);
    EXPECT_EQ(AudioPlays::All()[1].sourcePath, "Other");
    AudioPlays::Clear();
    EXPECT_TRUE(AudioPlays::All().empty());

    // Play on awake plays, and records, each time the source is enabled.
    Object& built = Build(R"({"name": "Ambient", "components": [{"type": "Engine.AudioSource",
        "fields": {"clip": "Sounds/Ambience", "playOnAwake": true, "loop": true}}]})");
    EXPECT_TRUE(built.GetComponent<AudioSource>()->IsPlaying());
    built.SetActive(false);
    built.SetActive(true);
    // One play from the build and one from switching the object back on; the record was emptied
    // just before.
    EXPECT_EQ(AudioPlays::All().size(), 2u);
}

TEST_F(AudioSourceTest, ASoundStartedByAnAnimationEventAdvancesInTheSameFrame) {
    // The audio module exists before any animator; sources still advance after the animators.
    source.SetClip(coin);
    object.AddComponent<audiotest::Jingler>();
    auto controller = AnimatorController::Parse(
        R"({"states": [{"name": "S", "events": [{"time": 0, "method": "Jingle"}]}]})", "inline.json");
    // The animator gets a plain pointer, and the local variable keeps the controller alive while
    // the frame runs.
    object.AddComponent<Animator>().SetController(controller.get());
    Steps(1);
    ASSERT_TRUE(source.IsPlaying());
    // The event at time 0 fires during this step, and the source still gains its 1/64 s. Were
    // sources advanced before animators, the position would read 0.
    EXPECT_EQ(source.Time(), 1 / 64.0f);
}
