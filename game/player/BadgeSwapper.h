#pragma once

#include "engine/core/Component.h"

// Angel and devil badge groups: a fever pattern shows its goal side's, the character its side's.
class BadgeSwapper : public engine::Component {
public:
    void OpenFeverBadges(bool /*isAngel*/) {}
};
