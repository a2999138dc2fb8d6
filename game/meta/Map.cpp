/*
 * Runs the city maps' building data: Initialize prepares each building, RestoreLevels then applies
 * the saved levels, and prices and completion are worked out from those levels. Initialize must
 * come first, since it sets the map pointer that prices need and the maxLevel that limits restored
 * levels. Confetti runs as a sequence on a host component and reports its end through a promise.
 */
#include "game/meta/Map.h"

#include "foundation/kit/HapticController.h"
#include "foundation/kit/SceneObjects.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Sequence.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <string>

ENGINE_RECORD(MetaUpgrade::BuildingData, "MetaUpgrade.BuildingData", FIELD(buildingTemplate), FIELD(buildingReference),
              FIELD(buyAmount));
// Level and the map pointer are not registered here; RestoreLevels and Initialize set them. A
// maxLevel from the scene is overwritten by Initialize.
ENGINE_RECORD(MetaUpgrade::Building, "MetaUpgrade.Building", FIELD(ID), FIELD(buildings), FIELD(line),
              FIELD(maxLevel));
ENGINE_RECORD(MetaUpgrade::Map, "MetaUpgrade.Map", FIELD(isAngel), FIELD(isByReference), FIELD(container),
              FIELD(cameraPosition), FIELD(upgradeCameraOffset), FIELD(upgradeCameraRotation), FIELD(buildings),
              FIELD(confetti), FIELD(priceMultiplier));

namespace MetaUpgrade {

namespace {

constexpr double ConfettiInterval = 0.025;

// Both parameters are taken by value because the sequence outlives the call that starts it. The
// systems start one interval apart: with three, the promise resolves after about 0.075 seconds,
// not when the particles have finished.
engine::Sequence PlayConfettiInTurn(std::vector<engine::Ref<engine::ParticleSystem>> systems,
                                    engine::Resolver<> done) {
    for (const engine::Ref<engine::ParticleSystem>& system : systems) {
        // A system destroyed during the run is skipped, but its haptic pulse and its wait still
        // happen.
        if (system != nullptr) system->Play();
        if (auto* haptics = Orvane::Kit::HapticController::Instance()) haptics->DoHapticMedium();
        co_await engine::WaitSeconds(ConfettiInterval);
    }
    done.Resolve();
}

} // namespace

int32_t PriceOf(int32_t buyAmount, int32_t priceMultiplier) {
    // Multiplied in 64 bits so that overflow can be detected: 50000 x 50000 is 2500000000, above
    // the 32-bit limit of 2147483647, so it is clamped and a warning logged.
    const int64_t price = static_cast<int64_t>(buyAmount) * static_cast<int64_t>(priceMultiplier);
    const int32_t clamped = engine::ClampToInt32(price);
    if (clamped != price) {
        engine::Log::Warning("MetaUpgrade: price {} x {} does not fit 32 bits; taken as {}", buyAmount, priceMultiplier,
                             clamped);
    }
    return clamped;
}

engine::Ref<engine::Object> Building::ActiveBuilding() const {
    // A spawned building is tracked directly; a referenced one is looked up by level, and a level
    // outside the list gives null.
    if (!IsReferenced) return activeSpawnedBuilding;
    if (Level < 0 || Level >= maxLevel || static_cast<size_t>(Level) >= buildings.size()) return nullptr;
    return buildings[static_cast<size_t>(Level)].buildingReference;
}

int32_t Building::PriceAt(int32_t levelIndex) const {
    if (map == nullptr) throw engine::StateError("MetaUpgrade: building " + std::to_string(ID) + " has no map yet");
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= buildings.size())
        throw engine::ArgumentError("MetaUpgrade: building " + std::to_string(ID) + " has no level index " +
                                    std::to_string(levelIndex));
    return PriceOf(buildings[static_cast<size_t>(levelIndex)].buyAmount, map->priceMultiplier);
}

// Completion is tested first because Level can equal the number of levels: with three, the valid
// indexes are 0 to 2 and PriceAt throws for 3.
std::optional<int32_t> Building::NextPrice() const {
    if (IsComplete()) return std::nullopt;
    return PriceAt(Level);
}

void Map::Initialize() {
    for (Building& building : buildings) {
        // Buildings keep a plain pointer to this map, so a map that is moved or copied afterwards
        // must be initialized again.
        building.map = this;
        building.maxLevel = static_cast<int32_t>(building.buildings.size());
        building.IsReferenced = isByReference;
        if (!isByReference) continue;
        // Hides the objects of all levels; showing the right one again is left to the caller.
        for (BuildingData& level : building.buildings)
            if (level.buildingReference != nullptr) level.buildingReference->SetActive(false);
    }
}

void Map::SetEnabled(bool isEnabled) {
    if (container == nullptr) throw engine::ReferenceError("MetaUpgrade: the map has no container");
    container->SetActive(isEnabled);
}

engine::Promise<> Map::PlayConfetti(engine::Component& host) {
    if (confetti == nullptr) return engine::Promise<>::Resolved();
    std::vector<engine::ParticleSystem*> found =
        Orvane::Kit::SceneObjects::GetComponentsInChildrenRecursive<engine::ParticleSystem>(*confetti, true);
    // Plays from the lowest world z to the highest; systems at equal z keep the order in which
    // they were found.
    std::stable_sort(found.begin(), found.end(), [](const engine::ParticleSystem* a, const engine::ParticleSystem* b) {
        return a->Owner().Position().z < b->Owner().Position().z;
    });
    std::vector<engine::Ref<engine::ParticleSystem>> systems(found.begin(), found.end());
    engine::Resolver<> done;
    // Taken before the resolver is moved into the sequence.
    engine::Promise<> promise = done.GetPromise();
    host.StartSequence(PlayConfettiInTurn(std::move(systems), std::move(done)));
    return promise;
}

// A map without buildings counts as complete.
bool Map::IsComplete() const {
    return std::all_of(buildings.begin(), buildings.end(), [](const Building& building) { return building.IsComplete(); });
}

// Entries are matched to buildings by position, not by the ID stored in them, so reordering the
// buildings reassigns saved levels.
void RestoreLevels(std::vector<engine::Vector2Int>& saveList, Map& map) {
    const size_t stored = saveList.size();
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        Building& building = map.buildings[i];
        if (i >= stored) {
            // Appending keeps the new entry at index i, in line with its building, whose Level is
            // not touched.
            saveList.emplace_back(building.ID, 0);
            continue;
        }
        const int32_t level = saveList[i].y;
        // With maxLevel 3, a stored 5 becomes 3 and a stored -1 becomes 0. Only the building gets
        // the corrected value; the save list keeps the old one.
        const int32_t clamped = std::clamp(level, 0, building.maxLevel);
        if (clamped != level)
            engine::Log::Warning("MetaUpgrade: stored level {} of building {} is outside 0..{}; restored as {}", level,
                                 building.ID, building.maxLevel, clamped);
        building.Level = clamped;
    }
}

} // namespace MetaUpgrade
