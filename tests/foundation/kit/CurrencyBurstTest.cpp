/*
 * Drives the currency burst, in which icons copied from a template leave one interval apart, fly
 * from start to end and are removed on landing. Play switches the screen on and returns a promise,
 * and the screen switches itself off when that promise resolves. The tests step the engine frame
 * by frame and observe the burst through the Spawn and Remove events, which fire while the icon in
 * question is still a child of the screen. The last test covers the controller that passes Play on
 * to the screen and listens to both events.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/kit/ScreenspaceCurrencyController.h"
#include "foundation/kit/ScreenspaceCurrencyScreen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvane::Kit;
using engine::Object;
using engine::Vector3;

namespace {

// Exact in binary, so sums of frame times carry no rounding error and can be compared with
// EXPECT_EQ.
constexpr double kFrame = 1.0 / 64.0;

class CurrencyBurstTest : public ::testing::Test {
protected:
    // The canvas reference has to be bound in the initializer list, and creating its object needs
    // a running engine, so the engine member must stay declared before canvas. The screen is left
    // inactive, which lets the tests see that Play switches it on.
    CurrencyBurstTest() : canvas(Object::Create("Canvas")) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        Object& screenObject = Object::Create("CurrencyScreen", &canvas);
        screenObject.AddComponent<engine::RectTransform>();
        screen = &screenObject.AddComponent<ScreenspaceCurrencyScreen>();
        Object& prototype = Object::Create("CoinTemplate", &screenObject);
        prototype.AddComponent<engine::RectTransform>();
        prototype.SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
        screen->prototypeImage = &prototype.AddComponent<engine::Image>();
        screen->moveDuration = 0.5f;
        screenObject.SetActive(false);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // The limit of 400 frames, 6.25 s of game time, keeps a promise that never settles from
    // hanging the run. Reaching it is not reported here, so callers check the promise themselves.
    void StepUntilSettled(const engine::Promise<>& promise, int limit = 400) {
        for (int i = 0; i < limit && promise.IsPending(); ++i) Step();
    }
    Object& ScreenObject() const { return screen->Owner(); }
    Object& Prototype() const { return screen->prototypeImage->Owner(); }

    engine::Engine engine;
    Object& canvas;
    ScreenspaceCurrencyScreen* screen = nullptr;
    engine::Sprite coin;
    const Vector3 start{100, 200, 0};
    const Vector3 end{900, 1800, 0};
};

TEST_F(CurrencyBurstTest, NoIconsSwitchesTheScreenOffAtTheFirstCheck) {
    int spawned = 0;
    screen->Spawn.Add([&] { ++spawned; });
    // Switched on deliberately so that the check below proves Play hides the template. Even with
    // no icons the promise stays pending until a frame has run.
    Prototype().SetActive(true);
    engine::Promise<> done = screen->Play(0, &coin, start, end);
    EXPECT_TRUE(ScreenObject().IsActiveSelf());
    EXPECT_FALSE(Prototype().IsActiveSelf());
    EXPECT_TRUE(done.IsPending());
    Step();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(ScreenObject().IsActiveSelf());
    EXPECT_EQ(spawned, 0);
}

TEST_F(CurrencyBurstTest, FiveIconsLeaveOneIntervalApartAndThePromiseWaitsForTheLast) {
    std::vector<double> spawnTimes;
    std::vector<double> arrivalTimes;
    screen->Spawn.Add([&] {
        spawnTimes.push_back(engine::Time::GameTimeAsDouble());
        // The newest icon is the last child, so it can be found without the screen handing it
        // over.
        Object& icon = ScreenObject().Child(ScreenObject().ChildCount() - 1);
        EXPECT_EQ(icon.GetComponent<engine::Image>()->GetSprite(), &coin);
        EXPECT_TRUE(icon.IsActiveInHierarchy());
        EXPECT_EQ(icon.Position(), start);
    });
    screen->Remove.Add([&] {
        arrivalTimes.push_back(engine::Time::GameTimeAsDouble());
        // The landed icon sits on the target at the template's scale.
        bool landed = false;
        // Every child is searched, since other icons may still be flying and the landed one has no
        // fixed index.
        for (size_t i = 0; i < ScreenObject().ChildCount(); ++i) {
            Object& child = ScreenObject().Child(i);
            landed |= child.Position() == end && child.LocalScale() == Vector3(1.5f, 1.5f, 1.5f);
        }
        EXPECT_TRUE(landed);
    });

    engine::Promise<> done = screen->Play(5, &coin, start, end);
    StepUntilSettled(done);
    ASSERT_TRUE(done.IsResolved());

    ASSERT_EQ(spawnTimes.size(), 5u);
    for (size_t i = 1; i < spawnTimes.size(); ++i) {
        const double gap = spawnTimes[i] - spawnTimes[i - 1];
        // Gaps are whole frames, and between these bounds just 7 frames fit: 7/64 = 0.109375 s,
        // while 6/64 is too short and 8/64 too long.
        EXPECT_GE(gap, 0.1);
        EXPECT_LT(gap, 0.1 + kFrame);
    }
    ASSERT_EQ(arrivalTimes.size(), 5u);
    // The promise resolves at the first check after the fifth arrival: about 0.4 + 0.1 + 0.5 s.
    const double resolvedAt = engine::Time::GameTimeAsDouble();
    // Exact equality holds because both times are multiples of 1/64 s.
    EXPECT_EQ(resolvedAt, arrivalTimes.back() + kFrame);
    EXPECT_GE(resolvedAt, 1.0);
    EXPECT_LT(resolvedAt, 1.0 + 8 * kFrame);
    EXPECT_FALSE(ScreenObject().IsActiveSelf());
    Step(); // the deferred destroys
    EXPECT_EQ(ScreenObject().ChildCount(), 1u);
    EXPECT_EQ(screen->IconsInFlight(), 0);
}

// With a spawn interval longer than a flight, each icon has landed and gone before the next one
// is made: every icon must come from the template, not from an earlier icon.
TEST_F(CurrencyBurstTest, EveryIconIsACopyOfTheTemplateEvenWhenTheEarlierOnesAreGone) {
    screen->spawnInterval = 1.0f;
    screen->moveDuration = 0.2f;
    std::vector<size_t> childrenAtSpawn;
    screen->Spawn.Add([&] {
        childrenAtSpawn.push_back(ScreenObject().ChildCount());
        Object& icon = ScreenObject().Child(ScreenObject().ChildCount() - 1);
        // The copy must carry the template's name unchanged, with no suffix added.
        EXPECT_EQ(icon.Name(), "CoinTemplate");
        EXPECT_EQ(icon.GetComponent<engine::Image>()->GetSprite(), &coin);
        EXPECT_TRUE(icon.IsActiveSelf());
    });
    engine::Promise<> done = screen->Play(3, &coin, start, end);
    StepUntilSettled(done);
    EXPECT_TRUE(done.IsResolved());
    // The template and the new icon only.
    EXPECT_EQ(childrenAtSpawn, (std::vector<size_t>{2, 2, 2}));
}

TEST_F(CurrencyBurstTest, TheControllerForwardsAndListensFromItsFirstFrameUntilDestroyed) {
    Object& holder = Object::Create("CurrencyController");
    auto& controller = holder.AddComponent<ScreenspaceCurrencyController>();
    // Can be assigned after AddComponent because the controller subscribes in its first frame;
    // Instance, by contrast, is already set on creation.
    controller.screenspaceCurrencyScreen = screen;
    EXPECT_EQ(ScreenspaceCurrencyController::Instance(), &controller);
    EXPECT_EQ(screen->Spawn.Count(), 0u);
    Step();
    EXPECT_EQ(screen->Spawn.Count(), 1u);
    EXPECT_EQ(screen->Remove.Count(), 1u);

    controller.Play(2, &coin, start, end);
    EXPECT_TRUE(ScreenObject().IsActiveSelf());
    // One of the two icons leaves within the Play call itself; the other waits for the interval.
    EXPECT_EQ(screen->IconsInFlight(), 1);

    // The burst is still running here. Both listeners and Instance must be gone at once, without
    // another frame.
    holder.DestroyImmediate();
    EXPECT_EQ(screen->Spawn.Count(), 0u);
    EXPECT_EQ(screen->Remove.Count(), 0u);
    EXPECT_EQ(ScreenspaceCurrencyController::Instance(), nullptr);

    // With no screen assigned, Play throws instead of quietly doing nothing.
    auto& unwired = Object::Create("Unwired").AddComponent<ScreenspaceCurrencyController>();
    EXPECT_THROW(unwired.Play(1, &coin, start, end), engine::ReferenceError);
}

} // namespace
