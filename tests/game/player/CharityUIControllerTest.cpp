/*
 * Checks the charity bar and the floating point text on a full tiers rig. The first tests raise
 * game events and compare the bar's visibility after each one: start, wall choice, fever and
 * finish. The next ones count points on the meter and follow the bar as it takes the new tier 0.1
 * s later, jumps to one end and moves to its new fill. The last test drives the combo controller,
 * which writes to the point text.
 */
#include "OutfitTiersRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/CharityPointController.h"
#include "game/player/PointParticle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using CharacterTests::TiersRig;

namespace {

// One event of a scenario and the visibility expected right after it; what names it in a failure.
struct Beat {
    const char* what;
    std::function<void(TiersRig&)> act;
    bool shown;
};

// The beats share one rig and build on each other, so their order matters. Visibility is read
// straight after act with no extra frame, which means a beat that needs time has to step the rig
// itself.
void Play(const std::vector<Beat>& beats) {
    TiersRig rig;
    EXPECT_FALSE(rig.bar->IsShown()) << "hidden at creation";
    for (const Beat& beat : beats) {
        beat.act(rig);
        EXPECT_EQ(rig.bar->IsShown(), beat.shown) << beat.what;
        EXPECT_EQ(rig.bar->text->Owner().IsActiveSelf(), beat.shown) << beat.what << ": the label goes with the bar";
    }
}

void Start(TiersRig& rig) { rig.gameplay->OnGameplayStarted.Raise(); }

} // namespace

TEST(CharityBar, WithoutAWallTheBarOpensWhenTheRunStarts) {
    // The end of the fever does not reopen the bar at once. After 1.9 s it is still hidden, and
    // 0.15 s more makes 2.05 s, just past the 2 s wait.
    Play({{"start", Start, true},
          {"fever", [](TiersRig&) { PlayerController::OnFeverStart.Raise(true); }, false},
          {"fever over", [](TiersRig&) { PlayerController::OnFeverEnd.Raise(true); }, false},
          {"1.9 s later", [](TiersRig& rig) { rig.StepFor(1.9); }, false},
          {"2 s later", [](TiersRig& rig) { rig.StepFor(0.15); }, true},
          {"finish road", [](TiersRig& rig) { rig.player->OnRoadFinish.Raise(); }, false}});
}

TEST(CharityBar, WithAWallTheBarWaitsForTheSide) {
    // The wall is announced before the start, which is why the start leaves the bar closed here
    // and the chosen side opens it.
    Play({{"wall ahead", [](TiersRig&) { WallTriggerEventSender::TargetSelected.Raise(); }, false},
          {"start", Start, false},
          {"side chosen", [](TiersRig&) { WallTriggerEventSender::Triggered.Raise(false); }, true},
          {"run over", [](TiersRig& rig) { rig.gameplay->OnGameplayFinished.Raise(false); }, false}});
}

TEST(CharityBar, TheFeverReopeningWaitsInRealTime) {
    Play({{"start", Start, true},
          {"fever", [](TiersRig&) { PlayerController::OnFeverStart.Raise(false); }, false},
          {"fever over, time stopped", [](TiersRig&) {
               // Time stops before the fever ends, so the whole wait falls into stopped time and a
               // scaled timer would not finish.
               engine::Time::SetScale(0);
               PlayerController::OnFeverEnd.Raise(false);
           }, false},
          {"2 s later", [](TiersRig& rig) { rig.StepFor(2.05); }, true}});
}

TEST(CharityBar, UpATierRefillsFromEmptyAndDownFromFull) {
    struct Case {
        int32_t start;
        int32_t delta;
        PlayerType tier;
        float from;
        float to;
    };
    // Up means away from 0, also on the negative side. -20 - 40 = -60 lies 10 points into Hateful,
    // which starts at -50, so the fill goes to 10 / 25. -80 + 35 = -45 falls back into Naughty, 20
    // points in, so it drains from full to 20 / 25.
    const Case cases[] = {
        {20, 10, PlayerType::Decent, 0, 0.2f}, // Neutral -> Decent, 5 into 25
        {60, -20, PlayerType::Decent, 1, 0.6f}, // Good -> Decent at 40
        {-20, -40, PlayerType::Hateful, 0, 0.4f},
        {-80, 35, PlayerType::Naughty, 1, 0.8f},
    };
    for (const Case& c : cases) {
        TiersRig rig;
        rig.meter->CountGoodness(c.start, 0);
        // Lets the first tier settle, so the frames counted below belong to the second change
        // alone.
        rig.StepFor(0.5);
        rig.meter->CountGoodness(c.delta, 0);
        // Frame by frame until the bar takes the tier, 0.1 s later.
        int frames = 0;
        // The cap of 30 frames, half a second, ends the wait if the tier is not taken; the ASSERT
        // below then reports it.
        while (rig.bar->ActivePlayerType() != c.tier && frames < 30) {
            rig.Step();
            ++frames;
        }
        ASSERT_EQ(rig.bar->ActivePlayerType(), c.tier) << c.start;
        EXPECT_NEAR(frames * CharacterTests::kFrame, 0.1, 0.02) << c.start;
        // The tolerance leaves room for a fill that has already begun to move in the frame that
        // took the tier.
        EXPECT_NEAR(rig.bar->CurrentFill(), c.from, 0.05) << c.start << " refills from " << c.from;
        rig.StepFor(0.15);
        EXPECT_NEAR(rig.bar->CurrentFill(), c.to, 1e-5) << c.start;
        EXPECT_FLOAT_EQ(rig.bar->TargetFill(), c.to);
        EXPECT_FLOAT_EQ(rig.bar->bar->FillAmount(), rig.bar->CurrentFill()) << "written to the bar every frame";
        EXPECT_EQ(rig.bar->bar->GetColor(), rig.bar->barColorsNew.at(c.tier));
        // Relies on the order of the enum, where the negative tiers come before Neutral.
        EXPECT_EQ(rig.bar->textAnimator->CurrentStateName(), c.tier < PlayerType::Neutral ? "Demon" : "Angel");
    }
}

