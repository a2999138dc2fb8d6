/*
 * Turns game events into changes of one level. Player events are bound in SetPlayer and dropped in
 * DropPlayer, while the static events are bound mostly at the first frame and released in
 * OnDestroy. A wall choice arrives over two handlers: one records the side on the level and the
 * goodness meter, the other passes it to the game manager. Player, outfit and finish are held as
 * references that may turn null, so the handlers look them up at each call. A player may be set
 * before or after the first frame, and firstFrameDone_ decides which of the two places binds the
 * start-gate check.
 */
#include "game/level/LevelManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/items/ContinuousCollectibleObject.h"
#include "game/level/FinishController.h"
#include "game/level/Stage.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/liveops/ChangePickupsInLevelsController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePanel.h"

#include <typeinfo>

ENGINE_TYPE(LevelManager, "LevelManager", engine::Component, FIELD(levelID), FIELD(isTutorial), FIELD(player),
            FIELD(playerOutfitController), FIELD(finishControllerPrefab), FIELD(splineComputer), FIELD(splineList),
            FIELD(isGoalActive), FIELD(isAngel), FIELD(levelCollectableMultiplier), FIELD(haveStartGate));

int LevelManager::FinishDance() {
    // Function-local static: the name is hashed once, at the first call.
    static const int id = engine::Animator::StringToHash("FinishDance");
    return id;
}

::FinishController* LevelManager::FinishController() const { return finishController_.Get(); }

void LevelManager::SetFinishController(::FinishController* finish) { finishController_ = finish; }

// Null is accepted and leaves the level without player or outfit. The side-choice subscription at
// the end is made either way, because the level records its goal even while no player is set.
void LevelManager::SetPlayer(PlayerController* playerController) {
    // Works on the old value of `player`, so it must run before the assignment. It also makes
    // handing over the same player twice harmless for the player's own events: the first set of
    // handlers is removed before the second is added.
    DropPlayer();
    player = playerController;
    if (playerController != nullptr) {
        playerController->WalkStarted.Add(this, &LevelManager::WalkAnim);
        playerController->WalkStarted.Add(this, &LevelManager::SetGoalFromWalk);
        playerController->FinalWalkFinished.Add(this, &LevelManager::FinishAnim);
        playerController->OpenFirstDoor.Add(this, &LevelManager::OpenFinishDoor);
        playerController->OnFailFinish.Add(this, &LevelManager::FailFinish);
        // A player handed over after the first frame still carries the start-gate check.
        if (firstFrameDone_) playerController->firstSplineFinished.Add(this, &LevelManager::CheckStartGate);
        // The search includes inactive children, so an outfit controller that is switched off at
        // the swap is still found.
        playerOutfitController =
            playerController->Owner().GetComponentInChildren<PlayerOutfitController>(engine::Include::Inactive);
    } else {
        playerOutfitController = nullptr;
    }
    // Added on every call, as the spawner hands the player over again after each swap; the
    // copies write the same goal, and a destroyed root is skipped by the event.
    WallTriggerEventSender::Triggered.Add(this, &LevelManager::SetGoalFromWall);
    // A swap after the choice would otherwise leave the new player without the side. The goal goes
    // through the game manager here, not straight to this level's SetGoal.
    if (isGoalActive) {
        if (GameManager* game = GameManager::Instance()) game->SetGoal(isAngel);
    }
}

// Must undo each subscription SetPlayer or OnFirstFrame makes on the player; a new player event
// added there needs its line here. RemoveAll clears both WalkStarted handlers in one call.
void LevelManager::DropPlayer() {
    PlayerController* previous = player.Get();
    if (previous == nullptr) return;
    previous->WalkStarted.RemoveAll(*this);
    previous->FinalWalkFinished.RemoveAll(*this);
    previous->OpenFirstDoor.RemoveAll(*this);
    previous->OnFailFinish.RemoveAll(*this);
    previous->firstSplineFinished.RemoveAll(*this);
}

void LevelManager::OnFirstFrame() {
    ContinuousCollectibleObject::OnRoadEnter.Add(this, &LevelManager::ChangeSpeed);
    PlayerController::OnFinishStarted.Add(this, &LevelManager::FinishAdjust);
    WallTriggerEventSender::Triggered.Add(this, &LevelManager::OnWallTriggered);

    // Replaces a set given earlier through SetCurrentCollectibleSet, with null when there is no
    // store.
    const StoreManager* store = StoreManager::instance;
    currentCollectibleSet_ = store != nullptr ? store->GetSelectedItem<CollectibleItemData>() : nullptr;

    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    if (hub != nullptr && hub->ChangePickupsInLevels()) {
        // The level's own set applies; the store's choice no longer reaches the track.
        using Orvane::Optimisation::ChangePickupsInLevels::ChangePickupsInLevelsController;
        if (ChangePickupsInLevelsController* pickups = ChangePickupsInLevelsController::Instance()) {
            const GameManager* game = GameManager::Instance();
            // Calls the store handler directly, so the level's set passes the same type check and
            // reaches the stages the same way as a store choice. Without a game manager the set of
            // index 0 is asked for.
            StorePanel_OnUseItem(pickups->GetPickupsForLevel(game != nullptr ? game->CurrentLevelIndex() : 0));
        } else {
            engine::Log::Warning("{0}: pickups per level are on but there is no ChangePickupsInLevelsController",
                                 Describe());
        }
    } else {
        StorePanel::OnUseItem.Add(this, &LevelManager::StorePanel_OnUseItem);
    }

    // Runs before the check is bound below, so haveStartGate is settled by the time the player can
    // leave the first spline.
    GetStartGate();
    firstFrameDone_ = true;
    // A player set before this frame gets the check here; a later one gets it in SetPlayer. As the
    // flag is false until now, no player is bound in both places.
    if (PlayerController* current = player.Get()) current->firstSplineFinished.Add(this, &LevelManager::CheckStartGate);
}

