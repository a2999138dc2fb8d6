#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Spline;
}
class CollectibleItemData;
class CustomizableItemData;
class FinishController;
class PlayerController;
class PlayerOutfitController;

// The root of a built level (a copy of the level creator's sample level) with the chained
// stages below it. It connects the level to its player and to the rest of the game: it fixes
// the goal side when the side-choice wall fires, forces the angel side when a level that
// starts with a gate is left without a choice, applies the pickup set to the stages, slows the
// player on continuous roads and sends it onto the angel or devil finish road.
//
// Inside this class the type is written ::FinishController, because the accessor of the same
// name hides it.
class LevelManager : public engine::Component {
public:
    // The stage ids of the start gates.
    static constexpr std::string_view LSA = "LSA";
    static constexpr std::string_view LSD = "LSD";
    static constexpr std::string_view LS = "LS";
    // Animator parameter id of "FinishDance".
    static int FinishDance();

    int32_t levelID = 0;
    bool isTutorial = false;
    engine::Ref<PlayerController> player;
    engine::Ref<PlayerOutfitController> playerOutfitController;
    engine::Asset<engine::Template> finishControllerPrefab;
    // The single spline of a one-spline level.
    engine::Ref<engine::Spline> splineComputer;
    // The stage splines the player walks, in child order; the level creator fills it.
    std::vector<engine::Ref<engine::Spline>> splineList;
    // The goal side once chosen; both may be preset in the sample level.
    bool isGoalActive = false;
    bool isAngel = false;
    // The factor on every item's points.
    float levelCollectableMultiplier = 1;
    // The first stage is a gate stage (set at the first frame).
    bool haveStartGate = false;

    ::FinishController* FinishController() const;
    void SetFinishController(::FinishController* finish);
    CollectibleItemData* CurrentCollectibleSet() const { return currentCollectibleSet_; }
    void SetCurrentCollectibleSet(CollectibleItemData* set) { currentCollectibleSet_ = set; }
    bool IsGoal() const { return isGoalActive; }

    // Makes the controller this level's player (again after each character swap): drops the
    // previous player's handlers, subscribes to the new one's events and, with a goal already
    // set, hands it to the game manager again.
    void SetPlayer(PlayerController* playerController);

    void OnFirstFrame() override;
    void OnDestroy() override;

    // --- handlers ---
    // The wall fired: the goal side for the level and the player's goodness meter.
    void SetGoal(bool _isAngel);
    // The walk started: copies a preset goal to the goodness meter.
    void SetGoal();
    void WalkAnim() {}
    void OnWallTriggered(bool isGood);
    // The player left the first spline: a gate level without a choice gets the angel side.
    void CheckStartGate();
    // Sets haveStartGate from the first spline's stage id.
    void GetStartGate();
    // A store item was used: a pickup set (exactly CollectibleItemData) re-places the stages'
    // pickups and becomes the level's set; anything else is ignored.
    void StorePanel_OnUseItem(CustomizableItemData* customizableItemData);
    void UpdateAllStageBooks(const CollectibleItemData& collectibleItemData);
    void ChangeSpeed(bool isEnter);
    // The finish road begins: the devil finish for 0 points or less, else the angel one.
    void FinishAdjust(int32_t point);
    void OpenFinishDoor();
    void FailFinish(bool roadCompleted);
    void FinishAnim(bool celebrate);

private:
    void SetGoalFromWall(bool isAngelSide) { SetGoal(isAngelSide); }
    void SetGoalFromWalk() { SetGoal(); }
    void DropPlayer();

    engine::Ref<::FinishController> finishController_;
    CollectibleItemData* currentCollectibleSet_ = nullptr;
    bool firstFrameDone_ = false;
};
