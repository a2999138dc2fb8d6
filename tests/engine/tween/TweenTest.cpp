/*
 * Drives tweens frame by frame through a real engine and compares target values, callback order
 * and handle state after chosen frames. A tween reads its start value when it begins, writes
 * during engine steps and ends by completing, by being killed, or by losing its target or owner.
 * Sequences place tweens, callbacks and intervals on one timeline and can loop or restart.
 * Durations are multiples of the exact frame length, so most expected values follow from counting
 * frames.
 */
#include "TweenStandIns.h"
#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace tweentest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Members are initialised in order, so the engine exists before the object below is created.
    // Its frame count starts afresh for each test, which the frame numbers in expected texts
    // depend on.
    Engine engine;
    Object& object = Object::Create("Mover");

    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(kFrame);
    }
};

} // namespace

// --- timing ----------------------------------------------------------------------------------------

TEST_F(TweenTest, ATweenMadeInAnUpdateGainsNoDeltaInItsOwnFrame) {
    Host& host = Object::Create("Host").AddComponent<Host>();
    std::vector<std::string> events;
    Tween tween;
    host.onUpdate = [&] {
        // Update runs again in later frames; without this guard each of them would start another
        // tween and replace the handle.
        if (Time::FrameCount() != 1) return;
        tween = Tweens::LocalMoveX(object, 1, 4 * kFramef).Ease(EaseKind::Linear).OnComplete([&] {
            events.push_back("complete@" + std::to_string(Time::FrameCount()));
        });
    };
    engine.Step(kFrame);
    EXPECT_EQ(object.LocalPosition().x, 0.0f); // the start value, applied at 0
    EXPECT_TRUE(tween.IsActive());
    Steps(3);
    // Frame 1 made the tween and added no time, so frames 2 to 4 are three quarters of its length.
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.75f);
    EXPECT_TRUE(events.empty());
    engine.Step(kFrame);
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
    // Made in frame 1 and four frames long, it ends in frame 5.
    EXPECT_THAT(events, ElementsAre("complete@5"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdateAndDelaysCountFromCreation) {
    int done = 0;
    Tweens::LocalMoveY(object, 5, 0).OnComplete([&] { ++done; });
    Tween delayed = Tweens::LocalMoveX(object, 2, 2 * kFramef).Ease(EaseKind::Linear).Delay(2 * kFramef);
    // Moves x to -1 after the tween is made but before it starts. A start value taken here would
    // give 0.5 at the halfway check below, instead of 1.5.
    object.SetLocalPosition({-1, object.LocalPosition().y, 0});
    engine.Step(kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object.LocalPosition().y, 5.0f);
    object.SetLocalPosition({1, 5, 0}); // moved during the delay: the tween starts from here
    // The second frame uses up the delay; the tween takes x = 1 as its start and has not moved
    // yet. The next two frames lead to 1.5 and then 2.
    engine.Step(kFrame);
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 1.5f);
    engine.Step(kFrame);
    EXPECT_EQ(object.LocalPosition().x, 2.0f);
    EXPECT_FALSE(delayed.IsActive());
}

TEST_F(TweenTest, ScaledAndUnscaledClocksAtTimeScaleZero) {
    Object& owner = Object::Create("Owner");
    std::vector<std::string> calls;
    Time::SetScale(0);
    Tweens::DelayedCall(owner, 2 * kFramef,
                        [&] { calls.push_back("scaled@" + std::to_string(Time::FrameCount())); });
    Tweens::DelayedCall(owner, 2 * kFramef, [&] {
        calls.push_back("unscaled@" + std::to_string(Time::FrameCount()));
    }).Unscaled();
    // With no delay and no owner, this call fires in the first frame.
    Tweens::DelayedCall(0, [&] { calls.push_back("free@" + std::to_string(Time::FrameCount())); }).Unscaled();
    Tween scaledMove = Tweens::LocalMoveX(object, 1, 2 * kFramef);
    Steps(3);
    EXPECT_THAT(calls, ElementsAre("free@1", "unscaled@2"));
    EXPECT_EQ(object.LocalPosition().x, 0.0f);
    // A tween on a stopped clock still counts as playing; it just gains no time.
    EXPECT_TRUE(scaledMove.IsPlaying());
    Time::SetScale(1);
    Steps(2);
    // The scaled call gained nothing in frames 1 to 3, so its two frames are 4 and 5.
    EXPECT_THAT(calls, ElementsAre("free@1", "unscaled@2", "scaled@5"));
    EXPECT_EQ(object.LocalPosition().x, 1.0f);

    // Killed through its owner; an owned call is no tween of the owner.
    Tween pending = Tweens::DelayedCall(owner, 1, [&] { calls.push_back("killed"); });
    EXPECT_FALSE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::KillTarget(owner), 1);
    EXPECT_FALSE(pending.IsActive());
    // The killed call was due after one second, which is 64 frames, so 70 frames would have shown
    // it firing.
    Steps(70);
    EXPECT_EQ(calls.size(), 3u);
}

