/*
 * Checks the promises that stand for waits: durations, frames, conditions, physics steps,
 * sequences, tweens and asynchronous operations. A test starts a wait, steps the engine by hand,
 * and often reads from the marks in which frame a callback ran. Those expectations are exact frame
 * numbers, counted from 0 in a new engine, so adding or dropping a Steps call shifts the ones
 * after it. Frame and condition waits run on a context component and depend on it staying active;
 * tween promises hang on the tween's completion callback instead.
 */
#include "foundation/kit/AsyncOperations.h"
#include "foundation/kit/KitTweens.h"
#include "foundation/kit/PromiseTools.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using Orvane::Kit::PromiseTools;
using Orvane::Kit::Promises;
using ::testing::ElementsAre;

namespace {

constexpr double kFrame = 1.0 / 64.0; // exact in binary, so time boundaries land on frames
constexpr float kFourFrames = 4.0f / 64.0f;

// A context for waits that can also run code inside a physics step.
class PromiseContext : public engine::Component {
public:
    std::function<void()> onPhysicsStep;
    void PhysicsStep() override {
        if (onPhysicsStep) onPhysicsStep();
    }
};

// Marks "<what>@<frame>" into a list, so tests read when each thing happened.
struct Marks {
    std::vector<std::string> list;
    // The frame is read when the returned callback runs, not when At is called: At("real") run in
    // frame 4 adds "real@4". The callback holds a pointer to this Marks, which must still be alive
    // and in place at that time.
    std::function<void()> At(std::string what) {
        return [this, what] { list.push_back(what + "@" + std::to_string(engine::Time::FrameCount())); };
    }
};

// The wait and the mark are taken by value because a coroutine keeps its own copies of such
// parameters while suspended; references to a caller's temporaries would dangle by the time it
// resumes.
engine::Sequence AwaitThenMark(Orvane::Kit::PromiseYieldInstruction wait, std::function<void()> mark) {
    co_await wait;
    mark();
}

engine::Sequence TwoFramesThenMark(std::function<void()> mark) {
    co_await engine::WaitNextFrame();
    co_await engine::WaitNextFrame();
    mark();
}

class PromiseToolsTest : public ::testing::Test {
protected:
    PromiseContext& MakeContext() {
        return engine::Object::Create("Context").AddComponent<PromiseContext>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    engine::Engine engine;
    Marks marks;
};

} // namespace

ENGINE_TYPE(PromiseContext, "Test.Kit.PromiseContext", engine::Component);

TEST_F(PromiseToolsTest, DurationsOfZeroOrLessAreAlreadyResolved) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        bool ran = false;
        PromiseTools::Duration(duration).Then([&] { ran = true; });
        EXPECT_TRUE(ran);
        engine::Resolver<> source;
        EXPECT_TRUE(Promises::Duration(source.GetPromise(), duration) == source.GetPromise()) << "the same promise";
    }
    EXPECT_EQ(engine::Tweens::PlayingCount(), 0) << "no timer for an empty wait";
}

TEST_F(PromiseToolsTest, DurationRunsOnGameOrRealTime) {
    engine::Time::SetScale(0);
    PromiseTools::Duration(kFourFrames, false).Then(marks.At("real"));
    PromiseTools::Duration(kFourFrames, true).Then(marks.At("game"));
    PromiseTools::Duration(kFourFrames).Then(marks.At("default"));
    // Forty frames pass at scale 0, and only the real-time timer reaches its four. The other two
    // start counting after frame 40 and end at 40 + 4 = 44, which also shows that the one-argument
    // form uses game time.
    Steps(40);
    EXPECT_THAT(marks.list, ElementsAre("real@4")) << "game time stands still at scale 0";
    engine::Time::SetScale(1);
    Steps(4);
    EXPECT_THAT(marks.list, ElementsAre("real@4", "game@44", "default@44"));
}

