/*
 * Drives RunnerServicesBackend through the OrvanePlume calls a game makes and checks what comes
 * back: remote items and cohorts, ad timing and outcomes, and the JSON lines the backend writes.
 * The fixture owns the engine; Install gives it a backend whose lines are copied into the fixture,
 * while the callbacks of the tests push into its event list. Loads, shows and callbacks move on as
 * the engine steps, so a test acts, advances with Step or RunTo, then compares the lists. The
 * storage test makes its own engines, because it has to end one and start another over the same
 * directory.
 */
#include "SdkTestRecords.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "engine/text/JsonDocument.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace engine;
using namespace sdktest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const std::string kFixtures = std::string(FIXTURES_DIR) + "/services/sdk/";
constexpr double kStep = 0.25; // exact in binary, so times land on the seconds

EngineSettings WithData(const std::filesystem::path& data) {
    EngineSettings settings;
    settings.device.dataDirectory = data;
    return settings;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SdkRunnerTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> lines;
    std::vector<std::string> events;

    void SetUp() override { Time::SetFixedStep(static_cast<float>(kStep)); } // one physics step a frame

    // The reference is taken before the pointer is moved away and holds only while this backend
    // stays installed. The observer is set before UseBackend, so a line written during
    // installation would be recorded too.
    RunnerServicesBackend& Install(RunnerServicesSettings settings = {}) {
        auto backend = std::make_unique<RunnerServicesBackend>(std::move(settings));
        RunnerServicesBackend& runner = *backend;
        runner.SetObserver([this](std::string_view line) { lines.emplace_back(line); });
        OrvanePlume::UseBackend(std::move(backend));
        return runner;
    }
    // Takes a point in engine time, not a duration: from 4 s, RunTo(6) runs eight frames of 0.25
    // s, and a time already reached runs none. Unscaled time lets the loop end whatever time scale
    // a test sets.
    void RunTo(double seconds) {
        while (Time::UnscaledTimeAsDouble() < seconds) engine.Step(kStep);
    }
    // The "result" member of the last ad_result line.
    std::string LastResult() const {
        // Searches from the newest line back, since a test with several shows leaves several
        // results and wants the latest. "none" means that no show has reported yet.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const JsonDocument document = JsonDocument::Parse(*line);
            if (document.Root()["type"].Text() == "ad_result") return std::string(document.Root()["result"].Text());
        }
        return "none";
    }
};

} // namespace

// --- remote configuration ------------------------------------------------------------------------

TEST_F(SdkRunnerTest, TheCohortInForceReplacesBaseItemsWhole) {
    RunnerServicesSettings settings;
    settings.remoteConfiguration = kFixtures + "remote_config.json";
    Install(settings);
    EXPECT_EQ(OrvanePlume::CohortName(), "FastRun");
    const std::optional<RunConfig> run = OrvanePlume::GetItem<RunConfig>();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->speed, 9.0f);
    // A field the cohort's item leaves out takes RunConfig's own initial value.
    EXPECT_EQ(run->label, "default"); // never merged with the base item's "base"
    EXPECT_EQ(run->lives, 3);
    const std::optional<OfflineConfig> offline = OrvanePlume::GetItem<OfflineConfig>();
    ASSERT_TRUE(offline.has_value());
    EXPECT_TRUE(offline->enabled);
    EXPECT_EQ(offline->allowedGames, 3);
}

TEST_F(SdkRunnerTest, BadItemsInTheFileAreNotDeliveredAndTheGameKeepsItsDefaults) {
    RunnerServicesSettings settings;
    settings.remoteConfiguration = kFixtures + "remote_config_wrong_kind.json";
    Install(settings);
    // Capturing starts after Install, so the two messages counted below come from the GetItem
    // calls: a bad item does not stop the backend from being built, it is reported when it is
    // read.
    LogCapture log;
    EXPECT_FALSE(OrvanePlume::GetItem<RunConfig>().has_value());
    EXPECT_FALSE(OrvanePlume::GetItem<OfflineConfig>().has_value());
    const std::vector<std::string> messages = log.Messages();
    // One message for each refused item, in the order of the calls. OfflineConfig has no field
    // "retries", so a field the record does not know refuses the whole item, as the bad "speed"
    // does for RunConfig.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], HasSubstr("SdkTest.RunConfig"));
    EXPECT_THAT(messages[0], HasSubstr("speed"));
    EXPECT_THAT(messages[1], HasSubstr("SdkTest.OfflineConfig"));
    EXPECT_THAT(messages[1], HasSubstr("retries"));
}

