#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerController;
class PlayerOutfitController;
class StairController;

namespace Game {

// Takes the walk over on a stair or pit-stop ramp and hands it back at its end.
class PlayerStairClimber : public engine::Component {
public:
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerOutfitController> playerOutfitController;

    void StartStairClimb(StairController* stairController);
    bool IsEnabled() const { return isEnabled_; }

private:
    bool isEnabled_ = false;
};

} // namespace Game
