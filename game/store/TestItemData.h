#pragma once

#include "game/store/CustomizableItemData.h"

#include <cstdint>

// The wheel of fortune's badge reward. Its type name marks the badge slots; it is never part of
// a store page.
class TestItemData : public CustomizableItemData {
public:
    engine::Asset<engine::Template> testObject;
    int32_t testCount = 0;
};