TEST_F(SdkRunnerTest, AMissingOrInvalidFileIsAnErrorForTheHost) {
    for (const char* file : {"missing.json", "remote_config_truncated.json", "remote_config_unknown_cohort.json"}) {
        SCOPED_TRACE(file);
        RunnerServicesSettings settings;
        settings.remoteConfiguration = kFixtures + file;
        try {
            // Constructing is enough to fail, because the constructor reads the file; nothing is
            // installed on the engine. The message must name the file so that the host can tell
            // which one to mend.
            RunnerServicesBackend backend(settings);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(file));
        }
    }
}

TEST_F(SdkRunnerTest, AChosenCohortOverridesTheFilesChoice) {
    RunnerServicesSettings settings;
    settings.remoteConfiguration = kFixtures + "remote_config.json";
    settings.cohort = "Empty";
    Install(settings);
    EXPECT_EQ(OrvanePlume::CohortName(), "Empty");
    // "Empty" is a cohort the file does have, or Install would throw. It brings no RunConfig of
    // its own, so the lookup falls back to the base item.
    const std::optional<RunConfig> run = OrvanePlume::GetItem<RunConfig>();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->speed, 4.5f); // the base item: the file's "FastRun" is not in force
    EXPECT_EQ(run->label, "base");
}

TEST_F(SdkRunnerTest, AChosenCohortTheFileLacksIsAContentError) {
    struct Case {
        std::string file;
        std::string expected;
    };
    for (const Case& c : {Case{kFixtures + "remote_config.json", "Pitstops"}, Case{"", "Pitstops"}}) {
        SCOPED_TRACE(c.file);
        RunnerServicesSettings settings;
        settings.remoteConfiguration = c.file;
        settings.cohort = "Pitstops";
        try {
            RunnerServicesBackend backend(settings);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            // Here the message has to name the cohort asked for, since that is the setting at
            // fault.
            EXPECT_THAT(error.what(), HasSubstr(c.expected));
        }
    }
}

// --- initialisation and ads ------------------------------------------------------------------------

TEST_F(SdkRunnerTest, InitialisationEndsAtTheFirstFrameAndAdsLoadAfterTheirTime) {
    RunnerServicesSettings settings;
    settings.adLoadSeconds = 1;
    settings.rewardedSeconds = 2;
    Install(settings);
    // Both subscriptions must precede the first step, which is when initialisation finishes.
    OrvanePlume::SubscribeOnInitializationFinished([&] { events.push_back("init@" + std::to_string(Time::FrameCount())); });
    OrvanePlume::SubscribeOnRewardedVideoLoaded([&](bool loaded) {
        events.push_back(std::string(loaded ? "loaded@" : "failed@") + std::to_string(Time::FrameCount()));
    });
    EXPECT_FALSE(OrvanePlume::IsRewardedVideoAvailable());

    // Not available: the show still completes, as not watched, at the next delivery point.
    OrvanePlume::ShowRewardedVideo([&](bool watched) { events.push_back(watched ? "watched" : "not watched"); }, "Bonus");
    engine.Step(kStep);
    EXPECT_THAT(events, ElementsAre("not watched", "init@1")); // in the order reported
    EXPECT_EQ(LastResult(), "not available");

    // Four frames of 0.25 s make the 1 s load time, so the load is reported at frame 4.
    RunTo(1);
    EXPECT_TRUE(OrvanePlume::IsRewardedVideoAvailable());
    EXPECT_THAT(events, ElementsAre("not watched", "init@1", "loaded@4"));

    OrvanePlume::ShowRewardedVideo([&](bool watched) {
        events.push_back(std::string(watched ? "watched@" : "not watched@") + std::to_string(Time::FrameCount()));
    }, "Multiplier");
    EXPECT_FALSE(OrvanePlume::IsRewardedVideoAvailable()); // showing
    // The show starts at frame 4 and lasts 2 s, or 8 frames, so it ends at frame 12. The next load
    // starts only then and takes 4 more frames, giving frame 16. 5 s is frame 20, which leaves
    // room for a stray event to appear.
    RunTo(5);
    EXPECT_THAT(events, ElementsAre("not watched", "init@1", "loaded@4", "watched@12", "loaded@16"));
}

TEST_F(SdkRunnerTest, TheConfiguredOutcomeIsWhatTheCallbackReceives) {
    RunnerServicesSettings settings;
    settings.adLoadSeconds = 0;
    settings.rewardedWatched = false;
    settings.interstitialShown = false;
    Install(settings);
    // With no load time, one frame is enough for both kinds of ad to be ready.
    engine.Step(kStep);
    OrvanePlume::ShowRewardedVideo([&](bool watched) { events.push_back(watched ? "watched" : "not watched"); });
    OrvanePlume::ShowInterstitial([&](bool shown) { events.push_back(shown ? "shown" : "not shown"); }, true);
    RunTo(10);
    // The interstitial was requested second but reports first: the list follows completion, not
    // the order of the calls.
    EXPECT_THAT(events, ElementsAre("not shown", "not watched"));
}

