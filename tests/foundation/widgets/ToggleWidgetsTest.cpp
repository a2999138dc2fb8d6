/*
 * Runs both toggle widgets through scripted pointer input and checks which sprite the image shows,
 * the press scaling and the change events. The fixture is a template, so both widgets get the same
 * box, the same sprite slots and the same start value. They differ in one point: ImageToggle swaps
 * to the selected sprite while on, GenericToggle does not. Both show the disabled sprite while not
 * interactable.
 */
#include "ButtonsSupport.h"

#include "engine/ui/Toggle.h"
#include "foundation/widgets/GenericToggle.h"
#include "foundation/widgets/ImageToggle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using buttonstest::UiScene;
using Pellarin::UI::Widgets::GenericToggle;
using Pellarin::UI::Widgets::ImageToggle;

namespace {

// Has to lie inside the box that ToggleScene places at 100, 100, or the taps would miss it.
constexpr Vector2 kCentre{200, 150};

template <typename T>
struct ToggleScene : UiScene {
    Object& object;
    Image& image;
    T& toggle;
    std::vector<bool> changes;

    ToggleScene() : object(ImageBox("Toggle", canvas, 100, 100, own)), image(*object.GetComponent<Image>()),
                    toggle(AddInactive()) {
        toggle.onValueChanged.Add(canvas, [this](bool on) { changes.push_back(on); });
        Step();
    }
    T& AddInactive() {
        object.SetActive(false);
        T& added = object.AddComponent<T>();
        // Starts from off without raising a change, so the first click turns the toggle on and
        // changes holds clicks alone.
        added.SetIsOnWithoutNotify(false);
        added.spriteState.selectedSprite = Asset<Sprite>(selected, "Selected");
        added.spriteState.disabledSprite = Asset<Sprite>(disabled, "Disabled");
        object.SetActive(true);
        return added;
    }
    void Click() {
        Play(InputTimeline().Tap(0, kCentre));
        // The tap is handled in stepped frames, so the toggle's value is meaningful after this and
        // not before.
        Step(3);
    }
};

} // namespace

TEST(ImageToggle, ClicksShowTheSelectedSlotWhileOnAndTheCreationSpriteWhileOff) {
    ToggleScene<ImageToggle> ui;
    EXPECT_EQ(ui.image.GetSprite(), ui.own);
    ui.Click();
    EXPECT_TRUE(ui.toggle.IsOn());
    EXPECT_EQ(ui.image.GetSprite(), ui.selected);
    ui.Click();
    EXPECT_FALSE(ui.toggle.IsOn());
    EXPECT_EQ(ui.image.GetSprite(), ui.own);
    EXPECT_EQ(ui.changes, (std::vector<bool>{true, false}));

    // The disabled sprite while disabled; back to the value's sprite after.
    ui.toggle.SetIsOn(true);
    ui.toggle.SetInteractable(false);
    EXPECT_EQ(ui.image.GetSprite(), ui.disabled);
    // A click that got through would turn the value off and show in both checks below.
    ui.Click(); // not interactable: neither the sprite nor the value change
    EXPECT_EQ(ui.image.GetSprite(), ui.disabled);
    EXPECT_TRUE(ui.toggle.IsOn());
    ui.toggle.SetInteractable(true);
    EXPECT_EQ(ui.image.GetSprite(), ui.selected);
}

TEST(ImageToggle, PressFeelAndNoTint) {
    ToggleScene<ImageToggle> ui;
    ui.toggle.colors.pressedColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    ui.Play(InputTimeline().Hold(0, kCentre, 20));
    // The press is still held here and the scale has eased most of the way to its target.
    ui.Step(5);
    EXPECT_EQ(ui.toggle.TargetScaleFactor(), ImageToggle::PressScaleFactor);
    EXPECT_LT(ui.toggle.CurrentScaleFactor(), 0.94f);
    EXPECT_GT(ui.toggle.CurrentScaleFactor(), 0.92f);
    EXPECT_EQ(ui.object.LocalScale(), Vector3::One() * ui.toggle.CurrentScaleFactor());
    // The pressed colour was set to blue, so a white image proves that no tint is applied.
    EXPECT_EQ(ui.image.GetColor(), Color::White());
}

TEST(GenericToggle, PressFeelAndSpritesOfADisabledToggle) {
    ToggleScene<GenericToggle> ui;
    ui.Play(InputTimeline().Hold(0, kCentre, 20));
    ui.Step(40);
    EXPECT_EQ(ui.toggle.TargetScaleFactor(), 1.0f); // released and eased back
    EXPECT_NEAR(ui.toggle.CurrentScaleFactor(), 1.0f, 1e-3f);
    // The released hold counted as a click.
    EXPECT_TRUE(ui.toggle.IsOn());
    // The toggle keeps its creation sprite whatever its value.
    EXPECT_EQ(ui.image.GetSprite(), ui.own);
    ui.toggle.SetInteractable(false);
    EXPECT_EQ(ui.image.GetSprite(), ui.disabled);
    // A foreign sprite put in while disabled must not be kept: enabling brings back the sprite
    // recorded at creation.
    ui.image.SetSprite(ui.other);
    ui.toggle.SetInteractable(true);
    EXPECT_EQ(ui.image.GetSprite(), ui.own);
}
