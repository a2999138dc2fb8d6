/*
 * Tests the OrvanePlume facade against a scripted backend that records calls and replies when told
 * to. The rule behind most tests is that a reply never runs inside the call that caused it: it
 * waits for the delivery point of an engine step, and each show completes at most once. Callbacks
 * append to a shared list of events tagged with the frame number, so one comparison checks order,
 * timing and count together. Other tests cover remote items, the recorded arguments of reports and
 * analytics, and calls refused before they reach the backend.
 */
#include "SdkTestRecords.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace sdktest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Calls a hook from its Update, so a test can act inside a frame before the delivery point.
class UpdateHook : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, so a component added without a hook has to be
        // skipped.
        if (onUpdate) onUpdate();
    }
};

} // namespace

ENGINE_TYPE(UpdateHook, "SdkTest.UpdateHook", engine::Component);

namespace {

class SdkFacadeTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised after engine, in declaration order, so the scripted backend is installed into a
    // live engine.
    ScriptedServicesBackend& sdk = UseScripted();
    std::vector<std::string> events;

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    // Reads the frame when the callback runs, not when it was registered, so "early@3" means
    // delivered in frame 3.
    std::string At(const std::string& what) const { return what + "@" + std::to_string(Time::FrameCount()); }
};

} // namespace

// --- initialisation ------------------------------------------------------------------------------

TEST_F(SdkFacadeTest, InitialisationSubscribersRunAtTheDeliveryPointAndLateOnesExactlyOnce) {
    OrvanePlume::SubscribeOnInitializationFinished([&] { events.push_back(At("early")); });
    const EventToken removed = OrvanePlume::SubscribeOnInitializationFinished([&] { events.push_back("removed"); });
    // The token is enough to withdraw a subscriber before the end of initialisation; its event
    // must never appear.
    OrvanePlume::UnsubscribeOnInitializationFinished(removed);
    Steps(2);
    EXPECT_FALSE(OrvanePlume::IsInitialized());

    sdk.FinishInitialization();
    // IsInitialized also turns true only with the next step, frame 3, and not here.
    EXPECT_TRUE(events.empty()); // never inside the call
    Steps(1);
    EXPECT_TRUE(OrvanePlume::IsInitialized());
    EXPECT_THAT(events, ElementsAre("early@3"));

    // A subscriber after the end is still called, once, at the next delivery point.
    OrvanePlume::SubscribeOnInitializationFinished([&] { events.push_back(At("late")); });
    const EventToken cancelled = OrvanePlume::SubscribeOnInitializationFinished([&] { events.push_back("cancelled"); });
    OrvanePlume::UnsubscribeOnInitializationFinished(cancelled);
    EXPECT_EQ(events.size(), 1u);
    // One step would deliver the late call. The two further steps would reveal a repeat as
    // "late@5" or "late@6".
    Steps(3);
    EXPECT_THAT(events, ElementsAre("early@3", "late@4"));
}

TEST_F(SdkFacadeTest, ALateSubscriberOfADestroyedComponentIsNotCalled) {
    sdk.FinishInitialization();
    Steps(1);
    Object& object = Object::Create("Owner");
    UpdateHook& owner = object.AddComponent<UpdateHook>();
    // This overload ties the subscription to a component. The object is destroyed before the next
    // delivery point, so the waiting call must be dropped rather than run for a dead owner.
    OrvanePlume::SubscribeOnInitializationFinished(owner, [&] { events.push_back("owner"); });
    object.DestroyImmediate();
    Steps(1);
    EXPECT_TRUE(events.empty());
}

// --- remote items --------------------------------------------------------------------------------

TEST_F(SdkFacadeTest, RemoteItemsFillRecordsByTheirRegisteredNameAndKeepDefaultsForMissingMembers) {
    // Nothing is set yet, so the result is empty, but the query still reaches the backend. That is
    // why two GetItem calls are counted below.
    EXPECT_FALSE(OrvanePlume::GetItem<RunConfig>().has_value());
    sdk.SetRemoteItem("SdkTest.RunConfig", R"({"speed": 7.25, "label": "remote"})");
    sdk.SetCohortName("FastRun");
    const std::optional<RunConfig> config = OrvanePlume::GetItem<RunConfig>();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->speed, 7.25f);
    EXPECT_EQ(config->label, "remote");
    EXPECT_EQ(config->lives, 3); // the constructor's default
    EXPECT_EQ(OrvanePlume::CohortName(), "FastRun");
    ASSERT_EQ(sdk.CallsOf("GetItem").size(), 2u);
    EXPECT_THAT(sdk.CallsOf("GetItem")[0].arguments, ElementsAre("SdkTest.RunConfig"));
}

