/*
 * Plays scripted touch and key timelines into an engine stepped by hand and compares what the
 * input handler publishes through its static accessors after a step. The fixture builds the engine
 * with a chosen screen density, CreateHandler adds a configured handler, and Run plays a timeline
 * and records one snapshot per frame. That order matters, because the handler takes its density
 * and camera when it is created, and the accessors describe the frame just stepped. Gestures are
 * covered first, then density fallback, the joystick, the single-handler rule and ray casts. The
 * handler's state lives on between calls to Run, so tests that play several gestures let one end
 * before starting the next.
 */
#include "foundation/utilities/InputHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::InputTimeline;
using engine::Vector2;
using engine::Vector3;
using Pellarin::Utilities::InputHandler;
using Pellarin::Utilities::SwipeDirection;

namespace {

// A power of two is exact in binary floating point, so sums of frames stay exact and the tests can
// compare times and velocities with EXPECT_EQ: 32 frames are exactly 0.5 s.
constexpr double kFrame = 1.0 / 64.0;

engine::EngineSettings WithDpi(float dpi) {
    engine::EngineSettings settings;
    settings.screen.dpi = dpi;
    return settings;
}

// What the handler published on one frame.
struct Seen {
    bool down, held, up;
    Vector2 delta;
    SwipeDirection swipe;
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison of whole vectors shows
// readable frames instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{down " << s.down << " held " << s.held << " up " << s.up << ", " << s.delta << ", swipe "
               << static_cast<int>(s.swipe) << "}";
}

// Reads static state, so it describes the latest engine.Step; call it after stepping and before
// the next step.
Seen SeenNow() {
    return {InputHandler::GetMouseButtonDown(), InputHandler::GetMouseButton(),
            InputHandler::GetMouseButtonUp(), InputHandler::DeltaMousePosition(),
            InputHandler::SwipeDirection()};
}

class InputHandlerTest : public ::testing::Test {
protected:
    // The density goes in through the engine's settings at construction, so it is in place before
    // a handler can read it. At 400 dpi, 100 px is 0.25 in, a value floats hold exactly.
    explicit InputHandlerTest(float dpi = 400) : engine(WithDpi(dpi)) {}

    // A handler whose settings are set before it is created, as content would.
    InputHandler& CreateHandler(const std::function<void(InputHandler&)>& configure = {}) {
        engine::Object& object = engine::Object::Create("Input");
        // On an active object the handler is set up within AddComponent, as the density tests
        // below rely on. Keeping the object inactive delays that until SetActive(true), so the
        // values written by `configure` are the ones it starts with.
        object.SetActive(false);
        InputHandler& handler = object.AddComponent<InputHandler>();
        if (configure) configure(handler);
        object.SetActive(true);
        return handler;
    }

    // Plays the timeline and steps `frames` frames, recording what each frame published.
    std::vector<Seen> Run(const InputTimeline& timeline, int frames) {
        // Frame numbers in a timeline count from this call: events at frame 0 show up in the first
        // step below, which becomes seen[0]. Events beyond `frames` stay pending and arrive with
        // later calls to engine.Step.
        engine::Input::Play(timeline);
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
            seen.push_back(SeenNow());
        }
        return seen;
    }

    // GoogleTest builds a new fixture per test, so objects and settings such as the time scale or
    // the density do not carry over through the engine.
    engine::Engine engine;
};

constexpr Vector2 kZero{};
constexpr SwipeDirection kNone = SwipeDirection::None;

