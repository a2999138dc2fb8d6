/*
 * Exercises the coroutine helpers by stepping an engine frame by frame and checking what ran,
 * when, and whether completion callbacks fired. Test routines append a label with the current
 * frame number to one shared list, so an expected list fixes both order and timing. The fixture
 * clears that list and adds a host component, which owns the routines started through the
 * extension functions. The returned state object is then used to watch, pause or stop a routine. A
 * routine's first step runs inside the starting call, so callbacks have to be attached with that
 * in mind.
 */
#include "foundation/utilities/Coroutine.h"
#include "foundation/utilities/CoroutineHandler.h"
#include "foundation/utilities/CoroutineHandlerExtension.h"
#include "foundation/utilities/CoroutineState.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Pellarin::Utilities;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pair;

namespace {

constexpr double kFrame = 1.0 / 64.0;

class Host : public engine::Component {};

// The list is a function-local static and outlives each fixture, so without the clear in the
// fixture's constructor marks from one test would show up in the next.
std::vector<std::string>& Marks() {
    static std::vector<std::string> marks;
    return marks;
}
void Mark(const std::string& what) { Marks().push_back(what + "@" + std::to_string(engine::Time::FrameCount())); }

Coroutine Inner() {
    Mark("inner");
    co_yield engine::WaitNextFrame();
    Mark("inner-done");
}

engine::Sequence EngineSequence() {
    Mark("sequence");
    co_await engine::WaitNextFrame();
    Mark("sequence-done");
}

Coroutine Steps() {
    Mark("a");
    co_yield engine::WaitNextFrame();
    Mark("b");
    co_yield Inner();
    Mark("c");
    co_yield EngineSequence();
    Mark("d");
    co_yield engine::WaitNextFrame();
    Mark("e");
}

// The wait before the throw lets the starting call return normally, which gives the test time to
// attach its completion callback before the failure.
Coroutine Throws() {
    Mark("before");
    co_yield engine::WaitNextFrame();
    throw std::runtime_error("routine failed");
}

} // namespace

// The registration stands at global scope, so the unnamed namespace is closed before it and
// reopened after it. Host is still visible here because the names of an unnamed namespace reach
// the enclosing scope.
ENGINE_TYPE(Host, "Test.TimedSequence.Host", engine::Component);

namespace {

class TimedSequence : public ::testing::Test {
protected:
    TimedSequence() {
        Marks().clear();
        host = &engine::Object::Create("Host").AddComponent<Host>();
    }
    void Frames(int count, double length = kFrame) {
        for (int i = 0; i < count; ++i) engine.Step(length);
    }
    engine::Engine engine;
    Host* host = nullptr;
};

// Starting or finishing a nested routine costs no extra frame; only the waits do. Frame 1
// therefore holds both b and the start of inner, and frame 2 holds inner-done, c and the start of
// the sequence. Four waits in all put e at frame 4.
TEST_F(TimedSequence, DrivesWaitsNestedRoutinesAndSequencesInOrder) {
    auto state = CoroutineHandlerExtension::HandleCoroutine(*host, Steps());
    int finished = 0;
    state->OnComplete([&] { ++finished; });
    EXPECT_THAT(Marks(), ElementsAre("a@0")) << "the first step runs within the call";
    EXPECT_TRUE(state->Running());
    Frames(4);
    EXPECT_THAT(Marks(), ElementsAre("a@0", "b@1", "inner@1", "inner-done@2", "c@2", "sequence@2", "sequence-done@3",
                                     "d@3", "e@4"));
    EXPECT_FALSE(state->Running());
    EXPECT_FALSE(state->Stopped());
    EXPECT_EQ(finished, 1);
}

TEST_F(TimedSequence, UpdateForSecondsClampsTheElapsedAndShortensTheLastDelta) {
    std::vector<std::pair<float, float>> calls;
    auto record = [&](float delta, float elapsed) { calls.emplace_back(delta, elapsed); };

    auto once = CoroutineHandlerExtension::UpdateForSeconds(*host, 0, record);
    EXPECT_FALSE(once->Running()) << "a zero span calls once and ends";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, 0.0f);

