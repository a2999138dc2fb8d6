#pragma once

// The shipped scenes and content played through the runner's drivers (the steering in the runs,
// the panel driver's taps, the scripted services deciding each video) up to a moment of the
// city map, then driven by the test's own taps through the engine's input.

#include "../ContentRig.h"

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/liveops/ClawMachineController.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/player/PlayerController.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace CityTests {

namespace fs = std::filesystem;

constexpr int64_t kFrameCap = 60 * 60 * 10;

// A remote configuration of the assets (the default one unless named), with the claw machine's
// flag on so its stand-in counts the menu hooks; every video available and watched at the next
// delivery.
inline engine::ScriptedServicesBackend& UseScriptedServices(const std::string& config = "remote_config.json") {
    auto backend = std::make_unique<engine::ScriptedServicesBackend>();
    engine::ScriptedServicesBackend& sdk = *backend;
    GameTests::ServeRemoteConfig(sdk, config, [](nlohmann::json& json) {
        json.at("items").at("AbTesting.GeneralConfig")["clawMachine"] = true;
    });
    sdk.SetRewardedVideoAvailable(true);
    sdk.SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
    sdk.SetInterstitialAvailable(false);
    engine::OrvanePlume::UseBackend(std::move(backend));
    return sdk;
}

using GameTests::RectCentre;

// A fresh data directory of this process, removed at the end.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// What was seen when the map opened by itself, in the state change that opened it.
struct Opening {
    bool seen = false;
    bool angelSide = false;
    bool oldCharacterHidden = false;
    int32_t clawOpens = -1;
};

// A plan of `wins` angel runs won at x8, played by the runner, then the map by hand.
class CityRoad {
public:
    explicit CityRoad(const fs::path& directory, int wins = 2, const std::string& config = "remote_config.json")
        : session_(Options(directory, wins), {}) {
        session_.UseServices();
        sdk = &UseScriptedServices(config);
        session_.Boot();
    }
    ~CityRoad() { session_.Engine().Shutdown(); }

    // Plays the plan until the map has opened at a menu and that menu's level is built.
    bool PlayToTheOpenedMap() {
        return PlayUntil([this] { return opening.seen && built_ > builtAtOpening_; }, [this] { return opening.seen; });
    }

    // Plays the plan until `done` holds after a frame; false when the plan ends first, unless
    // `goesOn` says what is awaited has begun.
    bool PlayUntil(const std::function<bool()>& done, const std::function<bool()>& goesOn = {}) {
        for (; frame_ < kFrameCap; ++frame_) {
            session_.Step(frame_, session_.FrameLength());
            Attach();
            if (attached_ && done()) return true;
            if (session_.Script().Done() && !(goesOn && goesOn())) return false;
            session_.Script().AfterFrame();
        }
        return false;
    }

    // Frames with nobody but the test at the controls: the queue only hands the taps over.
    void Frames(int count) {
        for (int i = 0; i < count; ++i, ++frame_) {
            session_.Script().Queue().Submit();
            session_.Step(frame_, session_.FrameLength());
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / session_.FrameLength() + 0.5)); }
    double FrameLength() { return session_.FrameLength(); }

    // A finger on a screen point, lifted the frame after, then a few frames for the click.
    bool Tap(engine::Vector3 screen) {
        if (!session_.Script().Queue().Tap({screen.x, screen.y})) return false;
        Frames(4);
        return true;
    }

    engine::ScriptedServicesBackend* sdk = nullptr;
    GameManager* manager = nullptr;
    LevelController* levels = nullptr;
    MetaUpgrade::MetaUpgradeSystem* map = nullptr;
    Opening opening;

private:
    static App::PlayOptions Options(const fs::path& directory, int wins) {
        const fs::path plan = directory / "wins.json";
        std::string runs;
        for (int i = 0; i < wins; ++i)
            runs += std::string(i == 0 ? "" : ",") + R"({"run":"win","chart":{"choice":"reward","aim":8},"claim":false})";
        std::ofstream(plan) << R"({"runs":[)" << runs << "]}";
        App::PlayOptions options;
        options.assets = ASSETS_DIR;
        options.dataDir = directory.string();
        options.reset = true;
        options.planFile = plan.string();
        options.planGiven = true;
        options.runs = wins;
        options.runsGiven = true;
        return options;
    }

    // Hooked once the first run is under way, after the game's own handlers.
    void Attach() {
        if (attached_ || (manager = GameManager::Instance()) == nullptr ||
            manager->CurrentGameState() != GameState::Gameplay)
            return;
        attached_ = true;
        map = engine::FindFirst<MetaUpgrade::MetaUpgradeSystem>();
        levels = engine::FindFirst<LevelController>();
        levels->LevelLoad.Add(*levels, [this](LevelManager*) { ++built_; });
        manager->OnGameStateChanged.Add(*manager, [this](GameState from, GameState to) {
            if (from != GameState::FinishSuccess || to != GameState::Menu || opening.seen || !map->IsOpen()) return;
            opening.seen = true;
            opening.angelSide = map->IsAngel();
            const PlayerController* player = levels->playerController.Get();
            opening.oldCharacterHidden = player != nullptr && player->player != nullptr && !player->player->IsActiveSelf();
            using Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
            opening.clawOpens = ClawMachineController::Instance()->MenuOpens();
            builtAtOpening_ = built_;
        });
    }

    App::PlaySession session_;
    int64_t frame_ = 0;
    bool attached_ = false;
    int built_ = 0;
    int builtAtOpening_ = 0;
};

} // namespace CityTests
