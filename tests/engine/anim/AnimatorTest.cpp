/*
 * Drives the animator through real engine frames and checks its states, parameters, events and
 * errors, then does the same more briefly for the legacy animation. Most tests share a fixture
 * that builds an engine, loads the Door controller and puts an animator and an event receiver on
 * one object. Stepping the engine advances the animator, whose events and state callbacks land in
 * the shared Calls() list, and the tests compare that list in exact order and often by frame
 * number. Small controllers and objects are also parsed from inline JSON when a test needs content
 * the Door lacks. Expected values depend on the number of steps taken so far, so adding or
 * removing a step shifts the later ones.
 */
#include "AnimTestTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;
using animtest::Calls;
using animtest::EventReceiver;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A power of two, so a frame is exact in binary and sums of frames carry no rounding error: 16
// frames are exactly 0.25 s and 64 are exactly 1 s. With a step such as 1/60 the checks on the
// precise frame of an event or transition could slip by one.
constexpr double kFrame = 1.0 / 64.0;

EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/anim";
    return settings;
}

// Members are initialised in the order they are declared, and that order matters: the engine must
// exist before anything is loaded or created, and the receiver and animator need the object. The
// receiver and animator are references to components that the object owns, so they dangle once a
// test destroys that object.
class AnimatorTest : public ::testing::Test {
protected:
    // The call list is static and outlives each test, so it is emptied here. The body runs after
    // the member initialisers, so anything recorded while the animator was being set up is dropped
    // as well.
    AnimatorTest() { Calls().clear(); }

    Engine engine{Fixtures()};
    AnimatorController* door = Resources::Load<AnimatorController>("Controllers/Door");
    Object& object = Object::Create("Door");
    EventReceiver& receiver = object.AddComponent<EventReceiver>();
    Animator& animator = MakeAnimator(object, door);

    // The controller is assigned after the component is added, so the animator exists for a moment
    // without one. Content loading takes the other route and gives the controller as a field.
    static Animator& MakeAnimator(Object& owner, AnimatorController* controller) {
        Animator& made = owner.AddComponent<Animator>();
        made.SetController(controller);
        return made;
    }

    // One call is one frame, so the number after "@" in a recorded call equals the steps the test
    // has taken: after Steps(1) and Steps(31) the next event is stamped 33 at the earliest.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
};

// The file name given here is what parse errors quote. Animators take the raw pointer, so a caller
// keeps the shared pointer in a local while it steps them.
std::shared_ptr<AnimatorController> Inline(std::string_view json) {
    return AnimatorController::Parse(json, "inline.json");
}

} // namespace

// --- the asset -------------------------------------------------------------------------------------

TEST_F(AnimatorTest, TheControllerLoadsAsAResourceAndThroughContentFields) {
    // Fatal checks come first because the lines below dereference the pointer and index the state
    // list.
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Name(), "Door");
    ASSERT_EQ(door->States().size(), 4u);
    EXPECT_EQ(door->States()[static_cast<size_t>(door->DefaultState())].name, "Closed"); // not the first
    EXPECT_EQ(door->Parameters()[static_cast<size_t>(door->FindParameter("Blend"))].defaultFloat, 0.5f);
    // Events are kept in time order whatever the file's order.
    const AnimatorState& open = door->States()[static_cast<size_t>(door->FindState("Open"))];
    EXPECT_EQ(open.events.front().method, "OnPop");

    const JsonDocument document = JsonDocument::Parse(
        R"({"name": "Built", "components": [{"type": "Engine.Animator",
            "fields": {"controller": "Controllers/Door", "applyRootMotion": true, "speed": 2}}]})",
        JsonSyntax::Strict);
    // BuildObject makes the object from its description and Place puts it into the world. The
    // controller field must yield the same pointer as the direct load in the fixture, so both
    // routes share one asset. The integer 2 given for speed is accepted for a float field.
    Object& built = detail::World::Get().Place(detail::BuildObject(document.Root(), "inline.json"), nullptr, nullptr);
    Animator& loaded = *built.GetComponent<Animator>();
    EXPECT_EQ(loaded.Controller(), door);
    EXPECT_TRUE(loaded.ApplyRootMotion());
    EXPECT_EQ(loaded.Speed(), 2.0f);
    EXPECT_EQ(loaded.CurrentStateName(), "Closed");
    EXPECT_EQ(loaded.CurrentStateTag(), "Shut");
    EXPECT_FALSE(loaded.IsInTransition());
}

