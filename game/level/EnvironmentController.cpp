#include "game/level/EnvironmentController.h"

#include "engine/core/Registration.h"
#include "game/level/FinishController.h"

ENGINE_TYPE(EnvironmentController, "EnvironmentController", engine::Component);

void EnvironmentController::ResetSkybox() { ++skyboxResets_; }

void EnvironmentController::SetWater(FinishController* finishController) {
    waterFinish_ = engine::Ref<FinishController>(finishController);
}

FinishController* EnvironmentController::WaterFinish() const { return waterFinish_.Get(); }
