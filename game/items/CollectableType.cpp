/*
 * Registers the CollectableType values with the engine by their names.
 */
#include "game/items/CollectableType.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(CollectableType, "CollectableType", Book, Ghost, Gate, MatGate, BookBig, LuckGate, BonusGate, Wings);
