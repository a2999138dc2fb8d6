/*
 * Drives coroutine sequences on a component frame by frame and checks when they resume, in which
 * order, and what ends them. Runner's coroutines append text with the current frame number to one
 * shared list. A test starts them through StartSequence, advances the fixture's engine with Step,
 * and compares that list with the expected one. Handles returned by StartSequence show whether a
 * sequence still runs. The last test leaves sequences aside and checks the time scale, the frame
 * times and the wall clock.
 */
#include "EngineTestSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::kFrame;
using ::testing::ElementsAre;

namespace {

// Records "<mark>@<frame>" as its sequences go.
class Runner : public Component {
public:
    // Kept in order of execution, so one comparison checks both the order and the frame of each
    // step.
    std::vector<std::string> marks;
    // Polled by the condition in Until; a test sets it between two frames.
    bool flag = false;
    // Raised by Guard's destructor, which makes the destruction of a suspended coroutine's locals
    // visible to the test.
    int destroyedLocals = 0;

    // The frame number is read at the moment of the call. It is 0 until the first Step, hence
    // "start@0".
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    // Calling a sequence method does not run its body yet: the first mark appears when
    // StartSequence takes the result.
    Sequence NextFrames() {
        Mark("start");
        co_await WaitNextFrame();
        Mark("next");
        co_await WaitNextFrame();
        Mark("next");
    }
    Sequence Seconds(double seconds) {
        co_await WaitSeconds(seconds);
        Mark("seconds");
    }
    Sequence Unscaled(double seconds) {
        co_await WaitUnscaledSeconds(seconds);
        Mark("unscaled");
    }
    Sequence Until() {
        co_await WaitUntil([this] { return flag; });
        Mark("until");
    }
    Sequence EndOfFrame() {
        co_await WaitEndOfFrame();
        Mark("end");
    }
    Sequence Physics() {
        co_await WaitPhysicsStep();
        // Asks at resume time, so the text tells whether the wait came back inside a physics step
        // or elsewhere in the frame.
        Mark(Time::InPhysicsStep() ? "physics(in step)" : "physics");
    }
    Sequence EndsAtOnce() {
        Mark("instant");
        // Makes this function a coroutine although it waits for nothing.
        co_return;
    }
    Sequence Inner() {
        Mark("inner");
        co_await WaitNextFrame();
        Mark("inner-done");
    }
    Sequence Outer() {
        Mark("outer");
        // A sequence can be awaited directly, without StartSequence; its body runs inside this
        // one's step up to its first wait.
        co_await Inner();
        Mark("outer-resumed");
        co_await EndsAtOnce();
        Mark("outer-done");
    }
    // A local whose destructor runs when the coroutine frame is destroyed, even if the body never
    // reaches its end.
    struct Guard {
        // Not owned. The destructor writes through it, so the runner must still exist when the
        // coroutine frame is freed.
        Runner* runner;
        ~Guard() { ++runner->destroyedLocals; }
    };
    Sequence Forever() {
        Guard guard{this};
        // Never finishes by itself, so a test that sees it ended knows that something stopped it.
        while (true) {
            co_await WaitNextFrame();
            Mark("tick");
        }
    }
    Sequence Throws() {
        Mark("before");
        co_await WaitNextFrame();
        // Comes after a wait, so the exception leaves the body during an engine step and not
        // inside StartSequence.
        throw std::runtime_error("sequence failed");
    }
    Sequence AwaitLoad(std::shared_ptr<AsyncOperation> operation) {
        co_await operation;
        Mark("loaded");
    }
    // Marks the place of Update within the frame, against which the resume points are compared.
    void Update() override { Mark("update"); }
};

class Custom final : public Wait {
public:
    explicit Custom(int* checks) : checks_(checks) {}
    // Counts first, then compares: the asks give 1, 2 and 3, so the third one ends the wait.
    bool KeepWaiting() override { return ++*checks_ < 3; }

private:
    // Points at the test's own counter, which must outlive the wait.
    int* checks_;
};

} // namespace

#include "engine/core/Registration.h"
// The name given here is the one that shows up in the logged message for a failed sequence.
ENGINE_TYPE(Runner, "Test.Runner", engine::Component);

