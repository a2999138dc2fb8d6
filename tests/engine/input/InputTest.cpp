/*
 * Plays scripted input into an engine and checks what the static Input calls report frame by
 * frame. An InputTimeline comes from chained builder calls or from JSON, is checked for events
 * that contradict each other, and is handed to Input::Play; after that an engine step consumes one
 * timeline frame, so a test plays, steps and then reads. Input::SetState puts a hand-made state in
 * front of the timeline, readable at once and for one more step. The timeline and key-name tests
 * run without an Engine and look at error messages, JSON text and round trips.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputTimeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// A power of two, so the frame time is exact in binary and adding up frames brings in no rounding.
constexpr double kFrame = 1.0 / 64.0;

// The part of a Touch the tests compare. The defaulted comparison is exact, floats included, so
// the expected tables hold values that the position arithmetic hits without rounding, such as 25
// and 10 for a quarter of (100, 40).
struct Seen {
    int finger;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    bool operator==(const Seen&) const = default;
};

// gtest finds this operator by argument-dependent lookup and uses it to print a failed comparison;
// without it a mismatch would show as raw bytes. The phase prints as its number.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{finger " << s.finger << ", phase " << static_cast<int>(s.phase) << ", " << s.position << ", "
               << s.delta << "}";
}

// Copies the current touches in index order. The tables are compared as vectors, so the order of
// the touches counts as well as their content.
std::vector<Seen> TouchesNow() {
    std::vector<Seen> seen;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        seen.push_back({touch.fingerId, touch.phase, touch.position, touch.deltaPosition});
    }
    return seen;
}

// gtest builds a new fixture for each test, so each one starts with its own Engine and its own
// frame 0.
class InputTest : public ::testing::Test {
protected:
    Engine engine;
    void Step() { engine.Step(kFrame); }
};

using P = TouchPhase;

TEST_F(InputTest, TouchPhasesFollowTheTimelineFrameByFrame) {
    // The calls need not come in frame order: finger 7's events for frames 2 and 3 are added after
    // finger 0's event for frame 5. Frame numbers sort them, and insertion order decides only
    // within one frame.
    Input::Play(InputTimeline()
                    .TouchDown(0, 0, {100, 100})
                    .TouchMove(1, 0, {110, 100})
                    .TouchMove(3, 0, {110, 100}) // a move to where it is: no movement
                    .TouchMove(4, 0, {115, 100})
                    .TouchMove(4, 0, {120, 104}) // two moves in one frame add up
                    .TouchUp(5, 0, {125, 104})
                    .TouchDown(2, 7, {50, 60})
                    .TouchMove(2, 7, {55, 60}) // moved in its first frame: still began, no delta
                    .TouchCancel(3, 7)
                    .TouchDown(6, 0, {1, 1})); // the lifted finger comes back as a new touch
    // One row per frame, with the delta measured from the position at the end of the frame before.
    // In frame 4 finger 0 goes from (110, 100) over (115, 100) to (120, 104), which gives one
    // Moved touch with delta (10, 4). In frame 5 the lift itself carries a new position, so the
    // Ended touch still has a delta of (5, 0). An ended or cancelled touch is listed for that one
    // frame and gone in the next.
    const std::vector<std::vector<Seen>> expected = {
        /* 0 */ {{0, P::Began, {100, 100}, {0, 0}}},
        /* 1 */ {{0, P::Moved, {110, 100}, {10, 0}}},
        /* 2 */ {{0, P::Stationary, {110, 100}, {0, 0}}, {7, P::Began, {55, 60}, {0, 0}}},
        /* 3 */ {{0, P::Stationary, {110, 100}, {0, 0}}, {7, P::Canceled, {55, 60}, {0, 0}}},
        /* 4 */ {{0, P::Moved, {120, 104}, {10, 4}}},
        /* 5 */ {{0, P::Ended, {125, 104}, {5, 0}}},
        /* 6 */ {{0, P::Began, {1, 1}, {0, 0}}},
        /* 7 */ {{0, P::Stationary, {1, 1}, {0, 0}}},
    };
    // Step comes before the read because the first step is the one that plays timeline frame 0.
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Step();
        EXPECT_EQ(TouchesNow(), expected[frame]);
    }
    // Finished means that no events are left, not that nothing is held: the last event was in
    // frame 6 and finger 0 is still down here.
    EXPECT_TRUE(engine.Module<InputModule>().TimelineFinished());
}

