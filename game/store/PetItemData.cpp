/*
 * Registers the pet pair, adding its two resource ids.
 */
#include "game/store/PetItemData.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(PetItemData, "PetItemData", CustomizableItemData, FIELD(angelPetID), FIELD(demonPetID));