// --- values ----------------------------------------------------------------------------------------

TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        float endZ;
        int steps; // of four
        float expectedZ;
    };
    // From 0 to 270 the short way is 90 degrees backwards, so halfway is -45, read as 315. With
    // full turns the halfway angle is 135. A quarter of 720 is 180, which shows that whole turns
    // are not folded away.
    const Case cases[] = {
        {RotateMode::Shortest, 270, 2, 315},  // the short way round is backwards
        {RotateMode::FullTurns, 270, 2, 135}, // the numbers, forwards
        {RotateMode::Shortest, -1080, 2, 0},  // three turns are no turn
        {RotateMode::FullTurns, 720, 1, 180}, // turns are kept
        {RotateMode::FullTurns, 720, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.endZ << " after " << c.steps);
        // A new object per row, because the tween of an earlier row may still be running.
        Object& o = Object::Create("Spinner");
        Tweens::LocalRotate(o, {0, 0, c.endZ}, 4 * kFramef, c.mode).Ease(EaseKind::Linear);
        Steps(c.steps);
        float z = o.LocalEulerAngles().z;
        // An angle of zero can come back as just under 360 through rounding; this brings it next
        // to 0 for the comparison.
        if (z > 359.99f) z -= 360.0f;
        EXPECT_NEAR(z, c.expectedZ, 0.02f);
    }
}

