/*
 * Checks a row of stage knobs joined by fill bars: its layout, the passed and active states, and
 * the animation that passes a stage. The scene supplies one sample knob and one sample bar, and
 * Initialize lays out as many as the stage count needs, reusing what an earlier call left. The
 * pass animation runs on engine steps: the check mark appears, the bar after the knob fills, then
 * the index moves on and the callback runs.
 */
#include "ButtonsSupport.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "foundation/widgets/StageProgressWidget.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using buttonstest::UiScene;
using Pellarin::UI::Widgets::StageProgressWidget;
using Pellarin::UI::Widgets::StageProgressWidgetFillBar;
using Pellarin::UI::Widgets::StageProgressWidgetKnob;

namespace {

struct StageScene : UiScene {
    // Declared before the widget because Build, which initialises the widget, already uses the
    // row.
    Object& row;
    StageProgressWidget& widget;
    int finished = 0;

    StageScene() : row(Object::Create("Row", &canvas)), widget(Build()) { Step(); }

    // Anchors in the middle make positions count from the parent's centre, so a row comes out
    // symmetric about zero.
    RectTransform& Rect(Object& object, float w, float h) {
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        rect.SetSizeDelta(Vector2(w, h));
        return rect;
    }
    Image& Child(Object& parent, const char* name) {
        Object& object = Object::Create(name, &parent);
        Rect(object, 50, 50);
        return object.AddComponent<Image>();
    }
    StageProgressWidget& Build() {
        // Kept inactive until the samples and references are set, so the widget does not wake up
        // half wired.
        row.SetActive(false);
        Rect(row, 800, 100);
        Object& barObject = Object::Create("Bar", &row);
        Rect(barObject, 80, 20);
        Image& barImage = barObject.AddComponent<Image>();
        barImage.SetType(Image::Type::Filled);
        StageProgressWidgetFillBar& bar = barObject.AddComponent<StageProgressWidgetFillBar>();
        bar.fillImage = Ref<Image>(&barImage);

        Object& knobObject = Object::Create("Knob", &row);
        Rect(knobObject, 50, 50);
        StageProgressWidgetKnob& knob = knobObject.AddComponent<StageProgressWidgetKnob>();
        // The images are children of the sample knob, so copying the knob has to copy them and
        // redirect these references.
        knob.backgroundImage = Ref<Image>(&Child(knobObject, "Background"));
        knob.iconImage = Ref<Image>(&Child(knobObject, "Icon"));
        knob.checkImage = Ref<Image>(&Child(knobObject, "Check"));
        knob.standardBackgroundSprite = Asset<Sprite>(own, "Standard");
        knob.activeBackgroundSprite = Asset<Sprite>(selected, "Active");

        StageProgressWidget& added = row.AddComponent<StageProgressWidget>();
        added.fillBarSample = Ref<StageProgressWidgetFillBar>(&bar);
        added.knobSample = Ref<StageProgressWidgetKnob>(&knob);
        added.knobAnimationDuration = 0.25f; // binary-exact in 1/64 s frames
        row.SetActive(true);
        return added;
    }
    StageProgressWidgetKnob& Knob(size_t i) { return *widget.Knobs().at(i); }
    StageProgressWidgetFillBar& Bar(size_t i) { return *widget.FillBars().at(i); }
    static float X(Component& component) {
        return component.Owner().GetComponent<RectTransform>()->AnchoredPosition().x;
    }
};

} // namespace

