/*
 * Covers four button widgets: press scaling and sprite handling of the generic button, the shine
 * of the rewarded button, the delayed fade of the decline button, and the icon swap of the upgrade
 * button. The scenes extend a shared UI scene that supplies the canvas, the sprites, scripted
 * input and frame stepping. Tests script input or call the widget, step frames of 1/64 s and
 * compare the state with exact values. Components whose fields matter at creation are added to
 * inactive objects, wired up and then activated.
 */
#include "ButtonsSupport.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEffects.h"
#include "foundation/widgets/GenericButton.h"
#include "foundation/widgets/NoThanksButton.h"
#include "foundation/widgets/RewardedButton.h"
#include "foundation/widgets/UpgradeButton.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace engine;
using buttonstest::UiScene;
using Pellarin::UI::Widgets::GenericButton;
using Pellarin::UI::Widgets::NoThanksButton;
using Pellarin::UI::Widgets::RewardedButton;
using Pellarin::UI::Widgets::UpgradeButton;

namespace {

// Matches a part of the message, so the tests do not depend on the full wording.
bool Logged(const LogCapture& log, std::string_view part) {
    for (const std::string& message : log.Messages())
        if (message.find(part) != std::string::npos) return true;
    return false;
}

constexpr Vector2 kCentre{200, 150};

// The base scene is built first, which gives the initialisers its canvas and sprite; image and
// button then rely on object being declared before them.
struct ButtonScene : UiScene {
    Object& object;
    Image& image;
    GenericButton& button;

    ButtonScene() : object(ImageBox("Button", canvas, 100, 100, own)), image(*object.GetComponent<Image>()),
                    button(Add(object)) {
        Step();
    }
    GenericButton& Add(Object& target) {
        // A scale other than 1 shows that the press factor multiplies the object's own scale:
        // fully pressed, x is 2 * 0.92 = 1.84 and not 0.92.
        target.SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
        return target.AddComponent<GenericButton>();
    }
};

} // namespace

TEST(ButtonPressFeel, EasesTowardThePressScaleWhileHeldAndBackAfterTheRelease) {
    ButtonScene ui;
    EXPECT_FLOAT_EQ(ui.button.CurrentScaleFactor(), 1.0f);
    // Frame 0 is the first step after this call and frame 12 the thirteenth, which is where the
    // two steps after the loop arrive.
    ui.Play(InputTimeline().TouchDown(0, 0, kCentre).TouchUp(12, 0));
    ui.Step(); // the press arrives and the first easing step runs in the same frame
    EXPECT_EQ(ui.button.TargetScaleFactor(), 0.92f);

    // Each 1/64 s frame closes 20/64 of the remaining gap.
    float gap = 1.0f - 0.92f;
    for (int frame = 0; frame < 10; ++frame) {
        // The gap shrinks to 0.6875 of itself per frame, so the first frame goes from 0.08 to
        // 0.055 and the factor reads 0.975.
        gap *= 1.0f - 20.0f / 64.0f;
        EXPECT_NEAR(ui.button.CurrentScaleFactor(), 0.92f + gap, 1e-6f) << "frame " << frame;
        EXPECT_EQ(ui.object.LocalScale(), Vector3(2.0f, 2.0f, 1.0f) * ui.button.CurrentScaleFactor());
        ui.Step();
    }
    ui.Step(2); // released
    EXPECT_EQ(ui.button.TargetScaleFactor(), 1.0f);
    const float afterRelease = ui.button.CurrentScaleFactor();
    // The gap here dates from the loop's last check, and the button eased closer to 0.92 after it.
    // A larger factor therefore means that easing has turned back toward 1.
    EXPECT_GT(afterRelease, 0.92f + gap);
    ui.Step(200);
    EXPECT_NEAR(ui.button.CurrentScaleFactor(), 1.0f, 1e-6f);
    EXPECT_NEAR(ui.object.LocalScale().x, 2.0f, 1e-5f);
}

