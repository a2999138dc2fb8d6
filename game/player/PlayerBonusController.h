#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class PlayerController;
class PlayerOutfitController;
namespace Game {
class BonusController;
}

// Moves the root along the bonus level's splines during a bonus flight.
class PlayerBonusController : public engine::Component {
public:
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerOutfitController> playerOutfitController;
    float speedMultiplier = 1;

    static inline engine::Event<> OnBonusStarted;
    static inline engine::Event<> OnBonusFinished;

    void PlayBonus(Game::BonusController* bonusController, PlayerOutfitController* outfitController);
    // The flight ends 0.3 s later.
    void FinishBonus();
    bool IsEnabled() const { return isEnabled_; }

private:
    bool isEnabled_ = false;
};