    calls.clear();
    engine::Time::SetFixedStep(0.1f); // long frames, without dropping physics time
    engine.Step(0.4); // so the first call's delta is a frame's too
    // The first call comes at once with elapsed 0, then 0.4 and 0.8. The next frame would reach
    // 1.2, so elapsed is cut to 1.0 and the delta to the 0.2 s that were left. That takes three
    // frames; the fourth shows that no further call follows.
    auto span = CoroutineHandlerExtension::UpdateForSeconds(*host, 1, record);
    Frames(4, 0.4);
    EXPECT_FALSE(span->Running());
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_THAT(calls[0], Pair(FloatEq(0.4f), FloatEq(0.0f)));
    EXPECT_THAT(calls[1], Pair(FloatEq(0.4f), FloatEq(0.4f)));
    EXPECT_THAT(calls[2], Pair(FloatEq(0.4f), FloatEq(0.8f)));
    EXPECT_THAT(calls[3], Pair(FloatEq(0.2f), FloatEq(1.0f)));
}

TEST_F(TimedSequence, PhysicsLoopsStartAStepLaterThanFrameLoops) {
    // Four frames of 1/64 s make two physics steps of 0.03125 s. The frame loop ends when its
    // callback sees 0.03125, no longer below 0.03, and the step loop when it sees 0.0625. In frame
    // 2 both are due, and the physics step comes first.
    engine::Time::SetFixedStep(1.0f / 32.0f); // a step every other frame
    std::vector<std::string> calls;
    auto frames = CoroutineHandlerExtension::HandleCoroutine(*host, CoroutineHandlerExtension::UpdateWhile(
                                                                        [&](float, float elapsed) {
                                                                            calls.push_back("frame " + std::to_string(elapsed));
                                                                            return elapsed < 0.03f;
                                                                        }));
    auto steps = CoroutineHandlerExtension::HandleCoroutine(*host, CoroutineHandlerExtension::FixedUpdateWhile(
                                                                       [&](float delta, float elapsed) {
                                                                           EXPECT_FLOAT_EQ(delta, 1.0f / 32.0f);
                                                                           calls.push_back("step " + std::to_string(elapsed));
                                                                           return elapsed < 0.06f;
                                                                       }));
    EXPECT_THAT(calls, ElementsAre("frame 0.000000")) << "the frame loop calls at once, the step loop not yet";
    Frames(4);
    EXPECT_THAT(calls, ElementsAre("frame 0.000000", "frame 0.015625", "step 0.031250", "frame 0.031250",
                                   "step 0.062500"));
    EXPECT_FALSE(frames->Running());
    EXPECT_FALSE(steps->Running());

    std::vector<float> elapsedSeen;
    // The returned state is dropped and the loop still runs. Its second step would reach 0.0625,
    // so elapsed is cut to 0.05; the other two steps within these eight frames add no calls.
    CoroutineHandlerExtension::FixedUpdateForSeconds(*host, 0.05f,
                                                     [&](float, float elapsed) { elapsedSeen.push_back(elapsed); });
    Frames(8);
    EXPECT_THAT(elapsedSeen, ElementsAre(FloatEq(0.03125f), FloatEq(0.05f)));
}

// Kept as the library has always had it: the loop waits WHILE the callback holds.
TEST_F(TimedSequence, WaitUntilEndsAtTheFirstFalseAndAnInstantEndLosesOnComplete) {
    int calls = 0;
    int finished = 0;
    // The callback is first asked within this call, where 1 < 3 holds, then once a frame. The
    // third call, in frame 2, returns false and ends the wait.
    auto waiting = CoroutineHandlerExtension::WaitUntil(*host, [&] { return ++calls < 3; });
    waiting->OnComplete([&] { ++finished; });
    Frames(1);
    EXPECT_TRUE(waiting->Running()) << "true keeps it waiting";
    Frames(1);
    EXPECT_FALSE(waiting->Running());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(finished, 1);

    auto instant = CoroutineHandlerExtension::WaitUntil(*host, [] { return false; });
    EXPECT_FALSE(instant->Running()) << "ended within its first step";
    instant->OnComplete([&] { ++finished; });
    Frames(3);
    EXPECT_EQ(finished, 1) << "chained after the end: never called";

    EXPECT_THROW(CoroutineHandlerExtension::WaitUntil(*host, nullptr), engine::ArgumentError);
}

