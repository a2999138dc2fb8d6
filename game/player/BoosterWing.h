#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerController;

// The booster wing the menu's rewarded boost grants for the next level: shown from the grant
// until the side-choice wall.
class BoosterWing : public engine::Component {
public:
    engine::Ref<engine::Object> wing;
    // Written by the character generator.
    engine::Ref<PlayerController> playerController;

    void OnFirstFrame() override;
    void OnDestroy() override;

    void OpenWing();
    void CloseWing(bool isGood);
};