TEST_F(PromiseToolsTest, BadDurationsAreArgumentErrors) {
    // NaN compares false with everything, so a plain check for zero or less doesn't catch it. The
    // error comes out of the call itself, not as a rejected promise.
    EXPECT_THROW(PromiseTools::Duration(std::numeric_limits<float>::quiet_NaN()), engine::ArgumentError);
    EXPECT_THROW(PromiseTools::Duration(std::numeric_limits<float>::infinity()), engine::ArgumentError);
}

TEST_F(PromiseToolsTest, ChainedDurationStartsWhenThePromiseResolves) {
    engine::Resolver<> source;
    // The two-frame timer starts at the resolution in frame 5 and ends in frame 7; started at the
    // call, it would have ended in frame 2.
    Promises::Duration(source.GetPromise(), 2.0f / 64.0f, false).Then(marks.At("after"));
    Steps(5);
    EXPECT_TRUE(marks.list.empty());
    source.Resolve();
    Steps(2);
    EXPECT_THAT(marks.list, ElementsAre("after@7"));

    engine::Resolver<> failing;
    engine::Promise<> chain = Promises::Duration(failing.GetPromise(), 1.0f);
    failing.Reject(engine::StateError("no"));
    EXPECT_TRUE(chain.IsRejected());
    EXPECT_EQ(engine::Tweens::PlayingCount(), 0) << "a rejection starts no timer";
    chain.Catch([](std::exception_ptr) {});
}

// The timer is itself a tween, so killing all tweens takes its completion away, and the promise is
// neither resolved nor rejected. Ten more frames go well past the four it asked for.
TEST_F(PromiseToolsTest, KillingEveryTweenLeavesADurationPending) {
    engine::Promise<> timer = PromiseTools::Duration(kFourFrames);
    Steps(1);
    engine::Tweens::KillAll();
    Steps(10);
    EXPECT_TRUE(timer.IsPending());
}

TEST_F(PromiseToolsTest, FrameWaitsResolveOnTheNthFrame) {
    PromiseContext& context = MakeContext();
    // Four steps a round outlast the longest wait of 3, so each callback runs while the local it
    // writes to still exists. The first round starts in frame 0 and resolves in 3; the third
    // starts in frame 8 and resolves there.
    for (int frames : {3, 1, 0, -2}) {
        SCOPED_TRACE(frames);
        const int64_t start = engine::Time::FrameCount();
        engine::Promise<> wait = PromiseTools::WaitFrames(context, frames);
        EXPECT_EQ(wait.IsResolved(), frames <= 0) << "zero or less: resolved when the call returns";
        int64_t resolvedAt = -1;
        wait.Then([&] { resolvedAt = engine::Time::FrameCount(); });
        Steps(4);
        EXPECT_EQ(resolvedAt, start + std::max(frames, 0));
    }
    marks.list.clear();
    const int64_t start = engine::Time::FrameCount();
    PromiseTools::WaitFrame(context).Then(marks.At("one"));
    Steps(2);
    EXPECT_THAT(marks.list, ElementsAre("one@" + std::to_string(start + 1)));
}

TEST_F(PromiseToolsTest, WaitUntilChecksAtOnceThenOncePerFrame) {
    PromiseContext& context = MakeContext();
    int checks = 0;
    bool flag = false;
    PromiseTools::WaitUntil(context, [&] {
        ++checks;
        return flag;
    }).Then(marks.At("until"));
    // One check runs in the call and two in the next two frames; the fourth, in frame 3, finds the
    // flag set. Setting the flag resolves nothing by itself.
    EXPECT_EQ(checks, 1);
    Steps(2);
    EXPECT_EQ(checks, 3);
    flag = true;
    Steps(1);
    EXPECT_THAT(marks.list, ElementsAre("until@3"));
    Steps(2);
    EXPECT_EQ(checks, 4) << "no checks after it held";
}