TEST_F(TweenTest, TwoOverlappingColourTweensTheLaterStartedDecides) {
    Image& image = Object::Create("Icon").AddComponent<Image>();
    // No ease is named, so the default, OutQuad, applies. From white to red, blue falls from 1 to
    // 0.
    Tweens::ToColor(image, Color::Red(), 4 * kFramef);
    engine.Step(kFrame);
    Tween later = Tweens::ToColor(image, Color::Blue(), 4 * kFramef).Ease(EaseKind::Linear);
    // The first is at out-quad 0.75 (blue 0.25); the later one starts there and writes last.
    engine.Step(kFrame);
    // 0.25 plus a quarter of the remaining 0.75 gives 0.4375. Had the later tween taken its start
    // when it was made, it would have begun at 0.5625 and shown a different value.
    EXPECT_EQ(image.color.b, 0.4375f);
    Steps(2); // the first completes on red, then the later one writes over it
    EXPECT_NE(image.color, Color::Red());
    // The later tween was made after frame 1 and ends in frame 5, inside these two steps.
    Steps(2);
    EXPECT_EQ(image.color, Color::Blue());
    EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenTest, TargetInterfacesReachTheirEndValuesAndStopWithTheirComponent) {
    Panel& panel = Object::Create("Panel").AddComponent<Panel>();
    Tweens::Fade(panel, 0.25f, 2 * kFramef);
    Tweens::Fill(panel, 1, 2 * kFramef);
    Tweens::AnchorMove(panel, {10, 20}, 2 * kFramef);
    Tweens::AnchorMoveY(panel, -5, 2 * kFramef); // made later: it decides y
    // Just the width is tweened; the height keeps its initial 50.
    Tweens::ResizeWidth(panel, 300, 2 * kFramef);
    Tweens::Volume(panel, 0, 2 * kFramef);
    Tweens::ToColor(panel, "_Tint", Color::Red(), 2 * kFramef);
    PlainFader plain;
    Tween plainFade = Tweens::Fade(plain, 0, 2 * kFramef);
    EXPECT_TRUE(Tweens::IsTweening(panel));
    // A plain object has no component identity, so a key made from its address stands for it.
    EXPECT_TRUE(Tweens::IsTweening(TweenKey::Of(plain)));
    Steps(2);
    EXPECT_EQ(panel.alpha, 0.25f);
    EXPECT_EQ(panel.fill, 1.0f);
    EXPECT_EQ(panel.anchored, Vector2(10, -5));
    EXPECT_EQ(panel.size, Vector2(300, 50));
    EXPECT_EQ(panel.volume, 0.0f);
    EXPECT_EQ(panel.tint, Color::Red());
    EXPECT_EQ(plain.alpha, 0.0f);

    Tweens::Fade(panel, 1, 1);
    Tweens::Fade(plain, 1, 1);
    // The struct is a local variable, so its fade has to be killed before the test leaves this
    // scope.
    EXPECT_EQ(Tweens::KillTarget(TweenKey::Of(plain)), 1);
    // The panel's fade is not killed by hand; destroying the component is enough to end it by the
    // next step.
    panel.DestroyImmediate();
    engine.Step(kFrame);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, FromSetsTheValueAtOnceAndTweensBack) {
    object.SetLocalScale({2, 2, 2});
    // Without an argument, From swaps the ends: the scale jumps to 0 before any step, and the
    // current 2 becomes the value to reach.
    Tweens::Scale(object, 0.0f, 2 * kFramef).From();
    EXPECT_EQ(object.LocalScale(), Vector3::Zero());
    // With a value, From sets the start to 1 and leaves the end at 4.
    Tweens::MoveY(object, 4, 2 * kFramef).From(TweenValue(1.0f)).Ease(EaseKind::Linear);
    EXPECT_EQ(object.Position().y, 1.0f);
    Object& other = Object::Create("Other");
    // MoveY tweens a single number, so a vector as its start is refused.
    EXPECT_THROW(Tweens::MoveY(other, 4, 1).From(TweenValue(Vector3::One())), ArgumentError);
    Steps(2);
    EXPECT_EQ(object.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(object.Position().y, 4.0f);
}

TEST_F(TweenTest, GenericAndVirtualValues) {
    Host& host = Object::Create("Host").AddComponent<Host>();
    std::vector<int> counted;
    // The start value comes from the getter when the tween begins, so it runs from 0 to 8.
    Tweens::To(
        host, [&] { return host.value; }, [&](float v) { host.value = v; }, 8, 4 * kFramef)
        .Ease(EaseKind::Linear);
    // No getter here: the range is given, and the host just owns the tween. The function is called
    // once per frame and first gets 25, not the start value 0.
    Tweens::Value(host, 0, 100, 4 * kFramef, [&](float v) {
        counted.push_back(static_cast<int>(v));
    }).Ease(EaseKind::Linear);
    Steps(4);
    EXPECT_EQ(host.value, 8.0f);
    EXPECT_THAT(counted, ElementsAre(25, 50, 75, 100));
    EXPECT_FALSE(Tweens::IsTweening(host));

    // A curve as the ease: a step at a quarter of the time.
    Curve step({{0, 0, 0, 0}, {0.25f, 0, 0, 0}, {0.2501f, 1, 0, 0}, {1, 1, 0, 0}});
    // The first frame lands exactly on a quarter, where the curve is still 0; the jump lies
    // between 0.25 and 0.2501. The second frame reads 1, which scales to 10.
    Tweens::Value(host, 0, 10, 4 * kFramef, [&](float v) { host.value = v; }).Ease(step);
    engine.Step(kFrame);
    EXPECT_EQ(host.value, 0.0f);
    engine.Step(kFrame);
    EXPECT_EQ(host.value, 10.0f);
}

TEST_F(TweenTest, PunchSwingsOutToThePunchAndEndsOnTheStart) {
    object.SetLocalPosition({1, 0, 0});
    // Vibrato 0: one swing out and back; linear over 4 frames, so the peak is at frame 2.
    Tweens::PunchPosition(object, {2, 0, 0}, 4 * kFramef, {0, 1.0f}).Ease(EaseKind::Linear);
    float highest = -1e9f;
    for (int i = 0; i < 4; ++i) {
        engine.Step(kFrame);
        highest = std::max(highest, object.LocalPosition().x);
        if (i == 1) {
            // The start at 1 plus the full punch of 2.
            EXPECT_FLOAT_EQ(object.LocalPosition().x, 3.0f);
        }
    }
    EXPECT_LE(highest, 3.0f);
    EXPECT_EQ(object.LocalPosition(), Vector3(1, 0, 0));

    // The punch acts on rotation and the shake on position, so the two can run together on one
    // object without writing over each other.
    Tween punch = Tweens::PunchRotation(object, {0, 0, 30}, 1, {10, 1.0f});
    Tween shake = Tweens::ShakePosition(object, 1, {25, 25, 25}, {25, 45, false, false});
    // One frame short of a second, so both are still active afterwards and the 64th step ends
    // them.
    for (int i = 0; i < 63; ++i) {
        engine.Step(kFrame);
        // The z part of a rotation about z is the sine of half the angle, so a 30 degree punch may
        // reach sin(15°) and no more.
        EXPECT_LE(std::abs(object.LocalRotation().z), std::sin(15.0f * Deg2Rad) + 1e-5f);
    }
    EXPECT_TRUE(punch.IsActive() && shake.IsActive());
    engine.Step(kFrame);
    EXPECT_FALSE(punch.IsActive() || shake.IsActive());
    EXPECT_EQ(object.LocalPosition(), Vector3(1, 0, 0));
    // Exact equality: the last write puts back the stored start instead of a swing that has nearly
    // died out.
    EXPECT_EQ(object.LocalRotation(), Quaternion::Identity());
}

TEST_F(TweenTest, PathsGoByArcLength) {
    // Length 1 along x, then 3 along y: at a quarter of the time, the corner.
    Tweens::Path(object, {{1, 0, 0}, {1, 3, 0}}, 4 * kFramef).Ease(EaseKind::Linear);
    // The path starts at the object's own position and is 4 units long, so a frame covers one
    // unit. Sharing time equally between the two legs would reach the corner after two frames
    // instead of one.
    engine.Step(kFrame);
    EXPECT_TRUE(Vector3::Approximately(object.Position(), {1, 0, 0}, 1e-5f));
    engine.Step(kFrame);
    EXPECT_TRUE(Vector3::Approximately(object.Position(), {1, 1, 0}, 1e-5f));

    // A symmetric cubic through its own position: the middle point at half the time.
    Object& flier = Object::Create("Flier");
    flier.SetPosition({0, 0, 0});
    // The first point equals the current position, so the path has to cope with a leg of zero
    // length.
    Tweens::Path(flier, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 2 * kFramef, PathKind::Cubic, 10)
        .Ease(EaseKind::Linear);
    engine.Step(kFrame);
    EXPECT_TRUE(Vector3::Approximately(flier.Position(), {1, 1, 0}, 1e-5f)) << flier.Position();
    engine.Step(kFrame);
    EXPECT_EQ(flier.Position(), Vector3(2, 0, 0));
}

// --- sequences ---------------------------------------------------------------------------------------

TEST_F(TweenTest, ARestartingSequenceRestoresItsStartValues) {
    std::vector<std::string> calls;
    // The first move fills frames 0 to 2 and the callback sits at 2. The scale runs from 2 to 4,
    // and Join starts the y move together with it, from 2 to 3.
    TweenSequence sequence =
        Tweens::NewSequence(object)
            .Append(Tweens::LocalMoveX(object, 1, 2 * kFramef).Ease(EaseKind::Linear))
            .AppendCallback([&] { calls.push_back("middle@" + std::to_string(Time::FrameCount())); })
            .Append(Tweens::ScaleX(object, 3, 2 * kFramef).Ease(EaseKind::Linear))
            .Join(Tweens::LocalMoveY(object, 1, kFramef).Ease(EaseKind::Linear))
            .Loops(2)
            .OnComplete([&] { calls.push_back("done@" + std::to_string(Time::FrameCount())); });
    // The joined move runs beside the scale and adds no length, so the total is 2 + 2 frames.
    EXPECT_EQ(sequence.Duration(), 4 * kFramef);
    Steps(3);
    EXPECT_EQ(object.LocalPosition(), Vector3(1, 1, 0));
    // One of two frames from 1 to 3 gives 2.
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2.0f);
    engine.Step(kFrame); // the first loop ends and the second starts where the first did
    EXPECT_EQ(object.LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(object.LocalScale(), Vector3(1, 1, 1));
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.5f);
    Steps(3);
    EXPECT_EQ(object.LocalPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(object.LocalScale(), Vector3(3, 1, 1));
    // The callback fires once per loop, at 2 and at 4 + 2, while the completion waits for the end
    // of both loops, at 8.
    EXPECT_THAT(calls, ElementsAre("middle@2", "middle@6", "done@8"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, AYoyoSequenceComesBackToItsStart) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(object, 1, 2 * kFramef).Ease(EaseKind::Linear))
        .Append(Tweens::LocalMoveZ(object, 1, 2 * kFramef).Ease(EaseKind::Linear))
        .Loops(2, LoopMode::Yoyo);
    // Four frames go forward to x = 1 and z = 1. The fifth plays the sequence backwards, so z,
    // which moved last, returns first and stands at 0.5.
    Steps(5);
    EXPECT_EQ(object.LocalPosition(), Vector3(1, 0, 0.5f));
    Steps(3);
    EXPECT_EQ(object.LocalPosition(), Vector3(0, 0, 0));

    // A nested tween's own plays, back and forth inside its slot.
    Object& swinger = Object::Create("Swinger");
    // Packs both axes into one number, x plus ten times y. The values 1, 0, 10 then read as out
    // along x, back again, and out along y.
    std::vector<float> xs;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(swinger, 1, kFramef).Ease(EaseKind::Linear).Loops(2, LoopMode::Yoyo))
        .Append(Tweens::LocalMoveY(swinger, 1, kFramef).Ease(EaseKind::Linear))
        .OnUpdate([&] { xs.push_back(swinger.LocalPosition().x + 10 * swinger.LocalPosition().y); });
    Steps(3);
    EXPECT_THAT(xs, ElementsAre(1.0f, 0.0f, 10.0f));
}

