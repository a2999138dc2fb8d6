#include "game/player/PlayerController.h"

#include "engine/core/Registration.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerRotation.h"

ENGINE_TYPE(PlayerController, "PlayerController", engine::Component, FIELD(isActive), FIELD(splineComputer),
            FIELD(splineList), FIELD(player), FIELD(directionalLight), FIELD(playerFinishController),
            FIELD(goodnessController), FIELD(playerRotation), FIELD(forwardSpeed), FIELD(isOldFinish),
            FIELD(isRewarded), FIELD(isStoreOpen), FIELD(failed));

void PlayerController::OnCreate() { OnAwake.Raise(directionalLight.Get()); }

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

void PlayerController::FinishRoad(engine::Spline* finishRoad) { finishRoad_ = engine::Ref<engine::Spline>(finishRoad); }
