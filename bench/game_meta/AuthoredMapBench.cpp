// The city map on the authored content (assets/) in the real game scene, set up as play sets it
// up (--reset --plan none: the runner's services, preferences in the data directory's database
// file, WAL), stepped from the first Menu with fixed 1/60 s frames, engine steps only (no driver,
// no transcript), the log to a null sink.
//
// AuthoredMetaInit: MetaInit with every building of both current maps restored one level short
// of its last (each restored building shown and saved). Goal: at most 0.5 ms.
//
// AuthoredPurchase/angel:1 and /angel:0: a purchase with its save on the current angel map
// (reference mode) and devil map (template mode: the level's copy spawned), as the synthetic one,
// for comparison.
//
// OpenCloseCycle: Show(true), the frames until the angel panel shows, Close(), then 0.5 s more;
// against as many frames of the same scene with the map closed, the cycles and the closed runs
// taken in turn. The map's share is the difference of their thread CPU times, per cycle.
// Goal: at most 0.3 ms per cycle.
//
// MoveOwnWork: the move to the next angel map started with DebugGoToNextMap on a complete angel
// map (the devil map one level short of complete), with a transition screen whose promises
// resolve at once. Its waits (confetti, 0.25 s, 2 s, the clouds) are stepped outside the
// figure; the frames from the clouds' cover to the end of the move (its own work: the close, the
// indices, the progress reset, MetaInit, the opening, the panel) are timed one by one, less the
// median frame of the open map before them. Both directions are taken in turn: map 0 to 1 and
// map 1 back to map 0. Goal: at most 1 ms.
#include "MetaRig.h"

#include "../game/BootToMenu.h"

#include "app/PlaySession.h"
#include "app/RunOptions.h"

#include "game/liveops/NewMapsScreenHook.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/wallet/Coin.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/promise/Promise.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace MetaBench {

// The transition screen without its waits: the clouds cover and leave at once.
class InstantNewMapsScreen : public NewMapsScreenHook {
public:
    int blockers = 0, clouds = 0, hides = 0;
    void SetBlockerEnabled() override { ++blockers; }
    engine::Promise<> ShowClouds(bool) override {
        ++clouds;
        return engine::Promise<>::Resolved();
    }
    engine::Promise<> Hide(bool) override {
        ++hides;
        return engine::Promise<>::Resolved();
    }
};

} // namespace MetaBench

ENGINE_TYPE(MetaBench::InstantNewMapsScreen, "Bench.InstantNewMapsScreen", NewMapsScreenHook);

namespace {

using MetaUpgrade::Building;
using MetaUpgrade::Map;
using MetaUpgrade::MetaUpgradeSystem;

constexpr int64_t kBootCap = 60 * 60;
constexpr double kFrame = 1.0 / 60.0;

using GameBench::CpuSeconds;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The game booted to its first Menu as play boots it, on a fresh data directory of its own.
class GameAtMenu {
public:
    explicit GameAtMenu(const std::string& name)
        : dir_("authored-" + name),
          session_(std::make_unique<App::PlaySession>(GameBench::PlanNoneOptions(dir_.Dir()),
                                                      engine::InputTimeline{})) {
        frame_ = GameBench::BootSessionToMenu(*session_, kBootCap);
        system = engine::FindFirst<MetaUpgradeSystem>(engine::Include::Inactive);
        if (system == nullptr || !system->IsInitialized())
            throw std::runtime_error("the game scene has no initialised MetaUpgradeSystem");
    }

    void Step() { session_->StepEngine(frame_++, kFrame); }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step();
    }
    // One frame's thread CPU seconds.
    double TimedStep() {
        const double before = CpuSeconds();
        Step();
        return CpuSeconds() - before;
    }

    MetaUpgradeSystem* system = nullptr;

private:
    MetaBench::PreferenceFile dir_; // the data directory, removed after the session closes its database
    std::unique_ptr<App::PlaySession> session_;
    int64_t frame_ = 0;
};

// Both current maps unbuilt, their save lists `short_` levels short of complete.
void PrepareRestore(MetaUpgradeSystem& system, int32_t angelShort, int32_t devilShort) {
    Map& angel = system.CurrentAngelMap();
    Map& devil = system.CurrentDevilMap();
    MetaBench::UnbuildMap(angel);
    MetaBench::UnbuildMap(devil);
    MetaUpgradeSave::UpgradeSaveAngel = MetaBench::SaveListFor(angel, angelShort);
    MetaUpgradeSave::UpgradeSaveDevil = MetaBench::SaveListFor(devil, devilShort);
}

