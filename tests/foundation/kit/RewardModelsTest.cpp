/*
 * Checks how a reward is picked from a chain of categories and how a handler pays it out. Get
 * takes an index into the start category and, past its end, moves on to the follow-up category,
 * using up the index on the way; it returns the reward and writes an id and the category that
 * holds it. Fixture content covers plain chains, loops, empty ends and broken links, and a slow
 * reference walk gives the expected picks for the loops.
 */
#include "foundation/kit/AbstractRewardHandler.h"
#include "foundation/kit/RewardCategoryModel.h"
#include "foundation/kit/RewardModel.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

using Orvane::Kit::AbstractRewardHandler;
using Orvane::Kit::RewardCategoryModel;
using Orvane::Kit::RewardModel;
using ::testing::HasSubstr;

namespace {

engine::EngineSettings KitData() {
    engine::EngineSettings settings;
    settings.assets = std::string(FIXTURES_DIR) + "/foundation/kit-data/assets";
    return settings;
}

// Throws instead of returning null, so a missing fixture fails with its path. Loading a path again
// gives the same object, and the tests rely on that when they compare categories by address.
RewardCategoryModel& Category(const std::string& path) {
    RewardCategoryModel* category = engine::Resources::Load<RewardCategoryModel>("Rewards/" + path);
    if (category == nullptr) throw std::runtime_error("fixture missing: " + path);
    return *category;
}

struct Pick {
    std::string text;
    std::string id;
    const RewardCategoryModel* category = nullptr;
};

Pick PickAt(const RewardCategoryModel& category, int index) {
    Pick pick;
    const RewardModel& reward = category.Get(index, pick.id, pick.category);
    pick.text = reward.Text();
    return pick;
}

// The walk as written, step by step, for indices small enough to walk.
Pick ReferenceWalk(const RewardCategoryModel& start, int index) {
    const RewardCategoryModel* category = &start;
    // Each pass uses up as many indices as the category has rewards, so an empty one in the middle
    // is just stepped over. The walk needs a reward somewhere ahead: a loop without any would
    // never end, and an empty last category would make the remainder below divide by zero.
    while (category->UseWhenFinished() && index >= static_cast<int>(category->rewards.size())) {
        index -= static_cast<int>(category->rewards.size());
        category = category->UseWhenFinished().Get();
    }
    const int count = static_cast<int>(category->rewards.size());
    // The reward is picked with the clamped index but the id is made with the remainder, so they
    // can differ. With 2 rewards and index 2 left, the text is that of reward 1 and the id ends in
    // _0; index -1 gives reward 0 and an id ending in _-1, as the C++ remainder takes the sign of
    // the dividend.
    const int clamped = index < 0 ? 0 : (index >= count ? count - 1 : index);
    return {category->rewards[static_cast<size_t>(clamped)].Text(), category->Name() + "_" + std::to_string(index % count),
            category};
}

} // namespace

TEST(RewardCategoryModel, ContentLoadsRecordsAndNamesTheCategoryByItsFile) {
    engine::Engine engine(KitData());
    RewardCategoryModel& silver = Category("Chain/Silver");
    EXPECT_EQ(silver.Name(), "Silver");
    EXPECT_EQ(silver.RewardType(), "Coins");
    ASSERT_EQ(silver.rewards.size(), 3u);
    EXPECT_EQ(silver.rewards[1].Text(), "s1");
    EXPECT_EQ(silver.rewards[1].StringData(), "Devil");
    EXPECT_EQ(silver.rewards[1].IntData(), 60);
    EXPECT_EQ(silver.rewards[1].Icon(), nullptr);
    EXPECT_EQ(silver.UseWhenFinished().Get(), &Category("Chain/Gold"));
    EXPECT_EQ(silver.UseWhenFinished().Path(), "Rewards/Chain/Gold");
    EXPECT_FALSE(Category("Chain/Gold").UseWhenFinished());
}