TEST_F(TimedSequence, StopAndPauseActBetweenWaitsNotDuringThem) {
    int finished = 0;
    auto stopped = CoroutineHandlerExtension::WaitForSeconds(*host, 0.0625f); // four frames
    stopped->OnComplete([&] { ++finished; });
    Frames(1);
    stopped->Stop();
    EXPECT_TRUE(stopped->Stopped());
    EXPECT_FALSE(stopped->Running());
    Frames(2);
    EXPECT_EQ(finished, 0) << "the wait in progress runs out first";
    EXPECT_THROW(stopped->Start(*host), engine::StateError) << "still driven until then";
    // The fourth frame completes the 0.0625 s wait. Only then does the stopped routine finish, and
    // its completion callback still runs even though it was stopped.
    Frames(1);
    EXPECT_EQ(finished, 1);

    auto paused = CoroutineHandlerExtension::HandleCoroutine(*host, Steps());
    paused->Pause();
    Frames(3);
    EXPECT_THAT(Marks(), ElementsAre("a@4")) << "paused: looked at every frame, not advanced";
    EXPECT_TRUE(paused->Running());
    // The earlier wait ran out while the routine was paused, so b follows in the very next frame,
    // 8, with no new wait. Frames are counted from the start of the test, which is why a stands at
    // 4.
    paused->Resume();
    Frames(2);
    EXPECT_THAT(Marks(), ElementsAre("a@4", "b@8", "inner@8", "inner-done@9", "c@9", "sequence@9"));
    paused->Pause();
    paused->Stop();
    Frames(2);
    EXPECT_FALSE(paused->Running());
    EXPECT_THAT(Marks(), ElementsAre("a@4", "b@8", "inner@8", "inner-done@9", "c@9", "sequence@9", "sequence-done@10"))
        << "the sequence in progress ends; the routine goes no further";
}

TEST_F(TimedSequence, RoutinesEndWithTheirObjectAndOnErrors) {
    int finished = 0;
    auto state = CoroutineHandlerExtension::WaitForSeconds(*host, 1);
    state->OnComplete([&] { ++finished; });
    host->Owner().DestroyImmediate();
    EXPECT_FALSE(state->Running()) << "its sequence ended with the object";
    // 70 frames are about 1.09 s, longer than the one-second wait, so a routine that had survived
    // its object would have called back by now.
    Frames(70);
    EXPECT_EQ(finished, 0);

    Marks().clear();
    // A new host is needed because the fixture's `host` pointer dangles once its object has been
    // destroyed.
    Host& other = engine::Object::Create("Other").AddComponent<Host>();
    engine::LogCapture log;
    auto failing = CoroutineHandlerExtension::HandleCoroutine(other, Throws());
    failing->OnComplete([&] { ++finished; });
    Frames(1);
    EXPECT_FALSE(failing->Running());
    EXPECT_EQ(finished, 0) << "an error ends the routine without the finished callback";
    EXPECT_FALSE(log.Entries().empty());

    other.Owner().SetActive(false);
    auto refused = CoroutineHandlerExtension::WaitForEndOfFrame(other);
    EXPECT_FALSE(refused->Running()) << "an inactive component runs nothing";
}

TEST_F(TimedSequence, TheHandlerObjectIsMadeOnFirstUseAndAgainOnceGone) {
    CoroutineHandler& handler = CoroutineHandler::Instance();
    EXPECT_EQ(handler.Owner().Name(), "CoroutineHandler");
    EXPECT_EQ(&CoroutineHandler::Instance(), &handler);

    int finished = 0;
    CoroutineHandler::WaitForEndOfFrame()->OnComplete([&] { ++finished; });
    CoroutineHandler::WaitForFixedUpdate()->OnComplete([&] { ++finished; });
    Frames(2);
    EXPECT_EQ(finished, 2);

    handler.Owner().DestroyImmediate();
    // A new object may land at the old address, so the name is checked here and not the pointer.
    // The old `handler` reference must not be used any more.
    CoroutineHandler& again = CoroutineHandler::Instance();
    EXPECT_EQ(again.Owner().Name(), "CoroutineHandler");
    // A wait of zero seconds still lasts until the next frame, unlike UpdateForSeconds with a zero
    // span, which ends within the call.
    auto state = CoroutineHandler::WaitForSeconds(0);
    EXPECT_TRUE(state->Running());
    Frames(1);
    EXPECT_FALSE(state->Running());
}

} // namespace