TEST_F(InputHandlerTest, OneGestureFrameByFrame) {
    CreateHandler();
    const std::vector<Seen> seen = Run(InputTimeline()
                                           .TouchDown(0, 0, {100, 500})
                                           .TouchMove(1, 0, {180, 500})
                                           .TouchUp(3, 0, {200, 540}), // the release carries its own movement
                                       5);
    // Movement is the difference from the previous frame: 180 - 100 = 80 on frame 1, then (200 -
    // 180, 540 - 500) = (20, 40) on the release. The horizontal part of the drag is 0.25 in over
    // 3/64 s, about 5.3 in/s and above the 3 in/s threshold; it also exceeds the vertical part,
    // hence Right.
    const std::vector<Seen> expected = {
        /* 0 down       */ {true, true, false, kZero, kNone},
        /* 1 moved      */ {false, true, false, {80, 0}, kNone},
        /* 2 stationary */ {false, true, false, kZero, kNone},
        /* 3 release    */ {false, false, true, {20, 40}, SwipeDirection::Right}, // 100 px in 3/64 s
        /* 4 no touch   */ {false, false, false, kZero, kNone},
    };
    EXPECT_EQ(seen, expected);
    // Read one frame after the release: the finished drag's vector and duration stay available,
    // while the pointer position is already back to zero.
    EXPECT_EQ(InputHandler::DragVector(), Vector2(100, 40));
    EXPECT_EQ(InputHandler::DragMovementTime(), 3 * kFrame);
    EXPECT_EQ(InputHandler::GetMousePosition(), Vector3()) << "no touch: zero";
}

TEST_F(InputHandlerTest, DeltasInInchesUseTheDensityTakenAtCreation) {
    CreateHandler();
    EXPECT_EQ(InputHandler::ScreenDPI(), 400);
    engine::Input::Play(InputTimeline().Drag(0, {100, 100}, {300, 100}, 2));
    engine.Step(kFrame);
    // Changed between the touch-down and the first move. That move is half of 200 px, so 100 px
    // reads as 0.25 in at the stored 400 dpi; at 200 dpi it would be 0.5 in.
    engine::Screen::SetDpi(200); // never refreshed
    engine.Step(kFrame);
    EXPECT_EQ(InputHandler::DeltaMouseInchesPosition(), Vector2(0.25f, 0));
    EXPECT_EQ(InputHandler::ScreenDPI(), 400);
    // The instance method asks the engine now, whereas the static ScreenDPI keeps the stored
    // value. The handler made here comes second, so it leaves the stored value alone.
    EXPECT_EQ(CreateHandler().GetScreenDPI(), 200) << "the engine's report of the moment";
    EXPECT_THROW(InputHandler::SetScreenDPI(0), engine::ArgumentError);
    // NaN compares false with everything, so a plain `dpi <= 0` check would let it through; the
    // setter has to refuse it as well.
    EXPECT_THROW(InputHandler::SetScreenDPI(NAN), engine::ArgumentError);
}

// A flick of `to - from` pixels released `upFrame` frames of 1/64 s after touch-down (400 dpi).
struct SwipeCase {
    const char* name;
    InputHandler::DistanceType type;
    InputTimeline timeline;
    int upFrame;
    SwipeDirection expected;
};

// Touch-down is frame 0, the moves fill frames 1 to upFrame - 1, and the release falls on upFrame.
// With upFrame 32 that is 31 moves and a drag of 32 / 64 = 0.5 s.
InputTimeline Flick(Vector2 from, Vector2 to, int upFrame) {
    return InputTimeline().Drag(0, from, to, upFrame - 1);
}

