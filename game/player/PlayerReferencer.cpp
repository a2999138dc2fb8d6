/*
 * Registers the component with the engine, along with its references to the character's other
 * components; the includes supply the full classes that the header only forward declares.
 */
#include "game/player/PlayerReferencer.h"

#include "engine/core/Registration.h"
#include "game/player/BoosterWing.h"
#include "game/player/PlayerCollect.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"
#include "game/player/WingController.h"

ENGINE_TYPE(PlayerReferencer, "PlayerReferencer", engine::Component, FIELD(playerOutfitController),
            FIELD(playerCollect), FIELD(playerRotation), FIELD(playerFall), FIELD(wingController),
            FIELD(boosterWing));
