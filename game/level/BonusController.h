#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class BonusLevelController;

namespace Game {

// A bonus gate: its bonus level, flown after a watched video. Every gate closes when a bonus
// flight ends.
class BonusController : public engine::Component {
public:
    engine::Ref<BonusLevelController> bonusLevel;

    void OnCreate() override;
    void OnDestroy() override;

    // The flight started: the gate's collider goes off, so the gate cannot be entered twice.
    void Touched();
    // Answers the player's bonus end: the gate goes inactive, whichever side flew.
    void CloseDoor(bool isAngel);

private:
    engine::Ref<engine::Collider> collider_;
};

} // namespace Game