TEST_F(TweenTest, ARecyclableSequenceRestartsFromItsOwnCompletion) {
    int cycles = 0;
    // A recyclable sequence outlives its completion, which is what lets its own callback restart
    // it. The handle is captured by reference, so it must stay in scope while the sequence runs.
    TweenSequence lights = Tweens::NewSequence(object).Recyclable();
    lights.Append(Tweens::LocalMoveX(object, 1, 2 * kFramef).Ease(EaseKind::Linear)).OnComplete([&] {
        if (++cycles < 3) lights.Restart();
    });
    Steps(2);
    EXPECT_EQ(cycles, 1);
    // Restarting inside the completion does not move the object yet; it rests on the end value for
    // this frame.
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
    engine.Step(kFrame); // the new cycle starts at the next update, back at the start
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.5f);
    Steps(3);
    // Cycles end in frames 2, 4 and 6. The third completion does not restart, so the sequence
    // rests, active but not playing, until it is killed.
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(lights.IsActive());
    EXPECT_FALSE(lights.IsPlaying());
    lights.Kill();
    EXPECT_FALSE(lights.IsActive());
}

TEST_F(TweenTest, AnIntervalWithACompletionIsATimer) {
    int fired = 0;
    // Nothing is animated; the interval just gives the sequence a length of three frames, after
    // which the completion fires.
    Tweens::NewSequence().AppendInterval(3 * kFramef).OnComplete([&] { ++fired; });
    Steps(2);
    EXPECT_EQ(fired, 0);
    engine.Step(kFrame);
    EXPECT_EQ(fired, 1);
}

