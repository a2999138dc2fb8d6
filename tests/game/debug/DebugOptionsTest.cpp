// The debug console's options in the shipped game: listed only in a development run, each
// reaching the live objects of the moment.

#include "DebugLaunchRig.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/NumberText.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraController.h"
#include "game/debug/ColorController.h"
#include "game/debug/DebugController.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/DevelopmentModeOnly.h"
#include "game/debug/FPSPrinter.h"
#include "game/debug/SlowmoToggler.h"
#include "game/flow/ABTestState.h"
#include "game/level/EnvironmentController.h"
#include "game/level/GameSettings.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using DebugTests::DebugLaunch;
using engine::DebugOptionKind;
using States = std::vector<std::pair<GameState, GameState>>;

// Every option the console should list, with its kind.
const std::map<std::string, DebugOptionKind>& ExpectedOptions() {
    // Built once by the lambda on the first call and shared afterwards, which makes returning a
    // reference valid. It holds 43 entries: 12 actions, 4 flags, 3 integers, 12 floats, 11 colours
    // and 1 enum. An option added to or removed from the console must be changed here too, because
    // the gate test compares the two maps as a whole.
    static const std::map<std::string, DebugOptionKind> options = [] {
        std::map<std::string, DebugOptionKind> all;
        for (const char* action :
             {"NextLevel", "RestartLevel", "PrevLevel", "ClearPreferenceStore", "OpenAllCharacters", "CameraReset",
              "ResetFogColor", "ResetFinishFogColor", "RemoveRoadTexture", "SetDefaultRoadTexture",
              "RemoveFinishRoadTexture", "SetDefaultFinishRoadTexture"})
            all[action] = DebugOptionKind::Action;
        for (const char* flag : {"AudioEnabled", "UIEnable", "AdActive", "EnvironmentPropEnable"})
            all[flag] = DebugOptionKind::Bool;
        for (const char* number : {"GatePoint", "ComboPoint", "NegativePoint"}) all[number] = DebugOptionKind::Int;
        for (const char* number : {"LevelMultiplier", "ForwardSpeed", "HorizontalSpeed", "BalanceBoardSensitivity",
                                   "ForwardSpeedMultiplier", "AnimationSpeedMultiplier", "X", "Y", "Z", "Xx", "Yy", "Zz"})
            all[number] = DebugOptionKind::Float;
        for (const char* colour : {"RoadColor", "FinishRoadColor", "AngelWaterColor", "DevilWaterColor",
                                   "NeutralWaterColor", "PropAngelColor", "PropDevilColor", "PropNeutralColor",
                                   "PropActiveColor", "FogColor", "FinishFogColor"})
            all[colour] = DebugOptionKind::Color;
        all["ABTestState"] = DebugOptionKind::Enum;
        return all;
    }();
    return options;
}

// A history shorter than asked for is returned whole. Stepping back past its beginning would be
// undefined, and this way the comparison simply fails and prints what was recorded.
States Tail(const std::vector<std::pair<GameState, GameState>>& transitions, size_t count) {
    if (transitions.size() < count) return States(transitions.begin(), transitions.end());
    return States(transitions.end() - static_cast<std::ptrdiff_t>(count), transitions.end());
}

// Looks at warnings alone and matches the text anywhere in the formatted line, so an error with
// the same words does not count.
bool Logged(const engine::LogCapture& log, const std::string& text) {
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning && engine::Log::Line(entry).find(text) != std::string::npos)
            return true;
    return false;
}

TEST(DebugGateTest, AReleaseRunListsNoOptionAndCreatesNoDebugObject) {
    DebugLaunch game(false);
    ASSERT_TRUE(game.ToMenu());
    EXPECT_TRUE(DebugLaunch::Console().List().empty());

    // The template is in the scene, switched off before anything below its root was created.
    DevelopmentModeOnly* gate = engine::FindFirst<DevelopmentModeOnly>(engine::Include::Inactive);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->Owner().IsActiveInHierarchy());
    // The pair of lookups tells switched off from absent: the search that includes inactive
    // objects finds the options, the plain one does not.
    ASSERT_NE(engine::FindFirst<DebugOptions>(engine::Include::Inactive), nullptr);
    EXPECT_EQ(engine::FindFirst<DebugOptions>(), nullptr);
    EXPECT_EQ(engine::FindFirst<Orvane::Optimisation::Debugging::DebugController>(), nullptr);
    EXPECT_EQ(engine::FindFirst<SlowmoToggler>(), nullptr);
    EXPECT_EQ(engine::FindFirst<FPSPrinter>(), nullptr);
    // The colour controller is not a debug object.
    EXPECT_NE(game.Gameplay().colorController, nullptr);

    // The empty console still pauses the game while it is open.
    engine::DebugConsole::Open();
    // The list is empty in this run, so the pause cannot depend on any option being registered.
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    engine::DebugConsole::Close();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(DebugLaunch::Console().List().empty());
}

