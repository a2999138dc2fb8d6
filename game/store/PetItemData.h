#pragma once

#include "game/store/CustomizableItemData.h"

#include <string>

// A pet pair: the resources "Pets/" + angelPetID and "Pets/" + demonPetID.
class PetItemData : public CustomizableItemData {
public:
    std::string angelPetID;
    std::string demonPetID;
};