TEST_F(AnimatorTest, BadDescriptorsFailWithFileAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each row pairs a descriptor with a fragment its error must contain. Indexes in field paths
    // count from 0, so the first transition of the first state is states[0].transitions[0]. A row
    // should hold a single mistake, or the error reported may be for another one.
    const Case cases[] = {
        {R"({"states": [], "layers": 2})", "unknown animator controller member \"layers\""},
        {R"({"states": [{"name": "A", "length": -1}]})", "field states[0].length: must be finite and > 0"},
        {R"({"states": [{"name": "A", "length": 0}]})", "field states[0].length: must be finite and > 0"},
        {R"({"states": [{"name": "A", "speed": -2}]})", "field states[0].speed"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
         "field states[0].transitions[0].to: there is no state \"B\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "field defaultState: there is no state \"B\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\" is declared twice"},
        {R"({"states": [{"length": 1}]})", "a state needs a name"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "without an exit time needs a condition"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]})",
         "there is no parameter \"X\""},
        {R"({"parameters": [{"name": "F", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]}]})",
         "parameter \"F\" cannot be tested with \"if\""},
        {R"({"parameters": [{"name": "I", "type": "int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "I", "mode": "equals"}]}]}]})",
         "conditions[0].value: \"equals\" needs a value"},
        {R"({"parameters": [{"name": "B", "type": "bool"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "B", "mode": "if", "value": 1}]}]}]})",
         "takes no value"},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": []})", "field parameters[0].type"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": []})", "field parameters[0].default"},
        {R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}], "states": []})",
         "parameter \"P\" is declared twice"},
        {R"({"states": [{"name": "A", "events": [{"time": 1.5, "method": "OnPop"}]}]})",
         "field states[0].events[0].time: must be a normalised time in [0, 1]"},
        {R"({"states": [{"name": "A", "events": [{"time": 0.5}]}]})", "an event needs a method"},
        {R"({"states": [{"name": "A", "behaviours": ["AnimTest.Missing"]}]})", "no registered type \"AnimTest.Missing\""},
        {R"({"states": [{"name": "A", "behaviours": ["Engine.Animator"]}]})", "Engine.Animator is not a state behaviour"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "AnimTest.StateRecorder", "fields": {"colour": 1}}]}]})",
         "AnimTest.StateRecorder has no field \"colour\""},
        {R"({"states": [{"name": "A", "length": 1,}]})", "line 1"},
    };
    // ADD_FAILURE does not stop the test, so one wrongly accepted descriptor still lets the
    // remaining rows run. An exception of another type is not caught here and ends the test.
    for (const Case& c : cases) {
        try {
            Inline(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.expected)) << c.json;
            EXPECT_THAT(error.what(), HasSubstr("inline.json")) << c.json;
        }
    }
    // Through the resources, and through a content field naming it.
    try {
        Resources::Load<AnimatorController>("Controllers/Broken");
        ADD_FAILURE() << "accepted Controllers/Broken";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Broken.json"));
        EXPECT_THAT(error.what(), HasSubstr("there is no state \"Run\""));
    }
    const JsonDocument document = JsonDocument::Parse(
        R"({"name": "A", "components": [{"type": "Engine.Animator", "fields": {"speed": -1}}]})", JsonSyntax::Strict);
    // In content a negative speed is an exception while the object is being built; SetSpeed(-1) at
    // run time only logs an error and keeps the old speed.
    EXPECT_THROW(detail::BuildObject(document.Root(), "inline.json"), ContentError);
}

// --- parameters ------------------------------------------------------------------------------------