// The first four events are static and outlive the level, so they are released here by hand;
// DropPlayer handles those of the player.
void LevelManager::OnDestroy() {
    WallTriggerEventSender::Triggered.RemoveAll(*this);
    ContinuousCollectibleObject::OnRoadEnter.RemoveAll(*this);
    PlayerController::OnFinishStarted.RemoveAll(*this);
    StorePanel::OnUseItem.RemoveAll(*this);
    DropPlayer();
}

// Writes the side to three places: the level, the meter of the current player and the static
// GoodnessController::isAngel. The static is written even when there is no player or meter.
void LevelManager::SetGoal(bool _isAngel) {
    isGoalActive = true;
    isAngel = _isAngel;
    if (PlayerController* current = player.Get()) {
        if (GoodnessController* goodness = current->goodnessController.Get()) {
            goodness->isGoalAngel = _isAngel;
            goodness->haveGoal = true;
        }
    }
    GoodnessController::isAngel = _isAngel;
}

// Does nothing until a side is known, so a walk that starts before the choice leaves haveGoal on
// the meter untouched.
void LevelManager::SetGoal() {
    if (isGoalActive) SetGoal(isAngel);
}

// Runs for the same event as SetGoalFromWall but only informs the game manager; the level's own
// fields are written by the other handler.
void LevelManager::OnWallTriggered(bool isGood) {
    if (GameManager* game = GameManager::Instance()) game->SetGoal(isGood);
}

// The `selected` flag keeps a side the player has already chosen from being overridden. True
// stands for the angel side, as in SetGoal.
void LevelManager::CheckStartGate() {
    if (haveStartGate && !WallTriggerEventSender::selected) WallTriggerEventSender::ForceTrigger(true);
}

void LevelManager::GetStartGate() {
    // An empty list, as in a one-spline level, or a lost first spline leaves haveStartGate as it
    // was.
    if (splineList.empty() || splineList.front() == nullptr) return;
    const Stage* stage = splineList.front()->Owner().GetComponent<Stage>();
    // Only ever sets the flag, so a value preset in the scene survives a first stage that is no
    // gate.
    if (stage != nullptr && (stage->ID == LSA || stage->ID == LSD || stage->ID == LS)) haveStartGate = true;
}

void LevelManager::StorePanel_OnUseItem(CustomizableItemData* customizableItemData) {
    // Only a pickup set itself: characters, pets and any subtype leave the track alone.
    if (customizableItemData == nullptr || typeid(*customizableItemData) != typeid(CollectibleItemData)) return;
    auto* set = static_cast<CollectibleItemData*>(customizableItemData);
    UpdateAllStageBooks(*set);
    currentCollectibleSet_ = set;
}

void LevelManager::UpdateAllStageBooks(const CollectibleItemData& collectibleItemData) {
    // Inactive stages are included, so one that is switched on later already shows the current
    // set.
    for (Stage* stage : Owner().GetComponentsInChildren<Stage>(engine::Include::Inactive))
        stage->SetAllBooks(collectibleItemData);
}

void LevelManager::ChangeSpeed(bool isEnter) {
    if (PlayerController* current = player.Get()) current->ChangeSpeed(isEnter);
}

void LevelManager::FinishAdjust(int32_t point) {
    ::FinishController* finish = FinishController();
    // Returning here leaves the player on its present road, as neither FinishRoad nor SetSpline is
    // called.
    if (finish == nullptr) {
        engine::Log::Warning("{0}: the finish road began but the level has no finish", Describe());
        return;
    }
    // The border belongs to the devil side: 0 points picks finishDevil, 1 point picks finishAngel.
    const SingleFinish* variant = (point <= 0 ? finish->finishDevil : finish->finishAngel).Get();
    PlayerController* current = player.Get();
    if (current == nullptr) return;
    // FinishRoad is called even without a variant or walk road and then receives null.
    current->FinishRoad(variant != nullptr ? variant->walkRoad.Get() : nullptr);
    if (PlayerFinishController* finishWalk = current->playerFinishController.Get()) finishWalk->SetSpline(finish);
}

void LevelManager::OpenFinishDoor() {
    if (::FinishController* finish = FinishController()) finish->OpenGate();
}

void LevelManager::FailFinish(bool roadCompleted) {
    if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->FailFinish(roadCompleted);
}

void LevelManager::FinishAnim(bool celebrate) {
    if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->FinalAnimation(celebrate);
}
