#include "game/level/PropController.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(PropController, "PropController", engine::Component);

void PropController::ResetEnvironmentObjects(int32_t level) { themedLevel_ = level; }
