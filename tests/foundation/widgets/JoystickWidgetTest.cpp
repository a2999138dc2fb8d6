/*
 * Drives a virtual joystick widget with hand-made pointer events and checks the knob position, the
 * reported value and the alpha of its canvas group. The fixture builds canvas, touch area, content
 * and knob and leaves the touch area inactive, so that a test can set the widget's fields before
 * activation initialises it. A test then steps the engine, sends a press, drag or release, and
 * compares the outcome. Values from the change event collect in one shared list, which tests clear
 * before the action they want to watch.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/VirtualJoystickWidget.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Pellarin::UI::Widgets;
using engine::Object;
using engine::Vector2;

namespace {

// One 64th of a second is exact in binary, so adding up frames brings no rounding error into the
// time checks.
constexpr double kFrame = 1.0 / 64.0;

// An overlay canvas (screen pixels); the touch area and the content are centred on the screen.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest()
        : canvas(Object::Create("Canvas")), root(Object::Create("Joystick", &canvas)),
          content(Object::Create("Content", &root)), knob(Object::Create("Knob", &content)) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>().SetSizeDelta({800, 800});
        // With a content of 300 units the knob can travel 105 units from the centre, the number
        // behind the expected positions and values below.
        content.AddComponent<engine::RectTransform>().SetSizeDelta({300, 300});
        group = &content.AddComponent<engine::CanvasGroup>();
        knob.AddComponent<engine::RectTransform>();
        knobImage = &knob.AddComponent<engine::Image>();
        // The knob starts with stretched anchors so that the creation test can see the widget pull
        // them to the middle.
        knob.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        // Deactivated last: a widget added from now on is not initialised until a test activates
        // the touch area.
        root.SetActive(false);
    }

    // Adds the widget while the touch area is inactive and records what it reports. With wired set
    // to false both references stay empty, which is the state the missing-content test needs.
    VirtualJoystickWidget& Add(bool wired = true) {
        auto& widget = root.AddComponent<VirtualJoystickWidget>();
        if (wired) {
            widget.contentCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
            widget.knobImage = engine::Ref<engine::Image>(knobImage);
        }
        widget.OnValueChanged.Add([this](Vector2 value) { reported.push_back(value); });
        return widget;
    }

    Vector2 Centre() const {
        return {static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2};
    }
    // Takes an offset from the screen centre, so the expected numbers do not depend on the screen
    // size.
    engine::PointerEventData At(Vector2 offsetFromCentre) const {
        engine::PointerEventData data;
        data.position = Centre() + offsetFromCentre;
        return data;
    }
    Vector2 KnobPosition() const { return knob.GetComponent<engine::RectTransform>()->AnchoredPosition(); }

    // Runs whole frames up to an absolute game time, then covers the remainder with one shorter
    // step. The 1e-9 margin keeps rounding from losing a frame or adding a tiny one. A time
    // already passed causes no step.
    void AdvanceTo(double seconds) {
        while (engine::Time::GameTimeAsDouble() + kFrame <= seconds + 1e-9) engine.Step(kFrame);
        const double rest = seconds - engine::Time::GameTimeAsDouble();
        if (rest > 1e-9) engine.Step(rest);
    }

    // Declared first because members are initialised in declaration order: the objects need the
    // engine, and a child needs its parent.
    engine::Engine engine;
    Object& canvas;
    Object& root;
    Object& content;
    Object& knob;
    engine::CanvasGroup* group = nullptr;
    engine::Image* knobImage = nullptr;
    std::vector<Vector2> reported;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(JoystickTest, CreationCentresTheKnobAnchors) {
    Add();
    root.SetActive(true);
    auto* rect = knob.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{0.5f, 0.5f}));
}

TEST_F(JoystickTest, KnobFollowsThePointerWithinTheRadius) {
    auto& widget = Add();
    root.SetActive(true);
    engine.Step(kFrame);
    struct Case {
        Vector2 pointer;
        Vector2 knob;
        Vector2 value;
    };
    // Inside the radius the knob sits under the pointer and the value is the offset divided by
    // 105, as in 52.5 / 105 = 0.5. Beyond it the direction is kept and the length cut: (-300, 400)
    // is 500 long, so its direction (-0.6, 0.8) times 105 puts the knob at (-63, 84).
    for (const Case& c : {Case{{300, 0}, {105, 0}, {1, 0}}, Case{{0, 52.5f}, {0, 52.5f}, {0, 0.5f}},
                          Case{{-30, -40}, {-30, -40}, {-30 / 105.0f, -40 / 105.0f}},
                          Case{{-300, 400}, {-63, 84}, {-0.6f, 0.8f}}}) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
        reported.clear();
        auto data = At(c.pointer);
        widget.OnDrag(data);
        ExpectNear(KnobPosition(), c.knob);
        ExpectNear(widget.Value(), c.value);
        ASSERT_EQ(reported.size(), 1u);
        // Compared exactly, since listeners must get the very value that the widget holds.
        EXPECT_EQ(reported.front(), widget.Value());
        EXPECT_TRUE(widget.IsPointerDown());
    }
    // Dead centre: the knob is centred but the value is left as it was, unreported.
    reported.clear();
    auto centre = At({0, 0});
    widget.OnDrag(centre);
    ExpectNear(KnobPosition(), {0, 0});
    // This is still the value of the last case in the loop.
    ExpectNear(widget.Value(), {-0.6f, 0.8f});
    EXPECT_TRUE(reported.empty());
}

TEST_F(JoystickTest, OffsetIsMeasuredFromTheContentCentreWhateverItsPivot) {
    content.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
    auto& widget = Add();
    root.SetActive(true);
    engine.Step(kFrame);
    // The content now spans centre .. centre + 300; its middle is at centre + 150.
    auto data = At({150 + 21, 150});
    widget.OnPointerDown(data);
    ExpectNear(widget.Value(), {0.2f, 0});
}

TEST_F(JoystickTest, ReleaseResetsOnlyWhenAsked) {
    // Both rounds use the same fixture objects, so a round has to end with its widget gone and the
    // touch area inactive again.
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        reported.clear();
        auto& widget = Add();
        widget.resetOnInputUp = reset;
        root.SetActive(true);
        engine.Step(kFrame);
        auto down = At({300, 0});
        widget.OnPointerDown(down);
        // Drops the value reported by the press, so that what follows comes from the release
        // alone.
        reported.clear();
        widget.OnPointerUp(down);
        EXPECT_FALSE(widget.IsPointerDown());
        EXPECT_FLOAT_EQ(widget.LastPointerUpTime(), engine::Time::GameTime());
        if (reset) {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(reported.front(), Vector2::Zero());
            EXPECT_EQ(widget.Value(), Vector2::Zero());
            EXPECT_EQ(KnobPosition(), Vector2::Zero());
        } else {
            EXPECT_TRUE(reported.empty());
            ExpectNear(widget.Value(), {1, 0});
            ExpectNear(KnobPosition(), {105, 0});
        }
        root.SetActive(false);
        // Destroyed at once, so that the next round's widget is alone on the touch area.
        widget.DestroyImmediate();
    }
}

TEST_F(JoystickTest, DynamicJoystickJumpsToThePressAndFadesAfterRelease) {
    auto& widget = Add();
    widget.useDynamicPositioning = true;
    root.SetActive(true);
    AdvanceTo(3.0); // visible until the first touch
    EXPECT_EQ(group->Alpha(), 1.0f);

    auto press = At({100, -50});
    widget.OnPointerDown(press);
    EXPECT_EQ(content.GetComponent<engine::RectTransform>()->AnchoredPosition(), (Vector2{100, -50}));
    EXPECT_EQ(widget.Value(), Vector2::Zero()); // the knob starts at the new centre
    // The offset now counts from the moved content: 52.5 units to the right of the press is half
    // the radius.
    auto drag = At({100 + 52.5f, -50});
    widget.OnDrag(drag);
    ExpectNear(widget.Value(), {0.5f, 0});
    AdvanceTo(5.0); // stays while pressed
    EXPECT_EQ(group->Alpha(), 1.0f);

    widget.OnPointerUp(drag);
    struct Mark {
        double after;
        float alpha;
    };
    // After the release the alpha holds at 1 for 0.25 s and then falls evenly to 0 at 1 s. Halfway
    // through the fade, at 0.625 s, it is (1 - 0.625) / 0.75 = 0.5.
    for (const Mark& mark : {Mark{0.125, 1.0f}, Mark{0.25, 1.0f}, Mark{0.625, 0.5f}, Mark{1.0, 0.0f},
                             Mark{2.0, 0.0f}}) {
        SCOPED_TRACE(mark.after);
        AdvanceTo(5.0 + mark.after);
        EXPECT_NEAR(group->Alpha(), mark.alpha, 1e-4f);
    }
    // A new press shows it at once.
    widget.OnPointerDown(press);
    engine.Step(kFrame);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(JoystickTest, WithoutWaitingForTheFirstTouchADynamicJoystickStartsHidden) {
    auto& widget = Add();
    widget.useDynamicPositioning = true;
    // Without this wait the joystick is hidden by the first frame, before any press.
    widget.autoHideWaitInitialInput = false;
    root.SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(JoystickTest, AStaticJoystickIsAlwaysShown) {
    auto& widget = Add();
    // Starts from a partly faded group, so the final alpha of 1 shows that the widget set it.
    group->SetAlpha(0.3f);
    root.SetActive(true);
    auto data = At({10, 0});
    widget.OnPointerDown(data);
    widget.OnPointerUp(data);
    // Four seconds is well past the point where a dynamic joystick would have faded out.
    AdvanceTo(4.0);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(JoystickTest, PointsThatCannotBePlacedOnTheRectanglesAreIgnored) {
    auto& widget = Add();
    widget.useDynamicPositioning = true;
    root.SetActive(true);
    engine.Step(kFrame);
    auto press0 = At({50, 0});
    widget.OnPointerDown(press0); // the content moves under the finger
    auto drag = At({100, 0});
    widget.OnDrag(drag);
    reported.clear();

    // Edge-on to the screen, the content's plane has no point under the pointer: the knob stays.
    content.SetLocalEulerAngles({0, 90, 0});
    auto far = At({300, 0});
    widget.OnDrag(far);
    // The earlier press moved the content to 50 and the drag went to 100, which left an offset of
    // 50 from the new centre.
    ExpectNear(widget.Value(), {50 / 105.0f, 0});
    EXPECT_TRUE(reported.empty());

    // The same for the touch area: a press neither moves the content nor the knob, but counts.
    content.SetLocalEulerAngles({0, 0, 0});
    // Turning the touch area turns its children too, so the content is edge-on again although its
    // own rotation is zero.
    root.SetLocalEulerAngles({0, 90, 0});
    auto up = At({0, 0});
    widget.OnPointerUp(up);
    reported.clear();
    // Read after the release and just before the press, so a change can come from that press
    // alone.
    const Vector2 contentAt = content.GetComponent<engine::RectTransform>()->AnchoredPosition();
    auto press = At({-200, 100});
    widget.OnPointerDown(press);
    EXPECT_TRUE(widget.IsPointerDown());
    EXPECT_EQ(content.GetComponent<engine::RectTransform>()->AnchoredPosition(), contentAt);
    EXPECT_EQ(KnobPosition(), Vector2::Zero());
    EXPECT_TRUE(reported.empty());
}

TEST_F(JoystickTest, MissingContentIsAReferenceError) {
    auto& widget = Add(false);
    {
        // Initialisation runs inside SetActive, so the capture has to be open around that call to
        // see the message.
        engine::LogCapture log;
        root.SetActive(true);
        EXPECT_FALSE(log.IsQuiet());
    }
    auto data = At({10, 0});
    EXPECT_THROW(widget.OnDrag(data), engine::ReferenceError);
    EXPECT_THROW(widget.Reset(), engine::ReferenceError);
    // A fresh capture, so that the messages of the activation do not count against the frame.
    engine::LogCapture log;
    engine.Step(kFrame); // the fade pass has nothing to fade and says nothing
    EXPECT_TRUE(log.IsQuiet());
}

} // namespace