TEST_F(InputHandlerTest, SwipesJudgeTheAverageVelocityOfTheWholeDrag) {
    using T = InputHandler::DistanceType;
    // The horizontal flicks of 800 px end at x = 1300 and x = -300, outside a 1080 px wide screen.
    // The expected swipes need the positions unclamped: stopped at 1080, the right flick would
    // cover 580 px, or 2.9 in/s, and stay below the threshold.
    const Vector2 start{500, 900};
    // The diagonal cases also show that the length of the velocity is compared, not its larger
    // component: 600 px each way is 3 in/s per axis, which is not above the threshold, but about
    // 4.24 in/s in length. For "out and back" the drag vector is zero at the release, whatever
    // distance was covered between. The 808 px/s case is about 2 in/s, so it is a swipe only
    // because distanceType selects the pixel threshold.
    const std::vector<SwipeCase> cases = {
        // 800 px = 2 in over 0.5 s: 4 in/s, above the 3 in/s threshold.
        {"right", T::Inches, Flick(start, start + Vector2(800, 0), 32), 32, SwipeDirection::Right},
        {"left", T::Inches, Flick(start, start - Vector2(800, 0), 32), 32, SwipeDirection::Left},
        {"up", T::Inches, Flick(start, start + Vector2(0, 800), 32), 32, SwipeDirection::Up},
        {"down", T::Inches, Flick(start, start - Vector2(0, 800), 32), 32, SwipeDirection::Down},
        {"the same flick over 1 s is 2 in/s", T::Inches, Flick(start, start + Vector2(800, 0), 64), 64,
         kNone},
        {"exactly 3 in/s is not above it", T::Inches, Flick(start, start + Vector2(600, 0), 32), 32, kNone},
        {"equal components go vertical", T::Inches, Flick(start, start + Vector2(-600, 600), 32), 32,
         SwipeDirection::Up},
        {"equal components downwards", T::Inches, Flick(start, start + Vector2(600, -600), 32), 32,
         SwipeDirection::Down},
        {"out and back is no swipe", T::Inches,
         InputTimeline()
             .TouchDown(0, 0, start)
             .TouchMove(8, 0, start + Vector2(900, 0))
             .TouchUp(16, 0, start),
         16, kNone},
        {"pixels: exactly 800 px/s is not above it", T::Pixels, Flick(start, start + Vector2(400, 0), 32), 32,
         kNone},
        {"pixels: 808 px/s", T::Pixels, Flick(start, start + Vector2(404, 0), 32), 32, SwipeDirection::Right},
    };
    // One handler serves all cases, so a swipe left over from one gesture would show up in the
    // frames of the next.
    InputHandler& handler = CreateHandler();
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        handler.distanceType = c.type;
        // Two more than upFrame: one because frames count from 0, and one past the release to
        // prove that the swipe lasts a single frame and that the touch is gone before the next
        // case.
        const std::vector<Seen> seen = Run(c.timeline, c.upFrame + 2);
        for (int frame = 0; frame < static_cast<int>(seen.size()); ++frame) {
            EXPECT_EQ(seen[frame].swipe, frame == c.upFrame ? c.expected : kNone) << "frame " << frame;
        }
        EXPECT_TRUE(seen[c.upFrame].up);
    }
}

TEST_F(InputHandlerTest, AReleaseWithNoGameTimeSinceTouchDownIsNoSwipe) {
    CreateHandler();
    // Frames still run and the touch still moves, but game time stands still, so the drag's
    // duration stays 0. Velocity is distance over that duration and must come out as zero, not as
    // infinity or NaN.
    engine::Time::SetScale(0);
    // Eight steps play frames 0 to 7, touch-down and all moves. The release at frame 8 is left for
    // the step further down, so the velocities are checked while the finger is still held.
    Run(Flick({100, 100}, {1000, 100}, 8), 8);
    EXPECT_EQ(InputHandler::DragMovementTime(), 0.0f);
    EXPECT_EQ(InputHandler::DragVelocityPixels(), kZero);
    EXPECT_EQ(InputHandler::DragVelocityInches(), kZero);
    engine.Step(kFrame);
    EXPECT_TRUE(InputHandler::GetMouseButtonUp());
    EXPECT_EQ(InputHandler::SwipeDirection(), kNone);
    EXPECT_EQ(InputHandler::DragVector(), Vector2(900, 0)) << "the drag itself is still measured";
}

// The handler follows touch slot 0, not a finger. When finger 0 lifts, finger 1 moves into that
// slot, and the next frame reports held without a new press. The delta is the jump between the two
// fingers, 600 - 100 = 500 px.
TEST_F(InputHandlerTest, AnotherFingerTakingSlotZeroContinuesTheDrag) {
    CreateHandler();
    const std::vector<Seen> seen = Run(
        InputTimeline().TouchDown(0, 0, {100, 100}).TouchDown(1, 1, {600, 100}).TouchUp(2, 0).TouchUp(4, 1),
        5);
    EXPECT_EQ(seen[2], (Seen{false, false, true, kZero, kNone})) << "finger 0 lifted";
    EXPECT_EQ(seen[3], (Seen{false, true, false, {500, 0}, kNone}))
        << "finger 1 is touch 0 now, not a new touch";
    EXPECT_TRUE(seen[4].up);
}

