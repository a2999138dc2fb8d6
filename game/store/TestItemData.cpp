/*
 * Registers the badge reward type with its two added fields.
 */
#include "game/store/TestItemData.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(TestItemData, "TestItemData", CustomizableItemData, FIELD(testObject), FIELD(testCount));