// --- kill and queries ----------------------------------------------------------------------------------

TEST_F(TweenTest, KillByIdOrTargetWithAndWithoutCompleting) {
    struct Case {
        bool byId;
        bool complete;
    };
    // Each round uses a new target but the same id. That works because a round kills both of its
    // tweens, leaving none for the next count.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "by id " << c.byId << ", complete " << c.complete);
        Object& o = Object::Create("Target");
        int completions = 0;
        Tween single =
            Tweens::LocalMoveX(o, 4, 4 * kFramef).Ease(EaseKind::Linear).Id("panel").OnComplete([&] {
                ++completions;
            });
        // A sequence carrying the id, and animating the target only through a nested tween.
        Tween sequence =
            Tweens::NewSequence().Id("panel").Append(Tweens::ScaleY(o, 3, 4 * kFramef)).OnComplete([&] {
                ++completions;
            });
        engine.Step(kFrame);
        EXPECT_TRUE(Tweens::IsTweening(o));
        const int killed = c.byId ? Tweens::KillId("panel", c.complete) : Tweens::KillTarget(o, c.complete);
        // The sequence counts once and its nested tween is not counted apart. Killing by target
        // finds the sequence too, because a tween inside it animates that target.
        EXPECT_EQ(killed, 2);
        EXPECT_FALSE(single.IsActive() || sequence.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(o));
        EXPECT_EQ(completions, c.complete ? 2 : 0);
        // Completing jumps x to 4; a plain kill leaves it where one of four frames had brought it,
        // at 1.
        EXPECT_EQ(o.LocalPosition().x, c.complete ? 4.0f : 1.0f);
        EXPECT_EQ(o.LocalScale().y, c.complete ? 3.0f : o.LocalScale().y);
        // One more frame shows that a killed tween writes nothing afterwards.
        engine.Step(kFrame);
        EXPECT_EQ(o.LocalPosition().x, c.complete ? 4.0f : 1.0f);
        single.Kill(true); // ended: nothing happens
        EXPECT_EQ(completions, c.complete ? 2 : 0);
    }
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentPlay) {
    int completions = 0;
    Tween tween = Tweens::LocalMoveX(object, 1, 4 * kFramef).Loops(-1, LoopMode::Yoyo).OnComplete([&] {
        ++completions;
    });
    Steps(5); // into the second, backward play
    tween.Kill(true);
    // The fifth frame is the first of the backward play, whose end is the original 0, so
    // completing goes there and not to 1.
    EXPECT_EQ(object.LocalPosition().x, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AThrowingSetterIsLoggedAndTheTweenStillCompletes) {
    Host& host = Object::Create("Host").AddComponent<Host>();
    // Collects log entries while it is in scope, so it has to be made before the steps that throw.
    LogCapture log;
    bool done = false;
    Tweens::To(
        host, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1, 2 * kFramef)
        .OnComplete([&] { done = true; });
    Steps(2);
    EXPECT_TRUE(done);
    // One entry per step: the setter throws in both frames, and the tween goes on after the first.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndHoldItsHandle) {
    Host& host = Object::Create("Host").AddComponent<Host>();
    int completions = 0;
    // Declared before it is assigned, because the setter below captures it by reference and uses
    // it once the tween runs.
    Tween self;
    self = Tweens::To(
               host, [] { return 0.0f; }, [&](float) { self.Kill(); }, 1, 1)
               .OnComplete([&] { ++completions; });
    self.OnUpdate([self] {}); // a cycle through the handle, broken when the tween ends
    // Completing writes the end value through the setter, which kills the tween in the middle of
    // that call. The inner kill wins, so the completion is skipped.
    self.Kill(true);          // its setter kills it on the way to the end: no completion
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(completions, 0);

    Tween looping = Tweens::LocalMoveX(object, 1, 1).Loops(-1);
    // Completing from inside the update callback ends the first play at once: x goes to 1 and the
    // completion runs once, although the loop has no end.
    looping.OnUpdate([looping]() mutable { looping.Kill(true); }).OnComplete([&] { ++completions; });
    engine.Step(kFrame);
    EXPECT_FALSE(looping.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, CompletionSlotIsReadableAndAThrowingCallbackEndsOnlyItself) {
    LogCapture log;
    int calls = 0;
    Tween tween = Tweens::LocalMoveX(object, 1, kFramef).OnComplete([&] { ++calls; });
    // OnComplete replaces the stored callback instead of adding to it. To keep the earlier one,
    // read it first and call it from the new one.
    auto previous = tween.CompletionCallback();
    tween.OnComplete([&, previous] {
        previous();
        throw std::runtime_error("callback failed");
    });
    engine.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
    // The exception goes to the log and does not leave Step, and the tween still ends as usual.
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_THAT(log.Messages()[0], HasSubstr("callback failed"));
}

// --- destroyed targets and owners
// ----------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetsAndOwnersEndTheirTweensSilently) {
    Object& doomed = Object::Create("Doomed");
    Host& host = Object::Create("Owner").AddComponent<Host>();
    int calls = 0;
    Tween move =
        Tweens::LocalMoveX(doomed, 1, 4 * kFramef).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    // These functions hold a reference to the host, so running one after the host is destroyed
    // would touch a dead object.
    Tween setter = Tweens::To(
        host, [&host] { return host.value; }, [&host](float v) { host.value = v; }, 1, 4 * kFramef);
    Tween call = Tweens::DelayedCall(host, 2 * kFramef, [&host] { host.value = 100; });
    // The tweened object stays alive; the tween ends because its owner goes.
    Tween owned = Tweens::LocalMoveY(object, 1, 4 * kFramef).Owner(host.Owner());
    doomed.DestroyImmediate();
    host.Owner().DestroyImmediate();
    // Four frames would be enough for each of these to finish, so untouched values show that they
    // ended early.
    Steps(4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive() || setter.IsActive() || call.IsActive() || owned.IsActive());
    EXPECT_EQ(object.LocalPosition().y, 0.0f);
    move.OnComplete([] {}).Delay(1).Kill(true); // a handle to an ended tween stays harmless
}

TEST_F(TweenTest, ASequenceGoesOnPastANestedTweenWhoseTargetIsGone) {
    Object& doomed = Object::Create("Doomed");
    std::vector<std::string> calls;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(doomed, 1, 2 * kFramef).OnComplete([&] { calls.push_back("nested"); }))
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(Tweens::LocalMoveX(object, 1, 2 * kFramef))
        .OnComplete([&] { calls.push_back("done"); });
    engine.Step(kFrame);
    doomed.DestroyImmediate();
    // The dead tween's slot still passes: the callback comes at frame 2, and the second move then
    // uses frames 3 and 4. The nested completion is skipped because its target was gone before the
    // slot ended.
    Steps(3);
    EXPECT_THAT(calls, ElementsAre("callback", "done"));
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
}

