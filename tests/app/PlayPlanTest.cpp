/*
 * Checks how a JSON plan becomes a list of run entries. Two tests load plan files from ASSETS_DIR
 * and compare them entry by entry, so a change to those files needs a matching change here; the
 * others parse inline text through FromJson. Entry(index) is also read past the end of the list,
 * where it must answer with defaults. The last test feeds in bad plans and expects an
 * engine::ContentError whose text locates the mistake.
 */
#include "app/PlayPlan.h"
#include "engine/core/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

TEST(PlayPlan, TheTourReadsAsTheIssueOfRunsItDescribes) {
    const App::PlayPlan plan = App::PlayPlan::Load(std::string(ASSETS_DIR) + "/runner/tour.json");
    // An ASSERT, since it stops the test when the count is wrong; the indexing below would
    // otherwise run past the end of a shorter vector.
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

// The city map's two plans: the automatic opening's two creates, the devil video, the angel
// close-up; and the reminder's build with the map bought out, then its decline.
TEST(PlayPlan, TheCityPlansReadAsTheirStories) {
    const App::PlayPlan city = App::PlayPlan::Load(std::string(ASSETS_DIR) + "/runner/city.json");
    ASSERT_EQ(city.runs.size(), 4u);
    // The extra parentheses keep the preprocessor from splitting the braced list into two macro
    // arguments at its comma. One-element lists have no comma and do without.
    EXPECT_EQ(city.runs[1].map.buy, (std::vector<App::MapStep>{App::MapStep::Create, App::MapStep::Create}));
    EXPECT_EQ(city.runs[2].menu, std::vector<App::MenuAction>{App::MenuAction::MapDevil});
    EXPECT_EQ(city.runs[2].map.buy, std::vector<App::MapStep>{App::MapStep::Video});
    EXPECT_EQ(city.runs[2].side, App::Side::Devil);
    EXPECT_EQ(city.runs[3].menu, std::vector<App::MenuAction>{App::MenuAction::MapAngel});
    EXPECT_EQ(city.runs[3].map.buy, std::vector<App::MapStep>{App::MapStep::Upgrade});
    const App::PlayPlan live = App::PlayPlan::Load(std::string(ASSETS_DIR) + "/runner/city-live.json");
    ASSERT_EQ(live.runs.size(), 8u);
    EXPECT_EQ(live.runs[2].reminder, App::ReminderChoice::Build);
    EXPECT_EQ(live.runs[2].map.buy, std::vector<App::MapStep>{App::MapStep::All});
    // Covers runs 3 to 7. Run 2 asks for every purchase, so the later entries must not open the
    // map, or anything else, from the menu.
    for (size_t i = 3; i < live.runs.size(); ++i) EXPECT_TRUE(live.runs[i].menu.empty()) << "the offer's build buys the map out";
    EXPECT_EQ(live.runs[7].reminder, App::ReminderChoice::Skip);
}

TEST(PlayPlan, EveryMemberAndTheDefaultsAfterTheLastEntry) {
    // The values are chosen to differ from the defaults checked below: aim 2 against 8, fail
    // "skip" against Retry, claim false against true. A member that was read and dropped would
    // leave its default and fail the test.
    const App::PlayPlan plan = App::PlayPlan::FromJson(
        R"({"runs":[{"menu":["boost","store"],"run":"lose","side":"devil","chart":{"choice":"reward","aim":2},)"
        R"("fail":"skip","claim":false,"ads":"unavailable"}]})");
    const App::PlanEntry& entry = plan.Entry(0);
    EXPECT_EQ(entry.menu, (std::vector<App::MenuAction>{App::MenuAction::Boost, App::MenuAction::Store}));
    EXPECT_EQ(entry.run, App::RunWish::Lose);
    EXPECT_EQ(entry.side, App::Side::Devil);
    // The nested "chart" object is flattened: its "choice" lands in entry.chart and its "aim" in
    // entry.aim.
    EXPECT_EQ(entry.aim, 2);
    EXPECT_EQ(entry.fail, App::FailChoice::Skip);
    EXPECT_FALSE(entry.claim);
    // An empty optional never equals a plain value, so this also proves that the member was set.
    EXPECT_EQ(entry.ads, App::RewardedOutcome::Unavailable);
    // The list holds one run, so index 1 is one past its end; the plan answers with a default
    // entry instead of failing.
    const App::PlanEntry& after = plan.Entry(1);
    EXPECT_TRUE(after.menu.empty());
    // Run, side and ads have no default choice: they stay empty, which differs from any value a
    // plan can name.
    EXPECT_FALSE(after.run);
    EXPECT_FALSE(after.side);
    EXPECT_EQ(after.chart, App::ChartChoice::Reward);
    EXPECT_EQ(after.aim, 8);
    EXPECT_EQ(after.fail, App::FailChoice::Retry);
    EXPECT_TRUE(after.claim);
    EXPECT_FALSE(after.ads);
}

TEST(PlayPlan, TheCityMapMembersAndTheirDefaults) {
    // Three entries: one with the map members and the reminder filled in, one whose map lacks
    // "buy", and one whose "buy" is an empty list. The steps are listed out of enum-like order on
    // purpose of the check: they must come back in the order written.
    const App::PlayPlan plan = App::PlayPlan::FromJson(
        R"({"runs":[{"menu":["map:devil","store","map:angel"],"map":{"buy":["video","all","upgrade","create"],"swap":true},)"
        R"("reminder":"build"},{"map":{"swap":false}},{"map":{"buy":[]}}]})");
    const App::PlanEntry& first = plan.Entry(0);
    EXPECT_EQ(first.menu, (std::vector<App::MenuAction>{App::MenuAction::MapDevil, App::MenuAction::Store,
                                                        App::MenuAction::MapAngel}));
    EXPECT_EQ(first.map.buy, (std::vector<App::MapStep>{App::MapStep::Video, App::MapStep::All, App::MapStep::Upgrade,
                                                        App::MapStep::Create}));
    EXPECT_TRUE(first.map.swap);
    EXPECT_EQ(first.reminder, App::ReminderChoice::Build);
    // A map object without "buy" keeps the one create; an empty list only closes the map.
    EXPECT_EQ(plan.Entry(1).map.buy, std::vector<App::MapStep>{App::MapStep::Create});
    EXPECT_FALSE(plan.Entry(1).map.swap);
    EXPECT_TRUE(plan.Entry(2).map.buy.empty());
    // Index 1 is an entry that leaves the reminder out, index 3 is one past the three runs; both
    // must decline it.
    for (int index : {1, 3}) {
        const App::PlanEntry& entry = plan.Entry(index);
        EXPECT_EQ(entry.reminder, App::ReminderChoice::Skip) << index;
    }
    EXPECT_EQ(plan.Entry(3).map.buy, std::vector<App::MapStep>{App::MapStep::Create});
    EXPECT_FALSE(plan.Entry(3).map.swap);
}

TEST(PlayPlan, ErrorsNameTheFileTheEntryAndTheMember) {
    // Each pair is a plan and a fragment its error must contain. Positions count from zero, so
    // "menu"[1] is the second action, and nested members are joined by a dot, as in "chart.aim".
    // In the first case the empty entry before the bad one must pass, or the error would name
    // runs[0].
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
        {R"({"runs":[{"menu":["map:heaven"]}]})", R"(runs[0]: "menu"[0]: "map:heaven" is not)"},
        {R"({"runs":[{"map":["create"]}]})", R"(runs[0]: "map": expected {"buy")"},
        {R"({"runs":[{},{"map":{"sell":[]}}]})", R"(runs[1]: "map.sell": unknown member)"},
        {R"({"runs":[{"map":{"buy":"create"}}]})", R"(runs[0]: "map.buy": expected a list of)"},
        {R"({"runs":[{"map":{"buy":["create","demolish"]}}]})",
         R"(runs[0]: "map.buy"[1]: "demolish" is not "create", "upgrade", "video" or "all")"},
        {R"({"runs":[{"map":{"swap":"yes"}}]})", R"(runs[0]: "map.swap": expected true or false)"},
        {R"({"runs":[{"reminder":"later"}]})", R"(runs[0]: "reminder": "later" is not "build" or "skip")"},
    };
    for (const auto& [text, message] : cases) {
        // Caught by hand because EXPECT_THROW checks just the type, and the message matters here.
        try {
            // The second argument is the name to report in errors; the plan itself comes from the
            // text.
            App::PlayPlan::FromJson(text, "tour.json");
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
            // Checked for each case because most fragments above leave the file name out.
            EXPECT_THAT(error.what(), HasSubstr("tour.json")) << text;
        }
    }
}

} // namespace
