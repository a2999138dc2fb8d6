/*
 * Registers the door line lists as fields of a config asset.
 */
#include "game/level/DoorOptions.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(Game::DoorOptions, "Game.DoorOptions", engine::ConfigAsset, FIELD(good), FIELD(bad), FIELD(halfGood),
            FIELD(halfBad));