TEST_F(InputHandlerTest, PointerOverSceneObjectAsksTheUiButDragsOverUiStillCount) {
    engine::Object& canvas = engine::Object::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::Object& button = engine::Object::Create("Button", &canvas);
    auto& rect = button.AddComponent<engine::RectTransform>();
    // With anchors and pivot at the lower left corner, the button covers (0, 0) to (300, 300). The
    // drag from x = 100 to 200 stays inside it, and the one starting at (600, 600) stays clear of
    // it.
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot(Vector2::Zero());
    rect.SetSizeDelta({300, 300});
    button.AddComponent<engine::Graphic>();
    CreateHandler();
    engine.Step(kFrame); // canvases placed

    struct Over {
        bool sceneObject;
        Vector2 delta;
    };
    auto drag = [&](Vector2 from) {
        std::vector<Over> over;
        engine::Input::Play(InputTimeline().Drag(0, from, from + Vector2(100, 0), 2));
        // Four steps cover the whole gesture: touch-down, two moves and the release.
        for (int i = 0; i < 4; ++i) {
            engine.Step(kFrame);
            over.push_back({InputHandler::IsPointerOverSceneObject(), InputHandler::DeltaMousePosition()});
        }
        return over;
    };
    const std::vector<Over> onButton = drag({100, 100});
    const std::vector<Over> onScene = drag({600, 600});
    for (size_t i = 0; i < onButton.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Frames 0 to 2 have the finger down. On the release frame the answer is false even over
        // the scene, so code that acts on a release cannot use this query for that frame.
        const bool held = i < 3;
        EXPECT_FALSE(onButton[i].sceneObject);
        EXPECT_EQ(onScene[i].sceneObject, held);
        EXPECT_EQ(onButton[i].delta, onScene[i].delta);
    }
    engine.Step(kFrame);
    EXPECT_FALSE(InputHandler::IsPointerOverSceneObject()) << "no touch";
}

// --- density fallback -------------------------------------------------------------------------

TEST(InputHandlerDensity, ADeviceWithoutAUsableDensityUsesTheCustomOne) {
    // Zero and infinity fail in different ways: dividing by 0 gives no usable length, while
    // infinity passes a check for being positive and would turn any finite pixel distance into 0
    // in.
    for (const float reported : {0.0f, INFINITY}) {
        SCOPED_TRACE("reported " + std::to_string(reported));
        engine::Engine engine(WithDpi(reported));
        InputHandler& handler = engine::Object::Create("Input").AddComponent<InputHandler>();
        EXPECT_EQ(handler.GetScreenDPI(), reported) << "the engine's own report is passed on as it is";
        EXPECT_EQ(InputHandler::ScreenDPI(), 326);
        // 263 - 100 = 163 px is half of the default 326 dpi, so the single move measures exactly
        // 0.5 in.
        engine::Input::Play(InputTimeline().Drag(0, {100, 100}, {263, 100}, 1));
        engine.Step(kFrame);
        engine.Step(kFrame);
        EXPECT_EQ(InputHandler::DeltaMouseInchesPosition(), Vector2(0.5f, 0));
        EXPECT_EQ(InputHandler::DragVelocityInches(), Vector2(32, 0)) << "0.5 in in 1/64 s";
    }
}

// Reports a density of 0, so a handler made through CreateHandler has to fall back on its
// customDPI, which `configure` can set beforehand.
class InputHandlerNoDensityTest : public InputHandlerTest {
protected:
    InputHandlerNoDensityTest() : InputHandlerTest(0) {}
};