TEST_F(InputTest, HelpersExpandToTheirEvents) {
    // Drag takes its 4 moves in the frames after the touch down, each (100, 40) / 4 = (25, 10),
    // and lifts one frame later, so it fills frames 0 to 5. Hold starts in frame 7, lasts 2 frames
    // and uses finger 3, so it lifts in frame 9. Tap goes down in frame 10 and up in 11, with
    // finger 0 by default.
    Input::Play(InputTimeline().Drag(0, {0, 0}, {100, 40}, 4).Hold(7, {5, 5}, 2, 3).Tap(10, {9, 9}));
    const std::vector<std::vector<Seen>> expected = {
        /* 0 */ {{0, P::Began, {0, 0}, {0, 0}}},
        /* 1 */ {{0, P::Moved, {25, 10}, {25, 10}}},
        /* 2 */ {{0, P::Moved, {50, 20}, {25, 10}}},
        /* 3 */ {{0, P::Moved, {75, 30}, {25, 10}}},
        /* 4 */ {{0, P::Moved, {100, 40}, {25, 10}}},
        /* 5 */ {{0, P::Ended, {100, 40}, {0, 0}}},
        /* 6 */ {},
        /* 7 */ {{3, P::Began, {5, 5}, {0, 0}}},
        /* 8 */ {{3, P::Stationary, {5, 5}, {0, 0}}},
        /* 9 */ {{3, P::Ended, {5, 5}, {0, 0}}},
        /* 10 */ {{0, P::Began, {9, 9}, {0, 0}}},
        /* 11 */ {{0, P::Ended, {9, 9}, {0, 0}}},
        /* 12 */ {},
    };
    // Frames 6 and 12 expect an empty list, which shows that the helpers leave no touch behind
    // after their lift.
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Step();
        EXPECT_EQ(TouchesNow(), expected[frame]);
    }
}

TEST_F(InputTest, KeysGoDownAreHeldAndGoUp) {
    // A press of 2 frames is down in frame 0, still held in frame 1 and up in frame 2. K gets no
    // release, so it stays held to the end.
    Input::Play(InputTimeline().KeyPress(0, KeyCode::Keypad5, 2).KeyDown(1, KeyCode::K));
    struct Row {
        bool down, held, up;
    };
    // One row per frame. Down and held are both true in the first frame, while in the release
    // frame only up is true; each edge lasts a single frame.
    const Row keypad[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Step();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Keypad5), keypad[frame].down);
        EXPECT_EQ(Input::GetKey(KeyCode::Keypad5), keypad[frame].held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Keypad5), keypad[frame].up);
        EXPECT_EQ(Input::GetKey(KeyCode::K), frame >= 1);
        EXPECT_FALSE(Input::GetKey(KeyCode::L));
    }
}

TEST_F(InputTest, RawAxesComeFromArrowsAndLetterKeysAndAreNotSmoothed) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Two keys for the same direction give 1, not 2, and an arrow cancels the opposite letter key
    // just as it would the opposite arrow.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0}, // opposites cancel
        {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow, KeyCode::A}, -1, -1},
        {{KeyCode::UpArrow, KeyCode::S}, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh state replaces the previous one as a whole, so no key from an earlier case stays
        // held. The axes are read without a Step because a set state is visible at once.
        InputState state;
        state.keysHeld = c.held;
        Input::SetState(state);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // GetAxis has to give the full value on its first read. Any smoothing would return
        // something between 0 and 1 here.
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
    // An axis name that is not supported throws instead of reading as 0, so a misspelt name can't
    // pass for idle input.
    EXPECT_THROW(Input::GetAxisRaw("Mouse X"), ArgumentError);
}

