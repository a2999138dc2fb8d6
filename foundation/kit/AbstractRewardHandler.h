#pragma once

#include "engine/core/Component.h"
#include "foundation/kit/RewardCategoryModel.h"
#include "foundation/kit/RewardModel.h"

namespace engine {
class RectTransform;
}

namespace Orvane::Kit {

// The component a feature asks to check and grant its rewards. It keeps no state of its own:
// each feature derives its handler and decides what a reward's data fields mean.
class AbstractRewardHandler : public engine::Component {
public:
    // Whether the reward can be granted now.
    virtual bool IsRewardAvailable(const RewardModel& rewardModel) = 0;
    // Grants the reward. `originTransform` is the UI element the reward visually comes from
    // (where a coin burst starts), or nullptr for none.
    virtual void UnlockReward(const RewardCategoryModel& rewardCategoryModel, const RewardModel& rewardModel,
                              engine::RectTransform* originTransform) = 0;
};

} // namespace Orvane::Kit
