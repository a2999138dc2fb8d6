#pragma once

#include "game/store/CustomizableItemData.h"

#include <string>

namespace Store::Scripts {

// A runner character: the model is the resource "Characters/" + gameObjectName.
class CharacterItemData : public CustomizableItemData {
public:
    std::string gameObjectName;
};

} // namespace Store::Scripts