TEST(CharityBar, NeutralTakesTheColourOfTheTotalsSign) {
    TiersRig rig;
    rig.StepFor(0.2);
    CharityUIController& bar = *rig.bar;
    ASSERT_EQ(bar.ActivePlayerType(), PlayerType::Neutral);
    EXPECT_EQ(bar.bar->GetColor(), bar.neutralPositive) << "0 points";
    struct Case {
        int32_t delta;
        bool negative;
    };
    // The totals are -3, -13, 0, 5 and -1, all inside Neutral. The return to exactly 0 takes the
    // positive colour again. The colour is read without a step, so it has to change at once.
    for (const Case& c : {Case{-3, true}, Case{-10, true}, Case{13, false}, Case{5, false}, Case{-6, true}}) {
        rig.meter->CountGoodness(c.delta, 0);
        EXPECT_EQ(bar.bar->GetColor(), c.negative ? bar.neutralNegative : bar.neutralPositive)
            << "total " << rig.meter->charityPoint;
    }
    // With two equal colours the checks above would pass whatever the sign.
    EXPECT_NE(bar.neutralNegative, bar.neutralPositive);
    rig.meter->CountGoodness(40, 0); // Decent
    // The total is now 39, and the bar needs its 0.1 s before it takes the new tier.
    rig.StepFor(0.2);
    EXPECT_EQ(bar.bar->GetColor(), bar.barColorsNew.at(PlayerType::Decent)) << "the sign matters in Neutral only";
}

TEST(CharityBar, TheLabelIsTheTiersLocalizedNameInCapitals) {
    struct Case {
        Language language;
        int32_t total;
        const char* label;
    };
    // DÉCENT shows that accented letters are capitalised too, which a conversion of plain ASCII
    // letters would miss.
    const Case cases[] = {
        {Language::EN, 0, "NEUTRAL"},  {Language::EN, 30, "DECENT"},   {Language::EN, -80, "DEVIL"},
        {Language::FR, 30, "DÉCENT"},  {Language::FR, 0, "NEUTRE"},    {Language::FR, 80, "ANGE"},
    };
    for (const Case& c : cases) {
        TiersRig rig;
        // The language is set before the total, so the label is written when the new language is
        // already active.
        LocalizationManager::SetCurrentLanguage(c.language);
        rig.meter->SetGoodness(c.total);
        rig.StepFor(0.2);
        EXPECT_EQ(rig.bar->text->Text(), c.label) << c.total;
    }
    EXPECT_EQ(CharityUIController::KeyOf(PlayerType::Hateful), "Generic_Hateful");
    EXPECT_EQ(CharityUIController::KeyOf(PlayerType::Angel), "Generic_Angel");
}

TEST(PointText, ShowsTheMagnitudeAndTheSignsState) {
    struct Case {
        int32_t point;
        const char* text;
        const char* state;
    };
    // 0 counts as negative for the state. INT32_MIN has no positive counterpart in 32 bits, so its
    // magnitude has to be formed in a wider type.
    const Case cases[] = {{2, "2", "Point"},       {-4, "4", "PointNeg"},           {0, "0", "PointNeg"},
                          {25, "25", "Point"},     {INT32_MIN, "2147483648", "PointNeg"}};
    TiersRig rig;
    CharityPointController* combo = rig.root->GetComponent<CharityPointController>();
    ASSERT_NE(combo->collectParticle, nullptr);
    PointParticle& text = *combo->collectParticle;
    for (const Case& c : cases) {
        // Passing false shows the point without counting it, so the cases do not add up and the
        // combo below starts from 0.
        combo->CollectCharityPoint(c.point, false);
        EXPECT_EQ(text.pointText->Text(), c.text) << c.point;
        EXPECT_EQ(text.animator->CurrentStateName(), c.state) << c.point;
        EXPECT_FLOAT_EQ(text.animator->NormalizedTime(), 0) << "from the start";
    }
    // A combo shows its running sum; a pay-out of 0 leaves it and shows 0.
    combo->CollectCharityPoint(2);
    combo->CollectCharityPoint(2);
    EXPECT_EQ(text.pointText->Text(), "4");
    EXPECT_EQ(combo->CollectCharityPoint(0), 4);
    EXPECT_EQ(text.pointText->Text(), "4") << "the sum is shown, and 0 added leaves it";
    rig.StepFor(1.1); // the window closes
    // The old sum of 4 has expired, so adding 0 now gives 0, unlike the same call above.
    EXPECT_EQ(combo->CollectCharityPoint(0), 0);
    EXPECT_EQ(text.pointText->Text(), "0");
    EXPECT_EQ(text.animator->CurrentStateName(), "PointNeg");
}