// --- bad input --------------------------------------------------------------------------------------

TEST_F(TweenTest, BadInputIsAClearErrorNamingTheTarget) {
    // Takes a call that must fail and the word its message must contain. The fixture's object is
    // named Mover, so that name has to appear as well.
    auto expectError = [](auto&& make, const char* text) {
        try {
            make();
            ADD_FAILURE() << "no error for " << text;
        } catch (const ArgumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Mover")) << text;
            EXPECT_THAT(error.what(), HasSubstr(text));
        }
    };
    expectError([&] { Tweens::LocalMoveX(object, 1, -1); }, "duration");
    // NaN is not less than zero, so a test for negative durations alone would let it through.
    expectError([&] { Tweens::LocalMoveX(object, 1, NAN); }, "duration");
    expectError([&] { Tweens::LocalMoveX(object, 1, 1).Delay(-0.5f); }, "delay");
    expectError([&] { Tweens::Move(object, {0, INFINITY, 0}, 1); }, "end value");
    expectError([&] { Tweens::LocalMoveX(object, 1, 1).Loops(-2); }, "loop count");
    expectError([&] { Tweens::Path(object, {}, 1); }, "point");
    expectError([&] { Tweens::PunchScale(object, {1, 1, 1}, 1, {10, 2.0f}); }, "elasticity");
    EXPECT_THROW(Tweens::DelayedCall(object, -1, [] {}), ArgumentError);
    // An unknown ease name raises ContentError, which the helper above does not catch. The message
    // has to carry the target's name besides the ease name.
    try {
        Tweens::LocalMoveX(object, 1, 1).Ease("OutWobble");
        ADD_FAILURE() << "no error for the ease name";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Mover"));
        EXPECT_THAT(error.what(), HasSubstr("OutWobble"));
    }

    Object& doomed = Object::Create("Doomed");
    // The reference is taken while the object lives and goes dead with it; using it as an owner
    // then fails at the call, not in a later frame.
    Ref<Object> dead(doomed);
    doomed.DestroyImmediate();
    EXPECT_THROW(Tweens::DelayedCall(dead, 1, [] {}), ReferenceError);
    EXPECT_THROW(Tweens::Value(dead, 0, 1, 1, [](float) {}), ReferenceError);
    EXPECT_THROW(Tweens::LocalMoveX(object, 1, 1).Owner(dead), ReferenceError);
    // A text compiles as an owner argument, so the refusal comes at run time.
    EXPECT_THROW(Tweens::DelayedCall("not an owner", 1, [] {}), ArgumentError);

    Tween started = Tweens::LocalMoveX(object, 1, 1);
    engine.Step(kFrame);
    // A running tween already has its own place in time and cannot be moved into a sequence.
    EXPECT_THROW(Tweens::NewSequence().Append(started), StateError);
    // An endless loop has no length, so nothing placed after it could have a start time.
    EXPECT_THROW(Tweens::NewSequence().Append(Tweens::LocalMoveX(object, 1, 1).Loops(-1)), ArgumentError);
}
