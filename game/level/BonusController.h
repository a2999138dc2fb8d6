#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BonusLevelController;

namespace Game {

// A bonus gate: its bonus level, flown after a watched video.
class BonusController : public engine::Component {
public:
    engine::Ref<BonusLevelController> bonusLevel;
    // The flight started: the gate's collider goes off.
    void Touched() {}
};

} // namespace Game
