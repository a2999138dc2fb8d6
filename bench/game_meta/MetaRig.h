#pragma once

// What the city map's benchmarks share: a preference file (WAL) per engine, the synthetic city
// (maps and panels built in code) and the resets that let MetaInit run again on the same maps.

#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/ui/CurrencyPanel.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace MetaBench {

// A benchmark that cannot run (missing content, a broken step) is reported as skipped with the
// reason, and the others still run.
template <typename Body>
void Guarded(benchmark::State& state, Body body) {
    try {
        body(state);
    } catch (const std::exception& error) {
        engine::Log::ResetSink();
        state.SkipWithError(error.what());
    }
}

// A fresh folder in the temporary directory for a preference database file (or a whole data
// directory), removed afterwards.
class PreferenceFile {
public:
    explicit PreferenceFile(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("bench-game-meta-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~PreferenceFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;
    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path Path() const { return dir_ / "preferences.db"; }

private:
    std::filesystem::path dir_;
};

inline engine::EngineSettings SettingsWith(const std::filesystem::path& assets, const PreferenceFile& file) {
    engine::EngineSettings settings;
    settings.assets = assets;
    settings.preferences = file.Path();
    return settings;
}

// Wall-clock durations of single calls, for the spread behind a benchmark's mean: a durable
// write now and then waits for the store's checkpoint.
class WallSpread {
public:
    template <typename Call>
    void Time(Call call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        samples_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        const auto at = [this](double q) { return samples_[static_cast<size_t>(q * static_cast<double>(samples_.size() - 1))]; };
        state.counters["wall_p50_us"] = at(0.5) * 1e6;
        state.counters["wall_p99_us"] = at(0.99) * 1e6;
        state.counters["wall_max_us"] = samples_.back() * 1e6;
        state.counters["over_1ms"] = static_cast<double>(
            samples_.end() - std::upper_bound(samples_.begin(), samples_.end(), 1e-3));
    }

private:
    std::vector<double> samples_;
};

// Every building back to nothing shown (plots on, parts off, copies gone), as the move's
// progress reset leaves it, but the save lists are left for the next MetaInit to restore.
inline void UnbuildMap(MetaUpgrade::Map& map) {
    for (MetaUpgrade::Building& building : map.buildings) {
        if (building.line != nullptr) building.line->SetActive(true);
        building.Level = 0;
        building.ActivatedLevel = -1;
        for (MetaUpgrade::BuildingData& level : building.buildings)
            if (level.buildingReference != nullptr) level.buildingReference->SetActive(false);
        if (building.activeSpawnedBuilding != nullptr) building.activeSpawnedBuilding->Destroy();
        building.activeSpawnedBuilding = nullptr;
    }
}

// The save list that restores every building of `map` at maxLevel - short (never below 0).
inline std::vector<engine::Vector2Int> SaveListFor(const MetaUpgrade::Map& map, int32_t short_) {
    std::vector<engine::Vector2Int> list;
    for (const MetaUpgrade::Building& building : map.buildings) {
        const auto levels = static_cast<int32_t>(building.buildings.size());
        list.emplace_back(building.ID, levels - short_ > 0 ? levels - short_ : 0);
    }
    return list;
}

// MetaInit runs at the system's first frame; calling that callback again runs it again on the
// live maps. The subscription it adds each time is dropped with the system's own unsubscribe.
inline void RunMetaInit(MetaUpgrade::MetaUpgradeSystem& system) { system.OnFirstFrame(); }
inline void AfterMetaInit(MetaUpgrade::MetaUpgradeSystem& system) { system.OnDestroy(); }

// A reference-mode map built in code: `buildings` buildings of `levels` levels, each with its
// plot and one part per level under the map's container; prices grow along a building.
inline MetaUpgrade::Map MakeSyntheticMap(const std::string& name, bool isAngel, int buildings, int levels) {
    MetaUpgrade::Map map;
    map.isAngel = isAngel;
    map.isByReference = true;
    engine::Object& container = engine::Object::Create(name);
    container.SetActive(false);
    map.container = &container;
    map.cameraPosition = &engine::Object::Create(name + "Camera", &container);
    map.cameraPosition->SetLocalPosition({0, 40, -30});
    for (int b = 0; b < buildings; ++b) {
        MetaUpgrade::Building building;
        building.ID = b + 1;
        const engine::Vector3 plot{static_cast<float>(b % 10) * 4.0f, 0, static_cast<float>(b / 10) * 4.0f};
        building.line = &engine::Object::Create(name + "Plot" + std::to_string(b + 1), &container);
        building.line->SetLocalPosition(plot);
        for (int l = 0; l < levels; ++l) {
            MetaUpgrade::BuildingData level;
            level.buyAmount = 100 * (l + 1) + 10 * b;
            engine::Object& part =
                engine::Object::Create(name + "Part" + std::to_string(b + 1) + "_" + std::to_string(l), &container);
            part.SetLocalPosition(plot + engine::Vector3{0, static_cast<float>(l), 0});
            level.buildingReference = &part;
            building.buildings.push_back(level);
        }
        map.buildings.push_back(std::move(building));
    }
    return map;
}

// The map system alone in a scene with its two side panels (the button template of the content
// root), the currency panel and the UI camera; one map per side of `buildings` x `levels`. No
// game manager, panel manager or camera rig: the system goes on without them. The first frame
// has run (MetaInit on an empty save).
class SyntheticCity {
public:
    SyntheticCity(const std::filesystem::path& assets, const std::string& name, int buildings, int levels)
        : file_(name), engine_(SettingsWith(assets, file_)) {
        MetaUpgradeSave::UpgradeSaveAngel.clear();
        MetaUpgradeSave::UpgradeSaveDevil.clear();
        // The runner's services, as play has them: videos load and are watched.
        engine::OrvanePlume::UseBackend(std::make_unique<engine::RunnerServicesBackend>());
        engine::Object& currencyObject = engine::Object::Create("CurrencyPanel");
        currencyObject.AddComponent<engine::CanvasGroup>();
        currency = &currencyObject.AddComponent<CurrencyPanel>();
        camera = &engine::Object::Create("UI Camera").AddComponent<engine::Camera>();
        angelPanel = &MakePanel("AngelPanel");
        devilPanel = &MakePanel("DevilPanel");
        engine::Object& object = engine::Object::Create("MetaMap");
        object.SetActive(false);
        system = &object.AddComponent<MetaUpgrade::MetaUpgradeSystem>();
        system->mapsAngel.push_back(MakeSyntheticMap("Heaven", true, buildings, levels));
        system->mapsDevil.push_back(MakeSyntheticMap("Hell", false, buildings, levels));
        system->metaUpgradeUIAngel = angelPanel;
        system->metaUpgradeUIDevil = devilPanel;
        system->currencyPanel = currency;
        system->UICamera = camera;
        object.SetActive(true);
        Step(1.0 / 60.0);
        if (!system->IsInitialized()) throw std::runtime_error("the synthetic map system did not initialise");
    }

    void Step(double seconds) { engine_.Step(seconds); }
    void StepFor(double seconds, double frame = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += frame) engine_.Step(frame);
    }

    MetaUpgrade::Map& Angel() { return system->CurrentAngelMap(); }
    MetaUpgrade::Map& Devil() { return system->CurrentDevilMap(); }

    MetaUpgrade::MetaUpgradeSystem* system = nullptr;
    CurrencyPanel* currency = nullptr;
    MetaUpgrade::UI::MetaUpgradeUI* angelPanel = nullptr;
    MetaUpgrade::UI::MetaUpgradeUI* devilPanel = nullptr;
    engine::Camera* camera = nullptr;

private:
    // As the game scene's side panels: a world canvas seen through the UI camera, lying flat,
    // its canvas group hidden.
    MetaUpgrade::UI::MetaUpgradeUI& MakePanel(const std::string& name) {
        engine::Object& object = engine::Object::Create(name);
        object.SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::Canvas::RenderMode::World);
        canvas.worldCamera = camera;
        auto& group = object.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        auto& panel = object.AddComponent<MetaUpgrade::UI::MetaUpgradeUI>();
        auto* button = engine::Resources::Load<engine::Template>("Meta/UpgradeButton");
        if (button == nullptr) throw std::runtime_error("the content root has no Meta/UpgradeButton");
        panel.buttonTemplate = engine::Asset<engine::Template>(button, "Meta/UpgradeButton");
        return panel;
    }

    PreferenceFile file_;
    engine::Engine engine_;
};

} // namespace MetaBench
