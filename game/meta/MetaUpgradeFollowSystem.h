#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class GameManager;
class LevelController;
enum class ABTestState : int32_t;
enum class GameState : int32_t;
namespace MetaUpgrade {
class Building;
class MetaUpgradeSystem;
} // namespace MetaUpgrade

// On the way back from a won level to the menu, opens the city map by itself instead of the
// menu hooks: the angel map when level 3 is first reached, later whenever enough levels have
// passed since the last opening and some next level is affordable. With the city-building
// reminder on it never opens the map and only runs the menu hooks.
class MetaUpgradeFollowSystem : public engine::Component {
public:
    static constexpr const char* UpgradeOpenLevel = "UpgradeOpenLevel";

    engine::Ref<MetaUpgrade::MetaUpgradeSystem> metaUpgradeSystem;
    int32_t minLevelToOpenUpgradePanel = 5;
    engine::Ref<LevelController> levelController;

    void OnFirstFrame() override;
    void OnDestroy() override;

    void CheckLevel(GameState oldGameState, GameState newGameState);
    // Enough levels passed and some next level affordable; the angel side wins a tie.
    bool CheckBuyCondition(int64_t levelDistance, bool& isAngel);
    static bool CheckItems(int32_t coin, const std::vector<MetaUpgrade::Building>& buildings);

    // The stored level of the last automatic opening; -1 (written) when never.
    static int32_t StoredOpenLevel();

private:
    void ChangeState(ABTestState newState);
    void RunMenuHooks();

    engine::Ref<GameManager> gameManager_;
    ABTestState abState_{};
};
