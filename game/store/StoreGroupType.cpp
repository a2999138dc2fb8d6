/*
 * Registers the group kinds under the names content uses.
 */
#include "game/store/StoreGroupType.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(StoreGroupType, "StoreGroupType", Coin, Chest, Progress, Premium);
