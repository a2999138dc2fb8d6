/*
 * Tests the sound manager as the shipped template configures it, with a scripted services backend
 * in place of the real one. A test spawns the template, requests sounds by kind, and reads the
 * outcome from the recorded plays, the two audio sources, the stored preference and the tracked
 * events. The central rule is the turn between the sources: a sound that plays passes the turn on,
 * while a muted request or one without a clip leaves it. An engine has to exist before the backend
 * is installed, and the backend before the template is spawned.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlays.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::AudioPlays;
using engine::LogLevel;
using engine::Prefs;

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::EngineSettings Content() {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    return settings;
}

// Spawns the game's own AudioManager template; `stored` is written under "IsSoundEnabled" first.
AudioManager& SpawnShell(std::optional<int> stored = std::nullopt) {
    // Written before the spawn because the manager takes its switch from the stored value when it
    // starts.
    if (stored) Prefs::SetInt(AudioManager::SoundEnabledKey, *stored);
    const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/AudioManager");
    // Throws because the function returns a reference and gtest's ASSERT macros work only in
    // functions returning void. The exception ends the test with a readable message, where a null
    // pointer would crash it.
    if (shell == nullptr) throw std::runtime_error("no Shell/AudioManager template");
    AudioManager* manager = engine::Spawn(shell->Root()).GetComponent<AudioManager>();
    if (manager == nullptr) throw std::runtime_error("the template has no AudioManager");
    return *manager;
}

// The game's own AudioManager template on a fresh install (preferences in memory), with the
// services scripted.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The pointer is taken before the move hands over ownership. It is for reading the calls
        // back and must not be deleted here.
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
    }

    AudioManager& Create(std::optional<int> stored = std::nullopt) { return SpawnShell(stored); }

    std::vector<std::string> TrackedEvents() const {
        std::vector<std::string> names;
        // The first argument of a tracked call is the event's name.
        for (const auto& call : sdk->CallsOf("TrackCustomEvent")) names.push_back(call.arguments.at(0));
        return names;
    }

    // As a member it is constructed before the constructor's body runs, so the backend is
    // installed with an engine in place.
    engine::Engine engine{Content()};
    engine::ScriptedServicesBackend* sdk = nullptr;
};

TEST_F(AudioManagerTest, AFreshInstallStoresTheSwitchOnAndEveryKindPlaysItsClip) {
    ASSERT_FALSE(Prefs::HasKey(AudioManager::SoundEnabledKey));
    AudioManager& manager = Create();
    EXPECT_EQ(AudioManager::Instance(), &manager);
    // The fallback of -1 tells a stored 1 from a missing key.
    EXPECT_EQ(Prefs::GetInt(AudioManager::SoundEnabledKey, -1), 1);
    EXPECT_TRUE(manager.Enabled());
    EXPECT_FLOAT_EQ(manager.comboPitchIncrease, 0.05f);
    ASSERT_EQ(manager.audiosNew.Count(), static_cast<int>(std::size(AllAudioTypes)));

    // The template's table is complete: every kind sounds its own clip, on the sources in turn.
    engine::LogCapture log;
    // Drops plays recorded so far, so that index i below belongs to kind i.
    AudioPlays::Clear();
    for (AudioType type : AllAudioTypes) manager.RequestAudio(type, 0);
    ASSERT_EQ(AudioPlays::All().size(), std::size(AllAudioTypes));
    for (size_t i = 0; i < std::size(AllAudioTypes); ++i) {
        const engine::AudioPlay& play = AudioPlays::All()[i];
        EXPECT_EQ(play.clipName, engine::EnumName(AllAudioTypes[i]));
        // Even requests land on the first source and odd ones on the second, because no request in
        // this loop is skipped.
        EXPECT_EQ(play.source.Get(), (i % 2 == 0 ? manager.audioSource : manager.audioSource2).Get()) << i;
    }
    EXPECT_TRUE(log.IsQuiet());
}

TEST(AudioManagerSwitchTest, AStoredValueOtherThanOneMeansOff) {
    for (int stored : {0, 2, -1}) {
        // A new engine for each stored value, so one round leaves no manager or preference to the
        // next. That is why this is a plain TEST: the fixture would hold a second engine
        // alongside.
        engine::Engine engine{Content()};
        engine::OrvanePlume::UseBackend(std::make_unique<engine::ScriptedServicesBackend>());
        AudioManager& manager = SpawnShell(stored);
        EXPECT_FALSE(manager.Enabled()) << stored;
        AudioPlays::Clear();
        manager.RequestAudio(AudioType::GateSuccess, 0);
        // The switch is on for exactly 1. Reading the number as a truth value would let 2 and -1
        // through.
        EXPECT_TRUE(AudioPlays::All().empty()) << stored;
        EXPECT_EQ(Prefs::GetInt(AudioManager::SoundEnabledKey), stored); // read, never rewritten
    }
}

TEST_F(AudioManagerTest, ComboRaisesThePitchAndConsecutiveSoundsAlternateSources) {
    AudioManager& manager = Create();
    engine::AudioSource& first = *manager.audioSource;
    engine::AudioSource& second = *manager.audioSource2;
    AudioPlays::Clear();

    manager.RequestAudio(AudioType::ItemCollectSuccess, 4); // base pitch 1 + 0.05 x 4
    EXPECT_FLOAT_EQ(first.Pitch(), 1.2f);
    // The volume comes from the clip's entry in the template's table and is not affected by the
    // combo.
    EXPECT_FLOAT_EQ(first.Volume(), 0.8f);
    EXPECT_EQ(first.Clip()->Name(), "ItemCollectSuccess");
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(manager.NextSourceIndex(), 1);

    // Without this frame the first source would still be at time 0 and the checks below could not
    // tell a running sound from a restarted one.
    engine.Step(kFrame); // the first sound is under way when the second comes
    manager.RequestAudio(AudioType::GateFailure, 0);
    EXPECT_FLOAT_EQ(second.Pitch(), 1.0f);
    EXPECT_TRUE(first.IsPlaying()); // not cut off
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_GT(first.Time(), 0.0f);

    // A third sound restarts the first source from the start.
    manager.RequestAudio(AudioType::ItemCollectSuccess, 0);
    // Back at 0 although the frame above had moved it on, and with the pitch of the new request
    // instead of the earlier 1.2.
    EXPECT_FLOAT_EQ(first.Time(), 0.0f);
    EXPECT_FLOAT_EQ(first.Pitch(), 1.0f);
    ASSERT_EQ(AudioPlays::All().size(), 3u);
    EXPECT_EQ(AudioPlays::All()[2].source.Get(), &first);
    // The record keeps the pitch at the moment of playing, although the source itself is at 1.0 by
    // now.
    EXPECT_FLOAT_EQ(AudioPlays::All()[0].pitch, 1.2f);
}

TEST_F(AudioManagerTest, TheSwitchIsStoredTrackedAndMutesLaterRequestsOnly) {
    AudioManager& manager = Create();
    AudioPlays::Clear();
    manager.RequestAudio(AudioType::ChestOpened, 0);
    ASSERT_TRUE(manager.audioSource->IsPlaying());

    // Switching off stores 0 at once and blocks later requests, but does not stop the sources.
    manager.AudioEnabled(false);
    EXPECT_EQ(Prefs::GetInt(AudioManager::SoundEnabledKey, -1), 0);
    EXPECT_FALSE(manager.Enabled());
    EXPECT_TRUE(manager.audioSource->IsPlaying()); // a sound already playing goes on
    manager.RequestAudio(AudioType::GateSuccess, 0);
    EXPECT_EQ(AudioPlays::All().size(), 1u);
    // The index is still 1 from the chest sound. Advancing it on muted requests would make the
    // next audible sound reuse the first source and cut off what plays there.
    EXPECT_EQ(manager.NextSourceIndex(), 1); // a muted request takes no turn

    manager.AudioEnabled(true);
    EXPECT_EQ(Prefs::GetInt(AudioManager::SoundEnabledKey, -1), 1);
    manager.RequestAudio(AudioType::GateSuccess, 0);
    EXPECT_EQ(AudioPlays::All().size(), 2u);
    // One event per switch, in the order of the calls; starting up with the switch on tracked
    // none.
    EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{"SoundDisabled", "SoundEnabled"}));
    const auto calls = sdk->CallsOf("TrackCustomEvent");
    EXPECT_EQ(calls.at(0).arguments, (std::vector<std::string>{"SoundDisabled", "", "default"})); // no parameters
}

// A kind the scene's table lacks must not end the game step that asked for it: the fail and
// chest flows request their sound first and carry on afterwards.
TEST_F(AudioManagerTest, AKindMissingFromTheTableWarnsAndTheCallerGoesOn) {
    AudioManager& manager = Create();
    // Removed from the spawned manager's table, so the template's other kinds still have their
    // clips.
    manager.audiosNew.erase(AudioType::FailFly);
    AudioPlays::Clear();

    engine::LogCapture log;
    bool failFinished = false;
    auto failFlow = [&] {
        manager.RequestAudio(AudioType::FailFly, 0);
        failFinished = true; // what the caller does after the sound
    };
    // The lambda stands for a game step, so an exception from the request would keep failFinished
    // false.
    EXPECT_NO_THROW(failFlow());
    EXPECT_TRUE(failFinished);
    EXPECT_TRUE(AudioPlays::All().empty());
    // Exactly one warning, so the missing clip can be found in the log without the request being
    // reported twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioManager: no clip for FailFly in the audio table; nothing plays"));

    // The turn of the sources is untouched: the next sound takes the first source.
    EXPECT_EQ(manager.NextSourceIndex(), 0);
    manager.RequestAudio(AudioType::FailCry, 0);
    ASSERT_EQ(AudioPlays::All().size(), 1u);
    EXPECT_EQ(AudioPlays::All()[0].source.Get(), manager.audioSource.Get());
}

TEST_F(AudioManagerTest, AnUnsetSourceIsLoggedAndInstanceClearsWhenTheManagerGoes) {
    AudioManager& manager = Create();
    // The first request after spawning goes to this source, so clearing it is enough to reach the
    // error without any earlier sound.
    manager.audioSource = nullptr;
    engine::LogCapture log;
    manager.RequestAudio(AudioType::GateSuccess, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioManager: audioSource is not set; GateSuccess does not play"));

    // Destroys the object at once, so the manager reference is dangling from here on and the check
    // has to go through Instance().
    manager.Owner().DestroyImmediate();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

} // namespace