TEST_F(PromiseToolsTest, WaitUntilAlreadyTrueStartsNoSequence) {
    PromiseContext& context = MakeContext();
    context.SetEnabled(false); // starting a sequence on it would log an error
    engine::LogCapture log;
    EXPECT_TRUE(PromiseTools::WaitUntil(context, [] { return true; }).IsResolved());
    EXPECT_TRUE(log.IsQuiet());
    EXPECT_THROW(PromiseTools::WaitUntil(context, nullptr), engine::ReferenceError);
    EXPECT_THROW(Promises::WaitUntil(engine::Promise<>::Resolved(), context, nullptr), engine::ReferenceError);
}

// Three ways to lose a wait: its component is disabled, its object is destroyed, or its object is
// inactive before the wait starts. None of them rejects the promise, so a caller gets no signal.
TEST_F(PromiseToolsTest, AStoppedContextLeavesItsWaitPending) {
    PromiseContext& disabled = MakeContext();
    PromiseContext& destroyed = MakeContext();
    PromiseContext& inactive = MakeContext();
    engine::Promise<> a = PromiseTools::WaitFrames(disabled, 2);
    // True from frame 3 on, and five frames are stepped, so this wait would resolve if its context
    // were still there.
    engine::Promise<> b = PromiseTools::WaitUntil(destroyed, [] { return engine::Time::FrameCount() >= 3; });
    inactive.Owner().SetActive(false);
    engine::LogCapture log;
    engine::Promise<> c = PromiseTools::WaitFrames(inactive, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "the engine refuses a sequence on an inactive object";
    disabled.SetEnabled(false);
    destroyed.Owner().DestroyImmediate();
    Steps(5);
    for (const engine::Promise<>& wait : {a, b, c}) EXPECT_TRUE(wait.IsPending());
}

TEST_F(PromiseToolsTest, WaitFixedUpdateInsideAndOutsideThePhysicsStep) {
    engine::Time::SetFixedStep(static_cast<float>(kFrame)); // one fixed step per frame
    PromiseContext& context = MakeContext();
    std::vector<bool> inside;
    context.onPhysicsStep = [&] {
        // Asked during a physics step, the wait counts the running step and is resolved on return;
        // asked outside, it ends in the next physics step, here in frame 1.
        inside.push_back(PromiseTools::WaitFixedUpdate(context).IsResolved());
        context.onPhysicsStep = nullptr;
    };
    PromiseTools::WaitFixedUpdate(context).Then(marks.At("outside"));
    Steps(1);
    EXPECT_THAT(inside, ElementsAre(true));
    EXPECT_THAT(marks.list, ElementsAre("outside@1"));
}

TEST_F(PromiseToolsTest, ChainedFrameAndConditionWaitsStartAfterThePromise) {
    PromiseContext& context = MakeContext();
    engine::Resolver<> source;
    bool flag = false;
    // The source resolves in frame 3, so one and two frames later mean 4 and 5. The condition gets
    // its first check in the resolution, with the flag already set, and so comes first although it
    // was chained last.
    Promises::WaitFrames(source.GetPromise(), context, 2).Then(marks.At("frames"));
    Promises::WaitFrame(source.GetPromise(), context).Then(marks.At("frame"));
    Promises::WaitUntil(source.GetPromise(), context, [&] { return flag; }).Then(marks.At("until"));
    Steps(3);
    EXPECT_TRUE(marks.list.empty());
    flag = true;
    source.Resolve();
    Steps(2);
    EXPECT_THAT(marks.list, ElementsAre("until@3", "frame@4", "frames@5"))
        << "a condition true at the resolution resolves inside it";

    PromiseContext& gone = MakeContext();
    engine::Resolver<> later;
    engine::Promise<> chain = Promises::WaitFrames(later.GetPromise(), gone, 1);
    // The context dies before the wait has started, unlike a wait cut short: when the promise
    // resolves there is nothing to run the wait on, and the chain rejects instead of staying
    // pending.
    gone.Owner().DestroyImmediate();
    later.Resolve();
    ASSERT_TRUE(chain.IsRejected());
    EXPECT_THROW(std::rethrow_exception(chain.Reason()), engine::ReferenceError);
    chain.Catch([](std::exception_ptr) {});
}

TEST_F(PromiseToolsTest, ThenSequenceRunsTheSequenceAfterThePromise) {
    PromiseContext& context = MakeContext();
    engine::Resolver<> source;
    // The factory is called after the resolution in frame 2, so the sequence's two frames end in
    // 4, and the chained promise resolves in that same frame after the sequence's last step.
    Promises::ThenSequence(source.GetPromise(), [&] { return TwoFramesThenMark(marks.At("inner")); }, context)
        .Then(marks.At("done"));
    Steps(2);
    EXPECT_TRUE(marks.list.empty());
    source.Resolve();
    Steps(2);
    EXPECT_THAT(marks.list, ElementsAre("inner@4", "done@4"));

    // This lambda has no co_await, so it is a plain function that throws when called, before any
    // sequence exists. The error becomes the chain's rejection.
    engine::Promise<> failed = Promises::ThenSequence(
        engine::Promise<>::Resolved(), []() -> engine::Sequence { throw engine::StateError("no sequence"); }, context);
    EXPECT_TRUE(failed.IsRejected());
    failed.Catch([](std::exception_ptr) {});
}

TEST_F(PromiseToolsTest, WaitUntilCompletionResumesAtTheCheckAfterResolution) {
    PromiseContext& context = MakeContext();
    engine::Resolver<> source;
    // The sequence goes on in a frame step and not in the resolution: resolved after frame 3, it
    // resumes in 4, and a promise that was resolved from the start still costs one frame.
    context.StartSequence(AwaitThenMark(Promises::WaitUntilCompletion(source.GetPromise()), marks.At("resumed")));
    context.StartSequence(AwaitThenMark(Promises::WaitUntilCompletion(engine::Promise<>::Resolved()), marks.At("ready")));
    Steps(3);
    EXPECT_THAT(marks.list, ElementsAre("ready@1"));
    source.Resolve();
    EXPECT_THAT(marks.list, ElementsAre("ready@1")) << "not inside the resolution";
    Steps(1);
    EXPECT_THAT(marks.list, ElementsAre("ready@1", "resumed@4"));
}

TEST_F(PromiseToolsTest, ARejectedPromiseKeepsWaitUntilCompletionPending) {
    PromiseContext& context = MakeContext();
    engine::Resolver<> bare;
    engine::Resolver<> caught;
    // A rejection doesn't count as completion, so this sequence never reaches its mark.
    context.StartSequence(AwaitThenMark(Promises::WaitUntilCompletion(bare.GetPromise()), marks.At("bare")));
    // How callers that can see a rejection wait: on the caught chain, which always resolves.
    context.StartSequence(AwaitThenMark(
        Promises::WaitUntilCompletion(caught.GetPromise().Catch([](std::exception_ptr) {})), marks.At("caught")));
    engine::LogCapture log;
    bare.Reject(engine::StateError("gift failed"));
    caught.Reject(engine::StateError("gift failed"));
    Steps(5);
    EXPECT_THAT(marks.list, ElementsAre("caught@1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u) << "the unhooked rejection is logged, not lost";
}

TEST_F(PromiseToolsTest, TweenPromiseRunsTheKeptCallbackFirst) {
    engine::Object& box = engine::Object::Create("Box");
    engine::Tween tween = engine::Tweens::MoveX(box, 1, kFourFrames).OnComplete(marks.At("kept"));
    // Taking the promise keeps the callback that is already set and runs it before resolving. The
    // reverse order, OnComplete after GetPromise, cuts the promise off, as the next test shows.
    Orvane::Kit::Tweens::GetPromise(tween).Then(marks.At("promise"));
    Steps(4);
    EXPECT_THAT(marks.list, ElementsAre("kept@4", "promise@4"));

    try {
        Orvane::Kit::Tweens::GetPromise(engine::Tween());
        FAIL() << "no error";
    } catch (const engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Tween is null");
    }
}

TEST_F(PromiseToolsTest, KilledOrReplacedTweensNeverResolve) {
    // Callers must never kill a tween they wait on: these promises stay pending for good.
    engine::Object& box = engine::Object::Create("Box");
    engine::Tween killed = engine::Tweens::MoveX(box, 1, kFourFrames);
    engine::Tween replaced = engine::Tweens::MoveY(box, 1, kFourFrames);
    engine::Object& gone = engine::Object::Create("Gone");
    engine::Tween targetGone = engine::Tweens::MoveZ(gone, 1, kFourFrames);
    engine::Tween completedByKill = engine::Tweens::Scale(box, 2.0f, kFourFrames);
    std::vector<engine::Promise<>> pending = {Orvane::Kit::Tweens::GetPromise(killed),
                                              Orvane::Kit::Tweens::GetPromise(replaced),
                                              Orvane::Kit::Tweens::GetPromise(targetGone)};
    engine::Promise<> completed = Orvane::Kit::Tweens::GetPromise(completedByKill);
    // Takes the place of the completion callback that would resolve the promise; the tween itself
    // still ends in frame 4.
    replaced.OnComplete(marks.At("replacement"));
    Steps(1);
    killed.Kill();
    completedByKill.Kill(true);
    gone.DestroyImmediate();
    Steps(6);
    EXPECT_THAT(marks.list, ElementsAre("replacement@4"));
    for (const engine::Promise<>& promise : pending) EXPECT_TRUE(promise.IsPending());
    EXPECT_TRUE(completed.IsResolved()) << "a kill that completes runs the completion";
}

TEST_F(PromiseToolsTest, ARecyclableSequenceResolvesOnce) {
    engine::Object& box = engine::Object::Create("Box");
    int cycles = 0;
    engine::TweenSequence sequence = engine::Tweens::NewSequence(box).AppendInterval(2.0f / 64.0f).Recyclable();
    sequence.OnComplete([&] { ++cycles; });
    int resolved = 0;
    Orvane::Kit::Tweens::GetPromise(sequence).Then([&] { ++resolved; });
    engine::LogCapture log;
    Steps(2);
    // The sequence ended in frame 2 and ends again in frame 4. The kept callback counts both
    // rounds, while the second completion finds the promise resolved and passes without a log
    // entry.
    sequence.Restart();
    Steps(3);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(log.IsQuiet());
}

namespace {

// A content root holding one empty scene, for a real asynchronous load.
std::filesystem::path EmptySceneAssets() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("kit_timing_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // Scene index 0 in the test is the first entry of this list. Each temporary stream closes at
    // the end of its statement, so the files are complete before the path is returned.
    std::ofstream(root / "scenes" / "build.json") << R"(["scenes/Empty.json"])";
    std::ofstream(root / "scenes" / "Empty.json") << R"({"name": "Empty", "objects": []})";
    return root;
}

} // namespace

TEST(AsyncOperationsTest, ResolvesWhenTheOperationIsDone) {
    engine::EngineSettings settings;
    settings.assets = EmptySceneAssets();
    engine::Engine engine(settings);
    auto load = engine::Scenes::LoadAsync(0, engine::LoadMode::Additive);
    engine::Promise<> loaded = Orvane::Kit::AsyncOperations::GetPromise(load);
    EXPECT_TRUE(loaded.IsPending());
    engine.Step(kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(loaded.IsResolved());
    EXPECT_TRUE(Orvane::Kit::AsyncOperations::GetPromise(load).IsResolved()) << "already done: resolved at once";

    engine::LogCapture log; // the engine logs the refused unload
    // The build list has one entry, so index 5 names no scene. The refused unload still gives an
    // operation, and its promise resolves: it tells that the operation ended, not that it worked.
    auto failedUnload = engine::Scenes::UnloadAsync(5);
    EXPECT_TRUE(Orvane::Kit::AsyncOperations::GetPromise(failedUnload).IsResolved());
    EXPECT_THROW(Orvane::Kit::AsyncOperations::GetPromise(nullptr), engine::ArgumentError);
    std::filesystem::remove_all(settings.assets);
}
