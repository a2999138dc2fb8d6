#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerBonusController;
class PlayerController;
class PlayerFeverController;
namespace Game {
class PlayerStairClimber;
}

// The character's contact dispatcher: scores items and hands stairs, junctions, gates and
// areas to the component in charge.
class PlayerCollect : public engine::Component {
public:
    engine::Ref<Game::PlayerStairClimber> playerStairClimber;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerBonusController> playerBonusController;
    engine::Ref<PlayerFeverController> playerFeverController;
};
