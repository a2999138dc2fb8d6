/*
 * Plays fade, move and scale views in fixed frames and checks their values, the state of the
 * returned promises and the frame in which those settle. A promise resolves at 80 percent of the
 * view's duration while the tween runs on, so tests step some frames further before they compare
 * end values. Views read their start state at the first rewind or play, which is why tests set
 * scale, colour or position before that. The sequence tests chain three such views through a
 * controller that starts the next one when the current promise resolves.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/kit/AnimationSequenceController.h"
#include "foundation/kit/FadeAnimationView.h"
#include "foundation/kit/MoveAnimationView.h"
#include "foundation/kit/UiScaleAnimationView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Orvane::Kit;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

// Exact in binary, so frame counts at a threshold are not at the mercy of rounding.
constexpr double kFrame = 1.0 / 64.0;

// Gives a test a running engine and one canvas to hang elements on. Members are built in
// declaration order, and the canvas depends on that.
class AnimationViewTest : public ::testing::Test {
protected:
    AnimationViewTest() : canvas(Object::Create("Canvas")) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    }

    Object& Element(const char* name) {
        Object& object = Object::Create(name, &canvas);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // The view is added after the rectangle, so it finds one on its object. Names may repeat
    // within a test, as several loops here create the same name again.
    template <typename View>
    View& NewView(const char* name) {
        return Element(name).AddComponent<View>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Steps until the promise settles (at most `limit` frames) and returns the frame count then.
    int64_t FrameWhenResolved(const engine::Promise<>& promise, int limit = 200) {
        // A promise that has already settled costs no frame. Rejection and running out of frames
        // both leave the loop too, and the expectation below reports them.
        for (int i = 0; i < limit && promise.IsPending(); ++i) Step();
        EXPECT_TRUE(promise.IsResolved());
        // This is the engine's absolute frame number, not the number of steps taken here.
        return engine::Time::FrameCount();
    }

    // Must stay above the canvas: the constructor creates that object in its initialiser list and
    // needs the engine to exist by then.
    engine::Engine engine;
    Object& canvas;
};

// Does without the fixture because a fresh engine per case makes the frame count start at 0 again.
TEST(AnimationViewTiming, DefaultPlayResolvesAtTheFirstFrameAtOrAfterEightyPercentOfGameTime) {
    struct Case {
        float timeScale;
        int64_t frame; // first frame whose game time reaches 0.08 s
    };
    // At full speed 0.08 s is 5.12 frames of 1/64 s, so the 6th. At half speed game time needs
    // 0.16 s of stepping, 10.24 frames, so the 11th.
    for (const Case& c : {Case{1.0f, 6}, Case{0.5f, 11}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Engine engine;
        Object& object = Object::Create("Spinner");
        object.AddComponent<engine::RectTransform>();
        auto& view = object.AddComponent<UiScaleAnimationView>();
        engine::Time::SetScale(c.timeScale);
        view.Rewind();
        EXPECT_EQ(object.LocalScale(), Vector3::Zero());

        engine::Promise<> done = view.Play();
        EXPECT_TRUE(view.IsPlaying());
        for (int i = 0; i < 100 && done.IsPending(); ++i) engine.Step(kFrame);
        EXPECT_EQ(engine::Time::FrameCount(), c.frame);
        // Playing ends with the promise, not with the tween, so this flag cannot tell whether the
        // scale has arrived.
        EXPECT_FALSE(view.IsPlaying());
        // The tween itself goes on to its end.
        EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenKey(object)));
        // A 0.1 s tween needs 13 frames at half speed; 20 more covers both cases.
        for (int i = 0; i < 20; ++i) engine.Step(kFrame);
        EXPECT_EQ(object.LocalScale(), Vector3::One());
    }
}

TEST_F(AnimationViewTest, ReplayCompletesTheRunningTweenAndOrphansTheFirstPromise) {
    auto& view = NewView<UiScaleAnimationView>("Badge");
    view.Rewind();
    // The first argument switches the object off at the end, the second picks the direction.
    engine::Promise<> first = view.Play(false, true);
    // Two frames are 0.03125 s of a 0.1 s tween, so it is caught in mid-flight.
    Step(2);
    ASSERT_LT(view.Owner().LocalScale().x, 1.0f);

    engine::Promise<> second = view.Play(false, false);
    // The first tween jumped to its end; the second starts from there.
    EXPECT_EQ(view.Owner().LocalScale(), Vector3::One());
    FrameWhenResolved(second);
    Step(20);
    EXPECT_EQ(view.Owner().LocalScale(), Vector3::Zero());
    // Replacing a play does not settle its promise, so code that waits on the old one is not told
    // about the takeover.
    EXPECT_TRUE(first.IsPending());
}

TEST_F(AnimationViewTest, RewindActivatesOnlyWhenAskedAndAnInactiveViewKeepsItsPromiseWaiting) {
    auto& view = NewView<UiScaleAnimationView>("Popup");
    Object& object = view.Owner();
    object.SetActive(false);
    view.Rewind();
    EXPECT_FALSE(object.IsActiveSelf());
    view.Rewind(true);
    EXPECT_TRUE(object.IsActiveSelf());

    engine::Promise<> done = view.Play();
    object.SetActive(false);
    // 30 frames are about 0.47 s, far beyond the 0.08 s the promise needs; only the inactive
    // object holds it back.
    Step(30);
    EXPECT_TRUE(done.IsPending());
    object.SetActive(true);
    // One frame is enough although it lasts just 1/64 s: the game time that passed while the
    // object was inactive counts towards the wait.
    Step();
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(AnimationViewTest, DisableOnFinishSwitchesTheObjectOffWhenThePromiseResolves) {
    auto& view = NewView<UiScaleAnimationView>("Overlay");
    view.duration = 0.5f; // resolves at 0.4 s, well before the tween ends
    engine::Promise<> done = view.Play(true);
    Step(25); // 0.390625 s
    EXPECT_TRUE(view.Owner().IsActiveSelf());
    // The 26th frame reaches 0.40625 s, the first at or past 0.4 s. The object goes off while the
    // tween still has about 0.09 s to run.
    Step();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(view.Owner().IsActiveSelf());
}

TEST_F(AnimationViewTest, FadeScalesTheAuthoredAlphaOfEachKindOfTarget) {
    enum class Kind { Label, Image, Group };
    for (Kind kind : {Kind::Label, Kind::Image, Kind::Group}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Object& object = Element("Faded");
        // The three component types share this interface, so the checks below need no case of
        // their own.
        engine::AlphaTarget* target = nullptr;
        if (kind == Kind::Label) {
            auto& label = object.AddComponent<engine::Label>();
            // Half alpha tells scaling from overwriting: a fade that wrote its own 0 to 1 value
            // straight into the target would end on 1 here.
            label.SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
            target = &label;
        } else if (kind == Kind::Image) {
            auto& image = object.AddComponent<engine::Image>();
            image.SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
            target = &image;
        } else {
            auto& group = object.AddComponent<engine::CanvasGroup>();
            group.SetAlpha(0.5f);
            target = &group;
        }
        auto& view = object.AddComponent<FadeAnimationView>();
        view.Rewind();
        EXPECT_EQ(target->Alpha(), 0.0f);
        view.Play();
        Step(10);
        EXPECT_EQ(target->Alpha(), 0.5f);
        view.Play(false, false);
        Step(10);
        EXPECT_EQ(target->Alpha(), 0.0f);
        // A group has an alpha but no colour, so the cast to a graphic would give null for it.
        if (kind != Kind::Group) {
            engine::Color color = dynamic_cast<engine::Graphic*>(target)->GetColor();
            EXPECT_EQ(color.g, 0.4f);
        }
    }
}

TEST_F(AnimationViewTest, FadeTakesItsStartColourFromTheImageButRewindsTheLabelFirst) {
    Object& object = Element("Both");
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(engine::Color(1, 0, 0, 0.8f));
    auto& label = object.AddComponent<engine::Label>();
    label.SetColor(engine::Color(0, 1, 0, 1));
    auto& view = object.AddComponent<FadeAnimationView>();
    view.from = 0.5f;
    view.Rewind();
    ASSERT_TRUE(view.StartValue().has_value());
    EXPECT_EQ(*view.StartValue(), engine::Color(1, 0, 0, 0.8f));
    // The image's red with alpha 0.8 * 0.5 = 0.4 lands on the label, replacing the label's own
    // green. The image itself stays as it was.
    EXPECT_EQ(label.GetColor(), engine::Color(1, 0, 0, 0.4f));
    EXPECT_EQ(image.GetColor(), engine::Color(1, 0, 0, 0.8f));
}

TEST_F(AnimationViewTest, FadeWithNothingToFadeFailsOnRewindAndPlay) {
    auto& view = NewView<FadeAnimationView>("Empty");
    EXPECT_THROW(view.Rewind(), engine::StateError);
    // The failed rewind has not marked the view as ready, so playing runs into the same error
    // instead of continuing without a target.
    EXPECT_THROW(view.Play(), engine::StateError);
    EXPECT_FALSE(view.StartValue().has_value());
}

TEST_F(AnimationViewTest, MoveSlidesInFromOneSideAndOutToTheOther) {
    using D = MoveAnimationView::Directions;
    // A slide covers one screen width. From x = 30 on a 1080 wide screen, left is -1050 and right
    // is 1110; y is left alone.
    const float width = static_cast<float>(engine::Screen::Width());
    struct Case {
        D in, out;
        float inX, outX;
    };
    for (const Case& c : {Case{D::Left, D::Left, 30 - width, 30 - width}, Case{D::Right, D::Left, 30 + width, 30 - width},
                          Case{D::Left, D::Right, 30 - width, 30 + width}}) {
        // Packs both directions into one number for the trace, the way in as tens and the way out
        // as units.
        SCOPED_TRACE(static_cast<int>(c.in) * 10 + static_cast<int>(c.out));
        auto& view = NewView<MoveAnimationView>("Panel");
        auto& rect = *view.Owner().GetComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(Vector2(30, 40));
        view.inPosition = c.in;
        view.outPosition = c.out;
        // The position set above becomes the resting place here, before the panel jumps to its
        // entry side.
        view.Rewind();
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(c.inX, 40));
        view.Play();
        Step(10);
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(30, 40));
        view.Play(false, false);
        Step(10);
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(c.outX, 40));
    }
}

TEST_F(AnimationViewTest, MoveToTopOrBottomFailsAtInitialisationAndCanBeRetried) {
    using D = MoveAnimationView::Directions;
    for (D unsupported : {D::Top, D::Bottom}) {
        auto& view = NewView<MoveAnimationView>("Panel");
        view.outPosition = unsupported;
        // Only the exit side is unsupported, yet a rewind, which uses the entry side, already
        // fails: both sides are worked out at initialisation.
        EXPECT_THROW(view.Rewind(), engine::StateError);
        EXPECT_FALSE(view.IsInitialized());
        view.outPosition = D::Right;
        view.Rewind();
        EXPECT_TRUE(view.IsInitialized());
    }
    // Without a rectangle there is nothing to slide.
    auto& bare = Object::Create("Bare").AddComponent<MoveAnimationView>();
    EXPECT_THROW(bare.Rewind(), engine::ReferenceError);
}

TEST_F(AnimationViewTest, PunchBouncesAndEndsOnTheStartScale) {
    auto& view = NewView<UiScaleAnimationView>("Coin");
    view.Owner().SetLocalScale(Vector3(2, 2, 2));
    view.punch = true;
    view.toMultiplier = 0.25f;
    view.Play();
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        Step();
        // Collected over several frames, since a bounce may pass through the start scale in any
        // single one. Six frames are 0.09375 s, still inside the 0.1 s tween.
        moved |= view.Owner().LocalScale() != Vector3(2, 2, 2);
    }
    EXPECT_TRUE(moved);
    Step(10);
    EXPECT_EQ(view.Owner().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(*view.StartScale(), Vector3(2, 2, 2));
}

// --- sequences ----------------------------------------------------------------------------------

class AnimationSequenceTest : public AnimationViewTest {
protected:
    // The base fixture is complete by now, so the controller can sit on the canvas object itself.
    // The list and the views vector share the order A, B, C.
    AnimationSequenceTest() : controller(canvas.AddComponent<AnimationSequenceController>()) {
        for (const char* name : {"A", "B", "C"}) {
            auto& view = NewView<UiScaleAnimationView>(name);
            views.push_back(&view);
            controller.sequence.emplace_back(&view);
        }
    }

    // Steps until `promise` settles, recording the frame in which each view started a play.
    std::map<std::string, int64_t> StartFrames(const engine::Promise<>& promise) {
        std::map<std::string, int64_t> starts;
        // Keeps only the first frame in which a view is seen playing, so a second play of the same
        // view would not show up in the result.
        auto note = [&] {
            for (auto* view : views) {
                if (view->IsPlaying() && !starts.count(view->Owner().Name()))
                    starts[view->Owner().Name()] = engine::Time::FrameCount();
            }
        };
        // Catches the view that the play call itself started, before any step.
        note();
        for (int i = 0; i < 100 && promise.IsPending(); ++i) {
            Step();
            note();
        }
        return starts;
    }

    AnimationSequenceController& controller;
    std::vector<UiScaleAnimationView*> views;
};

TEST_F(AnimationSequenceTest, ForwardRewindsEveryViewThenPlaysThemInTurnAtEachBlockPoint) {
    // A scale of 3 shows that C, whose turn is last, was set to zero right at the start.
    for (auto* view : views) view->Owner().SetLocalScale(Vector3(3, 3, 3));
    engine::Promise<> done = controller.Play();
    // Rewound: each took its start state from the scale it had.
    EXPECT_EQ(views[2]->Owner().LocalScale(), Vector3::Zero());
    auto starts = StartFrames(done);
    // 0.08 s of a 0.1 s view is the 6th frame after its start.
    EXPECT_EQ(starts, (std::map<std::string, int64_t>{{"A", 0}, {"B", 6}, {"C", 12}}));
    // The next view starts in the frame that resolves the previous one, so whole frames add up: 3
    // * 6 = 18, not the 16 that 0.24 s in one piece would take.
    EXPECT_EQ(engine::Time::FrameCount(), 18);
    EXPECT_TRUE(done.IsResolved());
}

TEST_F(AnimationSequenceTest, BackwardPlaysLastToFirstWithoutRewinding) {
    for (auto* view : views) view->Owner().SetLocalScale(Vector3::One());
    engine::Promise<> done = controller.Play(false);
    EXPECT_EQ(views[0]->Owner().LocalScale(), Vector3::One());
    auto starts = StartFrames(done);
    EXPECT_EQ(starts, (std::map<std::string, int64_t>{{"C", 0}, {"B", 6}, {"A", 12}}));
    // The index counts down and ends one before the first entry.
    EXPECT_EQ(controller.Index(), -1);
    // A's promise resolved at 80 percent of its tween; these frames bring its scale to zero.
    Step(10);
    for (auto* view : views) EXPECT_EQ(view->Owner().LocalScale(), Vector3::Zero());
}

TEST_F(AnimationSequenceTest, EmptyListResolvesAtOnceAndAMissingViewFails) {
    controller.sequence.clear();
    EXPECT_TRUE(controller.Play(false).IsResolved());
    EXPECT_TRUE(controller.Play(true).IsResolved());

    controller.sequence.emplace_back(nullptr);
    // The error comes out of the call itself, not through a rejected promise.
    EXPECT_THROW(controller.Play(), engine::ReferenceError);
}

TEST_F(AnimationSequenceTest, ANewPlayTakesOverFromARunningOne) {
    engine::Promise<> first = controller.Play();
    // B started in frame 6, so at frame 8 it is two frames into its play.
    Step(8); // B is playing
    ASSERT_TRUE(views[1]->IsPlaying());
    // Replaces the list: only C and A, forward.
    controller.Play({engine::Ref<AbstractAnimationView>(views[2]), engine::Ref<AbstractAnimationView>(views[0])});
    Step(40);
    // B's promise of the first run resolved meanwhile, yet the first run did not go on to C
    // out of turn: C played once (from frame 8), A once after it (frame 14).
    EXPECT_FALSE(views[1]->IsPlaying());
    EXPECT_TRUE(first.IsPending());
    // One past the end of the new two-entry list, the forward counterpart of the -1 that a
    // backward run ends on.
    EXPECT_EQ(controller.Index(), 2);
}

} // namespace
