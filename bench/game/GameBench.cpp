// The game's start-up and level building on the shipped content (assets/).
//
// ColdStartToMenu: a new engine (in-memory preferences, scripted services), the loading scene,
// the remote configuration, the game scene, the save load, the panels and the first level, up
// to the frame that finds the game in Menu with the level built. The loading panel's simulated
// wait (3 s of game time, frames that only count down) is not measured: the panel's
// loadingDuration is set to 0 as soon as the game scene is up, before the panel is first shown,
// so every frame stepped is real start-up work. The engine's shutdown is outside the timing.
// Goal: under 50 ms of CPU time.
//
// BuildTenStageLevel: RuntimeLevelCreator::CreateLevel of one LevelData with ten stage ids (a
// start gate, then straight and turning roads from the stage table) in the running game
// scene; the level is destroyed outside the timing. Goal: under 2 ms.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/ui/LoadingPanel.h"

#include <algorithm>
#include "BootToMenu.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    return settings; // preferences in memory
}

void Quiet() {
    engine::Log::SetSink([](const engine::LogEntry&) {});
}

using GameBench::BootToMenu;

void ColdStartToMenu(benchmark::State& state) {
    Quiet();
    int frames = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>(Settings());
        frames = BootToMenu(*engine);
        state.PauseTiming();
        engine->Shutdown();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Log::ResetSink();
}
BENCHMARK(ColdStartToMenu)->Unit(benchmark::kMillisecond);

// Ten stage ids from the stage table: the start gate first, then the other stages by id,
// repeated as needed.
std::string TenStages(const RuntimeLevelCreator& creator) {
    std::vector<std::string> roads;
    bool hasGate = false;
    for (const auto& [id, name] : creator.StageIdTable()) {
        if (id == "LS")
            hasGate = true;
        else if (id != "LSA" && id != "LSD")
            roads.push_back(id);
    }
    if (roads.empty()) throw std::runtime_error("the stage table has no road stages");
    std::sort(roads.begin(), roads.end()); // the table is a hash map: a stable choice
    std::vector<std::string> ids;
    if (hasGate) ids.push_back("LS");
    for (size_t i = 0; ids.size() < 10; ++i)
        ids.push_back(roads[i % roads.size()]);
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

void BuildTenStageLevel(benchmark::State& state) {
    Quiet();
    {
        engine::Engine engine(Settings());
        BootToMenu(engine);
        auto* creator = engine::FindFirst<RuntimeLevelCreator>();
        if (creator == nullptr) throw std::runtime_error("the game scene has no RuntimeLevelCreator");
        Game::LevelData level;
        level.levelID = 100;
        level.stageIDs = TenStages(*creator);
        state.SetLabel(level.stageIDs);
        for (auto _ : state) {
            LevelManager* root = creator->CreateLevel(level, "", "", "");
            benchmark::DoNotOptimize(root);
            state.PauseTiming();
            if (root != nullptr) root->Owner().DestroyImmediate();
            state.ResumeTiming();
        }
        engine.Shutdown();
    }
    engine::Log::ResetSink();
}
BENCHMARK(BuildTenStageLevel)->Unit(benchmark::kMicrosecond);

} // namespace
