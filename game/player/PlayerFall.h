#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Collider;
}
class PlayerOutfitController;
class Wing;
class WingController;

// Holes: a "Hole" contact drops the character in, with a fall animation picked by where it met
// the hole, and splashes the hole's water. Also the animation of a fall off a balance board.
// Sits on the character, beside its outfit and wing controllers.
class PlayerFall : public engine::Component {
public:
    static constexpr const char* Hole = "Hole";
    static constexpr const char* HoleExit = "HoleExit";
    // Analytics names. A hole without a HoleController reports the balance name: the
    // publisher's dashboards have always received it so.
    static constexpr const char* FallFail = "FallFail";
    static constexpr const char* BalanceFail = "BalanceEnterFail";

    // The player's second tracker (written by the generator): its axes orient the fall.
    engine::Ref<engine::Object> tracker2;
    // A fall has started; never cleared for this character.
    bool isFalling = false;
    bool isHardMode = false;
    bool isCpi = false;
    // Taken from the character at the first frame.
    engine::Ref<PlayerOutfitController> outfitController;

    // A hole fall started; the player controller sinks the character.
    engine::Event<> OnFall;
    engine::Event<bool> OnFlyPass;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void FallIntoHole(engine::Collider& other);
    void BoardFall(bool isLeft);
    // Carried over a hole by the active wing.
    void FlyOver();
    // Whether an angel or a devil wing is active in hard mode; keeps it for FlyOver.
    bool CheckToFly();

    // The fall trigger last sent to the outfit (an animator id), 0 before any fall.
    int32_t LastFallAnimation() const { return lastFallAnimation_; }

private:
    void SendFallAnimation(int32_t id);

    engine::Ref<WingController> wingController_;
    engine::Ref<Wing> activeWing_;
    int32_t lastFallAnimation_ = 0;
};
