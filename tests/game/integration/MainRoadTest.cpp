// The main road as a player walks it, with nobody calling the game's handlers: the shipped
// scenes and content, the runner's steering driver in the runs and its panel driver tapping
// through the engine's input everywhere else, and the scripted services backend deciding every
// ad. Launch, menu, start tap, level 1 won with the pin stopped and the video watched, the
// progression saved, level 2 lost and retried, lost again and skipped with a video; then a
// fresh engine reads the store's save back from the same database.

#include "../ContentRig.h"

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "foundation/utilities/SaveDefinitionClassAttribute.h"
#include "foundation/utilities/SaveManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/store/StoreSave.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/PointMultiplyChart.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int64_t kFrameCap = 60 * 60 * 10;

struct Watched {
    std::vector<std::pair<GameState, GameState>> states;
    std::vector<int32_t> levelsBuilt; // the level number of each build
    std::vector<int32_t> multipliers; // MultiplyEarned
    int32_t runCoins = -1;            // what the win panel was handed
    int32_t angelBefore = -1, angelAfter = -1;
    std::vector<std::string> failMessages;
};

class MainRoad : public ::testing::Test {
protected:
    MainRoad() {
        directory_ = fs::temp_directory_path() / ("main_road_" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    ~MainRoad() override {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    // The three runs of the road, in the plan's form.
    fs::path Plan() const {
        const fs::path plan = directory_ / "road.json";
        std::ofstream(plan) << R"({"runs":[
            {"run":"win","chart":{"choice":"reward","aim":8},"claim":false},
            {"run":"lose","fail":"retry"},
            {"run":"lose","fail":"skip"}]})";
        return plan;
    }

    App::PlayOptions Options() const {
        App::PlayOptions options;
        options.assets = ASSETS_DIR;
        options.dataDir = directory_.string();
        options.reset = true;
        options.planFile = Plan().string();
        options.planGiven = true;
        options.runs = 3;
        options.runsGiven = true;
        return options;
    }

    // The scripted backend in place of the runner's: the default remote configuration, every
    // video available and watched at the next delivery.
    static engine::ScriptedServicesBackend& UseScriptedServices() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        engine::ScriptedServicesBackend& sdk = *backend;
        GameTests::ServeRemoteConfig(sdk);
        sdk.SetRewardedVideoAvailable(true);
        sdk.SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
        sdk.SetInterstitialAvailable(false);
        engine::OrvanePlume::UseBackend(std::move(backend));
        return sdk;
    }

    fs::path directory_;
};

std::vector<std::string> Placements(const engine::ScriptedServicesBackend& sdk) {
    std::vector<std::string> placements;
    for (const engine::ScriptedServicesCall& call : sdk.CallsOf("ShowRewardedVideo")) placements.push_back(call.arguments.at(0));
    return placements;
}

bool Tracked(const engine::ScriptedServicesBackend& sdk, const std::string& name) {
    for (const engine::ScriptedServicesCall& call : sdk.CallsOf("TrackCustomEvent"))
        if (!call.arguments.empty() && call.arguments[0] == name) return true;
    return false;
}

