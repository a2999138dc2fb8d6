/*
 * Checks how the shipped player's outfit follows the goodness total: which tier model is shown,
 * and which sound, haptic, particles and tracked event go with a change. Points enter through the
 * meter, by CountGoodness as in play or by SetGoodness as in the store, and the outfit answers
 * with its events. Recorder turns these and the global sound and haptic counts into one Record per
 * measured change: reach the start total, call Reset, make the change, call Take. The wall event
 * sets the side, so it is raised before the points are counted. The last test changes the bands
 * themselves.
 */
#include "OutfitTiersRig.h"

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerOutfit.h"
#include "game/store/CharacterItemData.h"
#include "game/store/StorePage.h"
#include "game/store/StorePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using CharacterTests::TiersRig;

namespace {

// A running total over the recorded plays, so callers compare two readings.
int CharacterChangedSounds() {
    const auto& plays = engine::AudioPlays::All();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                          [](const engine::AudioPlay& play) { return play.clipName == "CharacterChanged"; }));
}

// The first argument of each call is the event's name; the names keep the order of the calls.
std::vector<std::string> Tracked(const TiersRig& rig) {
    std::vector<std::string> names;
    for (const auto& call : rig.sdk->CallsOf("TrackCustomEvent")) names.push_back(call.arguments.at(0));
    return names;
}

// What one change of the total did.
struct Record {
    // The tier switched to, how far the total is into it, and the event's own up flag.
    std::vector<std::tuple<PlayerType, float, bool>> changes;
    int modelChanges = 0;
    int haptics = 0;
    int sounds = 0;
};

struct Recorder {
    // Subscribes to the outfit worn at this moment; an outfit put on later would need a new
    // Recorder.
    explicit Recorder(TiersRig& owner) : rig(owner) {
        PlayerOutfitController& outfit = rig.Outfit();
        PlayerOutfitController::PlayerChanged.Add(outfit, [this](PlayerType type, float fraction, bool up) {
            record.changes.emplace_back(type, fraction, up);
        });
        outfit.PlayerModelChange.Add(outfit, [this] { ++record.modelChanges; });
    }
    // Drops what the way to the start total caused. The particles are stopped as well, so that
    // finding them playing afterwards can only be due to the measured change.
    void Reset() {
        record = {};
        haptics0 = TiersRig::Haptic(engine::HapticKind::MediumImpact);
        sounds0 = CharacterChangedSounds();
        rig.StopParticles();
    }
    // Sounds and haptics are differences from the counts taken in Reset, so Reset has to come
    // first. Nothing is cleared here.
    Record Take() {
        record.haptics = TiersRig::Haptic(engine::HapticKind::MediumImpact) - haptics0;
        record.sounds = CharacterChangedSounds() - sounds0;
        return record;
    }
    TiersRig& rig;
    Record record;
    int haptics0 = 0;
    int sounds0 = 0;
};

} // namespace

