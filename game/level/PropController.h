#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// The level's road, water and props theme. For now it takes the level number the theme is
// chosen by; the themes come with the props work.
class PropController : public engine::Component {
public:
    // Applies the environment theme of a 1-based level number.
    void ResetEnvironmentObjects(int32_t level);

    // The level number last applied; 0 before the first level.
    int32_t ThemedLevel() const { return themedLevel_; }

private:
    int32_t themedLevel_ = 0;
};