TEST_F(MainRoad, WinLoseRetryAndSkipThroughThePanels) {
    engine::LogCapture log;
    Watched watched;
    float storedPercent = -1;
    std::string progressItem;
    {
        App::PlaySession session(Options(), {});
        session.UseServices();
        engine::ScriptedServicesBackend& sdk = UseScriptedServices();
        session.Boot();
        GameManager* manager = nullptr;
        bool attached = false;
        for (int64_t frame = 0; frame < kFrameCap && !session.Script().Done(); ++frame) {
            session.Step(frame, session.FrameLength());
            session.Script().AfterFrame();
            if (!attached && (manager = GameManager::Instance()) != nullptr) {
                attached = true;
                manager->OnGameStateChanged.Add(*manager, [&](GameState from, GameState to) {
                    watched.states.emplace_back(from, to);
                    if (to == GameState::FinishSuccess && watched.runCoins < 0) {
                        watched.runCoins = engine::FindFirst<CurrencyPanel>(engine::Include::Inactive)->CollectedMoney;
                        watched.angelBefore = Coin::GetAngelCoin();
                    }
                });
                LevelController* levels = engine::FindFirst<LevelController>();
                levels->LevelLoad.Add(*levels, [&watched, levels](LevelManager*) { watched.levelsBuilt.push_back(levels->levelCount); });
                UIManager* ui = engine::FindFirst<UIManager>();
                UI::PointMultiplyChart* chart = ui->finishSuccessPanel->pointMultiplyChart.Get();
                chart->MultiplyEarned.Add(*chart, [&](int32_t x) { watched.multipliers.push_back(x); });
                FinishFailPanel* fail = ui->finishFailPanel.Get();
                fail->OnPanelShown.Add(*fail, [&watched, fail] {
                    for (engine::Object* message : {fail->wrongTargetAngel.Get(), fail->wrongTargetDevil.Get(), fail->almost.Get()})
                        if (message != nullptr && message->IsActiveSelf()) watched.failMessages.push_back(message->Name());
                });
            }
            // The pay-out lands once the win panel has counted up; the menu of level 2 follows.
            if (watched.angelBefore >= 0 && watched.angelAfter < 0 && manager->CurrentGameState() == GameState::Menu)
                watched.angelAfter = Coin::GetAngelCoin();
        }
        ASSERT_TRUE(session.Script().Done()) << "the road did not end";

        // The placements asked for, in order: the multiplier, then the skip.
        EXPECT_EQ(Placements(sdk), (std::vector<std::string>{"Multiplier", "PassLevel"}));
        EXPECT_TRUE(Tracked(sdk, UI::PointMultiplyChart::PointMultiplyEvent));
        EXPECT_TRUE(Tracked(sdk, "Rewarded:PassLevel"));
        storedPercent = StoreSave::ProgressPercent;
        progressItem = StoreSave::ProgressItemId.value_or("");
        EXPECT_EQ(Save::LevelSaveData::GetLevel(), 3);
        session.Engine().Shutdown();
    }

    using S = GameState;
    const std::vector<std::pair<S, S>> road = {
        {S::None, S::Loading},        {S::Loading, S::Menu},     {S::Menu, S::Gameplay},
        {S::Gameplay, S::FinishSuccess}, {S::FinishSuccess, S::Menu}, {S::Menu, S::Gameplay},
        {S::Gameplay, S::FinishFail}, {S::FinishFail, S::Menu},  {S::Menu, S::Gameplay},
        {S::Gameplay, S::FinishFail}, {S::FinishFail, S::Menu},
    };
    EXPECT_EQ(watched.states, road);
    // Level 1; level 2 after the win and again after the retry; the skip raises the level.
    EXPECT_EQ(watched.levelsBuilt, (std::vector<int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(watched.multipliers, (std::vector<int32_t>{8}));
    ASSERT_GT(watched.runCoins, 0);
    EXPECT_EQ(watched.angelAfter - watched.angelBefore, 8 * watched.runCoins);
    // Both losses are goodness fails on the angel side.
    EXPECT_EQ(watched.failMessages, (std::vector<std::string>{"WrongTargetAngel", "WrongTargetAngel"}));
    EXPECT_EQ(storedPercent, 8.0f);
    EXPECT_FALSE(progressItem.empty());
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << engine::Log::Line(entry);

    // A fresh launch reads the same store save from the database.
    Pellarin::Utilities::SaveDefinitionClassAttribute::RestoreDefaults();
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    settings.preferences = directory_ / "preferences.db";
    engine::Engine fresh(settings);
    EXPECT_EQ(StoreSave::ProgressPercent, 0.0f);
    Pellarin::Utilities::SaveManager::LoadClass<StoreSave>();
    EXPECT_EQ(StoreSave::ProgressPercent, 8.0f);
    EXPECT_EQ(StoreSave::ProgressItemId.value_or(""), progressItem);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 3);
    EXPECT_EQ(Coin::GetAngelCoin(), watched.angelAfter);
}

} // namespace