TEST(OutfitTiers, AChangeOfTierSwitchesTheModelAndSoundsOnlyTowardTheChosenSide) {
    struct Case {
        std::optional<bool> side; // the wall's choice; none: no wall yet
        int32_t start;
        int32_t delta;
        PlayerType tier;
        // Signed distance from the edge of the tier that lies nearer to zero: a total of 40 is 15
        // into Decent, and -40 is -15 into Naughty. Neutral counts from zero itself.
        int32_t into;
        // The size of into over the width of the band: 15 / 25 = 0.6 in Decent, 20 / 50 = 0.4 in
        // Neutral, whose band runs from -25 to 25.
        float fraction;
        bool isUp;
        // True when delta points toward the chosen side, whatever isUp says: 60 - 20 on the devil
        // side sounds although isUp is false.
        bool sound;
        // True only for a total below -25; otherwise the angel particles play.
        bool demonParticles;
    };
    const Case cases[] = {
        {true, 20, 5, PlayerType::Decent, 0, 0.0f, true, true, false},
        {false, 20, 5, PlayerType::Decent, 0, 0.0f, true, false, false},
        // -25 opens Naughty but is not below the Neutral band, so the angel particles play.
        {false, 0, -25, PlayerType::Naughty, 0, 0.0f, true, true, false},
        {true, 0, -25, PlayerType::Naughty, 0, 0.0f, true, false, false},
        {std::nullopt, 0, -25, PlayerType::Naughty, 0, 0.0f, true, true, false}, // before the wall: the devil side
        {false, 0, -26, PlayerType::Naughty, -1, 0.04f, true, true, true},
        {std::nullopt, 0, 25, PlayerType::Decent, 0, 0.0f, true, false, false},
        {true, 30, -10, PlayerType::Neutral, 20, 0.4f, true, false, false},
        {false, 60, -20, PlayerType::Decent, 15, 0.6f, false, true, false},
        {true, -60, 20, PlayerType::Naughty, -15, 0.6f, false, true, true},
        {true, -10, 50, PlayerType::Decent, 15, 0.6f, true, true, false},
        {false, -30, 54, PlayerType::Neutral, 24, 0.48f, false, false, false},
    };
    for (const Case& c : cases) {
        TiersRig rig;
        // Raised once the rig exists, so that its listeners hear it, and before any points are
        // counted, because the side decides about the sound.
        if (c.side) WallTriggerEventSender::Triggered.Raise(*c.side);
        PlayerOutfitController& outfit = rig.Outfit();
        Recorder recorder(rig);
        rig.meter->CountGoodness(c.start, 0);
        recorder.Reset();
        rig.meter->CountGoodness(c.delta, 0);
        const Record r = recorder.Take();
        const std::string label = std::to_string(c.start) + " + " + std::to_string(c.delta);

        // Has to stop the test on failure, since the checks below read changes[0].
        ASSERT_EQ(r.changes.size(), 1u) << label;
        EXPECT_EQ(std::get<0>(r.changes[0]), c.tier) << label;
        EXPECT_NEAR(std::get<1>(r.changes[0]), c.fraction, 1e-6) << label;
        EXPECT_EQ(std::get<2>(r.changes[0]), c.isUp) << label;
        ASSERT_NE(outfit.ActivePlayer(), nullptr);
        EXPECT_EQ(outfit.ActivePlayer()->playerType, c.tier) << label;
        EXPECT_EQ(outfit.ActivePlayer()->CharityPoint(), c.into) << label;
        EXPECT_TRUE(outfit.ActivePlayer()->animator->GetTrigger("Turn")) << label;
        EXPECT_EQ(r.sounds, c.sound ? 1 : 0) << label;
        EXPECT_EQ(rig.demonParticles->IsPlaying(), c.demonParticles) << label;
        EXPECT_EQ(rig.angelParticles->IsPlaying(), !c.demonParticles) << label;
        EXPECT_EQ(r.haptics, 1) << label;
        EXPECT_EQ(r.modelChanges, 1) << label;
    }
}

TEST(OutfitTiers, TheEndBoundsKeepTheShownTierAndNothingFollows) {
    // 25 opens Decent and -25 opens Naughty, so a band holds its end nearer to zero but not its
    // far end. 100 and -100 thus lie in no band and the shown tier stays; 10 + 5 simply remains
    // inside Neutral.
    for (const auto& [start, delta, tier] : {std::tuple{90, 10, PlayerType::Angel}, std::tuple{-90, -10, PlayerType::Devil},
                                            std::tuple{10, 5, PlayerType::Neutral}}) {
        TiersRig rig;
        Recorder recorder(rig);
        rig.meter->CountGoodness(start, 0);
        recorder.Reset();
        rig.meter->CountGoodness(delta, 0);
        const Record r = recorder.Take();
        EXPECT_EQ(rig.Outfit().ActivePlayerType(), tier) << start;
        EXPECT_TRUE(r.changes.empty()) << start;
        EXPECT_EQ(r.sounds + r.haptics + r.modelChanges, 0) << start;
        EXPECT_FALSE(rig.angelParticles->IsPlaying() || rig.demonParticles->IsPlaying()) << start;
    }
}

