/*
 * Registers the tab's title key and two pictures by name.
 */
#include "game/store/StoreTabData.h"

#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"

ENGINE_RECORD(StoreTabData, "StoreTabData", FIELD(tabName), FIELD(tabSprite), FIELD(tabLineSprite));
