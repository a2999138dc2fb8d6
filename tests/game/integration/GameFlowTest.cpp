// The game as it ships: the two scenes of assets/, the real content and the default remote
// configuration, booted on an engine with a preference file of its own and a scripted services
// backend. Each test follows the flow a player sees: start-up to the menu, a run, its end, and
// the next launch.

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/spline/Spline.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/flow/LoadingScreenController.h"
#include "game/level/FinishController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/Stage.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Start-up takes the loading panel's 3 s; nothing here needs more than a minute of game time.
constexpr int kFrameCap = 60 * 60;

struct Transition {
    GameState from;
    GameState to;
    double at; // game time
};

struct BuiltLevel {
    std::string name;
    int32_t levelNumber; // the level controller's levelCount when it was built
    int32_t levelID;
    size_t stages;
    bool finishPlaced;
};

std::vector<std::string> StageEntries(const std::string& stageIDs) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= stageIDs.size()) {
        size_t end = stageIDs.find(',', start);
        if (end == std::string::npos) end = stageIDs.size();
        std::string entry = stageIDs.substr(start, end - start);
        if (entry.find_first_not_of(" \t") != std::string::npos) entries.push_back(entry);
        start = end + 1;
    }
    return entries;
}

// The finish stands 2 units beyond the end of the last spline, along its direction.
bool FinishPlaced(LevelManager& level) {
    FinishController* finish = level.FinishController();
    if (finish == nullptr || level.splineList.empty()) return false;
    engine::Spline* last = level.splineList.back().Get();
    if (last == nullptr) return false;
    const engine::Vector3 expected = last->EndPoint() + last->EndDirection() * 2.0f;
    const engine::Vector3 placed = finish->Owner().Position();
    return engine::Vector3::Distance(placed, expected) < 1e-2f;
}

// One launch of the game on a preference file that outlives it.
class Launch {
public:
    explicit Launch(const fs::path& preferences) : engine_(Settings(preferences)) {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        // The runner's default remote configuration, item by item.
        std::ifstream file(fs::path(ASSETS_DIR) / "remote_config.json");
        const nlohmann::json config = nlohmann::json::parse(file);
        for (const auto& [name, item] : config.at("items").items())
            sdk->SetRemoteItem(name, item.dump());
        sdk->FinishInitialization();
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Scenes::LoadImmediate(0);
    }

    ~Launch() { engine_.Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
            Attach();
        }
    }

    // Steps until the condition holds; false when the cap is reached first.
    bool StepUntil(const std::function<bool()>& condition, int cap = kFrameCap) {
        for (int i = 0; i < cap; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    bool StepUntilMenuWithLevel(size_t levelsBuilt) {
        return StepUntil([&] {
            return manager != nullptr && manager->CurrentGameState() == GameState::Menu &&
                   built.size() >= levelsBuilt;
        });
    }

    GameState State() const { return manager != nullptr ? manager->CurrentGameState() : GameState::None; }
    GameplayController& Gameplay() const { return *manager->gameplayController.Get(); }

    std::vector<engine::ScriptedServicesCall> Calls(std::string_view method) const {
        return sdk->CallsOf(method);
    }

    // Warnings and errors logged so far, one per line.
    std::string Noise() const {
        std::string lines;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info) lines += engine::Log::Line(entry) + "\n";
        return lines;
    }

    // Everything the launch logs (declared first: it outlives the engine).
    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;
    GameManager* manager = nullptr;
    LevelController* levels = nullptr;
    std::vector<Transition> transitions;
    std::vector<BuiltLevel> built;

private:
    static engine::EngineSettings Settings(const fs::path& preferences) {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        settings.preferences = preferences;
        return settings;
    }

    // The game scene's objects exist from the end of the frame that activates it, before the
    // state machine's first frame.
    void Attach() {
        if (manager == nullptr && (manager = engine::FindFirst<GameManager>()) != nullptr) {
            manager->OnGameStateChanged.Add(*manager, [this](GameState from, GameState to) {
                transitions.push_back({from, to, engine::Time::GameTimeAsDouble()});
            });
        }
        if (levels == nullptr && (levels = engine::FindFirst<LevelController>()) != nullptr) {
            levels->LevelLoad.Add(*levels, [this](LevelManager* level) {
                ASSERT_NE(level, nullptr);
                built.push_back(
                    {level->Owner().Name(), levels->levelCount, level->levelID,
                     level->Owner().GetComponentsInChildren<Stage>(engine::Include::Inactive).size(),
                     FinishPlaced(*level)});
            });
        }
    }

    engine::Engine engine_;
};

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = fs::temp_directory_path() /
                     ("game_integration_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    ~GameFlowTest() override {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    fs::path Preferences() const { return directory_ / "preferences.db"; }

    // The ordered level the game should build for a 1-based level number.
    static const Game::LevelData& OrderedLevel(const Launch& launch, int32_t levelNumber) {
        return *launch.levels->orderedLevelData.at(static_cast<size_t>(levelNumber - 1));
    }

    static void ExpectBuilt(const Launch& launch, const BuiltLevel& level, int32_t levelNumber) {
        const Game::LevelData& data = OrderedLevel(launch, levelNumber);
        EXPECT_EQ(level.levelNumber, levelNumber);
        EXPECT_EQ(level.levelID, data.levelID);
        EXPECT_EQ(level.name, "Level " + std::to_string(data.levelID));
        EXPECT_EQ(level.stages, StageEntries(data.stageIDs).size()) << data.stageIDs;
        EXPECT_TRUE(level.finishPlaced);
    }

private:
    fs::path directory_;
};

