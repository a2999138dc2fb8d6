#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class PlayerOutfitController;
class Wing;
class WingController;

// Holes: a "Hole" contact drops the character in, with a fall animation picked by where it met
// the hole. Also the animation of a fall off a balance board.
class PlayerFall : public engine::Component {
public:
    // The player's second tracker (written by the generator): it orients the fall.
    engine::Ref<engine::Object> tracker2;
    // A fall has started; never cleared for this character.
    bool isFalling = false;
    bool isHardMode = false;
    bool isCpi = false;
    engine::Ref<PlayerOutfitController> outfitController;

    // A hole fall started; the player controller sinks the character.
    engine::Event<> OnFall;
    engine::Event<bool> OnFlyPass;

    void FallIntoHole(engine::Collider& other);
    void BoardFall(bool isLeft);
    void FlyOver();
    bool CheckToFly();
};