TEST(OutfitTiers, AStoreTotalReplaysTheModelWithoutHapticSoundOrModelChange) {
    TiersRig rig;
    WallTriggerEventSender::Triggered.Raise(false);
    Recorder recorder(rig);
    rig.meter->CountGoodness(35, 0);
    PlayerOutfit* decent = rig.Outfit().ActivePlayer();
    ASSERT_EQ(decent->playerType, PlayerType::Decent);
    // Cleared so that finding the trigger set later proves that SetGoodness set it.
    decent->animator->ResetTrigger("StoreTurn");
    recorder.Reset();

    // The total does not change, yet SetGoodness switches to the tier again, whereas CountGoodness
    // within one tier raises nothing. The total is 10 into Decent, hence the fraction 10 / 25 =
    // 0.4.
    rig.meter->SetGoodness(35);
    Record r = recorder.Take();
    ASSERT_EQ(r.changes.size(), 1u) << "the same tier still switches";
    EXPECT_EQ(r.changes[0], std::make_tuple(PlayerType::Decent, 0.4f, false));
    EXPECT_EQ(rig.Outfit().ActivePlayer(), decent);
    EXPECT_TRUE(decent->animator->GetTrigger("StoreTurn"));
    EXPECT_EQ(decent->CharityPoint(), 10);
    EXPECT_EQ(r.sounds + r.haptics + r.modelChanges, 0);
    EXPECT_TRUE(rig.angelParticles->IsPlaying()) << "the particles play for a store switch too";

    recorder.Reset();
    rig.meter->SetGoodness(-80); // the showcase's Devil entry
    r = recorder.Take();
    EXPECT_EQ(rig.Outfit().ActivePlayerType(), PlayerType::Devil);
    EXPECT_EQ(r.sounds + r.haptics + r.modelChanges, 0);
    EXPECT_TRUE(rig.demonParticles->IsPlaying());
}

TEST(OutfitTiers, AHiddenModelIgnoresPointsAndAShownOneWalksAtTheRunSpeed) {
    TiersRig rig;
    PlayerOutfitController& outfit = rig.Outfit();
    PlayerOutfit* devil = nullptr;
    // Hidden models have to be included in the search, because the one wanted here is not shown at
    // a total of 0.
    for (PlayerOutfit* model : outfit.Owner().GetComponentsInChildren<PlayerOutfit>(engine::Include::Inactive))
        if (model->playerType == PlayerType::Devil) devil = model;
    ASSERT_NE(devil, nullptr);
    ASSERT_FALSE(devil->IsActive());
    std::vector<float> percents;
    PlayerOutfit::PlayerCharityPercentChanged.Add(*devil, [&percents](float percent) { percents.push_back(percent); });
    // Both ways of changing a model's points are tried; neither may store a value or raise the
    // percent event while the model is hidden.
    devil->AddCharityPoint(5);
    devil->SetCharityPoint(7);
    EXPECT_EQ(devil->CharityPoint(), 0);
    EXPECT_TRUE(percents.empty());

    rig.meter->CountGoodness(30, 0);
    PlayerOutfit* decent = outfit.ActivePlayer();
    ASSERT_EQ(decent->playerType, PlayerType::Decent);
    // The animation speed is the run speed relative to the speed the model's walk was set up for,
    // so the value is 1 when both agree.
    EXPECT_FLOAT_EQ(decent->animator->GetFloat("MoveSpeed"), rig.player->forwardSpeed / decent->defaultSpeed);
    EXPECT_FLOAT_EQ(decent->defaultSpeed, 6.5f);
    // A total of 30 is 5 into Decent, whose band is 25 wide.
    EXPECT_FLOAT_EQ(outfit.GetActiveOutfitPercent(), 5.0f / 25.0f);
}

