#include "game/level/EnvironmentController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registration.h"
#include "game/level/FinishController.h"
#include "game/player/PlayerController.h"

ENGINE_TYPE(EnvironmentController, "EnvironmentController", engine::Component, FIELD(directionalLight));

void EnvironmentController::OnCreate() {
    PlayerController::OnAwake.Add(this, &EnvironmentController::SetLightTransform);
}

void EnvironmentController::OnDestroy() { PlayerController::OnAwake.RemoveAll(*this); }

void EnvironmentController::SetLightTransform(engine::Object* directionalLightTransform) {
    directionalLight = engine::Ref<engine::Object>(directionalLightTransform);
}

void EnvironmentController::SetDirectionalLight() {
    if (engine::Object* light = directionalLight.Get()) light->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    else engine::Log::Warning("{0} has no directional light to turn", Describe());
}

void EnvironmentController::ResetSkybox() { ++skyboxResets_; }

void EnvironmentController::SetWater(FinishController* finishController) {
    waterFinish_ = engine::Ref<FinishController>(finishController);
}

FinishController* EnvironmentController::WaterFinish() const { return waterFinish_.Get(); }