TEST_F(SdkRunnerTest, PlacementOutcomesAndTheirChangeBetweenShows) {
    RunnerServicesSettings settings;
    settings.adLoadSeconds = 0;
    settings.rewardedSeconds = 1;
    // Only "PassLevel" has an entry; other placements take the general rewardedWatched outcome.
    settings.rewardedWatchedFor = {{"PassLevel", false}};
    RunnerServicesBackend& runner = Install(settings);
    engine.Step(kStep);
    // The placement is copied into the callback as a string, because the callback runs frames
    // later, when the view it came from may be gone.
    auto show = [&](std::string_view placement) {
        OrvanePlume::ShowRewardedVideo(
            [&, name = std::string(placement)](bool watched) { events.push_back(name + (watched ? " watched" : " not watched")); },
            placement);
    };
    show("Multiplier");
    RunTo(2);
    show("PassLevel");
    RunTo(4);
    // A show under way keeps the outcome it began with when the table changes.
    show("Multiplier");
    // The arguments are availability, the general outcome and the outcomes by placement.
    // "PassLevel" now has its own true, while "Bonus" has no entry and gets the general false. The
    // "Multiplier" show already running still ends as watched; the next one does not.
    runner.SetRewardedOutcomes(true, false, {{"PassLevel", true}});
    EXPECT_TRUE(runner.RewardedWatched("PassLevel"));
    EXPECT_FALSE(runner.RewardedWatched("Bonus"));
    RunTo(6);
    show("Multiplier");
    RunTo(8);
    show("PassLevel");
    RunTo(10);
    // Unavailable from now on: nothing loads and a show completes at once as not watched.
    runner.SetRewardedOutcomes(false, true, {});
    // Availability outranks the outcome: the general outcome is now watched, yet "Bonus" reports
    // not watched.
    EXPECT_FALSE(OrvanePlume::IsRewardedVideoAvailable());
    show("Bonus");
    RunTo(12);
    EXPECT_EQ(LastResult(), "not available");
    runner.SetRewardedOutcomes(true, true, {});
    RunTo(13);
    EXPECT_TRUE(OrvanePlume::IsRewardedVideoAvailable());
    EXPECT_THAT(events, ElementsAre("Multiplier watched", "PassLevel not watched", "Multiplier watched",
                                    "Multiplier not watched", "PassLevel watched", "Bonus not watched"));
}

TEST_F(SdkRunnerTest, AnUnavailableRewardedSlotNeverLoadsWhileInterstitialsStillShow) {
    RunnerServicesSettings settings;
    settings.adLoadSeconds = 0;
    settings.rewardedAvailable = false;
    Install(settings);
    // Subscribed before any frame runs, so with a load time of zero even the earliest load event
    // would be caught.
    OrvanePlume::SubscribeOnRewardedVideoLoaded([&](bool loaded) { events.push_back(loaded ? "loaded" : "failed"); });
    RunTo(3);
    EXPECT_FALSE(OrvanePlume::IsRewardedVideoAvailable());
    OrvanePlume::ShowRewardedVideo([&](bool watched) { events.push_back(watched ? "watched" : "not watched"); }, "Bonus");
    RunTo(10);
    EXPECT_EQ(LastResult(), "not available");
    OrvanePlume::ShowInterstitial([&](bool shown) { events.push_back(shown ? "shown" : "not shown"); }, true);
    RunTo(15);
    EXPECT_THAT(events, ElementsAre("not watched", "shown")); // never a "loaded"
}

TEST_F(SdkRunnerTest, InterstitialDisplayConditionsRefuseUnlessIgnored) {
    RunnerServicesSettings settings;
    settings.adLoadSeconds = 2;
    settings.interstitialSeconds = 3;
    settings.rewardedSeconds = 1;
    Install(settings);
    // In order: 30 s from start to the first interstitial, 30 s between two, and 3 finished games
    // between two.
    OrvanePlume::SetInterstitialAdsDisplayConditions(30, 30, 3, -1);
    // Steps until the callback has run, then joins its outcome to the result in the log line,
    // which gives the reason for a refusal. Clearing the events matters: a leftover one would end
    // the next wait at once.
    auto show = [&](bool ignore) {
        OrvanePlume::ShowInterstitial([&](bool shown) { events.push_back(shown ? "shown" : "refused"); }, ignore,
                                      "Checkpoint");
        while (events.empty()) engine.Step(kStep);
        std::string outcome = events.back() + " " + LastResult();
        events.clear();
        return outcome;
    };
    RunTo(10);
    EXPECT_EQ(show(false), "refused refused: 30 s after start before the first");
    EXPECT_EQ(show(true), "shown shown"); // PitstopFS-style shows ignore the conditions
    RunTo(31);
    // The 30 s since start are over, but the ignoring show began only about 21 s ago. No game has
    // finished either, so the time rule is reported ahead of the games rule.
    EXPECT_EQ(show(false), "refused refused: 30 s between interstitials");
    RunTo(41); // the ignoring show counts as the last one: 31 s ago
    // The interval runs from the start of a show, not its end: the last one closed about 28 s ago,
    // which would still be too soon, yet only the games rule refuses now.
    EXPECT_EQ(show(false), "refused refused: 3 games between interstitials");
    for (int i = 0; i < 3; ++i) OrvanePlume::OnGameFinished(true, 0, std::to_string(i + 1));
    EXPECT_EQ(show(false), "shown shown");

    // The fourth value: seconds after a rewarded video.
    OrvanePlume::SetInterstitialAdsDisplayConditions(0, 0, 0, 10);
    // The other three limits are now zero, so a refusal can come only from the rewarded rule.
    RunTo(60);
    OrvanePlume::ShowRewardedVideo([&](bool) { events.push_back("rewarded"); });
    while (events.empty()) engine.Step(kStep);
    events.clear();
    // The 1 s video ended at about 61 s, so 65 s falls inside the 10 s limit and 72 s outside it.
    RunTo(65);
    EXPECT_EQ(show(false), "refused refused: 10 s after a rewarded video");
    RunTo(72);
    EXPECT_EQ(show(false), "shown shown");
}

