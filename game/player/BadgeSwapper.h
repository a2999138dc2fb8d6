#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Angel and devil badge groups: a fever pattern shows its goal side's, the character its side's.
class BadgeSwapper : public engine::Component {
public:
    engine::Ref<engine::Object> angelBadge;
    engine::Ref<engine::Object> demonBadge;

    void OnFirstFrame() override;
    void OnDestroy() override;

    void OpenFeverBadges(bool isAngel);
    // The side choice: the devil side swaps the angel badge for the devil one.
    void SelectSide(bool isGood);
};