TEST_F(AnimatorTest, ParametersByNameAndIdWithWarningsThatChangeNothing) {
    EXPECT_EQ(animator.GetFloat("Blend"), 0.5f);
    EXPECT_EQ(animator.GetInteger("WalkType"), 2);
    EXPECT_FALSE(animator.GetBool("Open"));
    // Ids come from the exact characters of the name, so the same text gives the same id and a
    // change of case gives another. Names and ids can be mixed freely, as the pairs below set by
    // one and read by the other.
    const int blend = Animator::StringToHash("Blend");
    EXPECT_EQ(blend, Animator::StringToHash("Blend"));
    EXPECT_NE(blend, Animator::StringToHash("blend"));
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u)); // the FNV-1a basis: stable across runs
    animator.SetFloat(blend, 1.5f);
    EXPECT_EQ(animator.GetFloat("Blend"), 1.5f);
    animator.SetInteger("WalkType", -4);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("WalkType")), -4);
    animator.SetBool(Animator::StringToHash("Open"), true);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_TRUE(animator.HasParameter("Hit"));
    EXPECT_FALSE(animator.HasParameter("Ghost"));

    LogCapture log;
    // A missing parameter warns whether it is addressed by name or by id, hence two warnings from
    // two calls, and neither call throws.
    animator.SetFloat("Ghost", 1);
    animator.SetTrigger(Animator::StringToHash("Ghost"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Engine.Animator on 'Door': parameter 'Ghost' does not exist"))
        << ::testing::PrintToString(log.Messages());
    log.Clear();
    // A setter of the wrong type writes nothing, and a getter of the wrong type returns 0 instead
    // of converting 1.5 to 1. Each logs its own warning.
    animator.SetBool("Blend", true);
    EXPECT_EQ(animator.GetInteger("Blend"), 0);
    EXPECT_THAT(log.Messages(), ElementsAre(HasSubstr("parameter 'Blend' is a float, not a bool"),
                                            HasSubstr("parameter 'Blend' is a float, not a int")));
    log.Clear();
    animator.SetFloat("Blend", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // Still 1.5, so both the mistyped SetBool and the NaN left the stored value alone. NaN is
    // logged as an error, not as a warning.
    EXPECT_EQ(animator.GetFloat("Blend"), 1.5f);

    // Without a controller every parameter is missing.
    Animator& bare = Object::Create("Bare").AddComponent<Animator>();
    log.Clear();
    bare.SetTrigger("Hit");
    EXPECT_FALSE(bare.GetTrigger("Hit"));
    // One warning for the set and one for the get: reading a missing trigger warns too.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(bare.CurrentStateName(), "");
}

// A trigger is consumed only by a transition that tests it and is taken. Until then it waits
// through frames and state changes, so one set early can fire much later.
TEST_F(AnimatorTest, TriggersStayUntilATransitionTakesThemOrTheyAreReset) {
    Steps(1);
    animator.SetTrigger("Knock"); // only the Open state tests it
    Steps(5);
    EXPECT_TRUE(animator.GetTrigger("Knock"));
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    animator.Play("Open");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Closed"); // Open took the trigger at once
    EXPECT_FALSE(animator.GetTrigger("Knock"));

    animator.SetTrigger("Hit");
    animator.ResetTrigger("Hit");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");

    // Any-state: taken from wherever the animator is, and never back into the state playing.
    animator.SetTrigger("Hit");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_FALSE(animator.GetTrigger("Hit"));
    animator.SetTrigger("Hit");
    // Shake entered at the last step, so 15 more frames bring it just short of its end at 16. The
    // any-state transition does not restart the state already playing, and since it is not taken,
    // the trigger stays set.
    Steps(15);
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_TRUE(animator.GetTrigger("Hit"));
    Steps(1); // 16 frames: Shake ends (exit time 1) and goes back to Closed
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    Steps(1); // the trigger still waiting takes it to Shake again
    EXPECT_EQ(animator.CurrentStateName(), "Shake");

    // An int condition.
    animator.Play("Open");
    // 5 leaves Open playing and 6 releases it, which pins the condition's boundary. The value set
    // persists like any parameter, unlike a trigger.
    animator.SetInteger("WalkType", 5);
    Steps(2);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    animator.SetInteger("WalkType", 6);
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
}

// --- states, transitions and behaviours ------------------------------------------------------------

TEST_F(AnimatorTest, ABoolStartsATimedTransitionAndAnExitTimeEndsTheNextState) {
    Steps(1);
    // The default state's enter callback arrives with the first advance, not when the controller
    // is assigned; the fixture cleared the list after that.
    EXPECT_THAT(Calls(), ElementsAre("closed.enter:Closed"));
    EXPECT_EQ(animator.GetFloat("Blend"), 3.0f); // the picker ran on entering
    animator.SetBool("Open", true);
    // While the transition runs, the old state stays current and the new one is reported as next.
    // The new state is entered at the start, but the old one's exit waits for the end, so enter
    // precedes exit here.
    Steps(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    EXPECT_EQ(animator.NextStateName(), "Opening");
    EXPECT_EQ(animator.NextStateTag(), "Moving");
    EXPECT_THAT(Calls(), ElementsAre("closed.enter:Closed", "opening.enter:Opening"));
    // The transition began in frame 2. 15 more frames make 0.234 s and leave it running; the next
    // one reaches 0.25 s and completes it.
    Steps(15);
    EXPECT_TRUE(animator.IsInTransition());
    Steps(1); // 0.25 s
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
    EXPECT_FALSE(animator.NextStateInfo().IsValid());
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f); // it played during the transition
    EXPECT_THAT(Calls(), ElementsAre("closed.enter:Closed", "opening.enter:Opening", "closed.exit:Closed"));
    // Opening stands at half after 16 frames, so it needs 16 more to reach its exit time. 15 of
    // them keep it current and the last moves on to Open.
    Steps(15);
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
    Steps(1);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    EXPECT_EQ(Calls().back(), "opening.exit:Opening");
    // Open's events: time 0 at its first advance, time 1 at its end; it does not loop.
    Calls().clear();
    // 34 frames have passed, so Open's first advance is frame 35, where the event at time 0 fires.
    // Its 64th advance is frame 98 and reaches time 1, where OnEnd fires. The 70 frames after that
    // add no calls because nothing loops, yet the time grows to 134/64, about 2.09.
    Steps(1);
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnPop@35"));
    Steps(63);
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnPop@35", "receiver.OnEnd@98"));
    Steps(70);
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_GT(animator.NormalizedTime(), 2.0f); // keeps counting past the end
}

// The state and time change inside Play itself, while the callbacks are held until the next step.
// Code that reads the state right after Play sees the new one although its behaviours have not run
// yet.
TEST_F(AnimatorTest, PlayByNameOrIdSwitchesAtOnceAndCallsBackAtTheNextAdvance) {
    Steps(1);
    Calls().clear();
    animator.Play(Animator::StringToHash("Opening"), 0, 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
    EXPECT_EQ(animator.NormalizedTime(), 0.5f);
    EXPECT_THAT(Calls(), IsEmpty());
    Steps(1);
    // Play has no overlap between states, so the exit comes before the enter, the reverse of a
    // timed transition.
    EXPECT_THAT(Calls(), ElementsAre("closed.exit:Closed", "opening.enter:Opening"));

    // A Play during a transition ends it.
    animator.Play("Closed");
    animator.SetBool("Open", true);
    Steps(2);
    ASSERT_TRUE(animator.IsInTransition());
    animator.SetBool("Open", false);
    // Layer -1 is accepted like 0, whereas layer 1 below throws.
    animator.Play("Shake", -1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateInfo().nameHash, Animator::StringToHash("Shake"));
    EXPECT_TRUE(animator.CurrentStateInfo().IsName("Shake"));
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);

    LogCapture log;
    // An unknown state name only warns and keeps the current state, but a bad layer or start time
    // throws ArgumentError. Shake is checked again at the end to show that the rejected calls
    // changed nothing.
    animator.Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Engine.Animator on 'Door': state 'Nowhere' does not exist in controller 'Door'"));
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_THROW(animator.Play("Open", 1), ArgumentError);
    EXPECT_THROW(animator.Play("Open", 0, std::numeric_limits<float>::infinity()), ArgumentError);
    EXPECT_THROW(animator.Play("Open", 0, -0.5f), ArgumentError);
    EXPECT_THROW(animator.CurrentStateInfo(2), ArgumentError);
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
}

// Disabling and deactivating lose the playing state but not the parameters; ResetToDefaults
// restores both. Blend is read before the next step because entering Closed lets the picker
// overwrite it with 3.
TEST_F(AnimatorTest, EnablingRestartsTheDefaultStateKeepingParametersAndResetAlsoResetsThem) {
    Steps(1);
    animator.Play("Open");
    Steps(10);
    animator.SetFloat("Blend", 7);
    animator.SetBool("Open", true);
    Calls().clear();

    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_EQ(animator.GetFloat("Blend"), 7.0f);
    EXPECT_TRUE(animator.GetBool("Open"));

    object.SetActive(false);
    Steps(3); // nothing advances while inactive
    object.SetActive(true);
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    Steps(1);
    // Open was kept true, so the first advance enters Closed and starts the transition to Opening
    // in the same frame. Two restarts before that step still give a single enter.
    EXPECT_THAT(Calls(), ElementsAre("closed.enter:Closed", "opening.enter:Opening")); // entered once, no exit

    animator.ResetToDefaults();
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    EXPECT_FALSE(animator.IsInTransition());
    // The controller's own default, neither the 7 set above nor the picker's 3.
    EXPECT_EQ(animator.GetFloat("Blend"), 0.5f);
    EXPECT_FALSE(animator.GetBool("Open"));
}

// --- events ----------------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsCallTheRegisteredMethodOncePerLoopOnEveryComponentThatHasIt) {
    EventReceiver& second = object.AddComponent<EventReceiver>();
    second.label = "second";
    Steps(1);
    Calls().clear(); // the state's enter callback
    // With the first step this makes 128 frames, two loops of 64. The half-way event falls in
    // frame 32 and again in 96, and each time the receivers are called in the order they were
    // added.
    Steps(64 * 2 - 1);
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnHalf@32", "second.OnHalf@32", "receiver.OnHalf@96", "second.OnHalf@96"));

    Calls().clear();
    EXPECT_EQ(animator.FireEvent("OnPop"), 2);
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnPop@128", "second.OnPop@128"));
    LogCapture log;
    // Each receiver's exception is caught and logged on its own, so the first failure does not
    // keep the second from being called, and both count in the result.
    EXPECT_EQ(animator.FireEvent("Fail"), 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "event failed (in AnimTest.EventReceiver.Fail on 'Door')"))
        << ::testing::PrintToString(log.Messages());
    log.Clear();
    EXPECT_EQ(animator.FireEvent("Takes"), 0); // takes an argument
    EXPECT_EQ(animator.FireEvent("Missing"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Engine.Animator on 'Door': animation event 'Missing' has no receiver on its object"));
}

TEST_F(AnimatorTest, AdvanceToEndRaisesTheEventsOnTheWayAndTakesExitTimes) {
    Steps(1);
    Calls().clear();
    animator.AdvanceToEnd();
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    animator.AdvanceToEnd(); // a looping state: the end of the next loop
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.0f);
    // AdvanceToEnd moves the animator without an engine step, so both loops' events carry frame 1.
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnHalf@1", "receiver.OnHalf@1"));

    animator.SetBool("Open", true);
    Steps(2);
    ASSERT_TRUE(animator.IsInTransition());
    animator.AdvanceToEnd(); // finishes the transition, then Opening's exit time takes it to Open
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    animator.AdvanceToEnd();
    // Frame 3 is the last real step; the rest of the transition, Opening and Open all passed
    // inside AdvanceToEnd.
    EXPECT_EQ(Calls().back(), "receiver.OnEnd@3");
}

TEST_F(AnimatorTest, AnEventMayDisableOrDestroyTheAnimatorItsCallerIsAdvancing) {
    animator.Play("Open");
    Steps(1);
    Calls().clear();
    // Playing Open again rewinds it to 0, so its first event is raised once more, now with the
    // hook in place.
    animator.Play("Open");
    receiver.onPop = [this] { animator.SetEnabled(false); };
    animator.AdvanceToEnd(); // OnPop at 0, then OnEnd at 1 would follow
    // OnEnd is absent: after an event disables the animator, the rest of that advance is dropped.
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnPop@1"));
    animator.SetEnabled(true);
    animator.Play("Open");
    Calls().clear();
    receiver.onPop = [this] { object.DestroyImmediate(); };
    Steps(2);
    // The second step finds no animator left to advance, so only the first one records a call.
    EXPECT_THAT(Calls(), ElementsAre("receiver.OnPop@2"));
}

TEST_F(AnimatorTest, AStateFarPastAnyLoopCountStillAdvancesInBoundedTime) {
    // Accepted content whose loop count leaves double precision after one frame.
    auto wild = Inline(
        R"({"states": [{"name": "S", "loop": true, "length": 1e-30, "speed": 1e30, "events": [{"time": 0.5, "method": "OnHalf"}]}]})");
    // A frame adds 1/64 * 1e30 / 1e-30, about 1.6e58 loops. Doubles that large cannot tell one
    // loop from the next, and raising an event for each would never finish.
    animator.SetController(wild.get());
    Calls().clear();
    Steps(3);
    EXPECT_LE(Calls().size(), 3u * 17u); // a long jump raises its last loops only
    // The time is held at a finite float; 1.6e58 itself would overflow one.
    EXPECT_EQ(animator.NormalizedTime(), 3.0e38f);
}

// --- time and order --------------------------------------------------------------------------------

TEST_F(AnimatorTest, AnimatorsAdvanceOnScaledTimeTimesTheirSpeedInCreationOrder) {
    Steps(1);
    Time::SetScale(0);
    // Frames still count while time is stopped, so these four steps add to the frame number but
    // not to the state's time.
    Steps(4);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1 / 64.0f);
    Time::SetScale(1);
    animator.SetSpeed(2);
    Steps(1);
    // One frame at speed 1 plus one at speed 2: 1/64 + 2/64.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 3 / 64.0f);
    LogCapture log;
    animator.SetSpeed(-1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(animator.Speed(), 2.0f);
    animator.SetApplyRootMotion(true);
    EXPECT_TRUE(animator.ApplyRootMotion());

    auto popper = Inline(R"({"states": [{"name": "S", "loop": true, "events": [{"time": 0, "method": "OnPop"}]}]})");
    Object& a = Object::Create("A");
    a.AddComponent<EventReceiver>().label = "a";
    Animator& first = MakeAnimator(a, popper.get());
    Object& b = Object::Create("B");
    b.AddComponent<EventReceiver>().label = "b";
    Animator& second = MakeAnimator(b, popper.get());
    // Re-enabled in the other order: still advanced in creation order.
    second.SetEnabled(false);
    first.SetEnabled(false);
    second.SetEnabled(true);
    first.SetEnabled(true);
    Calls().clear();
    Steps(1);
    // Seven steps so far, including the four at scale 0. Enabling restarts the state at 0, so the
    // event at time 0 is due on this first advance.
    EXPECT_THAT(Calls(), ElementsAre("a.OnPop@7", "b.OnPop@7"));
}

// --- the legacy animation --------------------------------------------------------------------------

TEST(LegacyAnimation, ClipsByNamePlayAndStopAtTheirEnd) {
    Engine engine;
    const JsonDocument document = JsonDocument::Parse(
        R"({"name": "Flag", "components": [{"type": "Engine.Animation", "fields": {
            "clips": [{"name": "Wave", "length": 0.25}, {"name": "Spin", "length": 0.5, "loop": true}],
            "defaultClip": "Spin", "playAutomatically": true}}]})",
        JsonSyntax::Strict);
    Object& flag = detail::World::Get().Place(detail::BuildObject(document.Root(), "inline.json"), nullptr, nullptr);
    Animation& animation = *flag.GetComponent<Animation>();
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    for (int i = 0; i < 40; ++i) engine.Step(kFrame);
    EXPECT_TRUE(animation.IsPlaying("Spin")); // loops
    // Spin lasts 32 frames, so 40 frames are one full loop and 8 more. Time is in seconds here,
    // not normalised.
    EXPECT_FLOAT_EQ(animation.Time(), 8 / 64.0f);

    EXPECT_TRUE(animation.Play("Wave"));
    // Wave lasts 16 frames: after 15 it still plays, and the next one ends it and clears the clip
    // name.
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    EXPECT_TRUE(animation.IsPlaying());
    engine.Step(kFrame);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.PlayingClip(), "");

    LogCapture log;
    // An unknown clip returns false with a warning; once a clip of that name is added, the same
    // call succeeds.
    EXPECT_FALSE(animation.Play("Jump"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Engine.Animation on 'Flag': there is no clip 'Jump'"));
    animation.AddClip("Jump", 1);
    EXPECT_TRUE(animation.Play("Jump"));
    EXPECT_EQ(animation.ClipCount(), 3);
    EXPECT_THROW(animation.AddClip("Bad", 0), ArgumentError);

    const JsonDocument bad = JsonDocument::Parse(
        R"({"name": "F", "components": [{"type": "Engine.Animation", "fields": {"clips": [{"name": "W", "length": -1}]}}]})",
        JsonSyntax::Strict);
    // A bad length raises ContentError from content, but ArgumentError from AddClip.
    EXPECT_THROW(detail::BuildObject(bad.Root(), "inline.json"), ContentError);
}
