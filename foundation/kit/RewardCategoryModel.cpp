/*
 * Finds the reward for a running index across a chain of categories and builds its id. Get moves
 * from category to category, lowering the index by each count, until the index falls inside one or
 * no follow-up is left. The out parameters are written only after the last check that can throw.
 */
#include "foundation/kit/RewardCategoryModel.h"

#include "engine/core/Registration.h"
#include "foundation/kit/Collections.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <fmt/format.h>

namespace Orvane::Kit {

std::string RewardCategoryModel::Name() const {
    const std::string& path = Path();
    const size_t slash = path.rfind('/');
    // A path without a slash is already the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const RewardModel& RewardCategoryModel::Get(int index, std::string& rewardId,
                                            const RewardCategoryModel*& actualCategoryModel) const {
    const int requested = index;
    const RewardCategoryModel* category = this;
    // The categories walked through since the last lap was cut short, with the index each was
    // reached with: reaching one again with the same index means the loop holds no reward.
    std::vector<std::pair<const RewardCategoryModel*, int>> passed;
    for (;;) {
        const size_t count = category->rewards.size();
        // The sign is tested first, since a negative index cast to size_t would become huge and
        // look past the end.
        if (index < 0 || static_cast<size_t>(index) < count) break;
        const RewardCategoryModel* next = category->useWhenFinished.Get();
        if (next == nullptr) break;
        auto seen = std::find_if(passed.begin(), passed.end(), [&](const auto& entry) { return entry.first == category; });
        if (seen != passed.end()) {
            const int lap = seen->second - index; // rewards in one turn of the loop
            if (lap == 0) {
                throw std::out_of_range(fmt::format(
                    "Reward category '{}': index {} is out of range (its follow-ups loop back to '{}' without any reward)",
                    Name(), requested, category->Name()));
            }
            // With A holding 2 rewards and B 3 in a loop, index 12 is back at A as 7: the lap is
            // 5, 7 % 5 is 2, and the walk ends on B's first reward. The list is cleared because a
            // lap measured from the old entries would be wrong.
            index %= lap;
            passed.clear();
            continue;
        }
        passed.emplace_back(category, index);
        index -= static_cast<int>(count); // count <= index, so this fits
        category = next;
    }
    if (category->rewards.empty()) {
        throw std::out_of_range(fmt::format("Reward category '{}' has no rewards: index {} is out of range",
                                                category->Name(), requested));
    }
    // Signed arithmetic keeps a negative index negative. The id wraps while the reward is clamped:
    // index 4 of 3 rewards gives suffix 1 and the last reward.
    const auto local = static_cast<int64_t>(index) % static_cast<int64_t>(category->rewards.size());
    rewardId = fmt::format("{0}_{1}", category->Name(), local);
    actualCategoryModel = category;
    return Collections::GetClamped(category->rewards, index);
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::RewardCategoryModel, "Orvane.Kit.RewardCategoryModel", engine::ConfigAsset, FIELD(rewardType),
            FIELD(rewards), FIELD(useWhenFinished));
