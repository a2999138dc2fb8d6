/*
 * Registers the character item, adding gameObjectName to its base's fields.
 */
#include "game/store/CharacterItemData.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(Store::Scripts::CharacterItemData, "Store.Scripts.CharacterItemData", CustomizableItemData,
            FIELD(gameObjectName));