TEST(ProgressStageWidget, LaysOutKnobsAndBarsAndShowsThePassedStages) {
    StageScene ui;
    ui.widget.Initialize(4, 1);
    EXPECT_EQ(ui.widget.TotalItemCount(), 4);
    EXPECT_EQ(ui.widget.ActiveItemIndex(), 1);
    ASSERT_EQ(ui.widget.Knobs().size(), 4u);
    ASSERT_EQ(ui.widget.FillBars().size(), 3u);
    // Distance between knob centres: a knob width of 50 plus a gap of 100. Four knobs then stand
    // at -225, -75, 75 and 225, with the bars midway at -150, 0 and 150.
    const float s = 50.0f + 100.0f;
    const std::vector<float> knobX = {-1.5f * s, -0.5f * s, 0.5f * s, 1.5f * s};
    const std::vector<float> barX = {-s, 0.0f, s};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        StageProgressWidgetKnob& knob = ui.Knob(i);
        EXPECT_EQ(StageScene::X(knob), knobX[i]);
        // With stage 1 active, knob 0 is passed and shows its check on the standard background,
        // knob 1 has the active background, and just the bar between them is full.
        EXPECT_EQ(knob.backgroundImage->GetSprite(), i == 1 ? ui.selected : ui.own);
        EXPECT_EQ(knob.checkImage->Owner().IsActiveSelf(), i == 0);
        EXPECT_FALSE(knob.iconImage->Owner().IsActiveSelf()); // no icon given
    }
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(StageScene::X(ui.Bar(i)), barX[i]);
        // The width is set by the layout, not by the sample's 80, while the height of 20 is kept.
        // At 110 a bar is 10 longer than the gap and reaches 5 units under the knob at either end,
        // which is why the bars must lie behind.
        EXPECT_EQ(ui.Bar(i).Owner().GetComponent<RectTransform>()->Size(), Vector2(110.0f, 20.0f));
        EXPECT_EQ(ui.Bar(i).fillImage->FillAmount(), i == 0 ? 1.0f : 0.0f);
    }
    // Bars lie behind the knobs.
    EXPECT_LT(ui.Bar(2).Owner().SiblingIndex(), ui.Knob(0).Owner().SiblingIndex());
    // Copies point at their own children.
    EXPECT_NE(ui.Knob(3).checkImage.Get(), ui.Knob(0).checkImage.Get());
    EXPECT_EQ(ui.Knob(3).checkImage->Owner().Parent(), &ui.Knob(3).Owner());

    // A shorter row hides the surplus and keeps it.
    ui.widget.Initialize(std::vector<Sprite*>{ui.other, nullptr}, 0);
    ASSERT_EQ(ui.widget.Knobs().size(), 4u);
    EXPECT_TRUE(ui.Knob(1).Owner().IsActiveSelf());
    EXPECT_FALSE(ui.Knob(2).Owner().IsActiveSelf());
    EXPECT_FALSE(ui.Knob(3).Owner().IsActiveSelf());
    EXPECT_TRUE(ui.Bar(0).Owner().IsActiveSelf());
    EXPECT_FALSE(ui.Bar(1).Owner().IsActiveSelf());
    // Two knobs are centred anew at -75 and 75, so reused knobs must be moved as well as shown.
    EXPECT_EQ(StageScene::X(ui.Knob(0)), -0.5f * s);
    EXPECT_EQ(StageScene::X(ui.Bar(0)), 0.0f);
    EXPECT_TRUE(ui.Knob(0).iconImage->Owner().IsActiveSelf());
    EXPECT_EQ(ui.Knob(0).iconImage->GetSprite(), ui.other);
    EXPECT_FALSE(ui.Knob(1).iconImage->Owner().IsActiveSelf());
    EXPECT_EQ(ui.Bar(0).fillImage->FillAmount(), 0.0f);
    EXPECT_THROW(ui.widget.SetItemIcon(4, ui.other), ArgumentError);
}

