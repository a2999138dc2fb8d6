/*
 * Registers the seven tier names so content can refer to them.
 */
#include "game/player/PlayerType.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(PlayerType, "PlayerType", Devil, Hateful, Naughty, Neutral, Decent, Good, Angel);