TEST_F(InputTest, MouseAndTouchesAreSeparateSourcesAndBothArePointers) {
    Input::Play(InputTimeline()
                    .MouseMove(0, {10, 20})
                    .MouseDown(1, 0, {30, 40})
                    .TouchDown(1, 4, {500, 600})
                    .MouseUp(2, 0)
                    .TouchUp(2, 4));
    Step(); // frame 0: the mouse only hovers
    Vector2 primary;
    // The result tells whether the pointer is held, yet the position is filled in even when it is
    // false.
    EXPECT_FALSE(Input::PrimaryPointer(primary));
    EXPECT_EQ(primary, Vector2(10, 20));
    // The hovering mouse is listed because it moved in this frame. Frame 3 shows the other side: a
    // mouse that neither moves nor has a button down or just released is no pointer at all.
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].isMouse);
    EXPECT_FALSE(Input::Pointers()[0].held);
    EXPECT_EQ(Input::TouchCount(), 0);

    Step(); // frame 1: button and finger down together
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector3(30, 40, 0));
    EXPECT_TRUE(Input::PrimaryPointer(primary));
    // With both held, the touch is the primary pointer. It also comes before the mouse in
    // Pointers(), which the indices below rely on.
    EXPECT_EQ(primary, Vector2(500, 600));
    ASSERT_EQ(Input::Pointers().size(), 2u);
    const PointerSample touch = Input::Pointers()[0];
    const PointerSample mouse = Input::Pointers()[1];
    EXPECT_EQ(touch.pointerId, 4);
    EXPECT_TRUE(touch.down && touch.held && !touch.up && !touch.isMouse);
    // A touch uses its finger id, while the mouse uses negative ids, so the two can't clash: the
    // left button gives -1.
    EXPECT_EQ(mouse.pointerId, -1);
    EXPECT_TRUE(mouse.down && mouse.held && !mouse.up && mouse.isMouse);
    // The button press carries a position of its own, and moving there counts: (30, 40) - (10, 20)
    // = (20, 20).
    EXPECT_EQ(mouse.delta, Vector2(20, 20));

    Step(); // frame 2: both released; the mouse stays where it was
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(30, 40, 0));
    // Released pointers stay in the list for the frame of their release, with up set and held
    // cleared, so that code can still react to them. They are gone in the next frame.
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_TRUE(Input::Pointers()[0].up && !Input::Pointers()[0].held);
    EXPECT_TRUE(Input::Pointers()[1].up && !Input::Pointers()[1].held);

    Step(); // frame 3: nothing happens, no pointer
    EXPECT_TRUE(Input::Pointers().empty());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Buttons run from 0 to 2. An index outside the range throws, and so does asking for a touch
    // when there are none; neither returns a default value.
    EXPECT_THROW(Input::GetMouseButton(3), ArgumentError);
    EXPECT_THROW(Input::GetMouseButtonDown(-1), ArgumentError);
    EXPECT_THROW(Input::GetTouch(0), ArgumentError);
}

TEST_F(InputTest, ARightButtonGivesTheMousePointerItsOwnId) {
    Input::Play(InputTimeline().MouseDown(0, 1, {1, 1}));
    Step();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    // The mouse pointer id is -1 - button, so button 1 gives -2 and button 2, used in the next
    // test, gives -3.
    EXPECT_EQ(Input::Pointers()[0].pointerId, -2);
    EXPECT_TRUE(Input::Pointers()[0].down);
}