TEST(ButtonPressFeel, DisabledSpriteAndTheCreationSpriteWithoutAnyTint) {
    ButtonScene ui;
    ui.button.spriteState.disabledSprite = Asset<Sprite>(ui.disabled, "Disabled");
    ui.button.spriteState.pressedSprite = Asset<Sprite>(ui.other, "Pressed");
    // Strong colours that differ from the image's grey, so a tint from any of these states would
    // show in the colour checks.
    ui.button.colors.disabledColor = Color(1.0f, 0.0f, 0.0f, 0.25f);
    ui.button.colors.pressedColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    ui.button.colors.highlightedColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    ui.image.SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));

    ui.button.SetInteractable(false);
    EXPECT_EQ(ui.image.GetSprite(), ui.disabled);
    ui.image.SetSprite(ui.other); // code changes the sprite while disabled
    ui.button.SetInteractable(true);
    // Enabling brings back the sprite the button had at its creation, not the one set while it was
    // disabled.
    EXPECT_EQ(ui.image.GetSprite(), ui.own);

    // Hover and press: no pressed-sprite swap, no tint.
    ui.Play(InputTimeline().MouseMove(0, kCentre).MouseDown(1, 0, kCentre));
    ui.Step(3);
    // The button does reach the pressed state, so the unchanged sprite and colour are not due to a
    // missed press.
    EXPECT_EQ(ui.button.ShownState(), SelectionState::Pressed);
    EXPECT_EQ(ui.image.GetSprite(), ui.own);
    EXPECT_EQ(ui.image.GetColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));

    // Without a disabled sprite the creation sprite stays.
    ui.button.spriteState.disabledSprite = nullptr;
    ui.button.SetInteractable(false);
    EXPECT_EQ(ui.image.GetSprite(), ui.own);
    EXPECT_EQ(ui.image.GetColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(ButtonPressFeel, InstantTransitionsApplyTheFactorAtOnceAndAMissingImageIsAnError) {
    ButtonScene ui;
    // The hold lasts longer than the three steps, so the button is still pressed when it gets
    // disabled.
    ui.Play(InputTimeline().Hold(0, kCentre, 30));
    ui.Step(3);
    // Stops the test here if the press did not shrink the button, since the reset below would then
    // prove nothing.
    ASSERT_LT(ui.button.CurrentScaleFactor(), 1.0f);
    ui.button.SetEnabled(false); // back to normal, instantly
    EXPECT_EQ(ui.button.CurrentScaleFactor(), 1.0f);
    EXPECT_EQ(ui.object.LocalScale(), Vector3(2.0f, 2.0f, 1.0f));

    // A button with no image fails at its creation; the engine logs it and goes on.
    Object& bare = Object::Create("Bare", &ui.canvas);
    LogCapture log;
    bare.AddComponent<GenericButton>();
    EXPECT_TRUE(Logged(log, "no target image"));
}

TEST(RewardedButton, ShineSweepsEveryTwoSecondsAndRestsAtTheStartWhileDisabled) {
    UiScene ui;
    Object& object = ui.ImageBox("Rewarded", ui.canvas, 100, 100, ui.own);
    ShineEffect& shine = object.AddComponent<ShineEffect>();
    RewardedButton& button = object.AddComponent<RewardedButton>();
    ui.Step();
    // Half a sweep per second is 1/128 per frame. These fractions are exact in binary, so the test
    // can compare with EXPECT_EQ.
    EXPECT_EQ(shine.Location(), 1.0f / 128.0f);
    ui.Step(63);
    EXPECT_EQ(shine.Location(), 0.5f);
    ui.Step(64);
    EXPECT_EQ(shine.Location(), 0.0f); // one sweep in 2 s, then around again
    ui.Step(32);
    EXPECT_EQ(shine.Location(), 0.25f);

    button.SetInteractable(false);
    // The shine goes back to the start in the next frame, not inside SetInteractable.
    ui.Step();
    EXPECT_EQ(shine.Location(), 0.0f);
    ui.Step(10);
    EXPECT_EQ(shine.Location(), 0.0f);
    button.SetInteractable(true);
    ui.Step();
    // Enabling begins a new sweep from 0 and does not resume at 0.25.
    EXPECT_EQ(shine.Location(), 1.0f / 128.0f);
    EXPECT_EQ(RewardedButton::ShinyEffectSpeed, 0.5f);
    EXPECT_EQ(RewardedButton::PressScaleFactor, 0.92f);
}

namespace {

// The order of the members matters: panel and group come before noThanks, because AddInactive uses
// both while the scene is being built.
struct DeclineScene : UiScene {
    Object& panel;
    CanvasGroup& group;
    NoThanksButton& noThanks;
    Button& button;
    int clicks = 0;

    DeclineScene(bool onEnable = false)
        : panel(Object::Create("Panel", &canvas)), group(panel.AddComponent<CanvasGroup>()),
          noThanks(AddInactive(onEnable)), button(ImageBox("Decline", panel, 100, 100, own).AddComponent<Button>()) {
        button.onClick.Add(canvas, [this] { ++clicks; });
    }
    NoThanksButton& AddInactive(bool onEnable) {
        // With the panel inactive, the component's creation waits for SetActive in the test, and
        // by then the group and the flag are set.
        panel.SetActive(false);
        NoThanksButton& component = panel.AddComponent<NoThanksButton>();
        component.parentCanvasGroup = Ref<CanvasGroup>(&group);
        component.playFadeInOnEnable = onEnable;
        return component;
    }
};

} // namespace

// The fade is 64 frames of delay and 64 frames of linear rise: frame 96 gives 32/64 = 0.5 and
// frame 127 gives 63/64. The group takes input from frame 128, when alpha reaches 1.
TEST(NoThanksButton, HiddenForTheDelayThenFadesInAndOnlyThenTakesPresses) {
    DeclineScene ui;
    ui.panel.SetActive(true);
    EXPECT_EQ(ui.group.Alpha(), 0.0f); // hidden from creation
    EXPECT_FALSE(ui.group.Interactable());
    // Set to false on purpose, to show at the end that the fade does not write this flag.
    ui.group.SetBlocksRaycasts(false);

    ui.noThanks.PlayFadeIn();
    struct Point {
        int frames; // of 1/64 s since the call
        float alpha;
        bool interactable;
    };
    int done = 0;
    for (Point point : {Point{32, 0.0f, false}, Point{64, 0.0f, false}, Point{96, 0.5f, false},
                        Point{127, 63.0f / 64.0f, false}, Point{128, 1.0f, true}, Point{200, 1.0f, true}}) {
        SCOPED_TRACE(point.frames);
        ui.Step(point.frames - done);
        done = point.frames;
        EXPECT_EQ(ui.group.Alpha(), point.alpha);
        EXPECT_EQ(ui.group.Interactable(), point.interactable);
        // The animation flag drops in the same frame in which the group becomes interactable.
        EXPECT_EQ(ui.noThanks.isFadeInAnimationActive, !point.interactable);
    }
    EXPECT_FALSE(ui.group.BlocksRaycasts()); // left as the scene set it
}

TEST(NoThanksButton, ASecondFadeRestartsTheDelayAndPressesBeforeTheEndAreIgnored) {
    DeclineScene ui(/*onEnable=*/true);
    ui.panel.SetActive(true); // the fade starts on enable
    ui.Step(96);
    EXPECT_EQ(ui.group.Alpha(), 0.5f);
    // Half visible is not enough: the group is not interactable yet, so the tap never reaches the
    // click handler.
    ui.button.Tap();
    EXPECT_EQ(ui.clicks, 0);

    // Restarting during a fade drops alpha from 0.5 to 0 and runs the whole one-second delay
    // again.
    ui.noThanks.PlayFadeIn(); // the panel shown again
    EXPECT_EQ(ui.group.Alpha(), 0.0f);
    ui.Step(64);
    EXPECT_EQ(ui.group.Alpha(), 0.0f);
    ui.Step(32);
    EXPECT_EQ(ui.group.Alpha(), 0.5f);
    ui.button.Tap();
    EXPECT_EQ(ui.clicks, 0);
    // Completes the 128 frames since the restart; one more frame passes before the tap.
    ui.Step(32);
    ui.Step();
    ui.button.Tap();
    EXPECT_EQ(ui.clicks, 1);
}

TEST(NoThanksButton, ZeroDurationStartsShownAndAppearsInOneStepAfterTheDelay) {
    DeclineScene ui;
    ui.noThanks.fadeInDuration = 0.0f;
    ui.panel.SetActive(true);
    // With no fade to wait for, creation leaves the group shown, unlike the hidden start of a
    // normal duration.
    EXPECT_EQ(ui.group.Alpha(), 1.0f);
    EXPECT_TRUE(ui.group.Interactable());
    ui.noThanks.PlayFadeIn();
    // An explicit call still hides the group for the full delay. Frame 63 shows 0 and frame 64
    // jumps to 1 with no value between.
    ui.Step(63);
    EXPECT_EQ(ui.group.Alpha(), 0.0f);
    ui.Step();
    EXPECT_EQ(ui.group.Alpha(), 1.0f);
    EXPECT_TRUE(ui.group.Interactable());
    EXPECT_FALSE(ui.noThanks.isFadeInAnimationActive);
}

TEST(NoThanksButton, MissingGroupIsAnErrorAtFirstUse) {
    UiScene ui;
    Object& object = Object::Create("Lonely", &ui.canvas);
    // Delays the creation until SetActive, so that its failure lands inside the capture.
    object.SetActive(false);
    NoThanksButton& noThanks = object.AddComponent<NoThanksButton>();
    {
        LogCapture log;
        object.SetActive(true); // its creation fails and is logged
        EXPECT_FALSE(log.IsQuiet());
    }
    // The engine catches and logs what creation throws, but a direct call passes the exception on
    // to its caller.
    EXPECT_THROW(noThanks.PlayFadeIn(), ReferenceError);
}

TEST(UpgradeButton, DisablingSwapsBothIconsAndBlocksTheButton) {
    UiScene ui;
    Object& root = Object::Create("Upgrade", &ui.canvas);
    // Keeps the component from being created before its references and disabled sprites are filled
    // in.
    root.SetActive(false);
    Button& button = ui.ImageBox("Button", root, 0, 0, ui.own).AddComponent<Button>();
    Image& upgradeIcon = *ui.ImageBox("UpgradeIcon", root, 0, 0, ui.own).GetComponent<Image>();
    // Gets another sprite than the upgrade icon, so that restoring the wrong one to either image
    // would be noticed.
    Image& currencyIcon = *ui.ImageBox("CurrencyIcon", root, 0, 0, ui.other).GetComponent<Image>();
    Label& title = Object::Create("Title", &root).AddComponent<Label>();
    Label& price = Object::Create("Price", &root).AddComponent<Label>();
    UpgradeButton& upgrade = root.AddComponent<UpgradeButton>();
    upgrade.button = Ref<Button>(&button);
    upgrade.titleText = Ref<Label>(&title);
    upgrade.currencyText = Ref<Label>(&price);
    upgrade.upgradeIconImage = Ref<Image>(&upgradeIcon);
    upgrade.currencyIconImage = Ref<Image>(&currencyIcon);
    upgrade.upgradeIconDisabledSprite = Asset<Sprite>(ui.disabled, "Disabled");
    upgrade.currencyIconDisabledSprite = Asset<Sprite>(ui.selected, "Selected");
    root.SetActive(true);
    EXPECT_TRUE(upgrade.IsEnabled());

    upgrade.SetEnabled(false);
    EXPECT_FALSE(upgrade.IsEnabled());
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(upgradeIcon.GetSprite(), ui.disabled);
    EXPECT_EQ(currencyIcon.GetSprite(), ui.selected);
    // The normal sprites were never handed to the component, which has to remember what the images
    // showed before it swapped them.
    upgrade.SetEnabled(true);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(upgradeIcon.GetSprite(), ui.own);
    EXPECT_EQ(currencyIcon.GetSprite(), ui.other);

    // The amount appears as plain digits without separators, and a negative one keeps its sign.
    upgrade.SetCurrency(12500);
    EXPECT_EQ(price.Text(), "12500");
    upgrade.SetCurrency(-3);
    EXPECT_EQ(price.Text(), "-3");
    upgrade.SetTitleText("Speed");
    EXPECT_EQ(title.Text(), "Speed");
}