TEST(DebugGateTest, ADevelopmentRunListsEveryOptionWithItsKindUntilTheOptionsGo) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    EXPECT_NE(engine::FindFirst<DebugOptions>(), nullptr);
    EXPECT_NE(engine::FindFirst<Orvane::Optimisation::Debugging::DebugController>(), nullptr);
    EXPECT_NE(engine::FindFirst<SlowmoToggler>(), nullptr);
    EXPECT_NE(engine::FindFirst<FPSPrinter>(), nullptr);

    std::map<std::string, DebugOptionKind> listed;
    for (const engine::DebugOptionInfo& info : DebugLaunch::Console().List()) {
        EXPECT_FALSE(info.category.empty()) << info.name;
        // The insertion fails for a name already present, so this also proves that no two options
        // share a name. The map alone would hide a duplicate.
        EXPECT_TRUE(listed.emplace(info.name, info.kind).second) << info.name;
        if (info.kind == DebugOptionKind::Enum) {
            EXPECT_EQ(info.enumNames, std::vector<std::string>{"Control"});
        }
    }
    EXPECT_EQ(listed, ExpectedOptions());
    // Every property reads in the shipped scene without a warning.
    for (const auto& [name, kind] : listed)
        if (kind != DebugOptionKind::Action) {
            // Actions are left out because they have no value to read. The log check after the
            // loop catches a getter that fell back to its default instead of throwing.
            EXPECT_NO_THROW(DebugLaunch::Console().Read(name)) << name;
        }
    EXPECT_FALSE(Logged(game.log, "DebugOptions"));

    // The options belong to the object that registered them and must leave the console with it. A
    // frame runs before the check so that the destruction has taken effect.
    engine::FindFirst<DebugOptions>()->Owner().Destroy();
    game.Step();
    EXPECT_TRUE(DebugLaunch::Console().List().empty());
}

TEST(DebugOptionsTest, NextLevelDuringARunRaisesTheLevelOnceAndBuildsTheNext) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    game.manager->StartGameplay();
    // The start request is followed by a wait for the state, so the option is certain to act on a
    // run in progress.
    ASSERT_TRUE(game.StepUntil([&] { return game.State() == GameState::Gameplay; }));
    game.Step(30);

    engine::DebugConsole::Open();
    // Called while the console holds the time scale at 0, as it would be by hand. The console is
    // closed before the frames that follow, so they run at normal speed.
    DebugLaunch::Console().Invoke("NextLevel");
    engine::DebugConsole::Close();
    game.Step(10);

    // Winning the run already raises the level from 1 to 2. If the option raised it as well, 3
    // would be stored here and the second level built would be 3.
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    EXPECT_EQ(Tail(game.transitions, 3), (States{{GameState::Menu, GameState::Gameplay},
                                                   {GameState::Gameplay, GameState::FinishSuccess},
                                                   {GameState::FinishSuccess, GameState::Menu}}));
    EXPECT_EQ(game.built, (std::vector<int32_t>{1, 2}));
    // One run gives one report, even though it was ended from the console.
    ASSERT_EQ(game.sdk->CallsOf("OnGameFinished").size(), 1u);
    EXPECT_EQ(game.State(), GameState::Menu);
}

TEST(DebugOptionsTest, PrevLevelAtLevelOneRebuildsLevelOne) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    // Called from the menu with no run started, yet it still passes through the success state on
    // its way back, as the transitions below show.
    DebugLaunch::Console().Invoke("PrevLevel");
    game.Step(10);

    // Neither 0 nor 2: the step back stops at the first level, and the success state it passes
    // through leaves no raise behind.
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(game.built, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(Tail(game.transitions, 2),
              (States{{GameState::Menu, GameState::FinishSuccess}, {GameState::FinishSuccess, GameState::Menu}}));
}

