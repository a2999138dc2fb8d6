/*
 * Registers the group as a record filled from its fields.
 */
#include "game/store/StoreItemGroup.h"

#include "engine/core/Registration.h"

ENGINE_RECORD(StoreItemGroup, "StoreItemGroup", FIELD(groupType), FIELD(unlockPrice), FIELD(itemData));
