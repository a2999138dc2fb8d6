#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Image;
class Label;
class RectTransform;
class Sprite;
}

// The menu's strip towards the next environment: the current block of levels as numbered
// slots with a pin on the current level, a fill bar, the current environment's icon and the
// next one's in grey. The block length has to match the track's prop themes.
class EnvironmentUI : public engine::Component {
public:
    static constexpr std::string_view Start = "Start";
    static constexpr std::string_view Scale = "Scale";

    engine::Ref<engine::Image> unlockedEnvironment;
    engine::Ref<engine::Image> lockedEnvironment;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::RectTransform> pin;
    // One label per level of a block, in order.
    std::vector<engine::Ref<engine::Label>> levelTexts;
    // One icon per block, repeating; the grey list in the same order.
    std::vector<engine::Asset<engine::Sprite>> unlockItems;
    std::vector<engine::Asset<engine::Sprite>> unlockItemsGrey;
    int32_t unlockLevelCount = 5;

    void OnCreate() override;

    // Refreshes the strip for the stored level; the menu calls it at every show.
    void UpdateUI();

private:
    void SetInitialUI();
    void ShowBlock(int32_t block, int32_t slot);

    engine::Ref<engine::Animator> environmentAnimator_;
    engine::Ref<engine::Animator> unlockedEnvironmentAnimator_;
    engine::Ref<engine::Animator> lockedEnvironmentAnimator_;
};