TEST_F(InputTest, ASetStateHoldsForTheNextFrameThenTheTimelineResumes) {
    Input::Play(InputTimeline().TouchDown(0, 0, {1, 1}).TouchMove(1, 0, {2, 2}));
    Step(); // timeline frame 0
    InputState state;
    // Only the down edges are set here, for the key and for the button. The checks below expect
    // both to read as held too, so a caller need not fill in both lists.
    state.touches = {{3, {7, 7}, {0, 0}, TouchPhase::Began}};
    state.keysDown = {KeyCode::Space};
    state.mouseDown[2] = true;
    Input::SetState(state);
    // Code called directly sees it at once...
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{3, P::Began, {7, 7}, {0, 0}}}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space) && Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButton(2));
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::Pointers()[1].pointerId, -3);
    Step(); // ...and so does the next frame
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{3, P::Began, {7, 7}, {0, 0}}}));
    // The step covered by the set state did not use up a timeline frame. The finger held from
    // frame 0 is still at (1, 1), so its move to (2, 2) has a delta of (1, 1), and the key and
    // button of the set state are gone.
    Step(); // the timeline went on where it was: its frame 1, with what it held
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{0, P::Moved, {2, 2}, {1, 1}}}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(2));

    // Two touches with the same finger id are refused, as is KeyCode::None as a held key. The
    // check comes before anything is taken over, which is why the timeline's one touch is still
    // there afterwards.
    InputState twoOfOne;
    twoOfOne.touches = {{1, {0, 0}, {0, 0}, TouchPhase::Began}, {1, {5, 5}, {0, 0}, TouchPhase::Began}};
    EXPECT_THROW(Input::SetState(twoOfOne), ArgumentError);
    InputState noKey;
    noKey.keysHeld = {KeyCode::None};
    EXPECT_THROW(Input::SetState(noKey), ArgumentError);
    EXPECT_EQ(Input::TouchCount(), 1); // a refused state changes nothing
}

TEST_F(InputTest, APlayedTimelineContinuesFromWhatIsHeld) {
    Input::Play(InputTimeline().TouchDown(0, 0, {1, 1}).KeyDown(0, KeyCode::Q));
    Step();
    // Play checks a timeline against what is held now, so a finger or key that is already down
    // can't go down again. The refused timelines change nothing: the one below can still lift
    // both.
    EXPECT_THROW(Input::Play(InputTimeline().TouchDown(0, 0, {1, 1})), ArgumentError);
    EXPECT_THROW(Input::Play(InputTimeline().KeyDown(0, KeyCode::Q)), ArgumentError);
    // The frames of a new timeline count from the next step, whatever was played before, so its
    // frame 0 runs there. A touch up without a position ends where the finger last was.
    Input::Play(InputTimeline().TouchUp(0, 0).KeyUp(0, KeyCode::Q));
    Step();
    EXPECT_EQ(TouchesNow(), (std::vector<Seen>{{0, P::Ended, {1, 1}, {0, 0}}}));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
}

