/*
 * Registers the value names that LocalizationManager matches against table elements.
 */
#include "game/localization/Language.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(Language, "Language", EN, FR, JA, ZH_CN, ZH_TW, KO, ID, DE, ES, IT, PT, RU);