class Sequences : public ::testing::Test {
protected:
    Runner& Make() {
        Object& object = Object::Create("Runner");
        return object.AddComponent<Runner>();
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "update" drops "update@1" but keeps "until@2".
    std::vector<std::string> Without(const std::vector<std::string>& marks, const std::string& prefix) {
        std::vector<std::string> kept;
        for (const auto& mark : marks) {
            if (mark.rfind(prefix, 0) != 0) kept.push_back(mark);
        }
        return kept;
    }
    // The test framework builds a new fixture per test, so each one begins at frame 0.
    Engine engine;
};

TEST_F(Sequences, FirstStepRunsInsideStartAndFrameWaitsResumeAfterUpdate) {
    Runner& runner = Make();
    SequenceHandle handle = runner.StartSequence(runner.NextFrames());
    EXPECT_THAT(runner.marks, ElementsAre("start@0"));
    EXPECT_TRUE(handle.IsRunning());
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_THAT(runner.marks, ElementsAre("start@0", "update@1", "next@1", "update@2", "next@2"));
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop(); // harmless once ended
}

TEST_F(Sequences, ASequenceEndingInItsFirstStepHasEndedWhenStartReturns) {
    Runner& runner = Make();
    SequenceHandle handle = runner.StartSequence(runner.EndsAtOnce());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(runner.marks, ElementsAre("instant@0"));
}

TEST_F(Sequences, TimeWaitsUseTheirClock) {
    Runner& runner = Make();
    runner.StartSequence(runner.Seconds(0.0625)); // four frames of 1/64
    runner.StartSequence(runner.Seconds(0));      // one frame
    runner.StartSequence(runner.Unscaled(0.03125));
    // Game time now stands still: frames 1 to 3 add nothing to the 0.0625 second wait, while
    // 0.03125 unscaled seconds pass in two frames.
    Time::SetScale(0);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"), ElementsAre("seconds@1", "unscaled@2"))
        << "a zero wait takes one frame; the unscaled one goes on at scale 0";
    Time::SetScale(1);
    // Frames 4 to 7 supply the four scaled frames, so the long wait ends at frame 7.
    for (int i = 0; i < 4; ++i) engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"), ElementsAre("seconds@1", "unscaled@2", "seconds@7"));
}

TEST_F(Sequences, ConditionsCustomWaitsEndOfFrameAndPhysics) {
    Runner& runner = Make();
    runner.StartSequence(runner.Until());
    runner.StartSequence(runner.EndOfFrame());
    engine.Step(kFrame);
    // Set between steps, so the condition first holds in frame 2, where the sequence resumes after
    // Update.
    runner.flag = true;
    engine.Step(kFrame);
    EXPECT_THAT(runner.marks, ElementsAre("update@1", "end@1", "update@2", "until@2"))
        << "started before the first frame, the end-of-frame wait resumes at step 8 of frame 1";

    Time::SetFixedStep(1.0f / 32.0f); // a fixed step every other frame
    runner.marks.clear();
    runner.StartSequence(runner.Physics());
    engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"), ElementsAre());
    engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"), ElementsAre("physics(in step)@4"));

    int checks = 0;
    // State comes in as parameters because a coroutine copies those into its own frame, whereas
    // lambda captures stay in the closure object.
    auto waitCustom = [](Runner* self, int* counter) -> Sequence {
        co_await Custom(counter);
        self->Mark("custom");
    };
    runner.marks.clear();
    runner.StartSequence(waitCustom(&runner, &checks));
    // Frames 5, 6 and 7 bring the counter to 3.
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"), ElementsAre("custom@7")) << "asked once per frame";
    EXPECT_EQ(checks, 3);
}

TEST_F(Sequences, NestedSequenceResumesTheOuterInTheStepItEnds) {
    Runner& runner = Make();
    runner.StartSequence(runner.Outer());
    EXPECT_THAT(runner.marks, ElementsAre("outer@0", "inner@0"));
    // One step is enough for the whole chain: Inner waits one frame, and awaiting EndsAtOnce costs
    // none.
    engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"),
                ElementsAre("outer@0", "inner@0", "inner-done@1", "outer-resumed@1", "instant@1", "outer-done@1"));
}