TEST(DebugOptionsTest, ClearPreferenceStoreWipesTheGameKeysButNotTheGamesPlayed) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    // Every key checked below gets a value first, so its absence afterwards can only come from the
    // wipe. The sound key is not written here, so its presence is asserted instead.
    Coin::IncreaseAngelCoin(50);
    Coin::IncreaseDemonCoin(70);
    Save::LevelSaveData::SetLevel(4);
    game.manager->SetIsVibrationEnabled(true);
    game.sdk->SetGamesPlayed(6);
    ASSERT_TRUE(engine::Prefs::HasKey(AudioManager::SoundEnabledKey));

    DebugLaunch::Console().Invoke("ClearPreferenceStore");

    for (const char* key : {"AngelCoin", "DemonCoin", "Level", "IsVibrationEnabled", AudioManager::SoundEnabledKey})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    // This count was set through the services backend and not in the preference store, so the wipe
    // does not reach it.
    EXPECT_EQ(engine::OrvanePlume::GamesPlayed(), 6);
    // What is in memory stays until it is read again.
    EXPECT_TRUE(AudioManager::Instance()->Enabled());
    // The 50 coins given above are gone as soon as the count is asked for again, unlike the sound
    // switch, which keeps its state.
    EXPECT_EQ(Coin::GetAngelCoin(), 0);
}

TEST(DebugOptionsTest, TheCohortSwitchEndsTheRunAsALossAndRefusesUnknownStates) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    EXPECT_EQ(DebugLaunch::Console().Read("ABTestState"), "Control");
    game.manager->StartGameplay();
    ASSERT_TRUE(game.StepUntil([&] { return game.State() == GameState::Gameplay; }));

    // Remembered so that the refused write can be shown to have no side effect: an unknown name
    // must throw before the run is ended.
    const size_t before = game.transitions.size();
    EXPECT_THROW(DebugLaunch::Console().Write("ABTestState", "Treatment"), engine::ArgumentError);
    EXPECT_EQ(game.transitions.size(), before);
    EXPECT_EQ(game.State(), GameState::Gameplay);

    // Control is already the current state, but writing it again still ends the run. The switch
    // acts on each accepted write, not just on a change.
    DebugLaunch::Console().Write("ABTestState", "Control");
    game.Step(5);
    EXPECT_EQ(Tail(game.transitions, 2),
              (States{{GameState::Gameplay, GameState::FinishFail}, {GameState::FinishFail, GameState::Menu}}));
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
    // The loss keeps the stored level at 1, so the same level is built a second time.
    EXPECT_EQ(game.built, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(DebugLaunch::Console().Read("ABTestState"), "Control");
}

TEST(DebugOptionsTest, AudioEnabledSwitchesTheSoundWithoutStoringOrTracking) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    // The stored value must be 1 beforehand, or finding it unchanged after the write would prove
    // nothing.
    ASSERT_EQ(engine::Prefs::GetInt(AudioManager::SoundEnabledKey), 1);

    DebugLaunch::Console().Write("AudioEnabled", "false");
    EXPECT_EQ(DebugLaunch::Console().Read("AudioEnabled"), "false");
    EXPECT_FALSE(AudioManager::Instance()->Enabled());
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::SoundEnabledKey), 1);
    // The first argument is the event name. Neither sound event may appear, since switching from
    // the console is not the player's choice.
    for (const auto& call : game.sdk->CallsOf("TrackCustomEvent")) {
        EXPECT_NE(call.arguments.at(0), "SoundDisabled");
        EXPECT_NE(call.arguments.at(0), "SoundEnabled");
    }
}