TEST_F(SdkFacadeTest, AnItemWithAWrongKindOrUnknownMemberIsNotDeliveredAndTheErrorNamesBoth) {
    struct Case {
        const char* json;
        const char* member;
    };
    // One bad member spoils the whole item, even when the others are valid. The array has no
    // member to name, so its entry is empty, and an empty substring matches any message.
    for (const Case& bad : {Case{R"({"speed": "fast"})", "speed"}, Case{R"({"lives": 2.5})", "lives"},
                            Case{R"({"speed": 2, "livesLeft": 1})", "livesLeft"}, Case{R"([1, 2])", ""}}) {
        SCOPED_TRACE(bad.json);
        sdk.SetRemoteItem("SdkTest.RunConfig", bad.json);
        // Created anew for each case, so that the single expected error is the one from this item.
        LogCapture log;
        EXPECT_FALSE(OrvanePlume::GetItem<RunConfig>().has_value());
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string message = log.Entries()[0].message;
        EXPECT_THAT(message, HasSubstr("Remote item SdkTest.RunConfig not delivered"));
        EXPECT_THAT(message, HasSubstr(bad.member));
    }
}

// --- shows: exactly once, after the call ------------------------------------------------------------

TEST_F(SdkFacadeTest, AShowCompletesAfterTheCallReturnedAtTheDeliveryPointOfTheSameFrame) {
    sdk.SetRewardedVideoAvailable(true);
    sdk.SetRewardedReply(ScriptedReply::NextDelivery(true));
    UpdateHook& hook = Object::Create("Caller").AddComponent<UpdateHook>();
    bool returned = false;
    hook.onUpdate = [&] {
        // The hook runs in every frame; this keeps the show to frame 2, so that exactly one call
        // is recorded.
        if (Time::FrameCount() != 2) return;
        ASSERT_TRUE(OrvanePlume::IsRewardedVideoAvailable());
        OrvanePlume::ShowRewardedVideo([&](bool watched) {
            // returned is set after ShowRewardedVideo comes back, so a callback run from inside
            // the call would find it false.
            EXPECT_TRUE(returned);
            events.push_back(At(watched ? "watched" : "skipped"));
        }, "Bonus");
        returned = true;
    };
    Steps(3);
    EXPECT_THAT(events, ElementsAre("watched@2"));
    const auto shows = sdk.CallsOf("ShowRewardedVideo");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_THAT(shows[0].arguments, ElementsAre("Bonus"));
    EXPECT_EQ(shows[0].frame, 2);
    EXPECT_EQ(shows[0].time, 2 * kFrame);
}

TEST_F(SdkFacadeTest, RepliesArriveWhenTheTestSaysAfterFramesOrWhenReleased) {
    // Shown at frame 0, the reply could first arrive in frame 1. Two further frames make it frame
    // 3.
    sdk.SetInterstitialReply(ScriptedReply::AfterFrames(2, false));
    OrvanePlume::ShowInterstitial([&](bool shown) { events.push_back(At(shown ? "shown" : "not shown")); }, true,
                                  "PitstopFS");
    Steps(2);
    EXPECT_TRUE(events.empty());
    Steps(1);
    EXPECT_THAT(events, ElementsAre("not shown@3"));
    // The placement is recorded first although it is passed last, and the true flag appears as the
    // word "ignoreConditions".
    EXPECT_THAT(sdk.CallsOf("ShowInterstitial")[0].arguments, ElementsAre("PitstopFS", "ignoreConditions"));

    sdk.SetRewardedReply(ScriptedReply::Never());
    OrvanePlume::Ads().ShowRewardedVideo([&](bool watched) { events.push_back(At(watched ? "watched" : "skipped")); });
    // Frame 3 plus these ten steps is frame 13. The withheld show is released there and heard one
    // step later, as "watched@14".
    Steps(10);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(AdsManager::PendingShows(), 1);
    ASSERT_EQ(sdk.WithheldShows(), 1);
    sdk.CompleteWithheld(true);
    EXPECT_EQ(events.size(), 1u); // still only at the delivery point
    Steps(1);
    EXPECT_THAT(events, ElementsAre("not shown@3", "watched@14"));
    EXPECT_EQ(AdsManager::PendingShows(), 0);
    // The single withheld show has been released, so there is nothing left to complete and the
    // call throws.
    EXPECT_THROW(sdk.CompleteWithheld(true), StateError);
}

