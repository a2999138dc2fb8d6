/*
 * Registers the phone skin, adding its one template field.
 */
#include "game/store/PhoneItemData.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(PhoneItemData, "PhoneItemData", CustomizableItemData, FIELD(phoneObject));
