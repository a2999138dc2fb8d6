// The track's items and world on a generated level, with the shipped game scene.
//
// The level: ten generated stages of 50 items each (500 in all), written into a private copy
// of assets/ (in the temporary folder, with the stage documents and the stage table added), so the
// shipped content stays as it is. Each stage has 25 rows of two lanes, near the shipped stages'
// mix: Book placeholders (60%, replaced by the selected pickup set, each copy with its swapper),
// combo pickups with their swappers (24%), gate pairs naming each other (8%), big books with
// their swappers (4%) and moving obstacles (4%; the shipped stages have none, the patrols are
// the dearest items a frame), rows spread over the stage. The first stage opens with the start
// gate's two walls. The bare stages are the same roads and walls without the items.
//
// TrackBuildAndSwap: from the menu with the shipped level built, the generated level is built
// (LevelController::CreateLevelRuntime: stages, SetAllBooks, player), the themed props are
// generated to their end (theme 1 set to place 200 props), the devil side is chosen
// (WallTriggerEventSender::ForceTrigger(false)) and the swap runs through to the level-choice
// hook. Frames are stepped at 60 fps throughout and timed with the phases. CPU time is the
// thread's. Reports each phase, the total, the frames, and the per-frame cost of an engine
// with an empty scene; "game_ms" is the total less that cost times the frames. For scale, not
// in the total: a frame of the game scene idling in the menu with the shipped level, and one
// with the generated level after its swap. Goal: the whole within 5 ms.
//
// TrackPhysicsStep: the generated level played as play does (the steering driver going for the
// chosen side's items), every fixed step of the run timed from the physics simulation's start
// to the end of the trigger callbacks; then the same on the bare road. Reports the mean step on
// each road and their ratio (the items slow the character, so that run has more steps).
// The PhysicsStep callbacks before the simulation are outside the timing (only the finish
// controller has one). Goal: at most 30 us a step among the items.
#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/GameManager.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/PropController.h"
#include "game/level/SwapWall.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/ui/LoadingPanel.h"

#include "BootToMenu.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameCap = 60 * 60;
constexpr int kStages = 10;
constexpr int kRows = 25;     // two lanes: 50 items a stage
constexpr float kRowGap = 4;  // units between rows
constexpr float kFirstRow = 12;
constexpr int kProps = 200;

using GameBench::CpuSeconds;
using GameBench::MonotonicSeconds;

// Errors and warnings go to stderr with TRACK_BENCH_LOG set.
void Quiet() {
    if (std::getenv("TRACK_BENCH_LOG") != nullptr) {
        engine::Log::SetSink([](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", entry.message.c_str());
        });
        return;
    }
    engine::Log::SetSink([](const engine::LogEntry&) {});
}

// --- the generated content -----------------------------------------------------------------------

enum class Kind { Book, Combo, Gate, BigBook, Obstacle };

// Near the shipped stages' mix: 15 book rows, 6 combo rows, 2 gate rows, a big-book row and a
// moving-obstacle row, spread by a stride coprime to the row count.
Kind RowKind(int row) {
    const int slot = (row * 7) % kRows;
    if (slot < 15) return Kind::Book;
    if (slot < 21) return Kind::Combo;
    if (slot < 23) return Kind::Gate;
    if (slot < 24) return Kind::BigBook;
    return Kind::Obstacle;
}

std::string Row(int stage, int row, float z) {
    const std::string at = std::to_string(z);
    auto item = [&](const std::string& templ, const std::string& name, float x, const std::string& extra) {
        return "{\"template\": \"Items/" + templ + "\", \"name\": \"" + name + "\", \"position\": [" + std::to_string(x) +
               ", 0, " + at + "]" + extra + "}";
    };
    switch (RowKind(row)) {
    case Kind::Book:
        return item("AngelBook", "Book", -1.5f, "") + ",\n" + item("DevilBook", "Book", 1.5f, "");
    case Kind::Combo:
        return item("AngelCombo", "Combo", -1.5f, "") + ",\n" + item("DevilCombo", "Combo", 1.5f, "");
    case Kind::BigBook:
        return item("AngelBigBook", "BigBook", -1.5f, "") + ",\n" + item("DevilBigBook", "BigBook", 1.5f, "");
    case Kind::Obstacle:
        return item("MovingObstacleAngel", "Obstacle", -1.5f, "") + ",\n" +
               item("MovingObstacleDevil", "Obstacle", 1.5f, "");
    case Kind::Gate: {
        const std::string a = "a" + std::to_string(stage) + "_" + std::to_string(row);
        const std::string d = "d" + std::to_string(stage) + "_" + std::to_string(row);
        auto mate = [](const std::string& id) {
            return ", \"overrides\": {\"CollectibleObject\": {\"gateMate\": [{\"ref\": \"" + id + "\"}]}}";
        };
        return "{\"id\": \"" + a + "\"," + item("AngelGate", "Gate", -1.5f, mate(d)).substr(1) + ",\n{\"id\": \"" + d +
               "\"," + item("DevilGate", "Gate", 1.5f, mate(a)).substr(1);
    }
    }
    return {};
}