using States = std::vector<std::pair<GameState, GameState>>;

States Sequence(const std::vector<Transition>& transitions) {
    States sequence;
    for (const Transition& each : transitions)
        sequence.emplace_back(each.from, each.to);
    return sequence;
}

TEST_F(GameFlowTest, ColdStartReachesTheMenuWithLevelOneBuiltAndStored) {
    Launch game(Preferences());
    // The loading scene waits for the remote configuration, then hands over to the game scene;
    // the hub and the kit singletons stay.
    ASSERT_TRUE(game.StepUntil([&] { return game.manager != nullptr; }));
    EXPECT_NE(engine::FindFirst<AbTesting::AbTestController>(), nullptr);
    EXPECT_EQ(engine::FindFirst<Orvane::Optimisation::Loading_Screen::LoadingScreenController>(), nullptr);
    EXPECT_EQ(engine::Scenes::Active().BuildIndex(), 1);

    ASSERT_TRUE(game.StepUntilMenuWithLevel(1));
    EXPECT_EQ(Sequence(game.transitions),
              (States{{GameState::None, GameState::Loading}, {GameState::Loading, GameState::Menu}}));
    // The loading panel holds the menu back for its 3 s of game time.
    EXPECT_GE(game.transitions[1].at - game.transitions[0].at, 3.0 - 1e-6);

    ASSERT_EQ(game.built.size(), 1u);
    ExpectBuilt(game, game.built[0], 1);
    EXPECT_GE(game.built[0].stages, 1u);
    EXPECT_EQ(game.manager->CurrentLevelIndex(), 0);

    // What a first launch leaves in the store: level 1, an empty wallet, vibration off.
    EXPECT_EQ(engine::Prefs::GetInt("Level", -1), 1);
    EXPECT_EQ(Coin::GetAngelCoin(), 0);
    EXPECT_EQ(Coin::GetDemonCoin(), 0);
    EXPECT_FALSE(game.manager->IsVibrationEnabled());
    EXPECT_TRUE(game.Calls("OnGameStarted").empty());

    // Nothing moves on by itself in the menu.
    game.Step(120);
    EXPECT_EQ(game.State(), GameState::Menu);
    EXPECT_EQ(game.built.size(), 1u);
    // The shipped content starts without a warning.
    EXPECT_TRUE(game.log.IsQuiet()) << game.Noise();
}

