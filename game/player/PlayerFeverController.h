#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerOutfitController;

// The fever ride's area check, badge patterns and mounts, on the player's root.
class PlayerFeverController : public engine::Component {
public:
    engine::Ref<PlayerOutfitController> playerOutfitController;

    // The character is inside a fever area (the contact dispatcher sets and clears it).
    void CheckFever(bool check) { check_ = check; }
    bool IsInFeverArea() const { return check_; }
    // Places the badge patterns on the stages ahead.
    void SetFever();

private:
    bool check_ = false;
};