std::string StageDocument(int stage, bool withItems) {
    const float length = kFirstRow + kRowGap * kRows + 4;
    std::string children;
    auto add = [&children](const std::string& child) { children += (children.empty() ? "" : ",\n") + child; };
    if (stage == 0) {
        add(R"({"name": "Gate", "position": [0, 0, 6], "children": [
  {"name": "AngelWall", "position": [-2, 1.5, 0], "components": [
    {"type": "WallTriggerEventSender", "fields": {"isGood": true}},
    {"type": "Engine.BoxCollider", "fields": {"isTrigger": true, "size": [2, 3, 0.5]}}]},
  {"name": "DevilWall", "position": [2, 1.5, 0], "components": [
    {"type": "WallTriggerEventSender", "fields": {"isGood": false}},
    {"type": "Engine.BoxCollider", "fields": {"isTrigger": true, "size": [2, 3, 0.5]}}]}]})");
    }
    if (withItems) {
        for (int row = 0; row < kRows; ++row) add(Row(stage, row, kFirstRow + kRowGap * static_cast<float>(row)));
    }
    const std::string id = (withItems ? "BT" : "BB") + std::to_string(stage);
    return "{\"name\": \"" + id + "\", \"components\": [\n{\"type\": \"Stage\", \"fields\": {\"ID\": \"" + id +
           "\"}},\n{\"type\": \"Engine.Spline\", \"fields\": {\"kind\": \"Linear\", \"points\": [[0, 0, 0], [0, 0, " +
           std::to_string(length) + "]]}}],\n\"children\": [\n" + children + "\n]}\n";
}

// A copy of assets/ with the generated stages, built once per process.
const std::string& BenchAssets() {
    static const std::string root = [] {
        const fs::path dir = fs::temp_directory_path() / "bench-game-track-assets";
        fs::remove_all(dir);
        // Copies, not links: a material's path must resolve inside its assets folder.
        fs::copy(ASSETS_DIR, dir, fs::copy_options::recursive);
        const fs::path resources = dir / "resources";
        std::string table;
        for (int stage = 0; stage < kStages; ++stage) {
            for (bool items : {true, false}) {
                const std::string id = (items ? "BT" : "BB") + std::to_string(stage);
                std::ofstream(resources / "Stages" / ("Bench" + id + ".json")) << StageDocument(stage, items);
                table += ",\n  {\"id\": \"" + id + "\", \"name\": \"Bench" + id + "\"}";
            }
        }
        // The shipped table with the generated stages appended.
        std::ifstream in(fs::path(ASSETS_DIR) / "resources" / "StagesInfo.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(']');
        if (close == std::string::npos) throw std::runtime_error("StagesInfo.json has no stage list");
        size_t last = text.rfind('}', close);
        text.insert(last + 1, table);
        fs::remove(resources / "StagesInfo.json");
        std::ofstream(resources / "StagesInfo.json") << text;
        return dir.string();
    }();
    return root;
}

std::string StageIds(bool withItems) {
    std::string ids;
    for (int stage = 0; stage < kStages; ++stage)
        ids += (ids.empty() ? "" : ",") + std::string(withItems ? "BT" : "BB") + std::to_string(stage);
    return ids;
}

// --- build and swap ------------------------------------------------------------------------------

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.assets = BenchAssets();
    return settings;
}

using GameBench::BootToMenu;

double EmptySceneFrame() {
    engine::Engine engine(Settings());
    constexpr int frames = 2000;
    for (int i = 0; i < 100; ++i) engine.Step(kFrame);
    const double start = CpuSeconds();
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    const double each = (CpuSeconds() - start) / frames;
    engine.Shutdown();
    return each;
}

struct Phases {
    double build = 0, props = 0, swap = 0;
    int propFrames = 0, swapFrames = 0;
    size_t placed = 0, swappers = 0;
    bool hook = false;
};