// --- lines -----------------------------------------------------------------------------------------

TEST_F(SdkRunnerTest, LinesAreStampedWithFrameAndUnscaledTimeAndConsentWithholdsAnalytics) {
    RunnerServicesBackend& runner = Install();
    Time::SetScale(0.5f); // the stamp is unscaled time
    // Two frames give 0.5 s unscaled but only 0.25 s scaled, so a stamp using the wrong clock
    // would fail the comparison.
    engine.Step(kStep);
    engine.Step(kStep);
    OrvanePlume::TrackCustomEvent("EventStart", {{"EventNumber", 2}, {"name", std::string("a\"b")}}, {}, {1, 0, 3});
    OrvanePlume::TrackCustomEvent("AngelSelected");
    runner.SetConsent(false);
    OrvanePlume::TrackCustomEvent("video_unlocked", {{"video_index", 4}});
    OrvanePlume::OnGameStarted("7");
    // Without consent an analytics line keeps its name but loses providers and properties, and is
    // marked withheld. game_started is not an analytics line and is written in full.
    EXPECT_THAT(lines,
                ElementsAre(R"({"frame":2,"time":0.5,"type":"analytics","name":"EventStart","providers":[1,0,3],"properties":{"EventNumber":2,"name":"a\"b"}})",
                            R"({"frame":2,"time":0.5,"type":"analytics","name":"AngelSelected","providers":"default","properties":{}})",
                            R"({"frame":2,"time":0.5,"type":"analytics","name":"video_unlocked","withheld":true})",
                            R"({"frame":2,"time":0.5,"type":"game_started","level":"7","properties":{}})"));
    // The two frames stepped add no lines of their own.
    EXPECT_EQ(runner.LineCount(), 4);
    EXPECT_TRUE(runner.LogFile().empty()); // no data directory: lines stay in memory
    EXPECT_EQ(runner.BufferedText(), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n");
}

// The directory is declared before both engines, so it is removed only after they are gone.
TEST(SdkRunnerStorageTest, LinesGoToTheDataDirectoryAndGamesPlayedSurvivesAWipedPreferenceStore) {
    TempDirectory data("sdk-runner");
    std::filesystem::path file;
    {
        Engine engine(WithData(data.path));
        // The engine must exist first, because the backend takes its log path from that engine's
        // data directory while being built.
        auto backend = std::make_unique<RunnerServicesBackend>();
        // Read now, as the pointer is moved away on the next line.
        file = backend->LogFile();
        OrvanePlume::UseBackend(std::move(backend));
        Time::SetFixedStep(static_cast<float>(kStep));
        engine.Step(kStep);
        OrvanePlume::OnGameFinished(true, 0, "1");
        OrvanePlume::OnGameFinished(false, 0, "2");
        // Wiping the preferences must leave the count at 2, so it is kept elsewhere too. Won and
        // lost games both count.
        Prefs::DeleteAll();
        EXPECT_EQ(OrvanePlume::GamesPlayed(), 2);
        EXPECT_EQ(file, data.path / "services.jsonl");
    } // the backend writes what it buffered when the engine goes
    EXPECT_THAT(ReadText(file), HasSubstr(R"("type":"game_finished","success":false,"score":0,"level":"2")"));
    // A second engine over the same directory stands for the next launch; it must find the count
    // without a game being finished in it.
    Engine engine(WithData(data.path));
    OrvanePlume::UseBackend(std::make_unique<RunnerServicesBackend>());
    EXPECT_EQ(OrvanePlume::GamesPlayed(), 2);
}
