#include "app/PlayPlan.h"
#include "engine/core/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

TEST(PlayPlan, TheTourReadsAsTheIssueOfRunsItDescribes) {
    const App::PlayPlan plan = App::PlayPlan::Load(std::string(ASSETS_DIR) + "/runner/tour.json");
    ASSERT_EQ(plan.runs.size(), 5u);
    EXPECT_EQ(plan.runs[0].menu, std::vector<App::MenuAction>{App::MenuAction::Settings});
    EXPECT_EQ(plan.runs[0].run, App::RunWish::Win);
    EXPECT_EQ(plan.runs[0].aim, 8);
    EXPECT_EQ(plan.runs[1].fail, App::FailChoice::Wait);
    EXPECT_EQ(plan.runs[2].fail, App::FailChoice::Retry);
    EXPECT_EQ(plan.runs[3].fail, App::FailChoice::Skip);
    // No entry fixes the videos' outcome, so --rewarded decides the multiplier and the skip.
    for (const App::PlanEntry& entry : plan.runs) EXPECT_FALSE(entry.ads.has_value());
    EXPECT_EQ(plan.runs[4].menu, std::vector<App::MenuAction>{App::MenuAction::Store});
    EXPECT_EQ(plan.runs[4].chart, App::ChartChoice::Decline);
}

TEST(PlayPlan, EveryMemberAndTheDefaultsAfterTheLastEntry) {
    const App::PlayPlan plan = App::PlayPlan::FromJson(
        R"({"runs":[{"menu":["boost","store"],"run":"lose","side":"devil","chart":{"choice":"reward","aim":2},)"
        R"("fail":"skip","claim":false,"ads":"unavailable"}]})");
    const App::PlanEntry& entry = plan.Entry(0);
    EXPECT_EQ(entry.menu, (std::vector<App::MenuAction>{App::MenuAction::Boost, App::MenuAction::Store}));
    EXPECT_EQ(entry.run, App::RunWish::Lose);
    EXPECT_EQ(entry.side, App::Side::Devil);
    EXPECT_EQ(entry.aim, 2);
    EXPECT_EQ(entry.fail, App::FailChoice::Skip);
    EXPECT_FALSE(entry.claim);
    EXPECT_EQ(entry.ads, App::RewardedOutcome::Unavailable);
    const App::PlanEntry& after = plan.Entry(1);
    EXPECT_TRUE(after.menu.empty());
    EXPECT_FALSE(after.run);
    EXPECT_FALSE(after.side);
    EXPECT_EQ(after.chart, App::ChartChoice::Reward);
    EXPECT_EQ(after.aim, 8);
    EXPECT_EQ(after.fail, App::FailChoice::Retry);
    EXPECT_TRUE(after.claim);
    EXPECT_FALSE(after.ads);
}

TEST(PlayPlan, ErrorsNameTheFileTheEntryAndTheMember) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"runs":[{},{"retry":true}]})", R"(tour.json: runs[1]: "retry": unknown member)"},
        {R"({"runs":[{"menu":["settings","shop"]}]})", R"(tour.json: runs[0]: "menu"[1]: "shop" is not)"},
        {R"({"runs":[{"run":"draw"}]})", R"(runs[0]: "run": "draw" is not "win" or "lose")"},
        {R"({"runs":[{"chart":{"choice":"reward","aim":3}}]})", R"(runs[0]: "chart.aim": expected 8, 4, 2 or 1)"},
        {R"({"runs":[{"chart":{"pick":"reward"}}]})", R"(runs[0]: "chart.pick": unknown member)"},
        {R"({"runs":[{"claim":"yes"}]})", R"(runs[0]: "claim": expected true or false)"},
        {R"({"runs":[{"ads":"maybe"}]})", R"(runs[0]: "ads": "maybe" is not)"},
        {R"({"runs":[{"fail":1}]})", R"(runs[0]: "fail": expected)"},
        {R"({"runs":[3]})", "runs[0]: an entry is a JSON object"},
        {R"({"run":[]})", R"("run": unknown member)"},
        {R"({"runs":{}})", R"("runs": expected a list of runs)"},
        {R"({"runs":[)", "tour.json: malformed JSON"},
    };
    for (const auto& [text, message] : cases) {
        try {
            App::PlayPlan::FromJson(text, "tour.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
            EXPECT_THAT(error.what(), HasSubstr("tour.json")) << text;
        }
    }
}

} // namespace
