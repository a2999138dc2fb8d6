/*
 * Registers the two lists of bought levels for saving.
 */
#include "game/meta/MetaUpgradeSave.h"

#include "foundation/utilities/SaveDefinitionClassAttribute.h"

SAVE_DEFINITION_CLASS(MetaUpgradeSave, "MetaUpgradeSave", SAVE_FIELD(UpgradeSaveAngel), SAVE_FIELD(UpgradeSaveDevil));
