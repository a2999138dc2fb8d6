/*
 * Registers the wheel slot component with the five fields that scene data fills.
 */
#include "game/level/WheelItem.h"

#include "engine/core/Registration.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_TYPE(WheelItem, "WheelItem", engine::Component, FIELD(percent), FIELD(sprite), FIELD(unlockEvents),
            FIELD(itemType), FIELD(badgeAmount));