TEST_F(InputHandlerNoDensityTest, TheCustomDensityIsTheContentsOrElseTheDefaultWithAnError) {
    // Starts before the first handler exists, because the error is logged while a handler is being
    // created. It spans both handlers, so the final count of 1 belongs to the second.
    engine::LogCapture log;
    InputHandler& first = CreateHandler([](InputHandler& h) { h.customDPI = 160; });
    EXPECT_EQ(InputHandler::ScreenDPI(), 160);
    EXPECT_TRUE(log.IsQuiet());
    // While the first handler lives, another one would remove itself without taking its own
    // density, and the -1 below would not be tried.
    first.Owner().DestroyImmediate();
    CreateHandler([](InputHandler& h) { h.customDPI = -1; });
    EXPECT_EQ(InputHandler::ScreenDPI(), 326);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// --- joystick ---------------------------------------------------------------------------------

struct JoystickSeen {
    bool active;
    Vector2 center, knob, input;
};

// Like SeenNow, reads the static state of the frame just stepped. `center` and `knob` are screen
// pixels; `input` is the offset as a fraction of the radius, as the cases below show.
JoystickSeen JoystickNow() {
    return {InputHandler::IsActiveJoystick(), InputHandler::JoystickCenter(),
            InputHandler::JoystickPosition(), InputHandler::GetJoystickInput()};
}

// The finger goes 300 px from the centre while the radius is 200 px, so the centre follows by the
// missing 100 px, from 500 to 600. Input is then (800 - 600) / 200 = 1. The release resets the
// input but leaves the centre where it was, so use IsActiveJoystick to tell whether the position
// is current.
TEST_F(InputHandlerTest, AFloatingJoystickDragsItsCentreOneRadiusBehindTheFinger) {
    InputHandler& handler = CreateHandler();
    engine::Input::Play(
        InputTimeline().TouchDown(0, 0, {500, 500}).TouchMove(1, 0, {800, 500}).TouchUp(2, 0));
    engine.Step(kFrame);
    JoystickSeen s = JoystickNow();
    EXPECT_TRUE(s.active);
    EXPECT_EQ(handler.CurrentMaxDistance(), 200) << "0.5 in at 400 dpi";
    EXPECT_EQ(s.input, kZero);
    engine.Step(kFrame);
    s = JoystickNow();
    EXPECT_EQ(s.center, Vector2(600, 500));
    EXPECT_EQ(s.knob, Vector2(800, 500)) << "the knob stays under the finger";
    EXPECT_EQ(s.input, Vector2(1, 0));
    EXPECT_EQ(InputHandler::GetHorizontal(), 1);
    EXPECT_EQ(InputHandler::Get3DInput(), Vector3(1, 0, 0));
    engine.Step(kFrame);
    s = JoystickNow();
    EXPECT_FALSE(s.active);
    EXPECT_EQ(s.center, Vector2(600, 500)) << "kept after the release";
    EXPECT_EQ(s.input, kZero);
}

// With the centre fixed, the knob is clamped instead: the finger is 300 px below the centre, the
// radius is 250 px, so the knob stops at y = 500 - 250 = 250 and the input is a full -1. No key is
// pressed, so GetInput equals the joystick's own value.
TEST_F(InputHandlerTest, AFixedJoystickStopsTheKnobOnItsCircle) {
    CreateHandler([](InputHandler& h) {
        h.isFloatingJoystickCenterPoint = false;
        h.distanceType = InputHandler::DistanceType::Pixels; // radius 250, dead zone 10
    });
    Run(InputTimeline().TouchDown(0, 0, {500, 500}).TouchMove(1, 0, {500, 200}), 2);
    const JoystickSeen s = JoystickNow();
    EXPECT_EQ(s.center, Vector2(500, 500));
    EXPECT_EQ(s.knob, Vector2(500, 250));
    EXPECT_EQ(s.input, Vector2(0, -1));
    EXPECT_EQ(InputHandler::GetInput(), Vector2(0, -1));
}

TEST_F(InputHandlerTest, TheDeadZoneAndTheKeyAxesCombine) {
    CreateHandler(); // dead zone 0.05 in = 20 px, radius 200 px
    struct Case {
        float dx;
        engine::KeyCode key;
        float input, horizontal;
    };
    // Outside the dead zone, input is the plain offset over the radius, not rescaled from the
    // zone's edge: 40 / 200 = 0.2. A key adds 1 or -1 to GetHorizontal alone, and the sum is
    // clamped to that range: 0.5 - 1 = -0.5, while -0.5 - 1 = -1.5 becomes -1. GetJoystickInput
    // ignores keys.
    const std::vector<Case> cases = {
        {20, engine::KeyCode::None, 0, 0}, // on the dead zone's edge: nothing
        {40, engine::KeyCode::None, 0.2f, 0.2f},
        {100, engine::KeyCode::RightArrow, 0.5f, 1}, // 1.5 clamped
        {100, engine::KeyCode::LeftArrow, 0.5f, -0.5f},
        {-100, engine::KeyCode::A, -0.5f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        InputTimeline timeline;
        // No offset here exceeds the 200 px radius, so the floating centre stays at x = 500 and dx
        // is the whole offset.
        timeline.TouchDown(0, 0, {500, 500}).TouchMove(1, 0, {500 + c.dx, 500}).TouchUp(2, 0);
        if (c.key != engine::KeyCode::None) timeline.KeyPress(0, c.key, 2);
        Run(timeline, 2);
        EXPECT_FLOAT_EQ(InputHandler::GetJoystickInput().x, c.input);
        EXPECT_FLOAT_EQ(InputHandler::GetHorizontal(), c.horizontal);
        EXPECT_EQ(InputHandler::GetVertical(), 0);
        // The first step plays the release at frame 2, the second has no touch at all. By then the
        // key has ended too, so the horizontal value must be back to exactly 0.
        engine.Step(kFrame); // released: the next case starts a new gesture
        engine.Step(kFrame);
        EXPECT_EQ(InputHandler::GetHorizontal(), 0);
    }
}

// --- one handler --------------------------------------------------------------------------------

TEST_F(InputHandlerTest, ASecondHandlerRemovesItselfAndChangesNothing) {
    // The camera has to exist and carry its tag before the handler is created, since that is when
    // the handler picks it up.
    engine::Object& cameraObject = engine::Object::Create("Camera");
    cameraObject.SetTag("MainCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    InputHandler& first = CreateHandler();
    EXPECT_EQ(InputHandler::GameCamera(), &camera);

    // Both values now differ from what the first handler took. If the second one ran its setup,
    // the density would read 200 and the camera would be set again.
    engine::Screen::SetDpi(200);
    InputHandler::SetGameCamera(nullptr);
    engine::Object& second = engine::Object::Create("Second");
    // The object is active, so setup runs at once. Just the component is removed, not its object,
    // which is why `second` can still be asked for it after the frames have run.
    second.AddComponent<InputHandler>();
    EXPECT_EQ(InputHandler::ScreenDPI(), 400);
    EXPECT_EQ(InputHandler::GameCamera(), nullptr);

    // Both are live this frame; only one reads the touch (a second read would zero the delta).
    const std::vector<Seen> seen = Run(InputTimeline().Drag(0, {100, 100}, {200, 100}, 1), 3);
    EXPECT_EQ(seen[1].delta, Vector2(100, 0));
    EXPECT_EQ(second.GetComponent<InputHandler>(), nullptr);

    // A destroyed handler counts as none: the next one registers and takes what it takes at creation.
    first.Owner().DestroyImmediate();
    CreateHandler();
    EXPECT_EQ(InputHandler::ScreenDPI(), 200);
    EXPECT_EQ(InputHandler::GameCamera(), &camera);
}

// --- ray casts ------------------------------------------------------------------------------------

// A camera at the origin looking down +z at a 4 x 4 box whose near face is at z = 9.5 (layer 8).
// The 1080 x 1920 screen's centre (540, 960) sees the box; 400 px (1 in) to the left it does not.
class InputHandlerRayTest : public InputHandlerTest {
protected:
    // The order is deliberate: the tagged camera comes first because the handler takes the main
    // camera at creation. The wall's centre at z = 10 with a depth of 1 puts its near face at 9.5.
    // The second box, 50 units to the side, gives the single-collider casts a target that the rays
    // miss.
    InputHandlerRayTest() {
        engine::Object& cameraObject = engine::Object::Create("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        engine::Object& wall = engine::Object::Create("Wall");
        wall.SetPosition({0, 0, 10});
        wall.SetLayer(8);
        box = &wall.AddComponent<engine::BoxCollider>();
        box->size = {4, 4, 1};
        engine::Object& other = engine::Object::Create("Other");
        other.SetPosition({50, 0, 10});
        elsewhere = &other.AddComponent<engine::BoxCollider>();
        CreateHandler();
    }
    // Plays the touch-down and no release, so the finger stays down for whatever the test does
    // next.
    void Hold(Vector2 at) { Run(InputTimeline().TouchDown(0, 0, at), 1); }

    engine::BoxCollider* box = nullptr;
    engine::BoxCollider* elsewhere = nullptr;
    static constexpr Vector2 kOnBox{540, 960};
    // At the near face 100 px span about 0.571 units, so 400 px are about 2.29 units from the
    // centre, past the box's half width of 2.
    static constexpr Vector2 kBesideBox{140, 960};
    // 100 px at the box's depth: 9.5 * tan(30 deg) / 960 px per half height.
    static constexpr float kWorldPer100Px = 9.5f * 0.57735027f / 9.6f;
};

// The offset of 1 in is 400 px, which moves the aim from x = 140 to 540, the centre of the screen.
// The box is hit there and missed without the offset. The overloads differ in where the offset
// stands and in whether they filter by layer or test one collider; a length of 5 fails since the
// face is 9.5 away.
TEST_F(InputHandlerRayTest, RaysAimThroughTheTouchMovedByTheOffsetInInches) {
    Hold(kBesideBox);
    const Vector3 oneInchRight{1, 0, 0};
    engine::RaycastHit hit;
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(hit, 100));
    ASSERT_TRUE(InputHandler::RaycastWithMousePosition(hit, 100, oneInchRight));
    EXPECT_NEAR(hit.point.x, 0, 1e-4);
    EXPECT_NEAR(hit.point.z, 9.5, 1e-4);
    EXPECT_EQ(hit.collider, box);
    EXPECT_TRUE(InputHandler::RaycastWithMousePosition(oneInchRight, hit, 100));
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(oneInchRight, hit, 5)) << "too short";
    EXPECT_TRUE(InputHandler::RaycastWithMousePosition(100, engine::LayerMask::Of(8), oneInchRight));
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(100, engine::LayerMask::Of(9), oneInchRight));
    EXPECT_TRUE(InputHandler::RaycastWithMousePosition(hit, 100, engine::LayerMask::Of(8), oneInchRight));
    EXPECT_TRUE(InputHandler::RaycastWithMousePosition(oneInchRight, hit, 100, engine::LayerMask::Of(8),
                                                       engine::QueryTriggers::Ignore));
    EXPECT_TRUE(InputHandler::RaycastWithMousePosition(hit, 100, *box, oneInchRight));
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(hit, 100, *elsewhere, oneInchRight));
}