TEST(ProgressStageWidget, StagePassChecksTheKnobFillsTheBarAndMovesOn) {
    StageScene ui;
    ui.widget.Initialize(2, 0);
    ui.widget.PlayStagePassAnimation([&ui] { ++ui.finished; });
    StageProgressWidgetKnob& first = ui.Knob(0);
    // The start state is set inside the call, before any frame has run.
    EXPECT_EQ(first.checkImage->Owner().LocalScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(first.checkImage->Alpha(), 0.0f);
    {
        LogCapture log;
        // The refused call must not replace the running one or its callback; had this one run, the
        // later count of 1 would be off by 100.
        ui.widget.PlayStagePassAnimation([&ui] { ui.finished += 100; });
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Stage pass animation is working already. Can't start new one without finishing "
                                 "previous."));
    }
    ui.Step(8); // half of 0.25 s
    // Scale runs evenly from 3 to 1 and alpha from 0 to 1 over 16 frames, so frame 8 gives 2 and
    // 0.5.
    EXPECT_EQ(first.checkImage->Owner().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(first.checkImage->Alpha(), 0.5f);
    ui.Step(8);
    EXPECT_EQ(first.checkImage->Owner().LocalScale(), Vector3::One());
    EXPECT_EQ(first.checkImage->Alpha(), 1.0f);
    // The check is done but the bar still has to fill, so the stage has not finished yet.
    EXPECT_EQ(ui.finished, 0);
    ui.Step(16);
    EXPECT_GT(ui.Bar(0).fillImage->FillAmount(), 0.0f);
    EXPECT_LT(ui.Bar(0).fillImage->FillAmount(), 1.0f);
    ui.Step(20);
    EXPECT_EQ(ui.Bar(0).fillImage->FillAmount(), 1.0f);
    // The callback comes once, after the bar is full.
    EXPECT_EQ(ui.finished, 1);
    EXPECT_EQ(ui.widget.ActiveItemIndex(), 1);
    EXPECT_EQ(ui.Knob(1).backgroundImage->GetSprite(), ui.selected);
    EXPECT_EQ(first.backgroundImage->GetSprite(), ui.selected); // the passed knob keeps it

    // The last stage has no bar after it; the index stays on it.
    ui.widget.PlayStagePassAnimation([&ui] { ++ui.finished; });
    // One frame more than the check takes is enough here, as no bar filling follows.
    ui.Step(17);
    EXPECT_EQ(ui.finished, 2);
    EXPECT_EQ(ui.widget.ActiveItemIndex(), 1);
    EXPECT_FALSE(ui.widget.IsStagePassAnimationActive());
}

TEST(ProgressStageWidget, BadCountsAreLoggedAndAFinishedRowCannotPass) {
    StageScene ui;
    // A valid row first, so that the refused calls below have a state they could damage. It also
    // leaves three knobs behind.
    ui.widget.Initialize(3, 1);
    for (int count : {0, -2}) {
        LogCapture log;
        ui.widget.Initialize(count, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Item count must be at least 1! Canceling Stage Progress Widget initialization."));
    }
    {
        LogCapture log;
        ui.widget.Initialize(std::vector<Sprite*>{}, 0);
        // An empty list is refused like a count of zero, with a single message.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(ui.widget.TotalItemCount(), 3); // unchanged

    // The index may equal the count, which means that no stage is left; 7 is cut to 2.
    ui.widget.Initialize(2, 7); // clamped: every stage passed
    EXPECT_EQ(ui.widget.ActiveItemIndex(), 2);
    EXPECT_EQ(ui.widget.ActiveItemKnob(), &ui.Knob(2)); // the hidden surplus knob
    EXPECT_TRUE(ui.Knob(0).checkImage->Owner().IsActiveSelf());
    EXPECT_TRUE(ui.Knob(1).checkImage->Owner().IsActiveSelf());
    // With no stage left to pass the call throws, and it must not leave the animation marked as
    // running, since that would block later calls.
    EXPECT_THROW(ui.widget.PlayStagePassAnimation([] {}), StateError);
    EXPECT_FALSE(ui.widget.IsStagePassAnimationActive());
    ui.widget.Initialize(2, -3);
    EXPECT_EQ(ui.widget.ActiveItemIndex(), 0);
}
