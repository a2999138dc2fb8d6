/*
 * Checks the states, looks, clicks and events of buttons and toggles, driven by scripted touches,
 * by calls from code and by a loaded scene. Subclasses of the controls record which hooks run and
 * in what order, and a shared fixture supplies two buttons with click counters and a cleared
 * record. Most tests play an input timeline, step just enough frames to reach one moment of the
 * gesture, then compare state, image or counters. Some ask without stepping a frame, which pins
 * down that an answer changes at once and not at the next frame.
 */
#include "ControlsSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace controlstest {

using namespace engine;

// Records every state transition as "state/instant" and can take the look over entirely.
class RecordingButton : public Button {
public:
    std::vector<std::string> transitions;
    // When false, the base's tint, sprite swap or trigger is skipped, while the transition is
    // still recorded.
    bool callBase = true;
    int downs = 0;

    void OnPointerDown(PointerEventData& data) override {
        Button::OnPointerDown(data);
        ++downs; // what a subclass adds runs on the press, not the release
    }

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        // Recorded before the base runs and whatever callBase says, so the list stays complete. A
        // press gives "2", and a return to normal on disabling gives "0/instant".
        transitions.push_back(std::to_string(static_cast<int>(state)) + (instant ? "/instant" : ""));
        if (callBase) Button::DoStateTransition(state, instant);
    }
};

// A toggle that swaps its image before its own click handling runs.
class SwappingToggle : public Toggle {
public:
    std::vector<std::string> order;
    // The value flips inside the base call, so a click on a toggle that is on leaves "before:on"
    // and then "after:off".
    void OnPointerClick(PointerEventData& data) override {
        order.push_back(IsOn() ? "before:on" : "before:off");
        Toggle::OnPointerClick(data);
        order.push_back(IsOn() ? "after:on" : "after:off");
    }
};

} // namespace controlstest

ENGINE_TYPE(controlstest::RecordingButton, "ControlsTest.RecordingButton", engine::Button);
ENGINE_TYPE(controlstest::SwappingToggle, "ControlsTest.SwappingToggle", engine::Toggle);

using namespace engine;
using controlstest::RecordingButton;
using controlstest::UiScene;
using controlstest::SwappingToggle;
using ::testing::ElementsAre;

namespace {

struct Controls : UiScene {
    RecordingButton& a;
    RecordingButton& b;
    int clicksA = 0;
    int clicksB = 0;

    // Building the buttons and the first step cause transitions of their own. Clearing the records
    // afterwards lets each test list only what it caused itself.
    Controls() : a(MakeButton("A", 100, 100)), b(MakeButton("B", 500, 100)) {
        a.onClick.Add(canvas, [this] { ++clicksA; });
        b.onClick.Add(canvas, [this] { ++clicksB; });
        Step();
        a.transitions.clear();
        b.transitions.clear();
    }
    // Runs while the reference members are still being initialised, so it may use only what the
    // base scene provides, such as canvas and Box, and not the other button or the counters.
    RecordingButton& MakeButton(const char* name, float x, float y) {
        RectTransform& rect = Box(name, canvas, x, y, 200, 100);
        rect.Owner().AddComponent<Image>();
        return rect.Owner().AddComponent<RecordingButton>();
    }
};

// The boxes are placed by their lower-left corner and measure 200 x 100, so A at (100, 100) has
// its centre at (100 + 100, 100 + 50). B lies 400 further right, and no touch can hit both.
Vector2 CentreOfA() { return {200, 150}; }
Vector2 CentreOfB() { return {600, 150}; }

} // namespace