void TrackBuildAndSwap(benchmark::State& state) {
    Quiet();
    const double emptyFrame = EmptySceneFrame();
    bool hookSeen = false;
    engine::Log::SetSink([&hookSeen](const engine::LogEntry& entry) {
        if (entry.message.find(SwapWall::HookLine) != std::string::npos) hookSeen = true;
        if (std::getenv("TRACK_BENCH_LOG") != nullptr && entry.level >= engine::LogLevel::Warning)
            std::fprintf(stderr, "%s\n", entry.message.c_str());
    });
    Phases sum, last;
    int runs = 0;
    double menuFrame = 0, levelFrame = 0;
    {
        engine::Engine engine(Settings());
        BootToMenu(engine);
        auto* levels = engine::FindFirst<LevelController>();
        auto* props = levels != nullptr ? levels->propController.Get() : nullptr;
        auto* wall = engine::FindFirst<SwapWall>();
        if (levels == nullptr || props == nullptr || wall == nullptr || levels->activeLevelData == nullptr)
            throw std::runtime_error("the game scene lacks its level controller, props or swap wall");
        Game::LevelData* data = levels->activeLevelData;
        data->stageIDs = StageIds(true);
        std::vector<PropData>& themes = props->isAB ? props->props : props->propsOld;
        if (themes.size() < 2 || props->unlockLevelCount < 1) throw std::runtime_error("no second prop theme");
        const int32_t themedLevel = props->unlockLevelCount + 1;
        themes[1].propRange = {4, 60};
        // The game scene idling in the menu with the shipped level built.
        {
            constexpr int frames = 200;
            const double start = CpuSeconds();
            for (int i = 0; i < frames; ++i) engine.Step(kFrame);
            menuFrame = (CpuSeconds() - start) / frames;
        }

        for (auto _ : state) {
            state.PauseTiming();
            // As at a run's end: the lists emptied and the registration back on.
            wall->ClearList(true);
            levels->DestroyLevel();
            engine.Step(kFrame);
            hookSeen = false;
            Phases p;
            state.ResumeTiming();

            double t0 = CpuSeconds();
            levels->CreateLevelRuntime();
            LevelManager* root = levels->activeLevel.Get();
            if (root == nullptr) throw std::runtime_error("the generated level was not built");
            // A single-spline level halves the counts.
            const int32_t count = root->splineList.empty() ? 2 * kProps : kProps;
            themes[1].propCountRange = {count, count + 1};
            double t1 = CpuSeconds();
            p.build = t1 - t0;

            props->ResetEnvironmentObjects(themedLevel);
            do {
                engine.Step(kFrame);
                ++p.propFrames;
            } while (props->IsGenerating() && p.propFrames < kFrameCap);
            double t2 = CpuSeconds();
            p.props = t2 - t1;

            p.swappers = wall->swapList.size();
            if (!WallTriggerEventSender::selected) WallTriggerEventSender::ForceTrigger(false);
            while ((wall->IsSwapping() || !hookSeen) && p.swapFrames < kFrameCap) {
                engine.Step(kFrame);
                ++p.swapFrames;
            }
            double t3 = CpuSeconds();
            p.swap = t3 - t2;

            state.PauseTiming();
            // The built level idling after the swap, beyond the registration pause.
            for (int i = 0; i < 150; ++i) engine.Step(kFrame);
            {
                constexpr int frames = 120;
                const double start = CpuSeconds();
                for (int i = 0; i < frames; ++i) engine.Step(kFrame);
                levelFrame += (CpuSeconds() - start) / frames;
            }
            p.placed = props->CurrentProps().size();
            p.hook = hookSeen;
            sum.build += p.build;
            sum.props += p.props;
            sum.swap += p.swap;
            sum.propFrames += p.propFrames;
            sum.swapFrames += p.swapFrames;
            last = p;
            ++runs;
            state.ResumeTiming();
        }
        engine.Shutdown();
    }
    engine::Log::ResetSink();
    if (!last.hook) state.SkipWithError("the level-choice hook did not run");
    const double n = runs > 0 ? runs : 1;
    const double total = (sum.build + sum.props + sum.swap) / n;
    const double frames = (sum.propFrames + sum.swapFrames) / n;
    state.counters["build_ms"] = sum.build / n * 1e3;
    state.counters["props_ms"] = sum.props / n * 1e3;
    state.counters["swap_to_hook_ms"] = sum.swap / n * 1e3;
    state.counters["total_ms"] = total * 1e3;
    state.counters["frames"] = frames;
    state.counters["empty_frame_us"] = emptyFrame * 1e6;
    state.counters["game_ms"] = (total - frames * emptyFrame) * 1e3;
    state.counters["menu_frame_us"] = menuFrame * 1e6;
    state.counters["level_frame_us"] = levelFrame / n * 1e6;
    state.counters["props_placed"] = static_cast<double>(last.placed);
    state.counters["swappers"] = static_cast<double>(last.swappers);
    std::fprintf(stderr,
                 "TrackBuildAndSwap: build %.3f ms, props %.3f ms (%d frames, %zu placed), swap to hook %.3f ms "
                 "(%d frames, %zu swappers), total %.3f ms, empty frame %.2f us, menu frame %.1f us, level frame %.1f us\n",
                 sum.build / n * 1e3, sum.props / n * 1e3, last.propFrames, last.placed, sum.swap / n * 1e3,
                 last.swapFrames, last.swappers, total * 1e3, emptyFrame * 1e6, menuFrame * 1e6, levelFrame / n * 1e6);
}
BENCHMARK(TrackBuildAndSwap)->Iterations(5)->Unit(benchmark::kMillisecond);

