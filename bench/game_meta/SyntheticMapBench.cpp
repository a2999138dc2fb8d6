// The city map on synthetic maps built in code: one reference-mode map per side of 50 buildings
// with 3 levels each, the side panels spawning the content's "Meta/UpgradeButton", preferences in
// a database file (WAL), the log to a null sink.
//
// SyntheticMetaInit/0: MetaInit with every building of both maps restored at its last level
// (each restored building shown and saved). Goal: at most 5 ms. /1 restores one level short of
// the last instead (for comparison with the authored content's figure).
//
// SyntheticPurchase: one purchase with its save, UnlockItemID through CreateUpgrade and the
// durable writes (the balance and "MetaUpgradeSave"), outside the close-up with the angel map
// open, the sides taken in turn, every level of every building in level order; the buttons'
// refresh runs between two purchases, outside the timing. Goal: at most 150 us.
//
// SyntheticCheapestPurchase: GetCheapestPurchase over both maps with nothing built and balances
// that cover every level (every level of every building is a candidate). Goal: at most 5 us.
#include "MetaRig.h"

#include "game/meta/MetaUpgradeButton.h"
#include "game/wallet/Coin.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using MetaBench::SyntheticCity;
using MetaUpgrade::Building;
using MetaUpgrade::Map;

constexpr int kBuildings = 50;
constexpr int kLevels = 3;

void Quiet() {
    engine::Log::SetSink([](const engine::LogEntry&) {});
}

void SyntheticMetaInitBody(benchmark::State& state) {
    Quiet();
    const auto shortOfLast = static_cast<int32_t>(state.range(0));
    SyntheticCity city(ASSETS_DIR, "init", kBuildings, kLevels);
    size_t buttons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MetaBench::UnbuildMap(city.Angel());
        MetaBench::UnbuildMap(city.Devil());
        MetaUpgradeSave::UpgradeSaveAngel = MetaBench::SaveListFor(city.Angel(), shortOfLast);
        MetaUpgradeSave::UpgradeSaveDevil = MetaBench::SaveListFor(city.Devil(), shortOfLast);
        // The old buttons and the refresh calls of the last pass go before the next.
        city.StepFor(0.6, 0.1);
        state.ResumeTiming();
        MetaBench::RunMetaInit(*city.system);
        state.PauseTiming();
        MetaBench::AfterMetaInit(*city.system);
        buttons = city.angelPanel->Buttons().size() + city.devilPanel->Buttons().size();
        state.ResumeTiming();
    }
    for (Map* map : {&city.Angel(), &city.Devil()})
        for (const Building& building : map->buildings)
            if (building.Level != building.maxLevel - shortOfLast || building.ActivatedLevel != building.Level - 1)
                throw std::runtime_error("MetaInit did not restore every building");
    state.counters["buildings"] = 2 * kBuildings;
    state.counters["buttons"] = static_cast<double>(buttons);
    engine::Log::ResetSink();
}
void SyntheticMetaInit(benchmark::State& state) { MetaBench::Guarded(state, SyntheticMetaInitBody); }
BENCHMARK(SyntheticMetaInit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SyntheticPurchaseBody(benchmark::State& state) {
    Quiet();
    SyntheticCity city(ASSETS_DIR, "purchase", kBuildings, kLevels);
    city.system->Show(true);
    city.StepFor(1.1);
    if (!city.angelPanel->IsShown()) throw std::runtime_error("the angel panel did not show");
    // Purchase n: level n / (2 x buildings) of building (n / 2) % buildings, on the side n % 2.
    const int perRound = 2 * kBuildings * kLevels;
    int next = 0;
    int64_t purchases = 0;
    MetaBench::WallSpread spread;
    for (auto _ : state) {
        state.PauseTiming();
        if (next == perRound) {
            // Both maps bought out: back to nothing built, with fresh buttons.
            MetaBench::UnbuildMap(city.Angel());
            MetaBench::UnbuildMap(city.Devil());
            MetaUpgradeSave::UpgradeSaveAngel.clear();
            MetaUpgradeSave::UpgradeSaveDevil.clear();
            MetaBench::RunMetaInit(*city.system);
            MetaBench::AfterMetaInit(*city.system);
            city.StepFor(2.0, 0.1);
            next = 0;
        }
        if (next == 0) {
            Coin::SetAngelCoin(1'000'000'000);
            Coin::SetDemonCoin(1'000'000'000);
        }
        Map& map = next % 2 == 0 ? city.Angel() : city.Devil();
        Building& building = map.buildings[static_cast<size_t>((next / 2) % kBuildings)];
        const int32_t price = building.PriceAt(building.Level);
        state.ResumeTiming();
        spread.Time([&] { city.system->UnlockItemID(&building, price); });
        state.PauseTiming();
        if (building.ActivatedLevel != building.Level - 1 || building.Level != next / (2 * kBuildings) + 1)
            throw std::runtime_error("the purchase did not build its level");
        ++next;
        ++purchases;
        // The buttons come back 0.5 s after a purchase; the next one comes after that.
        city.StepFor(0.6, 0.1);
        state.ResumeTiming();
    }
    spread.Report(state);
    state.counters["purchases"] = static_cast<double>(purchases);
    engine::Log::ResetSink();
}
void SyntheticPurchase(benchmark::State& state) { MetaBench::Guarded(state, SyntheticPurchaseBody); }
BENCHMARK(SyntheticPurchase)->Unit(benchmark::kMicrosecond);

void SyntheticCheapestPurchaseBody(benchmark::State& state) {
    Quiet();
    SyntheticCity city(ASSETS_DIR, "cheapest", kBuildings, kLevels);
    Coin::SetAngelCoin(1'000'000'000);
    Coin::SetDemonCoin(1'000'000'000);
    Map* map = nullptr;
    int32_t level = 0;
    int32_t price = 0;
    bool found = false;
    for (auto _ : state) {
        found = city.system->GetCheapestPurchase(map, level, price);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(map);
        benchmark::DoNotOptimize(price);
    }
    if (!found || price != 100 || level != 0) throw std::runtime_error("GetCheapestPurchase found the wrong level");
    state.counters["candidates"] = 2 * kBuildings * kLevels;
    engine::Log::ResetSink();
}
void SyntheticCheapestPurchase(benchmark::State& state) { MetaBench::Guarded(state, SyntheticCheapestPurchaseBody); }
BENCHMARK(SyntheticCheapestPurchase)->Unit(benchmark::kMicrosecond);

} // namespace
