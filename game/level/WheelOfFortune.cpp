#include "game/level/WheelOfFortune.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(WheelOfFortune, "WheelOfFortune", engine::Component);
