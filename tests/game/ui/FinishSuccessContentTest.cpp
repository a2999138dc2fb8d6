// The win panel's shipped contents (Shell/Panels/FinishSuccessPanel inside Shell/UI): every
// reference set, the wallet strip beside the panels, the pin's swing, the texts in both
// languages, and every button the top-most hit at its centre when its panel is shown.

#include "WinPanelRig.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/NoThanksButton.h"
#include "foundation/widgets/UIParticleEffect.h"
#include "foundation/widgets/UnlockProgressWidget.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizeTextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using UI::PointMultiplyChart;
using WinTests::WinRig;

namespace {

// Corners 0 and 2 lie on one diagonal, so their mean is the centre wherever the pivot sits. The
// object must carry a RectTransform.
engine::Vector2 CentreOf(const engine::Object& object) {
    engine::Vector3 corners[4];
    object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The button the top-most hit at the button's centre belongs to.
const engine::Button* TopButtonAt(const engine::Button& button) {
    // Only the first hit matters, since that is what a tap would reach. The climb through its
    // parents lets a label or picture inside a button count for that button. Null comes back when
    // nothing is hit and also when the top-most hit has no button on it or above it.
    const auto hits = engine::EventSystem::RaycastAll(CentreOf(button.Owner()));
    if (hits.empty()) return nullptr;
    for (const engine::Object* object = hits.front().object; object != nullptr; object = object->Parent()) {
        if (const auto* found = object->GetComponent<engine::Button>()) return found;
    }
    return nullptr;
}

// Compares addresses, so another button covering the centre fails. The message says "nothing" both
// for an empty hit list and for a cover that belongs to no button.
void ExpectTopMost(const engine::Button& button) {
    const engine::Button* top = TopButtonAt(button);
    EXPECT_EQ(top, &button) << button.Owner().Name() << " is covered by "
                            << (top != nullptr ? top->Owner().Name() : std::string("nothing"));
}

// Later siblings are drawn over earlier ones, so a greater index means nearer the front. The
// object needs a parent; -1 is returned only if the parent does not list it.
int IndexAmongSiblings(const engine::Object& object) {
    const engine::Object* parent = object.Parent();
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (&parent->Child(i) == &object) return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(FinishSuccessContent, EveryReferenceIsSetAndTheWalletStripSitsAboveThePanels) {
    WinRig rig;
    const FinishSuccessPanel& panel = *rig.panel;
    EXPECT_NE(panel.completePanel, nullptr);
    EXPECT_NE(panel.angelLevelCompletedIcon, nullptr);
    EXPECT_NE(panel.devilLevelCompletedIcon, nullptr);
    EXPECT_NE(panel.angelLocalizedLevelCompleted, nullptr);
    EXPECT_NE(panel.devilLocalizedLevelCompleted, nullptr);
    EXPECT_NE(panel.noThanksButton, nullptr);
    EXPECT_NE(panel.angelBadge, nullptr);
    EXPECT_NE(panel.devilBadge, nullptr);
    EXPECT_NE(panel.getButtonBadge, nullptr);
    EXPECT_NE(panel.rewardButtonBadge, nullptr);
    EXPECT_NE(panel.moneyText, nullptr);
    EXPECT_NE(panel.rewardText, nullptr);
    EXPECT_NE(panel.getText, nullptr);
    EXPECT_NE(panel.confettiEffect, nullptr);
    EXPECT_NE(panel.angelBadge->GetTexture(), nullptr);
    EXPECT_NE(panel.devilBadge->GetTexture(), nullptr);
    // The buttons take over the badge texture of the winning side, so two equal textures would
    // make the sides look the same.
    EXPECT_NE(panel.angelBadge->GetTexture(), panel.devilBadge->GetTexture());

    const PointMultiplyChart& chart = *rig.chart;
    ASSERT_NE(chart.pin, nullptr);
    ASSERT_NE(chart.rewardButton, nullptr);
    ASSERT_NE(chart.noThanksButton, nullptr);
    // Two components share one object here, the chart's button and the panel's fade-in; on
    // separate objects, one would fade in while the other took the tap.
    EXPECT_EQ(&chart.noThanksButton->Owner(), &panel.noThanksButton->Owner()) << "the decline fades in";
    EXPECT_FALSE(chart.IsSwinging()) << "still until the panel shows";

    UI::Panels::ProgressionPanel& progression = *rig.progression;
    ASSERT_NE(progression.progressWidget, nullptr);
    EXPECT_TRUE(progression.progressWidget->useTimedFill) << "its fill event moves the panel on";
    EXPECT_NE(progression.claimButton, nullptr);
    EXPECT_NE(progression.continueButton, nullptr);
    ASSERT_NE(progression.noThanks, nullptr);
    ASSERT_NE(progression.noThanksButton, nullptr);
    EXPECT_EQ(&progression.noThanks->Owner(), &progression.noThanksButton->Owner());
    EXPECT_NE(progression.confettiEffect, nullptr);
    EXPECT_NE(progression.unlockAnimation, nullptr);
    EXPECT_NE(progression.CanvasGroup(), nullptr);
    EXPECT_FALSE(progression.Owner().IsChildOf(panel.completePanel->Owner())) << "it shows while the content hides";

    const CurrencyPanel& currency = *rig.currency;
    for (const auto* group : {currency.angelMoney.Get(), currency.demonMoney.Get()}) {
        ASSERT_NE(group, nullptr);
        EXPECT_NE(group->Owner().GetComponent<Pellarin::UI::Widgets::CurrencyHudWidget>(), nullptr);
    }
    EXPECT_NE(currency.AngelCurrency(), currency.DemonCurrency());
    const engine::Object& strip = currency.Owner();
    EXPECT_EQ(strip.Parent(), &rig.shell.ui->Owner()) << "beside the panels";
    // The strip is kept out of allPanels and after its entries in sibling order: it is shown
    // together with the win panel, and its coins have to be visible over it.
    for (const auto& registered : rig.shell.ui->allPanels) {
        EXPECT_NE(&registered->Owner(), &strip);
        EXPECT_GT(IndexAmongSiblings(strip), IndexAmongSiblings(registered->Owner())) << "drawn above the panels";
    }
}

TEST(FinishSuccessContent, ThePinSwingsBothWaysAcrossAllFourBandsAboutEveryTwoSeconds) {
    WinRig rig(false);
    const AutoAnimation& pin = *rig.chart->pin;
    ASSERT_TRUE(pin.loop || pin.pingpong) << "a one-shot would stop the pin for good";
    ASSERT_TRUE(pin.rotation.all || pin.rotation.zEnabled);
    // With all set, one curve drives the rotation; otherwise z has its own. The same choice has to
    // be made here, or the test would sample a curve that the pin does not play.
    const engine::Curve& z = pin.rotation.all ? pin.rotation.allAnim : pin.rotation.z;
    const float rate = std::fabs(pin.speed * pin.speedMultiplier);
    ASSERT_GT(rate, 0.0f);
    // The rate is curve passes per second. A ping-pong needs two passes to return, so at rate 1
    // its period is 2 s, while a plain loop at rate 1 takes 1 s and would fail the lower limit.
    const float period = (pin.pingpong ? 2.0f : 1.0f) / rate;
    EXPECT_GE(period, 1.5f);
    EXPECT_LE(period, 2.5f);
    std::set<int32_t> bands;
    float low = 180;
    float high = -180;
    for (int i = 0; i <= 200; ++i) {
        const float angle = z.Evaluate(static_cast<float>(i) / 200.0f);
        bands.insert(PointMultiplyChart::MultiplierOfAngle(angle));
        low = std::min(low, angle);
        high = std::max(high, angle);
    }
    EXPECT_EQ(bands, (std::set<int32_t>{1, 2, 4, 8}));
    EXPECT_LE(low, -45.0f);
    EXPECT_GE(high, 45.0f);

    // Played on the shown panel, frame by frame.
    rig.Win(10);
    std::set<int32_t> seen;
    float least = 180;
    float most = -180;
    // 150 frames of 1/60 s are 2.5 s, the longest period accepted above, so one whole swing is
    // seen. The short frames matter: coarse ones could jump over a band.
    for (int frame = 0; frame < 150; ++frame) {
        rig.Step(1, 1.0 / 60.0);
        seen.insert(rig.chart->GetMultiplier());
        least = std::min(least, rig.chart->PinAngle());
        most = std::max(most, rig.chart->PinAngle());
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 4, 8}));
    EXPECT_LE(least, -80.0f);
    EXPECT_GE(most, 80.0f);
}

TEST(FinishSuccessContent, EveryTextKeyExistsInEnglishAndFrench) {
    WinRig rig(false);
    std::vector<std::string> keys;
    // Inactive objects are included because the texts of a side that did not win are switched off.
    for (const auto* text : rig.panel->Owner().GetComponentsInChildren<LocalizeTextMesh>(engine::Include::Inactive))
        keys.push_back(text->localizedTextKey);
    // Without this the loop below would pass on an empty list.
    EXPECT_GE(keys.size(), 6u);
    for (const Language language : {Language::EN, Language::FR}) {
        LocalizationManager::SetCurrentLanguage(language);
        for (const std::string& key : keys) EXPECT_TRUE(LocalizationManager::HasKey(key)) << key;
    }
}

TEST(FinishSuccessContent, EveryButtonIsTheTopMostHitAtItsCentreWhenItsPanelIsShown) {
    WinRig rig;
    rig.Win(10);
    rig.WaitForNoThanks();
    ExpectTopMost(rig.Reward());
    ExpectTopMost(rig.NoThanks());

    // The progression with a full bar: its claim and decline replace the chart's buttons.
    StoreSave::ProgressPercent = 96;
    // The percentage is stored before this tap because the tap starts the hand-over to the
    // progression.
    rig.NoThanks().Tap();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.progression->IsShown(); }));
    UI::Panels::ProgressionPanel& progression = *rig.progression;
    // The progression's decline has its own fade, so being shown is not yet enough.
    ASSERT_TRUE(rig.StepUntil([&] { return progression.noThanks->IsInteractable(); }));
    ASSERT_TRUE(progression.claimButton->Owner().IsActiveInHierarchy());
    ExpectTopMost(*progression.claimButton);
    ExpectTopMost(*progression.noThanks);
    // The reward button's rectangle is still there, so its centre can be computed; the hit now
    // goes elsewhere or nowhere.
    EXPECT_NE(TopButtonAt(rig.Reward()), &rig.Reward()) << "the hidden content takes no taps";
}
