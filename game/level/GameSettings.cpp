/*
 * Registers the tuning asset with its fields. The list here repeats the members of the class, so a
 * tuning value added there must be named here as well.
 */
#include "game/level/GameSettings.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(Game::GameSettings, "Game.GameSettings", engine::ConfigAsset, FIELD(gatePoint), FIELD(obstaclePoint),
            FIELD(comboPoint), FIELD(negativePoint), FIELD(bigBook), FIELD(sensitivity), FIELD(balanceSensitivity),
            FIELD(forwardSpeed), FIELD(NeutralHigh), FIELD(DecentHigh), FIELD(GoodHigh), FIELD(AngelHigh),
            FIELD(UnlockPriceMultiplier), FIELD(speedMultiplierAB), FIELD(animationMultiplierAB));
