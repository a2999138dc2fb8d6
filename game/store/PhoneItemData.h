#pragma once

#include "game/store/CustomizableItemData.h"

// A phone skin; nothing in the game reads its object yet.
class PhoneItemData : public CustomizableItemData {
public:
    engine::Asset<engine::Template> phoneObject;
};