TEST_F(InputHandlerRayTest, WithoutATouchOrACameraNothingIsCastAndTheHitIsCleared) {
    engine::RaycastHit hit;
    // Refills the hit before a cast, so an empty result proves that the call cleared it. The
    // std::ref converts to the RaycastHit& parameter, so the same object is filled and then
    // checked.
    auto stale = [&] {
        hit.point = {1, 2, 3};
        hit.collider = box;
        return std::ref(hit);
    };
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(stale(), 100));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.point, Vector3());
    // Now there is a touch but no camera, the reverse of the case above, so the two conditions are
    // tested apart.
    Hold(kOnBox);
    InputHandler::SetGameCamera(nullptr);
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(stale(), 100, *box));
    EXPECT_EQ(hit.collider, nullptr);
    // This call returns the ray itself and has no false result to give back, so a missing camera
    // is an exception here.
    EXPECT_THROW(InputHandler::RayForRaycastWithMousePosition(), engine::StateError);
}

// Both queries keep state between frames and are called once per step. DeltaWorldPositionWithRay
// stays true and repeats its last delta while the finger is held off the box, and turns false on
// the release. The ForFrame variant reports false on the touch-down and off the box, then measures
// from the last point that hit: coming back from 100 px right to the centre gives about -0.571.
TEST_F(InputHandlerRayTest, WorldDragsFollowTheSurfaceAndSurviveLeavingIt) {
    struct Step {
        const char* what;
        InputTimeline timeline;
        bool result;
        float dx;
    };
    const InputTimeline none;
    auto run = [&](const std::vector<Step>& steps, auto query) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // An empty timeline is not played, so the finger simply rests for that frame. The
            // touch carries over from one played timeline to the next, which lets a step hold a
            // lone move or release at frame 0.
            if (!step.timeline.Empty()) engine::Input::Play(step.timeline);
            engine.Step(kFrame);
            // Nonzero on purpose: the checks of x and y then prove that the query writes the delta
            // even when it returns false.
            Vector3 delta{9, 9, 9};
            engine::RaycastHit hit;
            EXPECT_EQ(query(delta, hit), step.result);
            EXPECT_NEAR(delta.x, step.dx, 1e-4);
            EXPECT_EQ(delta.y, 0);
        }
    };
    const auto mask = engine::LayerMask::Of(8);
    const Vector2 right100 = kOnBox + Vector2(100, 0);
    run({{"down on the box", InputTimeline().TouchDown(0, 0, kOnBox), true, 0},
         {"moved on it", InputTimeline().TouchMove(0, 0, right100), true, kWorldPer100Px},
         {"off it, held", InputTimeline().TouchMove(0, 0, kBesideBox), true, kWorldPer100Px},
         {"released", InputTimeline().TouchUp(0, 0), false, 0}},
        [&](Vector3& d, engine::RaycastHit& h) {
            return InputHandler::DeltaWorldPositionWithRay(d, h, 100, mask);
        });
    run({{"down on the box", InputTimeline().TouchDown(0, 0, kOnBox), false, 0},
         {"moved", InputTimeline().TouchMove(0, 0, right100), true, kWorldPer100Px},
         {"still", none, true, 0},
         {"off it", InputTimeline().TouchMove(0, 0, kBesideBox), false, 0},
         {"back", InputTimeline().TouchMove(0, 0, kOnBox), true, -kWorldPer100Px},
         {"released", InputTimeline().TouchUp(0, 0), true, 0}},
        [&](Vector3& d, engine::RaycastHit& h) {
            return InputHandler::DeltaWorldPositionWithRayForFrame(d, h, 100, *box);
        });
}