TEST_F(GameFlowTest, AWonRunReportsOnceAndReturnsToTheMenuWithTheNextLevel) {
    Launch game(Preferences());
    ASSERT_TRUE(game.StepUntilMenuWithLevel(1));

    int runsStarted = 0;
    game.Gameplay().OnGameplayStarted.Add(*game.manager, [&] { ++runsStarted; });
    game.manager->StartGameplay();
    EXPECT_EQ(game.State(), GameState::Gameplay);
    EXPECT_TRUE(game.Gameplay().IsActive());
    // A second start control (the HUD's start area) changes nothing.
    game.manager->StartGameplay();
    game.Step(30);
    EXPECT_EQ(runsStarted, 1);
    auto started = game.Calls("OnGameStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments.at(0), "1");
    EXPECT_EQ(game.State(), GameState::Gameplay);

    game.Gameplay().FinishGameplay(true);
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    auto finished = game.Calls("OnGameFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].arguments, (std::vector<std::string>{"true", "0", "1"})); // the level just played

    game.Step();
    game.manager->FullyFinishGameplay();
    ASSERT_TRUE(game.StepUntilMenuWithLevel(2));
    EXPECT_EQ(Sequence(game.transitions), (States{{GameState::None, GameState::Loading},
                                                  {GameState::Loading, GameState::Menu},
                                                  {GameState::Menu, GameState::Gameplay},
                                                  {GameState::Gameplay, GameState::FinishSuccess},
                                                  {GameState::FinishSuccess, GameState::Menu}}));
    ASSERT_EQ(game.built.size(), 2u);
    ExpectBuilt(game, game.built[1], 2);
    EXPECT_EQ(game.manager->CurrentLevelIndex(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Level", -1), 2);
    // The old root goes at the end of the frame; then only the new one is left.
    game.Step();
    EXPECT_EQ(engine::FindAll<LevelManager>().size(), 1u);
    EXPECT_TRUE(game.log.IsQuiet()) << game.Noise();
}

TEST_F(GameFlowTest, ALostRunIsRetriedOnTheSameLevel) {
    Launch game(Preferences());
    ASSERT_TRUE(game.StepUntilMenuWithLevel(1));
    game.manager->StartGameplay();
    game.Step(60);

    game.Gameplay().FinishGameplay(false);
    EXPECT_EQ(game.State(), GameState::FinishFail);
    auto finished = game.Calls("OnGameFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].arguments, (std::vector<std::string>{"false", "0", "1"}));

    game.Step();
    game.manager->RetryGameplay();
    ASSERT_TRUE(game.StepUntilMenuWithLevel(2));
    EXPECT_EQ(game.transitions.back().from, GameState::FinishFail);
    ASSERT_EQ(game.built.size(), 2u);
    ExpectBuilt(game, game.built[1], 1);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
    game.Step();
    EXPECT_EQ(engine::FindAll<LevelManager>().size(), 1u);

    // The retried level starts like the first time.
    game.manager->StartGameplay();
    EXPECT_EQ(game.State(), GameState::Gameplay);
    EXPECT_EQ(game.Calls("OnGameStarted").back().arguments.at(0), "1");
}

TEST_F(GameFlowTest, TheNextLaunchContinuesAtTheStoredLevel) {
    {
        Launch first(Preferences());
        ASSERT_TRUE(first.StepUntilMenuWithLevel(1));
        first.manager->StartGameplay();
        first.Gameplay().FinishGameplay(true);
        first.Step();
        first.manager->FullyFinishGameplay();
        ASSERT_TRUE(first.StepUntilMenuWithLevel(2));
    }
    Launch second(Preferences());
    ASSERT_TRUE(second.StepUntilMenuWithLevel(1));
    EXPECT_EQ(Sequence(second.transitions),
              (States{{GameState::None, GameState::Loading}, {GameState::Loading, GameState::Menu}}));
    ASSERT_EQ(second.built.size(), 1u);
    ExpectBuilt(second, second.built[0], 2);
    EXPECT_EQ(second.manager->CurrentLevelIndex(), 1);

    second.manager->StartGameplay();
    auto started = second.Calls("OnGameStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments.at(0), "2");
}

} // namespace
