#include "game/items/ObstacleObject.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(ObstacleType, "ObstacleObject.ObstacleType", Flying, Gayser);
ENGINE_TYPE(ObstacleObject, "ObstacleObject", engine::Component, FIELD(charityPoint), FIELD(obstacleType));