TEST(OutfitTiers, TheFinishReportsTheShownTierOncePerFinish) {
    TiersRig rig;
    rig.meter->CountGoodness(60, 0);
    // Raised by hand in place of a real finish. The tracked name carries the tier shown, and 60
    // lies in Good.
    PlayerController::OnFinishStarted.Raise(60);
    EXPECT_EQ(Tracked(rig), std::vector<std::string>{"FinishedWith:Good"});

    // A character worn from the store replaces the outfit; the next finish reports once again.
    StorePage& page = *rig.store->storePageInfos.at(0).storePage;
    // The page's selection is set before the use event is raised, and the step afterwards gives
    // the new character a frame before points reach it.
    page.SelectedItemId = "character_halo";
    StorePanel::OnUseItem.Raise(engine::Resources::Load<Store::Scripts::CharacterItemData>("Store/Characters/HaloCharacter"));
    rig.Step();
    rig.meter->SetGoodness(-80);
    // Forgets the first finish, so that the single entry below shows both that the new outfit
    // reports and that the replaced one no longer does.
    rig.sdk->ClearCalls();
    PlayerController::OnFinishStarted.Raise(-80);
    EXPECT_EQ(Tracked(rig), std::vector<std::string>{"FinishedWith:Devil"});
}

TEST(OutfitTiers, BandFactorsRebuildTheBandsAndTheFailBounds) {
    struct Case {
        const char* multiplier;
        // The outer ends of Neutral, Decent, Good and Angel; the negative tiers mirror them. Each
        // factor scales a width of 25 and pushes the later ends along: "1_2" gives 25, then 25 +
        // 50 = 75, then 100 and 125. Factors left out count as 1. One unreadable factor drops the
        // whole text and brings back the defaults, as "1__2" shows.
        float n, d, g, a;
    };
    const Case cases[] = {
        {"", 25, 50, 75, 100},
        {"2", 50, 75, 100, 125},
        {"1_2", 25, 75, 100, 125},
        {"1_1_1_0.5", 25, 50, 75, 87.5f},
        {"0.5_1_1_1_7_9", 12.5f, 37.5f, 62.5f, 87.5f}, // a fifth factor and more are not used
        {" 2 _1", 50, 75, 100, 125},
        {"abc", 25, 50, 75, 100},
        {"1__2", 25, 50, 75, 100},
        {"1,5", 25, 50, 75, 100},
        {"NaN", 25, 50, 75, 100},
        {"1e40", 25, 50, 75, 100},
    };
    for (const Case& c : cases) {
        TiersRig rig;
        PlayerOutfitController& outfit = rig.Outfit();
        outfit.UpdateOutfit("3"); // anything but the defaults, so that a fallback shows
        outfit.UpdateOutfit(c.multiplier);
        // Neighbouring bands share their ends, so one changed factor moves every band farther out
        // on both sides.
        const std::pair<PlayerType, engine::Vector2> bands[] = {
            {PlayerType::Devil, {-c.a, -c.g}},  {PlayerType::Hateful, {-c.g, -c.d}}, {PlayerType::Naughty, {-c.d, -c.n}},
            {PlayerType::Neutral, {-c.n, c.n}}, {PlayerType::Decent, {c.n, c.d}},    {PlayerType::Good, {c.d, c.g}},
            {PlayerType::Angel, {c.g, c.a}},
        };
        for (const auto& [type, band] : bands) {
            EXPECT_EQ(outfit.thresholdNew.at(type), band) << c.multiplier << " " << engine::EnumName(type);
        }
        // Spans are whole numbers. With n at 12.5 the Neutral band is 25 wide and its half is cut
        // to 12.
        EXPECT_EQ(outfit.TierSpan(PlayerType::Decent), static_cast<int32_t>(c.d - c.n)) << c.multiplier;
        EXPECT_EQ(outfit.TierSpan(PlayerType::Neutral), static_cast<int32_t>(2 * c.n) / 2) << c.multiplier;
        // The meter's range follows UpdateOutfit without a call to SetMinMax from the test.
        EXPECT_EQ(rig.meter->charityRange, engine::Vector2(-c.a, c.a)) << c.multiplier << ": the fail bounds follow";
    }
}
