#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoosterWing;
class PlayerCollect;
class PlayerFall;
class PlayerOutfitController;
class PlayerRotation;
class WingController;

// On the root of every character resource: the character's own components, for the generator.
class PlayerReferencer : public engine::Component {
public:
    engine::Ref<PlayerOutfitController> playerOutfitController;
    engine::Ref<PlayerCollect> playerCollect;
    engine::Ref<PlayerRotation> playerRotation;
    engine::Ref<PlayerFall> playerFall;
    engine::Ref<WingController> wingController;
    engine::Ref<BoosterWing> boosterWing;
};
