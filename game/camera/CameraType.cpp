/*
 * Registers the enum with the engine under its one value's name.
 */
#include "game/camera/CameraType.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(CameraType, "CameraType", Tracker2);
