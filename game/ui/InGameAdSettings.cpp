/*
 * Registers the ad switches under their field names, so that the config asset can set each one.
 */
#include "game/ui/InGameAdSettings.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(InGameAdSettings, "InGameAdSettings", engine::ConfigAsset, FIELD(bannerActive), FIELD(showInMenu),
            FIELD(showInGameplay), FIELD(interActive), FIELD(finishLevelInter), FIELD(retryLevelInter),
            FIELD(rewardedActive), FIELD(crossPromotion));
