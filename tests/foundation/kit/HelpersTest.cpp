// The small helpers of the kit: animators, images, vectors, transforms, particle systems,
// canvases and strings.

#include "foundation/kit/Animators.h"
#include "foundation/kit/Images.h"
#include "foundation/kit/KitCanvas.h"
#include "foundation/kit/ParticleSystems.h"
#include "foundation/kit/Strings.h"
#include "foundation/kit/Transforms.h"
#include "foundation/kit/Vectors.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Registration.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kitcore_helpers {

// The list is static and outlives each engine, so names from earlier destructions stay in it until
// a test clears it.
std::vector<std::string>& Destroyed() {
    static std::vector<std::string> destroyed;
    return destroyed;
}

// Writes down its owner's name on destruction, which makes the order of destruction visible after
// the objects are gone.
class DestroyRecorder : public engine::Component {
public:
    void OnDestroy() override { Destroyed().push_back(Owner().Name()); }
};

} // namespace kitcore_helpers

ENGINE_TYPE(kitcore_helpers::DestroyRecorder, "KitCoreTest.Helpers.DestroyRecorder", engine::Component);

using engine::Object;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using namespace Orvane::Kit;
using ::testing::ElementsAre;

namespace {

// Exact in binary, and 16 frames make exactly 0.25 s, the transition time used in the animator
// test.
constexpr double kFrame = 1.0 / 64.0;

class HelpersTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

// --- animators ---------------------------------------------------------------------------------------

TEST_F(HelpersTest, AnimatorQuestionsSeparatePlayingFromTransitioning) {
    // Two looping states joined by one transition, taken when Go is true. The animator is handed a
    // plain pointer to this controller, so the local variable has to stay alive while the engine
    // is stepped.
    auto controller = engine::AnimatorController::Parse(R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "states": [
            {"name": "Idle", "tag": "Rest", "length": 1, "loop": true,
             "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 0.25}]},
            {"name": "Run", "tag": "Moving", "length": 1, "loop": true}
        ]})",
                                                        "kit.json");
    engine::Animator& animator = Object::Create("Runner").AddComponent<engine::Animator>();
    animator.SetController(controller.get());
    engine.Step(kFrame);

    struct Reading {
        bool playingIdle, playingRest, playingRun, toRun, toMoving, toIdle;
    };
    // Takes all six answers at one moment, so each phase can be checked for what must be true and
    // for what must not.
    auto read = [&] {
        return Reading{Animators::IsPlayingAnimation(animator, "Idle"),   Animators::IsPlayingAnimationTag(animator, "Rest"),
                       Animators::IsPlayingAnimation(animator, "Run"),    Animators::IsTransitioningToAnimation(animator, "Run"),
                       Animators::IsTransitioningToAnimationTag(animator, "Moving"),
                       Animators::IsTransitioningToAnimation(animator, "Idle")};
    };
    Reading idle = read();
    EXPECT_TRUE(idle.playingIdle && idle.playingRest);
    EXPECT_FALSE(idle.playingRun || idle.toRun || idle.toMoving);

    animator.SetBool("Go", true);
    engine.Step(kFrame);
    Reading moving = read();
    EXPECT_FALSE(moving.playingIdle || moving.playingRest) << "the current state is not 'playing' during a transition";
    EXPECT_TRUE(moving.toRun && moving.toMoving);
    EXPECT_FALSE(moving.toIdle);

    // 16/64 s is the full transition time. Together with the frame that started the transition
    // this brings the animator past its end, where Run counts as playing and no longer as a
    // target.
    for (int i = 0; i < 16; ++i) engine.Step(kFrame);
    Reading run = read();
    EXPECT_TRUE(run.playingRun);
    EXPECT_FALSE(run.toRun || run.toMoving);

    // With no controller there are no states to ask about; the questions must answer false and not
    // fail.
    engine::Animator& empty = Object::Create("NoController").AddComponent<engine::Animator>();
    EXPECT_FALSE(Animators::IsPlayingAnimation(empty, ""));
    EXPECT_FALSE(Animators::IsTransitioningToAnimationTag(empty, ""));
}

// --- images and vectors ------------------------------------------------------------------------------

