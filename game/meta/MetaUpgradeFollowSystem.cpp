/*
 * Decides, when a won level leads back to the menu, whether the city map opens or the usual menu
 * hooks run. OnFirstFrame subscribes CheckLevel to the game state; CheckLevel compares the level
 * counter with the one stored at the last automatic opening and lets CheckBuyCondition pick the
 * side. Once the state test has passed, each path either opens the map or runs the hooks, not
 * both. If the map opens, the hooks run later, when the map system closes the map.
 */
#include "game/meta/MetaUpgradeFollowSystem.h"

#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/wallet/Coin.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/Time.h"

ENGINE_TYPE(MetaUpgradeFollowSystem, "MetaUpgradeFollowSystem", engine::Component, FIELD(metaUpgradeSystem),
            FIELD(minLevelToOpenUpgradePanel));

namespace {

constexpr int32_t FirstOpeningLevel = 3;

std::string Now() { return engine::Time::GameTimeText(); }

} // namespace

// Without a GameManager nothing is subscribed, so the map does not open by itself in such a scene.
void MetaUpgradeFollowSystem::OnFirstFrame() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        engine::Log::Error("MetaUpgradeFollowSystem: the scene has no GameManager");
        return;
    }
    gameManager_ = manager;
    if (manager->abTestController != nullptr) abState_ = manager->abTestController->ABState;
    ABTestController::ABStateUpdated.Add(this, &MetaUpgradeFollowSystem::ChangeState);
    if (manager->gameplayController != nullptr) levelController = manager->gameplayController->levelController;
    manager->OnGameStateChanged.Add(this, &MetaUpgradeFollowSystem::CheckLevel);
}

// The event is static and outlives this component, so the handler has to be taken off here.
void MetaUpgradeFollowSystem::OnDestroy() {
    ABTestController::ABStateUpdated.Remove(this, &MetaUpgradeFollowSystem::ChangeState);
}

void MetaUpgradeFollowSystem::ChangeState(ABTestState newState) { abState_ = newState; }

int32_t MetaUpgradeFollowSystem::StoredOpenLevel() {
    if (!engine::Prefs::HasKey(UpgradeOpenLevel)) engine::Prefs::SetInt(UpgradeOpenLevel, -1);
    return engine::Prefs::GetInt(UpgradeOpenLevel, -1);
}

void MetaUpgradeFollowSystem::RunMenuHooks() {
    if (gameManager_ != nullptr) gameManager_->OnMainMenuOpened();
}

void MetaUpgradeFollowSystem::CheckLevel(GameState oldGameState, GameState newGameState) {
    // Other state changes leave without running the hooks, since they are not a return from a won
    // level.
    if (oldGameState != GameState::FinishSuccess || newGameState != GameState::Menu) return;
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    if (hub != nullptr && hub->ReminderPopupCityBuilding()) {
        engine::Log::Info("map: won level: the reminder is on, so the menu opens as usual at {}", Now());
        RunMenuHooks();
        return;
    }
    if (metaUpgradeSystem == nullptr || levelController == nullptr) {
        engine::Log::Error("MetaUpgradeFollowSystem: no map system or level controller; the menu opens as usual");
        RunMenuHooks();
        return;
    }
    const int32_t openLevel = StoredOpenLevel();
    const int32_t level = levelController->levelCount;
    // Tested for equality, so a player already past level 3 with nothing stored falls to the
    // distance rule: at level 4 the distance is 4 - (-1) = 5, which meets the default minimum of
    // 5.
    if (openLevel == -1 && level == FirstOpeningLevel) {
        // Stored when the map opens, so the next distance counts from here: after 3, the default
        // minimum of 5 is met again at level 8.
        engine::Prefs::SetInt(UpgradeOpenLevel, FirstOpeningLevel);
        engine::Log::Info("map: won level -> level {}, first opening: angel (UpgradeOpenLevel {}); menu hooks wait at {}",
                          level, FirstOpeningLevel, Now());
        metaUpgradeSystem->ShowNoDelay(true, MetaUpgrade::MetaUpgradeSystem::OpenCause::ByItself);
        return;
    }
    // In 64 bits: a level held at the int limit against a -1 never reached would overflow.
    const int64_t distance = static_cast<int64_t>(level) - static_cast<int64_t>(openLevel);
    bool isAngel = false;
    if (CheckBuyCondition(distance, isAngel)) {
        engine::Prefs::SetInt(UpgradeOpenLevel, level);
        engine::Log::Info("map: won level -> level {}, {} levels since {}: opens {} (UpgradeOpenLevel {}); menu hooks "
                          "wait at {}",
                          level, distance, openLevel, isAngel ? "angel" : "devil", level, Now());
        metaUpgradeSystem->ShowNoDelay(isAngel, MetaUpgrade::MetaUpgradeSystem::OpenCause::ByItself);
        return;
    }
    engine::Log::Info("map: won level -> level {}, {} levels since {}: not opened ({}) at {}", level, distance, openLevel,
                      distance < minLevelToOpenUpgradePanel ? "too soon" : "nothing affordable", Now());
    RunMenuHooks();
}

// Needs metaUpgradeSystem to be set, which CheckLevel has tested. isAngel is written in each case,
// and stays false when nothing is affordable.
bool MetaUpgradeFollowSystem::CheckBuyCondition(int64_t levelDistance, bool& isAngel) {
    isAngel = false;
    if (levelDistance < minLevelToOpenUpgradePanel) return false;
    if (CheckItems(Coin::GetAngelCoin(), metaUpgradeSystem->CurrentAngelMap().buildings)) {
        isAngel = true;
        return true;
    }
    return CheckItems(Coin::GetDemonCoin(), metaUpgradeSystem->CurrentDevilMap().buildings);
}

// Looks at the next level of each building only. A complete building has no next price and is
// passed over, and a price equal to the balance counts as affordable.
bool MetaUpgradeFollowSystem::CheckItems(int32_t coin, const std::vector<MetaUpgrade::Building>& buildings) {
    for (const MetaUpgrade::Building& building : buildings) {
        const std::optional<int32_t> price = building.NextPrice();
        if (price && *price <= coin) return true;
    }
    return false;
}
