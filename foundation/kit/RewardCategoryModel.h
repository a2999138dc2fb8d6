#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ConfigAsset.h"
#include "foundation/kit/RewardModel.h"

#include <string>
#include <vector>

namespace Orvane::Kit {

// An ordered list of rewards of one kind, handed out one after another (the count of rewards
// already claimed is the index), with an optional follow-up category once the list is used up.
//
// Content form (config asset "Orvane.Kit.RewardCategoryModel"):
//     {"type": "Orvane.Kit.RewardCategoryModel",
//      "fields": {"rewardType": "Coins", "rewards": [{...}, {...}], "useWhenFinished": "Rewards/Gold"}}
//
// Reward ids are built from the category's name: the last segment of its resource path
// ("Rewards/Cards/Silver" is "Silver"), the way an asset is named after its file. Categories
// in different folders with one file name therefore share ids; give them distinct names.
class RewardCategoryModel : public engine::ConfigAsset {
public:
    std::string rewardType;
    std::vector<RewardModel> rewards;
    // The category that continues the sequence; chains may loop (A -> B -> A).
    engine::Asset<RewardCategoryModel> useWhenFinished;

    const std::string& RewardType() const { return rewardType; }
    const engine::Asset<RewardCategoryModel>& UseWhenFinished() const { return useWhenFinished; }
    // The last segment of the resource path; empty for a category made in code.
    std::string Name() const;

    // The reward at position `index` of the whole chain of categories. Walks the follow-ups
    // while the index is past the current category's end, subtracting each one's count; the
    // category where the walk stops repeats its last reward for every index past its end, and
    // a negative index gives the first reward of this category. `rewardId` is
    // "<name>_<index mod count>" of that category (negative for a negative index) and
    // `actualCategoryModel` is that category.
    //
    // std::out_of_range (the error of the kit's indexed picks on an empty list, Collections)
    // when the walk stops on a category without rewards, or when it comes back to a category
    // without any reward having been passed since: a loop made only of empty categories has
    // no reward at any index; nothing is written to the out parameters then. Loops that do hold rewards are
    // walked a lap at a time arithmetically, so a large index costs no more than a small one.
    const RewardModel& Get(int index, std::string& rewardId, const RewardCategoryModel*& actualCategoryModel) const;
};

} // namespace Orvane::Kit