// A (3 rewards) -> B (2 rewards, no follow-up), and the edges around it. Past B's end the id
// counts on from B's own position (index 5 is B's third, B_0), as the walk defines it.
TEST(RewardCategoryModel, GetWalksTheChainAndRepeatsTheLastReward) {
    engine::Engine engine(KitData());
    const RewardCategoryModel& silver = Category("Chain/Silver");
    const RewardCategoryModel& gold = Category("Chain/Gold");
    struct Case {
        const RewardCategoryModel* start;
        int index;
        const char* text;
        const char* id;
        const RewardCategoryModel* holder;
    };
    // INT_MIN shows the sign: -2147483648 % 3 is -2. INT_MAX from Silver leaves 2147483647 - 3 =
    // 2147483644, which is even, so the id is Gold_0 while the text stays at Gold's last, g1.
    const Case cases[] = {
        {&silver, 0, "s0", "Silver_0", &silver},   {&silver, 2, "s2", "Silver_2", &silver},
        {&silver, 3, "g0", "Gold_0", &gold},       {&silver, 4, "g1", "Gold_1", &gold},
        {&silver, 5, "g1", "Gold_0", &gold},       {&silver, 6, "g1", "Gold_1", &gold},
        {&silver, -1, "s0", "Silver_-1", &silver}, {&silver, INT_MIN, "s0", "Silver_-2", &silver},
        {&silver, INT_MAX, "g1", "Gold_0", &gold}, {&gold, 0, "g0", "Gold_0", &gold},
        {&gold, 7, "g1", "Gold_1", &gold},
    };
    for (const Case& c : cases) {
        const Pick pick = PickAt(*c.start, c.index);
        EXPECT_EQ(pick.text, c.text) << c.start->Name() << " " << c.index;
        EXPECT_EQ(pick.id, c.id) << c.start->Name() << " " << c.index;
        EXPECT_EQ(pick.category, c.holder) << c.start->Name() << " " << c.index;
    }
}

// Ring (2) -> Gap (0) -> Tail (3) -> Ring, entered from Lead (1): content may loop, loading
// such content ends, and a loop that holds rewards gives what the plain walk gives.
TEST(RewardCategoryModel, LoopsWithRewardsLoadAndWalkLikeThePlainWalk) {
    engine::Engine engine(KitData());
    const RewardCategoryModel& lead = Category("Loop/Lead");
    const RewardCategoryModel& ring = Category("Loop/Ring");
    EXPECT_EQ(ring.UseWhenFinished()->UseWhenFinished()->UseWhenFinished().Get(), &ring) << "the loop closes";
    const RewardCategoryModel& gap = Category("Loop/Gap");
    for (const RewardCategoryModel* start : {&lead, &ring, &gap}) {
        // Gap starts at 0 because it has no rewards of its own, and a negative index never leaves
        // the start category. A lap holds 2 + 0 + 3 = 5 rewards, so indices up to 39 go round
        // several times.
        for (int index = start == &gap ? 0 : -2; index < 40; ++index) {
            const Pick pick = PickAt(*start, index);
            const Pick expected = ReferenceWalk(*start, index);
            EXPECT_EQ(pick.text, expected.text) << start->Name() << " " << index;
            EXPECT_EQ(pick.id, expected.id) << start->Name() << " " << index;
            EXPECT_EQ(pick.category, expected.category) << start->Name() << " " << index;
        }
    }
    // From Lead, INT_MAX - 2 is Lead's 1, then 429496728 laps of 5, then Tail's 3, then Ring's 1.
    const Pick far = PickAt(lead, INT_MAX - 2);
    // In numbers, 2147483645 - 1 - 5 * 429496728 leaves 4, and 4 - 3 = 1. The reference walk isn't
    // used here, as at three categories a lap it would take over a billion passes.
    EXPECT_EQ(far.text, "r1");
    EXPECT_EQ(far.id, "Ring_1");
    EXPECT_EQ(far.category, &ring);
}

TEST(RewardCategoryModel, NoRewardToGiveIsAnOutOfRangeError) {
    engine::Engine engine(KitData());
    struct Case {
        const char* path;
        int index;
        const char* message;
    };
    // The message carries the caller's index, not what is left of it: IntoEmpty has two rewards,
    // so index 2 reaches Empty with 0 left and is still reported as 2. A negative index stays in
    // the start category, so Hollow1 with -3 reports missing rewards and not the loop.
    const Case cases[] = {
        {"Chain/Empty", 0, "'Empty' has no rewards: index 0"},
        {"Chain/Empty", -1, "'Empty' has no rewards: index -1"},
        {"Chain/IntoEmpty", 2, "'Empty' has no rewards: index 2"},
        {"Chain/IntoEmpty", INT_MAX, "'Empty' has no rewards"},
        {"Loop/Hollow1", 0, "loop back to 'Hollow1' without any reward"},
        {"Loop/Hollow2", 9, "loop back to 'Hollow2' without any reward"},
        {"Loop/Itself", INT_MAX, "'Itself': index 2147483647 is out of range"},
        {"Loop/Hollow1", -3, "'Hollow1' has no rewards: index -3"},
    };
    for (const Case& c : cases) {
        std::string id = "untouched";
        const RewardCategoryModel* holder = nullptr;
        try {
            Category(c.path).Get(c.index, id, holder);
            ADD_FAILURE() << c.path << " " << c.index << " gave a reward";
        } catch (const std::out_of_range& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.path << " " << c.index;
        }
        EXPECT_EQ(id, "untouched") << "no result is written on an error";
        EXPECT_EQ(holder, nullptr);
    }
    EXPECT_EQ(PickAt(Category("Chain/IntoEmpty"), 1).id, "IntoEmpty_1") << "rewards before the empty end still come";
}

