#include "game/player/PlayerFinishController.h"

#include "engine/core/Registration.h"
#include "game/level/FinishController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"

ENGINE_TYPE(PlayerFinishController, "PlayerFinishController", engine::Component);

void PlayerFinishController::SetSpline(FinishController* finishController) {
    const PlayerController* player = Owner().GetComponent<PlayerController>();
    if (player != nullptr && player->failed) return;
    finish_ = engine::Ref<FinishController>(finishController);
    const GoodnessController* meter = player != nullptr ? player->goodnessController.Get() : nullptr;
    angelFinish_ = meter != nullptr && meter->charityPoint > 0;
}

FinishController* PlayerFinishController::Finish() const { return finish_.Get(); }