void AuthoredMetaInitBody(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    GameAtMenu game("init");
    MetaUpgradeSystem& system = *game.system;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareRestore(system, 1, 1);
        game.StepFor(0.6); // the old buttons, copies and refresh calls go
        state.ResumeTiming();
        MetaBench::RunMetaInit(system);
        state.PauseTiming();
        MetaBench::AfterMetaInit(system);
        state.ResumeTiming();
    }
    size_t buildings = 0, parts = 0;
    for (Map* map : {&system.CurrentAngelMap(), &system.CurrentDevilMap()})
        for (const Building& building : map->buildings) {
            if (building.Level != building.maxLevel - 1 || building.ActivatedLevel != building.Level - 1)
                throw std::runtime_error("MetaInit did not restore every building");
            ++buildings;
            parts += static_cast<size_t>(building.Level);
        }
    state.counters["buildings"] = static_cast<double>(buildings);
    state.counters["levels_shown"] = static_cast<double>(parts);
    engine::Log::ResetSink();
}
void AuthoredMetaInit(benchmark::State& state) { MetaBench::Guarded(state, AuthoredMetaInitBody); }
BENCHMARK(AuthoredMetaInit)->Unit(benchmark::kMicrosecond);

void AuthoredPurchaseBody(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    const bool isAngel = state.range(0) == 1;
    GameAtMenu game(isAngel ? "purchase-angel" : "purchase-devil");
    MetaUpgradeSystem& system = *game.system;
    Map& map = isAngel ? system.CurrentAngelMap() : system.CurrentDevilMap();
    system.Show(isAngel);
    game.StepFor(1.1);
    Coin::SetAngelCoin(1'000'000'000);
    Coin::SetDemonCoin(1'000'000'000);
    int64_t purchases = 0;
    MetaBench::WallSpread spread;
    for (auto _ : state) {
        state.PauseTiming();
        Building* next = nullptr;
        for (Building& building : map.buildings)
            if (!building.IsComplete() && (next == nullptr || building.Level < next->Level)) next = &building;
        if (next == nullptr) {
            // Bought out: back to nothing built, with fresh buttons.
            PrepareRestore(system, 99, 99);
            MetaBench::RunMetaInit(system);
            MetaBench::AfterMetaInit(system);
            game.StepFor(2.0);
            next = &map.buildings.front();
        }
        const int32_t price = next->PriceAt(next->Level);
        const int32_t level = next->Level;
        state.ResumeTiming();
        spread.Time([&] { system.UnlockItemID(next, price); });
        state.PauseTiming();
        if (next->Level != level + 1) throw std::runtime_error("the purchase did not build its level");
        ++purchases;
        game.StepFor(0.6); // the buttons' refresh
        state.ResumeTiming();
    }
    spread.Report(state);
    state.counters["purchases"] = static_cast<double>(purchases);
    state.SetLabel(map.isByReference ? "reference mode" : "template mode");
    engine::Log::ResetSink();
}
void AuthoredPurchase(benchmark::State& state) { MetaBench::Guarded(state, AuthoredPurchaseBody); }
BENCHMARK(AuthoredPurchase)->ArgName("angel")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void OpenCloseCycleBody(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    constexpr int kCycles = 40;
    std::vector<double> cycles, closed;
    int frames = 0;
    for (auto _ : state) {
        GameAtMenu game("cycle");
        MetaUpgradeSystem& system = *game.system;
        cycles.clear();
        closed.clear();
        game.StepFor(1.0);
        for (int i = 0; i < kCycles; ++i) {
            const double start = CpuSeconds();
            system.Show(true);
            int stepped = 0;
            for (; stepped < 600 && !system.metaUpgradeUIAngel->IsShown(); ++stepped) game.Step();
            if (!system.metaUpgradeUIAngel->IsShown()) throw std::runtime_error("the angel panel did not show");
            system.Close();
            for (int f = 0; f < 30; ++f, ++stepped) game.Step();
            cycles.push_back(CpuSeconds() - start);
            if (system.CurrentAngelMap().container->IsActiveSelf()) throw std::runtime_error("the map did not close");
            frames = stepped;
            const double idle = CpuSeconds();
            for (int f = 0; f < stepped; ++f) game.Step();
            closed.push_back(CpuSeconds() - idle);
        }
    }
    // The first cycle pays for first uses (button copies' first frames, caches): reported apart.
    const double first = cycles.front() - closed.front();
    cycles.erase(cycles.begin());
    closed.erase(closed.begin());
    std::vector<double> shares;
    for (size_t i = 0; i < cycles.size(); ++i) shares.push_back(cycles[i] - closed[i]);
    const double share = Median(shares);
    state.counters["frames_per_cycle"] = frames;
    state.counters["cycle_ms"] = Median(cycles) * 1e3;
    state.counters["closed_ms"] = Median(closed) * 1e3;
    state.counters["share_ms"] = share * 1e3;
    state.counters["share_mean_ms"] = (Mean(cycles) - Mean(closed)) * 1e3;
    state.counters["first_share_ms"] = first * 1e3;
    std::printf("OpenCloseCycle: %d frames a cycle; cycle %.3f ms, closed %.3f ms (medians of %zu); map's share %.3f ms "
                "a cycle (mean %.3f), first cycle %.3f ms\n",
                frames, Median(cycles) * 1e3, Median(closed) * 1e3, cycles.size(), share * 1e3,
                (Mean(cycles) - Mean(closed)) * 1e3, first * 1e3);
    engine::Log::ResetSink();
}
void OpenCloseCycle(benchmark::State& state) { MetaBench::Guarded(state, OpenCloseCycleBody); }
BENCHMARK(OpenCloseCycle)->Unit(benchmark::kMillisecond)->Iterations(1);

void MoveOwnWorkBody(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    constexpr int kMoves = 20;
    std::vector<double> work[2];
    std::vector<double> moveFrames;
    for (auto _ : state) {
        GameAtMenu game("move");
        MetaUpgradeSystem& system = *game.system;
        if (system.mapsAngel.size() < 2) throw std::runtime_error("the authored content has fewer than two angel maps");
        auto& screen = engine::Object::Create("InstantNewMapsScreen").AddComponent<MetaBench::InstantNewMapsScreen>();
        system.newMapsScreen = &screen;
        for (auto& list : work) list.clear();
        for (int i = 0; i < kMoves; ++i) {
            // A complete angel map and a devil map one level short, as a buy-out leaves them.
            PrepareRestore(system, 0, 1);
            game.StepFor(0.6);
            MetaBench::RunMetaInit(system);
            MetaBench::AfterMetaInit(system);
            const auto from = static_cast<size_t>(&system.CurrentAngelMap() - system.mapsAngel.data());
            system.Show(true);
            game.StepFor(1.5);
            if (!system.metaUpgradeUIAngel->IsShown()) throw std::runtime_error("the angel panel did not show");
            if (system.isTransitioningToNewMap) throw std::runtime_error("the map moved by itself (NewMaps on?)");
            const int clouds = screen.clouds;
            system.DebugGoToNextMap();
            // Every frame is timed; the own work runs from the frame that raises the clouds (the
            // end of the last wait) to the one that ends the move.
            std::vector<double> stepped;
            size_t cover = 0;
            while ((screen.clouds == clouds || system.isTransitioningToNewMap) && stepped.size() < 1200) {
                stepped.push_back(game.TimedStep());
                if (screen.clouds != clouds && cover == 0) cover = stepped.size() - 1;
            }
            if (cover == 0 || system.isTransitioningToNewMap) throw std::runtime_error("the move did not end");
            double timed = 0;
            for (size_t f = cover; f < stepped.size(); ++f) timed += stepped[f];
            const auto frames = static_cast<double>(stepped.size() - cover);
            // The frames just before are the open map idling under its waits (camera confetti on).
            const std::vector<double> waiting(stepped.begin() + static_cast<ptrdiff_t>(cover > 30 ? cover - 30 : 0),
                                              stepped.begin() + static_cast<ptrdiff_t>(cover));
            const auto to = static_cast<size_t>(&system.CurrentAngelMap() - system.mapsAngel.data());
            if (to == from) throw std::runtime_error("the move stayed on its map");
            work[from == 0 ? 0 : 1].push_back(timed - frames * Median(waiting));
            moveFrames.push_back(frames);
            system.Close();
            game.StepFor(0.6);
        }
    }
    std::vector<double> all(work[0]);
    all.insert(all.end(), work[1].begin(), work[1].end());
    state.counters["own_work_ms"] = Median(all) * 1e3;
    state.counters["own_work_max_ms"] = *std::max_element(all.begin(), all.end()) * 1e3;
    state.counters["from_map0_ms"] = Median(work[0]) * 1e3;
    state.counters["from_map1_ms"] = Median(work[1]) * 1e3;
    state.counters["frames"] = Median(moveFrames);
    std::printf("MoveOwnWork: %.3f ms median over %zu moves (max %.3f); map 0 -> 1 %.3f ms, map 1 -> 0 %.3f ms; "
                "%.0f frames from the cover to the end\n",
                Median(all) * 1e3, all.size(), *std::max_element(all.begin(), all.end()) * 1e3, Median(work[0]) * 1e3,
                Median(work[1]) * 1e3, Median(moveFrames));
    engine::Log::ResetSink();
}
void MoveOwnWork(benchmark::State& state) { MetaBench::Guarded(state, MoveOwnWorkBody); }
BENCHMARK(MoveOwnWork)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