// --- physics step --------------------------------------------------------------------------------

struct StepFigures {
    std::vector<double> steps;
    size_t items = 0, left = 0;
    bool ended = false;
};

StepFigures PlayRoad(bool withItems) {
    App::PlayOptions options = GameBench::FreshOptions(GameBench::BenchDataDir("track"));
    options.assets = BenchAssets();
    options.level = 1;
    options.rewarded = App::RewardedOutcome::Unavailable;
    options.runLimit = 600;
    auto session = std::make_unique<App::PlaySession>(options, engine::InputTimeline{});
    int64_t frame = GameBench::BootSessionToMenu(*session);
    auto* levels = engine::FindFirst<LevelController>();
    Game::LevelData* data = levels->activeLevelData;
    const std::string kept = data->stageIDs;
    data->stageIDs = StageIds(withItems);
    levels->DestroyLevel();
    levels->CreateLevelRuntime();
    data->stageIDs = kept;

    StepFigures figures;
    // Start: before the simulation's hook; end: after the contacts' hook with its callbacks.
    double start = 0;
    bool running = false;
    engine::detail::World& world = session->Engine().World();
    world.hooks[static_cast<size_t>(engine::FrameHook::PhysicsSimulation)].push_front(
        [&start] { start = MonotonicSeconds(); });
    world.hooks[static_cast<size_t>(engine::FrameHook::PhysicsContacts)].push_back([&] {
        if (running) figures.steps.push_back(MonotonicSeconds() - start);
    });
    App::PlayScript& script = session->Script();
    const int64_t cap = frame + 60 * 700;
    for (; frame < cap && !script.Done(); ++frame) {
        running = script.InRun();
        // The items as the run starts: the placeholders replaced are gone by then.
        if (running && figures.items == 0) figures.items = engine::FindAll<CollectibleObject>().size();
        session->StepEngine(frame, session->FrameLength());
        session->Report();
        const bool was = running;
        script.AfterFrame();
        if (was && !script.InRun()) {
            const GameState state = GameManager::Instance()->CurrentGameState();
            figures.ended = state == GameState::FinishSuccess || state == GameState::FinishFail;
            break;
        }
    }
    running = false;
    for (CollectibleObject* item : engine::FindAll<CollectibleObject>())
        if (!item->IsConsumed()) ++figures.left;
    session->Engine().Shutdown();
    return figures;
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

void TrackPhysicsStep(benchmark::State& state) {
    Quiet();
    StepFigures items, bare;
    for (auto _ : state) {
        items = PlayRoad(true);
        bare = PlayRoad(false);
    }
    engine::Log::ResetSink();
    if (!items.ended || !bare.ended) state.SkipWithError("a run did not end within the frame cap");
    const double withItems = Mean(items.steps), without = Mean(bare.steps);
    state.counters["step_us"] = withItems * 1e6;
    state.counters["bare_step_us"] = without * 1e6;
    state.counters["ratio"] = without > 0 ? withItems / without : 0;
    state.counters["steps"] = static_cast<double>(items.steps.size());
    state.counters["bare_steps"] = static_cast<double>(bare.steps.size());
    state.counters["items"] = static_cast<double>(items.items);
    state.counters["touched"] = static_cast<double>(items.items - items.left);
    std::fprintf(stderr, "TrackPhysicsStep: %.2f us over %zu steps among %zu items (%zu touched); bare %.2f us over %zu steps\n",
                 withItems * 1e6, items.steps.size(), items.items, items.items - items.left, without * 1e6,
                 bare.steps.size());
}
BENCHMARK(TrackPhysicsStep)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
