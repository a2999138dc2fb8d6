/*
 * Runs the finish area's door, side variants and chests. From its first frame the controller
 * listens to the static WallTriggerEventSender::Triggered event; the first raise shows the variant
 * of that side and ends the listening. The gate and the chest are driven by direct calls, and with
 * newFinish set the chest call ends after the sound and the chestOpened event.
 */
#include "game/level/FinishController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/level/DoorParent.h"
#include "game/level/WallTriggerEventSender.h"

ENGINE_TYPE(SingleFinish, "SingleFinish", engine::Component, FIELD(walkRoad), FIELD(flyRoad), FIELD(chest));
ENGINE_TYPE(FinishController, "FinishController", engine::Component, FIELD(firstDoor),
            FIELD(finishBiggestRenderer), FIELD(angelChest), FIELD(demonChest), FIELD(newFinishDevil),
            FIELD(newFinishAngel), FIELD(newFinishDevilJackpot), FIELD(newFinishAngelJackpot),
            FIELD(finishDevil), FIELD(finishAngel), FIELD(finishDevilJackpot), FIELD(finishAngelJackpot),
            FIELD(leftRightFinish), ::engine::detail::FieldSpec{"_newFinish", &Self::newFinish});

void SingleFinish::PlayChest() {
    engine::Animator* animator = chest.Get();
    if (animator == nullptr) {
        engine::Log::Error("{} has no chest animator: the chest stays shut", Describe());
        return;
    }
    // The chest is opened by enabling its animator alone; no parameter or state is set.
    animator->SetEnabled(true);
}

void FinishController::OnFirstFrame() {
    WallTriggerEventSender::Triggered.Add(this, &FinishController::OpenNewFinish);
}

void FinishController::OnDestroy() {
    // The event is static and outlives this component, so a finish destroyed before a side was
    // chosen must leave it here.
    WallTriggerEventSender::Triggered.Remove(this, &FinishController::OpenNewFinish);
}

void FinishController::OpenGate() {
    // Set before the door is looked up, so IsGateOpened reports true even when no door is
    // assigned.
    gateOpened_ = true;
    DoorParent* door = firstDoor.Get();
    if (door == nullptr) {
        engine::Log::Error("{} has no first door to open", Describe());
        return;
    }
    door->OpenDoor();
}

void FinishController::OpenNewFinish(bool isAngel) {
    // Unsubscribing first makes the choice final: a later raise of the event cannot show the other
    // side's variant as well.
    WallTriggerEventSender::Triggered.Remove(this, &FinishController::OpenNewFinish);
    if (const GameManager* game = GameManager::Instance()) {
        if (const ABTestController* cohort = game->abTestController.Get()) abState_ = cohort->ABState;
    }
    engine::Object* variant = (isAngel ? newFinishAngel : newFinishDevil).Get();
    if (variant == nullptr) {
        engine::Log::Error("{} has no {} finish variant to show", Describe(), isAngel ? "angel" : "devil");
        return;
    }
    variant->SetActive(true);
}

void FinishController::PlayChest(bool isAngel) {
    AudioManager::Play(AudioType::ChestOpened);
    // Raised ahead of the newFinish check and the road lookup, so listeners hear of the chest even
    // when no animator is enabled here.
    chestOpened.Raise(isAngel);
    if (newFinish) return;
    SingleFinish* finish = (isAngel ? finishAngel : finishDevil).Get();
    if (finish == nullptr) {
        engine::Log::Error("{} has no {} finish road: no chest to open", Describe(),
                           isAngel ? "angel" : "devil");
        return;
    }
    finish->PlayChest();
}
