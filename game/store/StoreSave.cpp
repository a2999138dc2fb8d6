/*
 * Registers the store's four static fields as one save class named "StoreSave".
 */
#include "game/store/StoreSave.h"

#include "foundation/utilities/SaveDefinitionClassAttribute.h"

SAVE_DEFINITION_CLASS(StoreSave, "StoreSave", SAVE_FIELD(UnlockedStoreItemIds), SAVE_FIELD(SelectedStoreItemIds),
                      SAVE_FIELD(ProgressItemId), SAVE_FIELD(ProgressPercent));