// Each case drives button A into one state through the scripted input or code and checks the
// state it reports, the one it last showed and the numbers code compares.
TEST(ControlsSelectable, StatesFollowPointersSelectionAndInteractability) {
    struct Case {
        const char* name;
        std::function<void(Controls&)> drive;
        SelectionState expected;
        // The enumerator's numeric value, pinned separately because code compares it and the
        // recorded transitions are written with it. Reordering the enum would break both.
        int number;
    };
    const std::vector<Case> cases = {
        {"untouched", [](Controls&) {}, SelectionState::Normal, 0},
        {"mouse over it",
         [](Controls& ui) {
             ui.Play(InputTimeline().MouseMove(0, CentreOfA()));
             ui.Step();
         },
         SelectionState::Highlighted, 1},
        {"touch held on it",
         [](Controls& ui) {
             // Held for ten frames but stepped for two, so the check falls in the middle of the
             // press.
             ui.Play(InputTimeline().Hold(0, CentreOfA(), 10));
             ui.Step(2);
         },
         SelectionState::Pressed, 2},
        {"pressed on it, held after moving off",
         [](Controls& ui) {
             // The second point is far outside the button, yet the state stays Pressed, since the
             // pointer that pressed it is still down.
             ui.Play(InputTimeline().TouchDown(0, 0, CentreOfA()).TouchMove(1, 0, Vector2(1000, 1500)));
             ui.Step(2);
         },
         SelectionState::Pressed, 2},
        {"tapped: selected after the release",
         [](Controls& ui) {
             ui.Play(InputTimeline().Tap(0, CentreOfA()));
             ui.Step(2);
         },
         SelectionState::Selected, 3},
        {"selection moved to another button",
         [](Controls& ui) {
             // The first tap takes frames 0 and 1, the second frames 3 and 4, so five steps end
             // just after B's release has taken the selection from A.
             ui.Play(InputTimeline().Tap(0, CentreOfA()).Tap(3, CentreOfB()));
             ui.Step(5);
         },
         SelectionState::Normal, 0},
        {"own flag off",
         [](Controls& ui) { ui.a.SetInteractable(false); },
         SelectionState::Disabled, 4},
        {"a canvas group above is not interactable",
         [](Controls& ui) {
             ui.canvas.AddComponent<CanvasGroup>().SetInteractable(false);
             ui.Step();
         },
         SelectionState::Disabled, 4},
        {"disabled wins over a held press",
         [](Controls& ui) {
             ui.Play(InputTimeline().Hold(0, CentreOfA(), 10));
             ui.Step(2);
             ui.a.SetInteractable(false);
         },
         SelectionState::Disabled, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controls ui;
        c.drive(ui);
        EXPECT_EQ(ui.a.CurrentState(), c.expected);
        // CurrentState tells what applies now and ShownState what was last displayed. They are
        // compared separately so that a look lagging behind the state is noticed.
        EXPECT_EQ(ui.a.ShownState(), c.expected);
        EXPECT_EQ(static_cast<int>(ui.a.CurrentState()), c.number);
    }
}

TEST(ControlsSelectable, TransitionHookSeesEveryChangeAndInstantOnEnableAndDisable) {
    Controls ui;
    ui.Play(InputTimeline().Tap(0, CentreOfA()));
    ui.Step(2);
    // A disabled component goes to Normal (0), not to Disabled (4), which stands for not being
    // interactable. The selection outlasts the switch, so enabling shows Selected (3) again.
    ui.a.SetEnabled(false);
    ui.a.SetEnabled(true);
    // Pressed, then selected after the release; back to normal at once when disabled, and the
    // state of the moment at once when enabled again.
    EXPECT_THAT(ui.a.transitions, ElementsAre("2", "3", "0/instant", "3/instant"));
}

TEST(ControlsSelectable, BaseTransitionsTintSwapAndTriggerUnlessAnOverrideSkipsTheBase) {
    Controls ui;
    Image& image = *ui.a.Owner().GetComponent<Image>();
    Texture* texture = Texture::New("Atlas", 64, 64);
    Sprite* own = Sprite::New("Own", texture, engine::Rect(0, 0, 16, 16));
    Sprite* pressed = Sprite::New("Pressed", texture, engine::Rect(16, 0, 16, 16));
    Sprite* disabled = Sprite::New("Disabled", texture, engine::Rect(32, 0, 16, 16));
    // Only the pressed and disabled slots are filled. The selected slot stays empty on purpose,
    // for the fallback checked further down.
    ui.a.spriteState.pressedSprite = Asset<Sprite>(pressed, "Pressed");
    ui.a.spriteState.disabledSprite = Asset<Sprite>(disabled, "Disabled");
    ui.a.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    ui.a.colors.disabledColor = Color(1.0f, 1.0f, 1.0f, 0.5f);

    // Colour tint: the image's own colour times the state's tint; a colour code writes while
    // tinted becomes the image's own.
    image.SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    ui.a.SetInteractable(false);
    // Each channel is multiplied: (1, 0.5, 0.25, 1) times (1, 1, 1, 0.5) leaves the colour and
    // halves the alpha.
    EXPECT_EQ(image.GetColor(), Color(1.0f, 0.5f, 0.25f, 0.5f));
    // Written while the disabled tint is active. Going back to normal must give plain red, neither
    // the older colour nor a red with half its alpha.
    image.SetColor(Color::Red());
    ui.a.SetInteractable(true);
    EXPECT_EQ(image.GetColor(), Color::Red());

    // Sprite swap: the slot's sprite while in the state, the image's own sprite otherwise;
    // an empty slot (selected) shows the own sprite too.
    ui.a.transition = SelectableTransition::SpriteSwap;
    image.SetSprite(own);
    // The hold lasts two frames, so the first two steps show the press and the next two include
    // the release, which leaves the button selected.
    ui.Play(InputTimeline().Hold(0, CentreOfA(), 2));
    ui.Step(2);
    EXPECT_EQ(image.GetSprite(), pressed);
    ui.Step(2);
    EXPECT_EQ(ui.a.CurrentState(), SelectionState::Selected);
    EXPECT_EQ(image.GetSprite(), own);
    ui.a.SetInteractable(false);
    EXPECT_EQ(image.GetSprite(), disabled);
    // The selection from the hold is still there, so the button returns to Selected and not
    // Normal, and the empty slot gives the image's own sprite again.
    ui.a.SetInteractable(true);
    EXPECT_EQ(image.GetSprite(), own);

    // Animation: the state's trigger name.
    ui.a.transition = SelectableTransition::Animation;
    ui.a.SetInteractable(false);
    // The button has no animator in this test; the trigger's name is kept all the same.
    EXPECT_EQ(ui.a.LastTrigger(), "Disabled");
    ui.a.SetInteractable(true);
    EXPECT_EQ(ui.a.LastTrigger(), "Selected");

    // An override that does not call the base keeps the look untouched.
    ui.a.callBase = false;
    ui.a.transition = SelectableTransition::ColorTint;
    image.SetColor(Color::White());
    ui.a.SetInteractable(false);
    // With the base called, the disabled tint would have turned this white into half alpha.
    EXPECT_EQ(image.GetColor(), Color::White());
    // The trigger is still the one from the animation part, and the last recorded state is "4":
    // the hook ran, but the base did not.
    EXPECT_EQ(ui.a.LastTrigger(), "Selected");
    EXPECT_EQ(ui.a.transitions.back(), "4");
}

TEST(ControlsButton, ClickOnlyWhenReleasedOverTheButtonPressed) {
    Controls ui;
    // Pressed on A, released over B: neither clicks, and A is no longer pressed.
    ui.Play(InputTimeline().TouchDown(0, 0, CentreOfA()).TouchMove(1, 0, CentreOfB()).TouchUp(2, 0));
    // The three frames are press, move and release. Sliding onto B with the finger down is no
    // press on B, so its counter stays at zero.
    ui.Step(3);
    EXPECT_EQ(ui.clicksA, 0);
    EXPECT_EQ(ui.clicksB, 0);
    EXPECT_FALSE(ui.a.IsPressed());
    EXPECT_EQ(ui.a.downs, 1);
    EXPECT_EQ(ui.b.downs, 0);

    // Pressed and released on A: one click, raised at the release; the subclass's press
    // handling ran at the press.
    ui.Play(InputTimeline().TouchDown(0, 0, CentreOfA()).TouchUp(2, 0));
    ui.Step();
    EXPECT_EQ(ui.a.downs, 2);
    EXPECT_EQ(ui.clicksA, 0);
    ui.Step(2);
    EXPECT_EQ(ui.clicksA, 1);

    // Tapping from code raises the click within the call, with no input and no frame.
    ui.b.Tap();
    EXPECT_EQ(ui.clicksB, 1);
}

// A selectable keeps its groups' answer between changes: each case asks first, so an answer
// that outlives the change it depends on shows up in the second ask.
TEST(ControlsSelectable, AnAnswerAskedBeforeAGroupChangeFollowsTheChange) {
    struct Case {
        const char* name;
        // Whether A is put under the non-interactable panel before the first question. That
        // decides the answer expected before the change: false under the panel, true outside it.
        bool startsUnderGroup;
        bool before;
        // Makes the change and returns the selectable to ask again.
        std::function<Selectable&(Controls&, Object& panel, CanvasGroup& group)> change;
        bool after;
    };
    const std::vector<Case> cases = {
        {"moved under a group that is not interactable", false, true,
         [](Controls& ui, Object& panel, CanvasGroup&) -> Selectable& {
             ui.a.Owner().SetParent(&panel);
             return ui.a;
         },
         false},
        {"moved out from under it", true, false,
         [](Controls& ui, Object&, CanvasGroup&) -> Selectable& {
             ui.a.Owner().SetParent(&ui.canvas);
             return ui.a;
         },
         true},
        {"the group disabled", true, false,
         [](Controls& ui, Object&, CanvasGroup& group) -> Selectable& {
             group.SetEnabled(false);
             return ui.a;
         },
         true},
        {"the group's object made inactive", true, false,
         [](Controls& ui, Object& panel, CanvasGroup&) -> Selectable& {
             // A becomes inactive together with its panel, but the question can still be asked,
             // and a group on an inactive object no longer counts.
             panel.SetActive(false);
             return ui.a;
         },
         true},
        {"the group destroyed", true, false,
         [](Controls& ui, Object&, CanvasGroup& group) -> Selectable& {
             group.Destroy();
             // Destroying is the one change that steps a frame before the answer is asked again.
             ui.Step();
             return ui.a;
         },
         true},
        {"a group below told to ignore its parents", true, false,
         [](Controls& ui, Object&, CanvasGroup&) -> Selectable& {
             // The new group sits on the button itself and is interactable by default. Ignoring
             // its parents ends the search there, so the panel's group is never reached.
             ui.a.Owner().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
             return ui.a;
         },
         true},
        {"a copy spawned under the group", false, true,
         [](Controls& ui, Object& panel, CanvasGroup&) -> Selectable& {
             // The original has already answered true. The copy must work out its own answer from
             // the place where it was spawned.
             return *Spawn(ui.a.Owner(), &panel).GetComponent<Selectable>();
         },
         false},
        {"a copy of an answered one spawned clear of the group", true, false,
         [](Controls& ui, Object&, CanvasGroup&) -> Selectable& {
             // The reverse: the original answered false under the panel, and the copy under the
             // canvas must not repeat that.
             return *Spawn(ui.a.Owner(), &ui.canvas).GetComponent<Selectable>();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controls ui;
        Object& panel = Object::Create("Panel", &ui.canvas);
        panel.AddComponent<RectTransform>();
        CanvasGroup& group = panel.AddComponent<CanvasGroup>();
        group.SetInteractable(false);
        if (c.startsUnderGroup) ui.a.Owner().SetParent(&panel);
        ui.Step();
        // This first question is part of the set-up as well as a check: without it there would be
        // no kept answer to go stale.
        EXPECT_EQ(ui.a.IsInteractable(), c.before);
        Selectable& asked = c.change(ui, panel, group);
        // Asked right after the change and again a frame later, so neither a late update nor one
        // that the next frame undoes would pass.
        EXPECT_EQ(asked.IsInteractable(), c.after);
        ui.Step();
        EXPECT_EQ(asked.IsInteractable(), c.after) << "and a frame later";
    }
}

TEST(ControlsSelectable, AGroupReactivatedAboveAnAnsweredSelectableCountsAgain) {
    Controls ui;
    Object& panel = Object::Create("Panel", &ui.canvas);
    panel.AddComponent<RectTransform>();
    panel.AddComponent<CanvasGroup>().SetInteractable(false);
    ui.a.Owner().SetParent(&panel);
    panel.SetActive(false);
    ui.Step();
    // An inactive panel's group does not count, so the answer kept here is true. Reactivating the
    // panel must discard it at once, before a frame runs.
    EXPECT_TRUE(ui.a.IsInteractable());
    panel.SetActive(true);
    EXPECT_FALSE(ui.a.IsInteractable());
    ui.Step();
    // The answer follows within the call, while the state is checked after a step.
    EXPECT_EQ(ui.a.CurrentState(), SelectionState::Disabled);
}

TEST(ControlsButton, NothingClicksUnderAGroupThatIsNotInteractable) {
    Controls ui;
    // Here this is button A's own object, used only for its name in the failure message.
    Object& panel = ui.a.Owner();
    CanvasGroup& group = ui.canvas.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    ui.Play(InputTimeline().Tap(0, CentreOfA()));
    ui.Step(2);
    // A tap from code has to pass the same test of interactability as the touch before it.
    ui.a.Tap();
    EXPECT_EQ(ui.clicksA, 0);
    EXPECT_EQ(ui.a.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr) << panel.Name() << " must not take the selection";

    // The same tap now counts, which shows that the group alone held back the earlier ones.
    group.SetInteractable(true);
    ui.a.Tap();
    EXPECT_EQ(ui.clicksA, 1);
    // Disabling the component blocks the tap too, though the group allows it: the count stays at
    // 1.
    ui.a.SetEnabled(false);
    ui.a.Tap();
    EXPECT_EQ(ui.clicksA, 1);
}

TEST(ControlsToggle, ValueChangedFromCodeAndClicksButNotWithoutNotify) {
    UiScene ui;
    RectTransform& rect = ui.Box("Toggle", ui.canvas, 100, 100, 100, 100);
    rect.Owner().AddComponent<Image>();
    RectTransform& mark = ui.Box("Check", rect.Owner(), 0, 0, 50, 50);
    Image& check = mark.Owner().AddComponent<Image>();
    SwappingToggle& toggle = rect.Owner().AddComponent<SwappingToggle>();
    // The toggle shows its value by enabling and disabling this image, so the checks on it follow
    // the value.
    toggle.SetGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.Add(ui.canvas, [&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.IsEnabled());

    toggle.SetIsOn(false); // from code: the event is raised
    toggle.SetIsOn(false); // no change, no event
    EXPECT_THAT(changes, ElementsAre(false));
    EXPECT_FALSE(check.IsEnabled());

    // Leaves out only the event: the check mark must still follow the value.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.IsEnabled());
    EXPECT_THAT(changes, ElementsAre(false));

    // A click through the input flips it; the override acts before and after its own handling.
    ui.Play(InputTimeline().Tap(0, Vector2(150, 150)));
    ui.Step(2);
    EXPECT_FALSE(toggle.IsOn());
    // The silent change to true is missing from the list, so the click's false directly follows
    // the first false.
    EXPECT_THAT(changes, ElementsAre(false, false));
    EXPECT_THAT(toggle.order, ElementsAre("before:on", "after:off"));

    toggle.SetInteractable(false);
    // Goes through the event system and not through a method of the toggle, and must be refused
    // there as well: the value and the two recorded changes stay as they were.
    EventSystem::Tap(toggle.Owner());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST(ControlsSelectable, AnimationTransitionSetsTheStatesTriggerOnTheAnimator) {
    // Made before the scene so that it outlives the animator using it.
    auto controller = AnimatorController::Parse(
        R"({"parameters": [{"name": "Normal", "type": "trigger"}, {"name": "Pressed", "type": "trigger"},
                           {"name": "Selected", "type": "trigger"}],
            "states": [{"name": "Idle"}]})",
        "buttons.json");
    Controls ui;
    Animator& animator = ui.a.Owner().AddComponent<Animator>();
    // The animator is given a plain pointer, and ownership stays with the local variable above.
    animator.SetController(controller.get());
    ui.a.transition = SelectableTransition::Animation;

    // Starts after the set-up, so only messages caused by the press and release are captured.
    LogCapture log;
    ui.Play(InputTimeline().Hold(0, CentreOfA(), 2));
    ui.Step(2);
    // The controller has a single state and no transitions, so nothing uses up a trigger and it
    // stays set until the button resets it.
    EXPECT_TRUE(animator.GetTrigger("Pressed"));
    ui.Step(2);
    // Selected now: the pressed trigger no longer waits.
    EXPECT_EQ(ui.a.LastTrigger(), "Selected");
    EXPECT_TRUE(animator.GetTrigger("Selected"));
    // Moving to a new state has to reset the other states' triggers, or Pressed would still be
    // waiting and could fire later. The controller declares no Highlighted or Disabled trigger,
    // and skipping those is what keeps the log empty.
    EXPECT_FALSE(animator.GetTrigger("Pressed"));
    EXPECT_TRUE(log.Entries().empty()) << "triggers the controller lacks are not reset";
}

namespace controlstest {

// The target of the bindings in the content fixture.
class Listener : public Component {
public:
    // Counts calls, so a binding that fires twice for one click shows up as well as one that never
    // fires.
    int played = 0;
    std::vector<bool> sound;
    void Played() { ++played; }
    void SoundChanged(bool on) { sound.push_back(on); }
};

} // namespace controlstest

// The two methods are registered along with the type, so that bindings in content can refer to
// them by name.
ENGINE_TYPE(controlstest::Listener, "ControlsTest.Listener", engine::Component, METHOD(Played), METHOD(SoundChanged));

TEST(ControlsContent, EventsBindFromContentAndBadValuesFailTheLoad) {
    EngineSettings settings;
    // Joined by the compiler from adjacent literals, so FIXTURES_DIR has to be defined as a quoted
    // string.
    settings.assets = FIXTURES_DIR "/ui/controls";
    Engine engine(settings);
    Scenes::LoadImmediate("scenes/Panel.json");
    auto& listener = *FindFirst<controlstest::Listener>();
    Object& canvas = listener.Owner();

    Button& play = *canvas.FindChild("Play")->GetComponent<Button>();
    Input::Play(InputTimeline().Tap(0, Vector2(150, 150)));
    // One frame for the press and one for the release give the first call; the tap from code after
    // them gives the second.
    engine.Step(controlstest::kFrame);
    engine.Step(controlstest::kFrame);
    play.Tap();
    EXPECT_EQ(listener.played, 2);

    Toggle& sound = *canvas.FindChild("Sound")->GetComponent<Toggle>();
    // A toggle made from code starts on, so finding it off shows that the value came from the
    // scene file.
    EXPECT_FALSE(sound.IsOn());
    sound.SetIsOn(true);
    // Exactly one entry: loading the toggle in its off state must not have called the listener.
    EXPECT_THAT(listener.sound, ElementsAre(true));

    Object& cards = *canvas.FindChild("Cards");
    EXPECT_EQ(cards.Child(2).GetComponent<RectTransform>()->AnchoredPosition(), Vector2(26, -126));

    // A try block is used because the message matters too: it has to name the setting that was
    // refused, so that whoever edits the content can find it.
    try {
        Scenes::LoadImmediate("scenes/BadGrid.json");
        FAIL() << "a grid of zero columns must not load";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("constraintCount"));
    }
}
