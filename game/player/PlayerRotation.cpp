#include "game/player/PlayerRotation.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(PlayerRotation, "PlayerRotation", engine::Component, FIELD(rotationSensitivity));
