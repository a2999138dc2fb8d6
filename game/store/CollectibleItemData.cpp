/*
 * Registers the pickup set, adding its two template lists.
 */
#include "game/store/CollectibleItemData.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(CollectibleItemData, "CollectibleItemData", CustomizableItemData, FIELD(goodItems), FIELD(badItems));
