/*
 * Registers the three door references as fields under the component's name; no logic runs here.
 */
#include "game/level/SingleDoorTest.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(SingleDoorTest, "SingleDoorTest", engine::Component, FIELD(doubleStartDoor), FIELD(angelStartDoor),
            FIELD(demonStartDoor));
