// The HUD's small pieces built in code: the star slot's pop, the icon bounce's cycle and the
// emoji shake hook.

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EmojiShake.h"
#include "game/ui/IconAnimation.h"
#include "game/ui/StarSlot.h"

#include <gtest/gtest.h>

namespace {

using engine::Object;

// All the times passed to Advance are whole multiples of this step: 0.5 s is ten frames, 4.9 s is
// 98.
constexpr double kFrame = 0.05;

void Advance(engine::Engine& engine, double seconds) {
    // Adding 0.05 ten times in doubles lands just under 0.5, so without the small tolerance the
    // loop would run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
}

engine::Image& ImageOn(Object& parent, const char* name) {
    Object& object = Object::Create(name, &parent);
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Image>();
}

} // namespace

TEST(StarSlot, AnActiveStarTakesTheActiveColoursAndPopsItsRing) {
    engine::Engine engine;
    Object& root = Object::Create("Star");
    root.AddComponent<engine::RectTransform>();
    StarSlot& slot = root.AddComponent<StarSlot>();
    slot.starImage = &ImageOn(root, "Star");
    slot.rondImage = &ImageOn(root, "Rond");
    engine::Image& ring = ImageOn(root, "Circle");
    slot.circle = &ring;
    // The ring starts hidden and shrunk, so finding it active at scale 1 later proves that the
    // slot did both.
    ring.Owner().SetActive(false);
    ring.Owner().SetLocalScale({0.2f, 0.2f, 0.2f});
    slot.activeBackgroundColor = {1, 0.8f, 0, 1};
    slot.activeStarColor = {1, 1, 1, 1};
    slot.inactiveBackgroundColor = {0.3f, 0.3f, 0.3f, 1};
    slot.inactiveStarColor = {0.5f, 0.5f, 0.5f, 1};

    // The inactive state comes first, while the ring is still hidden; after a pop the ring would
    // already be active and this check would mean nothing.
    slot.SetActive(false);
    EXPECT_EQ(slot.rondImage->GetColor(), slot.inactiveBackgroundColor);
    EXPECT_EQ(slot.starImage->GetColor(), slot.inactiveStarColor);
    EXPECT_FALSE(ring.Owner().IsActiveSelf()) << "an inactive star only changes colours";

    slot.SetActive(true);
    EXPECT_EQ(slot.rondImage->GetColor(), slot.activeBackgroundColor);
    EXPECT_EQ(slot.starImage->GetColor(), slot.activeStarColor);
    EXPECT_TRUE(ring.Owner().IsActiveSelf());
    // Ten frames must cover the whole pop. The checks after it compare exactly, so the fade and
    // both scales have to land on their end values, not merely near them.
    Advance(engine, 0.5);
    EXPECT_EQ(ring.GetColor().a, 0.0f);
    EXPECT_EQ(ring.Owner().LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(root.LocalScale(), (engine::Vector3{1, 1, 1})) << "the punch ends where it began";
}

TEST(IconAnimation, TheIconRestsFiveSecondsThenJumpsAndStartsOver) {
    engine::Engine engine;
    Object& parent = Object::Create("Holder");
    Object& start = Object::Create("Start", &parent);
    start.SetLocalPosition({10, 0, 0});
    Object& jump = Object::Create("Jump", &parent);
    jump.SetLocalPosition({0, 50, 0});
    Object& icon = Object::Create("Icon", &parent);
    // The icon is off while the component is added and its sockets are set, because enabling it
    // places it on the start socket and begins cycle 1 at once.
    icon.SetActive(false);
    // A scale of 2 makes the reset to 1 on enabling visible.
    icon.SetLocalScale({2, 2, 2});
    IconAnimation& animation = icon.AddComponent<IconAnimation>();
    animation._startSocket = &start;
    animation._jumpSocket = &jump;
    icon.SetActive(true);

    EXPECT_EQ(icon.LocalPosition(), (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(icon.LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(animation.Cycles(), 1);
    Advance(engine, 4.9);
    EXPECT_EQ(icon.LocalScale(), (engine::Vector3{1, 1, 1})) << "at rest for five seconds";
    Advance(engine, 0.6); // 5.5 s: squashed
    EXPECT_NEAR(icon.LocalScale().x, 1.25f, 1e-3f);
    EXPECT_NEAR(icon.LocalScale().y, 0.75f, 1e-3f);
    Advance(engine, 0.5); // 6.0 s: at the top
    EXPECT_NEAR(icon.LocalPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(icon.LocalScale().x, 1.0f, 1e-3f);
    // The total is now 6.75 s, so the first cycle is over and the second is in its rest, with the
    // icon back at the start socket's height of 0.
    Advance(engine, 0.75); // past 6.7 s: dropped back, the next cycle running
    EXPECT_NEAR(icon.LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(animation.Cycles(), 2);

    // Re-enabling starts afresh from the start socket.
    icon.SetActive(false);
    // Moved off the start socket by hand, so that only the re-enabling can explain the position
    // (10, 0, 0). The count also restarts at 1 instead of going on to 3.
    icon.SetLocalPosition({0, 30, 0});
    icon.SetActive(true);
    EXPECT_EQ(icon.LocalPosition(), (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(animation.Cycles(), 1);
}

TEST(EmojiShake, TheShakeHookKeepsItsAnimatorAndOnlyClearsTheFlag) {
    engine::Engine engine;
    Object& emoji = Object::Create("Emoji");
    engine::Animator& animator = emoji.AddComponent<engine::Animator>();
    EmojiShake& shake = emoji.AddComponent<EmojiShake>();
    // The component gets one frame before its cached animator is read.
    engine.Step(kFrame);
    EXPECT_EQ(shake.CachedAnimator(), &animator);
    shake.Shake();
    // The flag reads false straight after Shake as well, so Shake does not raise it.
    EXPECT_FALSE(shake.IsShaking());
    shake.ShakeIsOver();
    EXPECT_FALSE(shake.IsShaking());
}