TEST(InputTimelineTest, EventsThatDoNotFitTogetherAreRefusedNamingFrameAndEvent) {
    struct Case {
        InputTimeline timeline;
        const char* message;
    };
    // Validate starts from nothing held and walks the events by frame. A down and an up of the
    // same finger or button can't share a frame, since a frame reports one phase for it. A tap in
    // frame 0 lifts in frame 1, so a new touch down of that finger in frame 1 is refused, while
    // frame 2 would do.
    const Case cases[] = {
        {InputTimeline().TouchMove(2, 0, {1, 1}), "frame 2: touchMove of finger 0: the finger is not down"},
        {InputTimeline().TouchDown(0, 1, {0, 0}).TouchDown(3, 1, {0, 0}), "frame 3: touchDown of finger 1: the finger is already down"},
        {InputTimeline().TouchDown(0, 1, {0, 0}).TouchUp(0, 1), "the finger went down in this frame"},
        {InputTimeline().Tap(0, {0, 0}).TouchDown(1, 0, {0, 0}), "the finger already went up in this frame"},
        {InputTimeline().TouchCancel(0, 0), "touchCancel of finger 0: the finger is not down"},
        {InputTimeline().KeyUp(1, KeyCode::E), "frame 1: keyUp of key E: the key is not down"},
        {InputTimeline().KeyPress(0, KeyCode::E).KeyDown(0, KeyCode::E), "key E: the key is already down"},
        {InputTimeline().MouseUp(0, 2), "mouseUp of mouse button 2: the button is not down"},
        {InputTimeline().MouseDown(0, 0, {}).MouseUp(0, 0), "the button went down in this frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // EXPECT_THROW would check the type alone; the message is needed here, because it has to
        // lead the writer of a timeline to the frame and the event.
        try {
            c.timeline.Validate();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    // Insertion order within a frame is kept, so lifting and pressing again in one frame fits
    // for different fingers, and two fingers may share a frame.
    EXPECT_NO_THROW(InputTimeline().Tap(0, {0, 0}, 0).Tap(0, {5, 5}, 1).Validate());
}

TEST(InputTimelineTest, BuildersRefuseBadArguments) {
    // The builders check their own arguments and throw at the call, before Validate looks at how
    // the events fit together.
    const float nan = std::nanf("");
    EXPECT_THROW(InputTimeline().TouchDown(-1, 0, {}), ArgumentError);
    EXPECT_THROW(InputTimeline().TouchDown(0, -1, {}), ArgumentError);
    EXPECT_THROW(InputTimeline().TouchMove(0, 0, {nan, 0}), ArgumentError);
    EXPECT_THROW(InputTimeline().MouseDown(0, 3, {}), ArgumentError);
    EXPECT_THROW(InputTimeline().KeyDown(0, KeyCode::None), ArgumentError);
    EXPECT_THROW(InputTimeline().KeyDown(0, KeyCode::Count), ArgumentError);
    // A drag divides its way by the number of frames, so 0 can't be allowed.
    EXPECT_THROW(InputTimeline().Drag(0, {}, {1, 1}, 0), ArgumentError);
    EXPECT_THROW(InputTimeline().Hold(0, {}, -5), ArgumentError);
    // This frame number fits a 32-bit int, so the refusal comes from a lower limit that leaves
    // room for adding a length to a start frame.
    EXPECT_THROW(InputTimeline().KeyPress(2'000'000'000, KeyCode::A), ArgumentError);
    EXPECT_THROW(InputTimeline().Drag(999'999'999, {}, {1, 1}, 10), ArgumentError); // no overflow
    EXPECT_THROW(InputTimeline().Drag(0, {}, {1, 1}, 100'001), ArgumentError);       // no flood of events
}

TEST(InputTimelineTest, TheJsonFormReadsLikeTheBuiltTimelineAndRoundTrips) {
    const InputTimeline loaded = InputTimeline::Load(FIXTURES_DIR "/input/timeline.json");
    // The same events as in the fixture file. The two are compared through ToJson, so a difference
    // in any written member shows up as a difference in text. The optional arguments are left out
    // in places, which also ties the file's defaults to those of the builders.
    const InputTimeline built = InputTimeline()
                                    .Tap(0, {540, 960})
                                    .Drag(3, {100, 500}, {900, 500}, 4, 1)
                                    .KeyPress(3, KeyCode::Keypad5)
                                    .Hold(10, {10, 20}, 3)
                                    .MouseDown(12, 1, {5, 6})
                                    .MouseMove(13, {7, 8})
                                    .MouseUp(14, 1)
                                    .TouchDown(15, 2, {1, 2})
                                    .TouchMove(16, 2, {3, 4})
                                    .TouchCancel(17, 2)
                                    .KeyDown(18, KeyCode::UpArrow)
                                    .KeyUp(20, KeyCode::UpArrow);
    EXPECT_EQ(loaded.ToJson(), built.ToJson());
    EXPECT_EQ(loaded.LastFrame(), 20);
    // Text that ToJson wrote must read back and give the same text again, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(InputTimeline::FromJson(loaded.ToJson()).ToJson(), loaded.ToJson());
    EXPECT_THAT(built.ToJson(), HasSubstr(R"({"frame":14,"type":"mouseUp","button":1})"));
}

TEST(InputTimelineTest, TheJsonReaderIsStrictAndSaysWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Unknown members are errors, so a typing mistake can't be ignored silently. 1e300 is valid
    // JSON but too large for a float, and is refused as a position. In the last case each event is
    // fine alone, but together they press one key twice, so reading also runs the check of how
    // events fit.
    const Case cases[] = {
        {R"({"events": [{"frame": 0, "type": "tap", "position": [1, 2]},)", "malformed JSON"},
        {R"([])", "an input timeline is"},
        {R"({"events": [], "speed": 2})", "unknown timeline member \"speed\""},
        {R"({"events": [{"frame": 0, "type": "wiggle"}]})", "events[0].type: unknown event type \"wiggle\""},
        {R"({"events": [{"frame": 0, "position": [1, 2]}]})", "events[0].type: expected the event's type"},
        {R"({"events": [{"type": "tap", "position": [1, 2]}]})", "a \"tap\" event needs the member \"frame\""},
        {R"({"events": [{"frame": -1, "type": "tap", "position": [1, 2]}]})", "events[0].frame: -1 is out of range"},
        {R"({"events": [{"frame": 1.5, "type": "tap", "position": [1, 2]}]})", "events[0].frame: expected an integer"},
        {R"({"events": [{"frame": 0, "type": "tap", "position": [1]}]})", "events[0].position: expected [x, y]"},
        {R"({"events": [{"frame": 0, "type": "tap", "position": [1, 1e300]}]})", "events[0].position: expected [x, y]"},
        {R"({"events": [{"frame": 0, "type": "tap", "position": [1, 2], "key": "A"}]})",
         "events[0].key: unknown member for a \"tap\" event"},
        {R"({"events": [{"frame": 0, "type": "keyDown", "key": "Keypad10"}]})", "events[0].key: unknown key code \"Keypad10\""},
        {R"({"events": [{"frame": 0, "type": "mouseDown", "button": 3, "position": [0, 0]}]})",
         "events[0].button: 3 is out of range [0, 2]"},
        {R"({"events": [{"frame": 0, "type": "drag", "from": [0, 0], "to": [1, 1]}]})", "needs the member \"frames\""},
        {R"({"events": [{"frame": 0, "type": "keyPress", "key": "A"}, {"frame": 0, "type": "keyDown", "key": "A"}]})",
         "frame 0: keyDown of key A: the key is already down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputTimeline::FromJson(c.text, "run.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            // The name passed as the second argument must be in each message, as it is what tells
            // the reader which file to open.
            EXPECT_THAT(error.what(), HasSubstr("run.json"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    // A file that is not there is reported as the same error type as bad content, so callers need
    // one handler.
    EXPECT_THROW(InputTimeline::Load(FIXTURES_DIR "/input/missing.json"), ContentError);
}

TEST(KeyCodeNames, ReadBackEveryCode) {
    for (int i = 1; i < KeyCodeCount; ++i) {
        // Reset in each round, so a lookup that returned true without writing the key would fail
        // the comparison below.
        KeyCode key = KeyCode::None;
        ASSERT_TRUE(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(i)), key));
        EXPECT_EQ(static_cast<int>(key), i);
    }
    KeyCode key = KeyCode::A;
    EXPECT_FALSE(KeyCodeFromName("space", key)); // names are exact
    // Count is the end marker and not a key; it gets the name of None instead of reading past the
    // last name.
    EXPECT_EQ(KeyCodeName(KeyCode::Count), "None");
}

} // namespace