// The query arms itself when it is called on a touch-down frame whose ray hits the surface, so
// callers have to ask on that frame too. Both drags move straight up: the first stays beside the
// box, and the second ends 300 px, about 1.71 units, above the centre and still on it. The final
// false therefore comes from the release and not from leaving the box.
TEST_F(InputHandlerRayTest, AScreenDragMustBeginOnTheSurface) {
    Vector3 delta;
    engine::RaycastHit hit;
    auto query = [&] { return InputHandler::DeltaScreenPositionWithRay(delta, hit, 100, *box); };
    Run(InputTimeline().Drag(0, kBesideBox, kBesideBox + Vector2(0, 300), 2), 1);
    EXPECT_FALSE(query());
    engine.Step(kFrame);
    EXPECT_FALSE(query()) << "began beside the surface";
    // Plays the last move and the release without asking, so the drag on the box below begins as a
    // new touch.
    engine.Step(kFrame);
    engine.Step(kFrame);

    Run(InputTimeline().Drag(0, kOnBox, kOnBox + Vector2(0, 300), 2), 1);
    EXPECT_FALSE(query()) << "the touch-down frame arms it";
    engine.Step(kFrame);
    EXPECT_TRUE(query());
    EXPECT_EQ(delta, Vector3()) << "the handler's update already took this frame's movement";
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(InputHandler::GetMouseButtonUp());
    EXPECT_FALSE(query()) << "the release disarms it";
}

} // namespace