TEST_F(SdkFacadeTest, ABackendThatCallsBackTwiceIsHeardOnceWithAWarning) {
    // The second reply of the backend is swallowed by the facade, which logs one warning instead
    // of calling the game again.
    sdk.SetRewardedReply(ScriptedReply::Twice(true));
    int calls = 0;
    LogCapture log;
    OrvanePlume::ShowRewardedVideo([&](bool) { ++calls; }, "Revive");
    Steps(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_THAT(log.Messages()[0], HasSubstr("again"));
}

TEST_F(SdkFacadeTest, ABackendThatNeverCallsBackLeavesTheCallerWaiting) {
    sdk.SetInterstitialReply(ScriptedReply::Never());
    bool complete = false;
    OrvanePlume::ShowInterstitial([&](bool) { complete = true; }, false, "Interstitial");
    // The facade has no time-out of its own within these 100 frames; the show just stays pending.
    Steps(100);
    EXPECT_FALSE(complete);
    EXPECT_EQ(AdsManager::PendingShows(), 1);
}

TEST_F(SdkFacadeTest, ReplacingTheBackendCompletesItsWaitingShowsAsFailed) {
    sdk.SetRewardedReply(ScriptedReply::Never());
    OrvanePlume::ShowRewardedVideo([&](bool watched) { events.push_back(At(watched ? "watched" : "failed")); });
    LogCapture log;
    // The waiting show is completed with false, but still only at the next delivery point. From
    // here on the test uses next, since sdk refers to the replaced backend, and the new one must
    // not be handed the old show.
    ScriptedServicesBackend& next = UseScripted();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    Steps(1);
    EXPECT_THAT(events, ElementsAre("failed@1"));
    EXPECT_TRUE(next.Calls().empty());
}

TEST_F(SdkFacadeTest, ACallbackShowingAgainIsCompletedAtALaterDeliveryPoint) {
    // The lambda captures the function object that holds it by reference, so again has to outlive
    // the steps below. A show started in a callback waits for the following frame, giving frames
    // 1, 2 and 3; the fourth step would reveal an extra completion.
    std::function<void(bool)> again = [&](bool) {
        events.push_back(At("done"));
        if (events.size() < 3) OrvanePlume::ShowRewardedVideo(again);
    };
    OrvanePlume::ShowRewardedVideo(again);
    Steps(4);
    EXPECT_THAT(events, ElementsAre("done@1", "done@2", "done@3"));
}

TEST_F(SdkFacadeTest, LoadNotificationsReachSubscribersAtTheDeliveryPoint) {
    const EventToken token = OrvanePlume::SubscribeOnRewardedVideoLoaded([&](bool loaded) {
        events.push_back(At(loaded ? "loaded" : "failed"));
    });
    // Both notices are sent before a step, so they arrive in the same frame in the order they were
    // sent. The one sent after unsubscribing is not heard.
    sdk.SendRewardedVideoLoaded(false);
    sdk.SendRewardedVideoLoaded(true);
    EXPECT_TRUE(events.empty());
    Steps(1);
    OrvanePlume::UnsubscribeOnRewardedVideoLoaded(token);
    sdk.SendRewardedVideoLoaded(true);
    Steps(1);
    EXPECT_THAT(events, ElementsAre("failed@1", "loaded@1"));
}

// --- recorded state, reports, analytics ----------------------------------------------------------

TEST_F(SdkFacadeTest, BannerCrossPromotionPrivacyAndReportsAreRecordedWithTheirArguments) {
    // Moves to frame 1, so the "@1" in the expected lines is a real frame number and not a default
    // of 0.
    engine.Step(kFrame);
    OrvanePlume::SetInterstitialAdsDisplayConditions(30, 30, 3, -1);
    OrvanePlume::ShowBanner();
    OrvanePlume::HideCrossPromo();
    OrvanePlume::ShowPrivacyConsentBanner();
    OrvanePlume::ShowPrivacySettings();
    OrvanePlume::OnGameStarted("12");
    OrvanePlume::OnGameFinished(true, 0, "12");
    OrvanePlume::TrackCustomEvent("Rewarded:PassLevel");
    OrvanePlume::TrackCustomEvent("offline_mode_popup", {{"Game_count", std::string("1")}}, "custom", {1, 0, 2});
    OrvanePlume::TrackCustomEvent("unlock_map", {{"is_angel", true}, {"map_index", 2}, {"ratio", 0.5f}}, {}, {1, 0, 3});

    EXPECT_TRUE(OrvanePlume::IsBannerShown());
    EXPECT_FALSE(OrvanePlume::IsCrossPromoShown());
    EXPECT_EQ(OrvanePlume::PrivacyConsentBannerShows(), 1);
    EXPECT_EQ(OrvanePlume::PrivacySettingsShows(), 1);
    EXPECT_EQ(OrvanePlume::InterstitialDisplayConditions().gamesBetween, 3);

    std::vector<std::string> lines;
    for (const ScriptedServicesCall& call : sdk.Calls()) {
        std::string line = call.method + "@" + std::to_string(call.frame);
        // Empty arguments are kept, which explains the double spaces: an event without a type
        // still records an empty one. When no providers are given, "default" is recorded in their
        // place.
        for (const std::string& argument : call.arguments) line += " " + argument;
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre("SetInterstitialAdsDisplayConditions@1 30 30 3 -1", "ShowBanner@1",
                                   "HideCrossPromo@1", "ShowPrivacyConsentBanner@1", "ShowPrivacySettings@1",
                                   "OnGameStarted@1 12", "OnGameFinished@1 true 0 12",
                                   "TrackCustomEvent@1 Rewarded:PassLevel  default",
                                   "TrackCustomEvent@1 offline_mode_popup custom 1,0,2 Game_count=1",
                                   "TrackCustomEvent@1 unlock_map  1,0,3 is_angel=true map_index=2 ratio=0.5"));
}

TEST_F(SdkFacadeTest, GamesPlayedCountsFinishedReportsFromTheScriptedStart) {
    sdk.SetGamesPlayed(4);
    OrvanePlume::OnGameStarted("5");
    EXPECT_EQ(OrvanePlume::GamesPlayed(), 4);
    // A finished report adds one even when the level was lost, so 4 becomes 5; the started report
    // before it adds nothing.
    OrvanePlume::OnGameFinished(false, 0, "5");
    EXPECT_EQ(OrvanePlume::GamesPlayed(), 5);
    EXPECT_THROW(sdk.SetGamesPlayed(-1), ArgumentError);
}

TEST_F(SdkFacadeTest, BadCallsAreClearErrorsThatReachNoBackend) {
    EXPECT_THROW(OrvanePlume::TrackCustomEvent(""), ArgumentError);
    // Event properties must have distinct keys; a repeated key is refused rather than overwritten.
    EXPECT_THROW(OrvanePlume::TrackCustomEvent("e", {{"k", 1}, {"k", 2}}), ArgumentError);
    EXPECT_THROW(OrvanePlume::TrackCustomEvent("e", {}, {}, {1, 4}), ArgumentError);
    // An explicitly empty provider list is an error, unlike leaving the argument out, which
    // selects the default.
    EXPECT_THROW(OrvanePlume::TrackCustomEvent("e", {}, {}, AnalyticsProviders(std::vector<int>{})), ArgumentError);
    EXPECT_THROW(OrvanePlume::SetInterstitialAdsDisplayConditions(-1, 30, 3, -1), ArgumentError);
    EXPECT_THROW(OrvanePlume::UseBackend(nullptr), ArgumentError);
    // The text is parsed when the item is set, so broken JSON fails here and not later in GetItem.
    EXPECT_THROW(sdk.SetRemoteItem("SdkTest.RunConfig", "{"), ArgumentError);
    EXPECT_THROW(sdk.SetRewardedReply(ScriptedReply::AfterFrames(-1)), ArgumentError);
    EXPECT_TRUE(sdk.Calls().empty());
}

TEST_F(SdkFacadeTest, ChinaBuildIsAnOffByDefaultSetting) {
    EXPECT_FALSE(OrvanePlume::IsChinaBuild());
    OrvanePlume::SetChinaBuild(true);
    EXPECT_TRUE(OrvanePlume::IsChinaBuild());
}