TEST(RewardCategoryModel, BadFollowUpsAreContentErrors) {
    engine::Engine engine(KitData());
    try {
        // Loading throws here rather than leaving the link null, and the text must name both the
        // missing path and the field that asked for it.
        engine::Resources::Load<RewardCategoryModel>("Rewards/Bad/MissingFollowUp");
        ADD_FAILURE() << "a missing follow-up loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("missing asset \"Rewards/Nowhere\""));
        EXPECT_THAT(error.what(), HasSubstr("useWhenFinished"));
    }
    EXPECT_THROW(engine::Resources::Load<RewardCategoryModel>("Rewards/Bad/NumberFollowUp"), engine::ContentError);
    // A loop with a bad member fails to load from either end, at load time.
    EXPECT_THROW(engine::Resources::Load<RewardCategoryModel>("Rewards/Bad/BrokenBack"), engine::ContentError);
    EXPECT_THROW(engine::Resources::Load<RewardCategoryModel>("Rewards/Bad/HalfLoop"), engine::ContentError);
}

TEST(RewardCategoryModel, CategoriesMadeInCodeChainToo) {
    engine::Engine engine;
    RewardCategoryModel second;
    second.rewards.resize(1);
    second.rewards[0].SetText("second");
    RewardCategoryModel first;
    first.rewards.resize(2);
    first.useWhenFinished = engine::Asset<RewardCategoryModel>(&second, "Made/Second");
    // Index 4 passes the 2 rewards of the first category with 2 left; the second has one reward,
    // so the pick is clamped to 0 and the id number is 2 % 1 = 0.
    const Pick pick = PickAt(first, 4);
    EXPECT_EQ(pick.text, "second");
    EXPECT_EQ(pick.id, "_0") << "no resource path, no name";
    EXPECT_EQ(first.UseWhenFinished().Path(), "Made/Second");
}

namespace {

// What a feature's handler looks like: the pickup events pay coins by stringData/intData.
class CoinHandler : public AbstractRewardHandler {
public:
    std::vector<std::string> granted;
    bool IsRewardAvailable(const RewardModel& rewardModel) override { return rewardModel.IntData() > 0; }
    void UnlockReward(const RewardCategoryModel& category, const RewardModel& rewardModel,
                      engine::RectTransform* originTransform) override {
        // Adds one entry per grant, such as Silver:Devil:60:none; a null transform is accepted and
        // reads as none.
        granted.push_back(category.Name() + ":" + rewardModel.StringData() + ":" +
                          std::to_string(rewardModel.IntData()) + (originTransform == nullptr ? ":none" : ":origin"));
    }
};

} // namespace

ENGINE_TYPE(CoinHandler, "Test.Kit.CoinHandler", Orvane::Kit::AbstractRewardHandler);

TEST(AbstractRewardHandler, FeaturesGrantThroughTheBase) {
    engine::Engine engine(KitData());
    engine::Object& holder = engine::Object::Create("Handler");
    holder.AddComponent<CoinHandler>();
    auto* handler = holder.GetComponent<AbstractRewardHandler>();
    ASSERT_NE(handler, nullptr);
    std::string id;
    const RewardCategoryModel* actual = nullptr;
    const RewardModel& reward = Category("Chain/Silver").Get(1, id, actual);
    ASSERT_TRUE(handler->IsRewardAvailable(reward));
    // Passes the category that Get reported, not the one it was asked on: index 3 on Silver would
    // give a Gold reward.
    handler->UnlockReward(*actual, reward, nullptr);
    EXPECT_THAT(static_cast<CoinHandler*>(handler)->granted, ::testing::ElementsAre("Silver:Devil:60:none"));
}