TEST_F(HelpersTest, SetAlphaKeepsTheColour) {
    engine::Image& image = Object::Create("Icon").AddComponent<engine::Image>();
    image.SetColor(engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    Images::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST_F(HelpersTest, InterpolateClampsT) {
    // t is held within 0 to 1, so -1 gives the first bound and 2 the second. The range may run
    // downwards: {6, 2} at 0.25 is 6 - 4 * 0.25 = 5.
    struct Case {
        Vector2 range;
        float t, expected;
    };
    const Case cases[] = {
        {{2, 6}, 0.5f, 4}, {{2, 6}, -1, 2}, {{2, 6}, 2, 6}, {{6, 2}, 0.25f, 5}, {{3, 3}, 0.7f, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Vectors::Interpolate(c.range, c.t), c.expected) << "t " << c.t;
}

TEST_F(HelpersTest, RandomBetweenUsesTheGivenGeneratorOrTheSharedOne) {
    engine::SubtractiveRandom generator(11);
    // A copy continues with the same sequence, so it predicts each draw. Comparing the two
    // generators afterwards shows that each call took exactly one.
    engine::SubtractiveRandom reference = generator;
    const double sample = reference.NextDouble();
    // The factor 10 is the width of the range, 8 - (-2). The product is formed in double and
    // narrowed to float once, and the exact comparison relies on the helper rounding the same way.
    EXPECT_EQ(Vectors::RandomBetween(Vector2(-2, 8), generator), static_cast<float>(-2 + 10.0f * sample));
    EXPECT_EQ(Vectors::RandomBetween(Vector2Int(5, 9), generator), static_cast<float>(reference.Next(5, 9)));
    EXPECT_EQ(generator, reference);
    // A reversed integer range is refused, not swapped. This comes after the generators are
    // compared, so it has no part in that check.
    EXPECT_THROW(Vectors::RandomBetween(Vector2Int(9, 5), generator), engine::ArgumentError);

    engine::Random::Seed(4);
    engine::RandomGenerator shared(int32_t{4});
    EXPECT_EQ(Vectors::RandomBetween(Vector2(1, 3)), shared.Range(1.0f, 3.0f));
    for (int i = 0; i < 50; ++i) {
        // The integer range leaves out its upper bound: Vector2Int(-3, 2) yields -3 to 1.
        const int32_t value = Vectors::RandomBetween(Vector2Int(-3, 2));
        EXPECT_EQ(value, shared.Range(-3, 2));
        EXPECT_TRUE(value >= -3 && value < 2);
    }
    // Equal bounds are allowed and return that bound, although the upper one is otherwise left
    // out.
    EXPECT_EQ(Vectors::RandomBetween(Vector2Int(7, 7)), 7);
}

TEST_F(HelpersTest, AbsAndGroundPlanePair) {
    EXPECT_EQ(Vectors::Abs(Vector3(-1, 2, -0.5f)), Vector3(1, 2, 0.5f));
    // The ground plane is x and z: height y is dropped, and z becomes the second coordinate.
    EXPECT_EQ(Vectors::ToVector2(Vector3(1, 2, 3)), Vector2(1, 3));
}

// --- transforms and particle systems -----------------------------------------------------------------

TEST_F(HelpersTest, DestroyChildrenWaitsForTheEndOfTheFrame) {
    Object& list = Object::Create("List");
    for (const char* name : {"A", "B", "C"}) Object::Create(name, &list);
    // Destruction is deferred, so a caller that refills the list in the same frame has old and new
    // children side by side until the frame ends.
    Transforms::DestroyChildren(list);
    EXPECT_EQ(list.ChildCount(), 3u) << "the children still count during this frame";
    engine.Step(kFrame);
    EXPECT_EQ(list.ChildCount(), 0u);
}

TEST_F(HelpersTest, DestroyChildrenImmediateGoesLastChildFirst) {
    // Needed because the recorder's list is shared by the whole process and the order check below
    // matches it exactly.
    kitcore_helpers::Destroyed().clear();
    Object& list = Object::Create("List");
    for (const char* name : {"A", "B", "C"})
        Object::Create(name, &list).AddComponent<kitcore_helpers::DestroyRecorder>();
    Transforms::DestroyChildrenImmediate(list);
    EXPECT_EQ(list.ChildCount(), 0u);
    // Going from the last index down means that removing a child does not shift the ones still to
    // be visited.
    EXPECT_THAT(kitcore_helpers::Destroyed(), ElementsAre("C", "B", "A"));
}

TEST_F(HelpersTest, SingleCoordinateSettersKeepTheOtherTwo) {
    Object& parent = Object::Create("Parent");
    parent.SetPosition(Vector3(10, 20, 30));
    Object& child = Object::Create("Child", &parent);
    // The parent has no rotation or scale set, so world positions are plain sums: the child starts
    // at (11, 22, 33). SetX(0) must therefore leave 22 and 33.
    child.SetLocalPosition(Vector3(1, 2, 3));

    Transforms::SetX(child, 0);
    EXPECT_EQ(child.Position(), Vector3(0, 22, 33));
    Transforms::SetY(child, 0);
    Transforms::SetZ(child, 0);
    EXPECT_EQ(child.Position(), Vector3(0, 0, 0));
    // World zero seen from a parent at (10, 20, 30). SetX, SetY and SetZ work on the world
    // position and the SetLocal variants below on the local one.
    EXPECT_EQ(child.LocalPosition(), Vector3(-10, -20, -30));

    Transforms::SetLocalX(child, 1);
    Transforms::SetLocalY(child, 2);
    Transforms::SetLocalZ(child, 3);
    EXPECT_EQ(child.LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(HelpersTest, ToggleEmissionReachesInactiveSystemsBelow) {
    Object& root = Object::Create("Burst");
    auto& top = root.AddComponent<engine::ParticleSystem>();
    Object& off = Object::Create("Off", &root);
    auto& hidden = off.AddComponent<engine::ParticleSystem>();
    Object& leaf = Object::Create("Leaf", &off);
    auto& deep = leaf.AddComponent<engine::ParticleSystem>();
    // Switching off the middle object also makes Leaf inactive in the hierarchy, so a search that
    // skips inactive objects would reach neither system.
    off.SetActive(false);

    ParticleSystems::ToggleEmissionRecursive(top, false);
    EXPECT_FALSE(top.emission.enabled || hidden.emission.enabled || deep.emission.enabled);
    // Starts in the middle of the chain: the leaf below follows, while the system above keeps its
    // setting.
    ParticleSystems::ToggleEmissionRecursive(hidden, true);
    EXPECT_FALSE(top.emission.enabled) << "only the system and those below it";
    EXPECT_TRUE(hidden.emission.enabled && deep.emission.enabled);
}

// --- canvas ------------------------------------------------------------------------------------------

TEST_F(HelpersTest, WorldToCanvasCentresViewportCoordinatesOnTheCanvas) {
    Object& ui = Object::Create("Ui");
    // The object is off while the render mode is set, so the canvas first becomes active already
    // in World mode.
    ui.SetActive(false);
    auto& rect = ui.AddComponent<engine::RectTransform>();
    auto& canvas = ui.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::World;
    ui.SetActive(true);
    rect.SetSizeDelta(Vector2(200, 100));

    EXPECT_THROW(Canvas::WorldToCanvas(canvas, Vector3(0, 0, 10)), engine::ReferenceError) << "no main camera";

    Object& eye = Object::Create("Eye");
    // The helper finds its default camera through this tag. Before such a camera exists the call
    // above throws, so the order of these steps matters.
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // This is half the visible height, so the view spans 10 units. The point at y = -2.5 lies at
    // (-2.5 + 5) / 10 = 0.25 of it, and on a canvas 100 high that is 0.25 * 100 - 50 = -25.
    camera.orthographicSize = 5;

    EXPECT_EQ(Canvas::WorldToCanvas(canvas, Vector3(0, 0, 10)), Vector2(0, 0));
    const Vector3 point(1, -2.5f, 10);
    const Vector3 viewport = camera.WorldToViewportPoint(point);
    EXPECT_FLOAT_EQ(viewport.y, 0.25f);
    const Vector2 mapped = Canvas::WorldToCanvas(canvas, point);
    // The horizontal share depends on the camera's aspect ratio, so the expected value is taken
    // from the viewport point and not written as a number.
    EXPECT_FLOAT_EQ(mapped.x, viewport.x * 200 - 100);
    EXPECT_FLOAT_EQ(mapped.y, -25);

    Object& other = Object::Create("Other");
    // Raised by half its view height, this camera has y = 0 on its lower edge: 0 * 100 - 50 = -50.
    // The main camera would give 0 for the same point.
    other.SetPosition(Vector3(0, 5, 0));
    auto& side = other.AddComponent<engine::Camera>();
    side.orthographic = true;
    side.orthographicSize = 5;
    EXPECT_FLOAT_EQ(Canvas::WorldToCanvas(canvas, Vector3(0, 0, 10), &side).y, -50) << "a given camera wins";
}

// --- strings -----------------------------------------------------------------------------------------

TEST(StringsTest, SubstringAfterLastIndexOf) {
    // The result starts at the index of the last match plus the separator's length: in
    // "path::to::leaf" that is 8 + 2 = 10. A missing separator counts as index -1, so the start
    // becomes the length minus 1 and part of the string can be lost, as in "hello" with "::".
    struct Case {
        const char* s;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"a/b/c", "/", "c"},
        {"ends/", "/", ""},
        {"path::to::leaf", "::", "leaf"},
        {"aaa", "aa", ""},   // the last occurrence starts at 1
        {"abc", "/", "abc"}, // missing: from position 0, the whole string
        {"hello", "::", "ello"}, // missing: from position 1 for a two-character separator
        {"ab", "xyz", ""},   // missing: position 2 is the end
        {"", "/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Strings::SubstringAfterLastIndexOf(c.s, c.separator), c.expected) << c.s << " / " << c.separator;

    // Missing again, with start -1 + 3 = 2, beyond the length of 1. A start equal to the length
    // still gives an empty result; one past it throws.
    EXPECT_THROW(Strings::SubstringAfterLastIndexOf("a", "xyz"), std::out_of_range);
    EXPECT_THROW(Strings::SubstringAfterLastIndexOf("", "::"), std::out_of_range);
    EXPECT_THROW(Strings::SubstringAfterLastIndexOf("abc", ""), engine::ArgumentError);
}

} // namespace
