/*
 * Registers an empty component type by name, with no fields or methods.
 */
#include "game/debug/LevelStringGenerator.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(LevelStringGenerator, "LevelStringGenerator", engine::Component);