TEST(DebugOptionsTest, PropertiesFollowTheLevelThroughARebuildAndMissingObjectsOnlyWarn) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    // A Ref compares equal to null once its object is destroyed, which the check after the restart
    // relies on. A raw pointer would be left dangling there.
    engine::Ref<LevelManager> first = game.Levels().activeLevel;
    ASSERT_NE(first, nullptr);
    // Kept from before the first write, to compare with what the rebuilt level starts from.
    const float authored = first->levelCollectableMultiplier;

    DebugLaunch::Console().Write("LevelMultiplier", "2.5");
    EXPECT_EQ(first->levelCollectableMultiplier, 2.5f);

    DebugLaunch::Console().Invoke("RestartLevel");
    game.Step(3);
    // The old level must really be gone, otherwise the reads and writes below could still be
    // reaching it.
    ASSERT_EQ(first, nullptr);
    LevelManager* rebuilt = game.Levels().activeLevel.Get();
    ASSERT_NE(rebuilt, nullptr);
    // The 2.5 went into the old level object and vanished with it, so the new level shows the
    // authored value. That number is formatted with the engine's shortest text because the console
    // returns text.
    EXPECT_EQ(DebugLaunch::Console().Read("LevelMultiplier"), engine::FloatToShortestText(authored));
    DebugLaunch::Console().Write("LevelMultiplier", "3");
    EXPECT_EQ(rebuilt->levelCollectableMultiplier, 3.0f);

    // The tuning copy and the camera are read live too.
    DebugLaunch::Console().Write("GatePoint", "40");
    EXPECT_EQ(game.Gameplay().activeGameSettings->gatePoint, 40);
    engine::VirtualCamera* camera = game.Gameplay().cameraController->gameCamera.Get();
    // The reset gives both offsets known values first, so the expected vectors do not depend on
    // how the camera stood before.
    DebugLaunch::Console().Invoke("CameraReset");
    DebugLaunch::Console().Write("Zz", "-7");
    EXPECT_EQ(camera->FollowOffset(), engine::Vector3(0, 3.8f, -7));
    EXPECT_EQ(camera->TrackedObjectOffset(), engine::Vector3(0, 1.85f, 0));

    // No camera: the default, and a warning instead of a change.
    engine::Ref<CameraController> cameras = game.Gameplay().cameraController;
    // Clears just the link from the gameplay controller. The camera itself lives on, so the test
    // can check that the write did not reach it by another way.
    game.Gameplay().cameraController = nullptr;
    EXPECT_EQ(DebugLaunch::Console().Read("Y"), "0");
    EXPECT_NO_THROW(DebugLaunch::Console().Write("Y", "9"));
    EXPECT_TRUE(Logged(game.log, "DebugOptions: Y changes nothing"));
    EXPECT_EQ(camera->TrackedObjectOffset(), engine::Vector3(0, 1.85f, 0));
    EXPECT_NO_THROW(DebugLaunch::Console().Invoke("CameraReset"));
    // The link is put back before the game shuts down.
    game.Gameplay().cameraController = cameras;
}

TEST(DebugOptionsTest, ColoursCrossTheConsoleAsText) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    ColorController& colors = *game.Gameplay().colorController.Get();

    // These components are exact in binary, so the colour and its text compare equal without a
    // tolerance.
    DebugLaunch::Console().Write("RoadColor", "0.5,0.25,1,1");
    EXPECT_EQ(colors.road->GetColor(), engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(DebugLaunch::Console().Read("RoadColor"), "0.5,0.25,1,1");

    // The fog: the engine's at once, and the three side fogs of the environment.
    DebugLaunch::Console().Write("FogColor", "0.1,0.2,0.3");
    // Three numbers are accepted as well, and the missing alpha becomes 1.
    EXPECT_EQ(engine::RenderSettings::FogColor(), engine::Color(0.1f, 0.2f, 0.3f, 1));
    EnvironmentController& environment = *game.Levels().environmentController.Get();
    EXPECT_EQ(environment.FogDemon(), engine::Color(0.1f, 0.2f, 0.3f, 1));
    DebugLaunch::Console().Invoke("ResetFogColor");
    // The reset brings back a fixed colour and not the one in place before the write, so this line
    // must follow any change to that default.
    EXPECT_EQ(environment.FogDemon(), engine::Color(0.83f, 0.39f, 0.72f, 1));
    // A word in place of numbers is refused with an exception, not read as black.
    EXPECT_THROW(DebugLaunch::Console().Write("FinishFogColor", "red"), engine::ArgumentError);
}

} // namespace
