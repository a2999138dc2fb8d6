#include "game/player/PlayerController.h"

#include "engine/core/Registration.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerRotation.h"

// Skeleton: the run's movement work replaces the empty bodies below.

ENGINE_TYPE(PlayerController, "PlayerController", engine::Component, FIELD(isActive), FIELD(splineComputer),
            FIELD(splineList), FIELD(player), FIELD(tracker), FIELD(tracker2), FIELD(directionalLight),
            FIELD(playerFinishController), FIELD(goodnessController), FIELD(playerRotation), FIELD(playerFall),
            FIELD(initialPercent), FIELD(forwardSpeed), FIELD(horizontalSpeed), FIELD(clampMax), FIELD(clampMin),
            FIELD(midWallLayer), FIELD(trackerCoef), FIELD(dudeSlower), FIELD(lerpSpeed),
            FIELD(lookDirectionMultiplier), FIELD(localLookLerp), FIELD(isOldFinish), FIELD(failFloatTime),
            FIELD(failFloatAmount), FIELD(failFloatEase), FIELD(failed), FIELD(isStoreOpen), FIELD(isRewarded));

void PlayerController::OnCreate() { OnAwake.Raise(directionalLight.Get()); }
void PlayerController::OnFirstFrame() {}
void PlayerController::Update() {}
void PlayerController::OnDestroy() {}

void PlayerController::Revive() {
    if (GoodnessController* meter = goodnessController.Get()) meter->ReviveSetGoodness();
    failed = false;
    isFallFail = false;
    OnRevive.Raise();
}

void PlayerController::UpdateCurrentHorizontalSpeed() {
    const GameManager* game = GameManager::Instance();
    const GameplayController* gameplay = game != nullptr ? game->gameplayController.Get() : nullptr;
    horizontalCurrentSpeed_ = gameplay != nullptr ? gameplay->activeGameSettings->sensitivity
                                                  : Game::GameSettings().sensitivity;
}

void PlayerController::ChangeSpeed(bool isEnter) { currentSpeed_ = isEnter ? forwardSpeed * 0.8f : forwardSpeed; }
void PlayerController::FinishRoad(engine::Spline* finishRoad) {
    finishSplineComputer_ = engine::Ref<engine::Spline>(finishRoad);
}

void PlayerController::StartPlayer() {}
void PlayerController::SetSpline(engine::Spline* spline) { splineComputer = engine::Ref<engine::Spline>(spline); }
void PlayerController::SetSplineList(std::vector<engine::Ref<engine::Spline>> list) { splineList = std::move(list); }
void PlayerController::GetJunction(JunctionController*) {}
void PlayerController::UpdateSpeedMultiplier(float) {}
float PlayerController::GetRemainingRoad() const { return 0; }
void PlayerController::UpdateOffset(float) {}
void PlayerController::MoveHorizontal() {}
void PlayerController::CustomMove(float) {}
void PlayerController::SetClampLimit(float) {}
void PlayerController::CacheClampLimit() {}
void PlayerController::ResetClampLimit() {}
void PlayerController::ReleaseControl(engine::Vector2) {}
void PlayerController::GetControl() {}
float PlayerController::CalculateOffset(engine::Spline*) { return 0; }
engine::Vector3 PlayerController::RoundVector(engine::Vector3 right) { return right; }
void PlayerController::FailFinish(bool) {}
void PlayerController::FallFinish() {}
void PlayerController::BoardFallFinish(bool) {}
void PlayerController::FinishRoadEvent() {}
void PlayerController::FinishAnim(bool) {}
void PlayerController::StartFinishWalking() {}
void PlayerController::ResetOffset() {}
void PlayerController::StopInput() {}
void PlayerController::FortuneAreaEnter() {}
void PlayerController::FortuneAreaExit() {}
void PlayerController::ContinueAfterReward(int32_t) {}
void PlayerController::ContinueAfterReward() {}
void PlayerController::DynamicObstacleHit() {}
void PlayerController::StorePageOpen() {}
void PlayerController::StorePageClose() {}
void PlayerController::OnRewardedBoost() {}
void PlayerController::SetPlayerVisible(bool) {}
void PlayerController::SetPlayerEvents() {}
void PlayerController::DeletePlayerEvents() {}
void PlayerController::ChangeToRotation(bool) {}
void PlayerController::PositionOnBoard(float) {}
void PlayerController::FeverStart() {}
void PlayerController::ReturnFever() {}
void PlayerController::BonusStart() {}
void PlayerController::ReturnBonus() {}
