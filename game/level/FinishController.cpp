#include "game/level/FinishController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"
#include "game/audio/AudioManager.h"
#include "game/level/WallTriggerEventSender.h"

ENGINE_TYPE(SingleFinish, "SingleFinish", engine::Component, FIELD(walkRoad), FIELD(flyRoad), FIELD(chest));
ENGINE_TYPE(FinishController, "FinishController", engine::Component, FIELD(finishAngel), FIELD(finishDevil),
            FIELD(newFinishAngel), FIELD(newFinishDevil), FIELD(firstDoor));

void SingleFinish::PlayChest() {
    if (engine::Animator* animator = chest.Get()) animator->SetEnabled(true);
}

void FinishController::OnFirstFrame() { WallTriggerEventSender::Triggered.Add(this, &FinishController::OpenNewFinish); }

void FinishController::OnDestroy() { WallTriggerEventSender::Triggered.Remove(this, &FinishController::OpenNewFinish); }

void FinishController::OpenGate() {
    // The door halves open by themselves once switched on; their animation comes with the doors.
    gateOpened_ = true;
    if (engine::Object* door = firstDoor.Get()) door->SetActive(true);
}

void FinishController::OpenNewFinish(bool isAngel) {
    WallTriggerEventSender::Triggered.Remove(this, &FinishController::OpenNewFinish);
    if (engine::Object* variant = (isAngel ? newFinishAngel : newFinishDevil).Get()) variant->SetActive(true);
}

void FinishController::PlayChest(bool isAngel) {
    AudioManager::Play(AudioType::ChestOpened);
    chestOpened.Raise(isAngel);
    if (SingleFinish* finish = (isAngel ? finishAngel : finishDevil).Get()) finish->PlayChest();
}