TEST_F(Sequences, StoppingByDeactivationDisableDestroyAndHandle) {
    Runner& runner = Make();
    // Lets the test see the component's destruction, after which the plain reference may not be
    // used.
    Ref<Runner> handle = runner;
    SequenceHandle forever = runner.StartSequence(runner.Forever());
    engine.Step(kFrame);
    runner.Owner().SetActive(false);
    EXPECT_FALSE(forever.IsRunning());
    EXPECT_EQ(runner.destroyedLocals, 1) << "the coroutine frame is freed when it stops";
    runner.Owner().SetActive(true);
    // Frame 2 would have added "tick@2" if the sequence had come back with its object.
    engine.Step(kFrame);
    EXPECT_THAT(Without(runner.marks, "update"), ElementsAre("tick@1")) << "re-enabling does not resume it";

    SequenceHandle second = runner.StartSequence(runner.Forever());
    // Disables just the component; its object stays active, and that alone ends the sequence.
    runner.SetEnabled(false);
    EXPECT_FALSE(second.IsRunning());

    runner.SetEnabled(true);
    SequenceHandle third = runner.StartSequence(runner.Forever());
    third.Stop();
    EXPECT_FALSE(third.IsRunning());

    SequenceHandle fourth = runner.StartSequence(runner.Forever());
    SequenceHandle fifth = runner.StartSequence(runner.NextFrames());
    runner.StopAllSequences();
    EXPECT_FALSE(fourth.IsRunning());
    EXPECT_FALSE(fifth.IsRunning());

    SequenceHandle sixth = runner.StartSequence(runner.Forever());
    runner.Owner().DestroyImmediate();
    // The handle may still be asked after its component is gone.
    EXPECT_FALSE(sixth.IsRunning());
    EXPECT_EQ(handle, nullptr);
}

TEST_F(Sequences, StartingOnAnInactiveComponentLogsAndReturnsAnEndedHandle) {
    Runner& runner = Make();
    runner.SetEnabled(false);
    LogCapture log;
    SequenceHandle handle = runner.StartSequence(runner.NextFrames());
    EXPECT_FALSE(handle.IsRunning());
    // NextFrames marks as its first action, so an empty list proves that its body never began.
    EXPECT_TRUE(runner.marks.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Sequences, AnExceptionEndsThatSequenceOnly) {
    Runner& runner = Make();
    LogCapture log;
    SequenceHandle failing = runner.StartSequence(runner.Throws());
    SequenceHandle other = runner.StartSequence(runner.Forever());
    engine.Step(kFrame);
    EXPECT_FALSE(failing.IsRunning());
    // Surviving the frame in which the other sequence threw shows that the exception did not
    // spread.
    EXPECT_TRUE(other.IsRunning());
    // Must be an assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(log.Entries()[0].message, "sequence failed (in Test.Runner.sequence on 'Runner')");
}

TEST_F(Sequences, TimeScaleAndClocks) {
    LogCapture log;
    // A negative and an infinite scale are both refused: each logs an error and the scale stays 1.
    Time::SetScale(-1);
    Time::SetScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    Time::SetScale(0.5f);
    // A quarter second at half scale gives 0.125 of game time, while unscaled time and the 250
    // ticks follow the full step. These fractions are exact in binary, so exact comparison works.
    engine.Step(0.25);
    EXPECT_EQ(Time::DeltaTime(), 0.125f);
    EXPECT_EQ(Time::GameTime(), 0.125f);
    EXPECT_EQ(Time::UnscaledTime(), 0.25f);
    EXPECT_EQ(Time::TickCount(), 250);
    EXPECT_EQ(Time::FrameCount(), 1);

    const int64_t start = Clock::UtcNow().ToUnixSeconds();
    Clock::Jump(TimeSpan::FromHours(-2));
    EXPECT_EQ(Clock::UtcNow().ToUnixSeconds(), start - 7200);
    // The offset changes the hour that is read, not the instant: Unix seconds stay equal while the
    // local hour is two ahead, modulo 24.
    Clock::SetLocalOffsetMinutes(120);
    EXPECT_EQ(Clock::LocalNow().ToUnixSeconds(), Clock::UtcNow().ToUnixSeconds());
    EXPECT_EQ(Clock::LocalNow().Hour(), (Clock::UtcNow().Hour() + 2) % 24);
}
