/*
 * Checks that a character shows the right one of its two badges, whether the side arrives through
 * the static wall event or by a direct call. The rig builds the character with one badge on and
 * one off. The swapper hears the event only after its first frame, so a test must step the engine
 * before raising it. The event outlives the character, so the listener has to go with it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/BadgeSwapper.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A character's badges as its template has them: the angel badge shown, the devil one hidden.
struct BadgeRig {
    BadgeRig() {
        engine = std::make_unique<engine::Engine>();
        engine::Object& character = engine::Object::Create("Character");
        swapper = &character.AddComponent<BadgeSwapper>();
        angel = &engine::Object::Create("AngelBadge", &character);
        demon = &engine::Object::Create("DemonBadge", &character);
        demon->SetActive(false);
        swapper->angelBadge = angel;
        swapper->demonBadge = demon;
    }

    std::unique_ptr<engine::Engine> engine;
    BadgeSwapper* swapper = nullptr;
    engine::Object* angel = nullptr;
    engine::Object* demon = nullptr;
};

} // namespace

TEST(BadgeSwapper, TheDevilSideSwapsTheBadgeAndTheAngelSideKeepsIt) {
    BadgeRig rig;
    // Listening starts at the first frame.
    WallTriggerEventSender::Triggered.Raise(false);
    // The early raise of false would have swapped the badges had anyone been listening.
    EXPECT_TRUE(rig.angel->IsActiveSelf());
    EXPECT_FALSE(rig.demon->IsActiveSelf());

    rig.engine->Step(1.0 / 60);
    WallTriggerEventSender::Triggered.Raise(true);
    EXPECT_TRUE(rig.angel->IsActiveSelf());
    EXPECT_FALSE(rig.demon->IsActiveSelf());

    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_FALSE(rig.angel->IsActiveSelf());
    EXPECT_TRUE(rig.demon->IsActiveSelf());

    // Compared with the count before, so other listeners do not matter.
    const size_t listeners = WallTriggerEventSender::Triggered.Count();
    rig.swapper->Owner().DestroyImmediate();
    EXPECT_EQ(WallTriggerEventSender::Triggered.Count(), listeners - 1);
}

TEST(BadgeSwapper, FeverBadgesShowTheGoalSide) {
    for (bool angel : {true, false}) {
        BadgeRig rig;
        // Both badges now start hidden, so the call must switch one on itself.
        rig.angel->SetActive(false);
        rig.swapper->OpenFeverBadges(angel);
        EXPECT_EQ(rig.angel->IsActiveSelf(), angel);
        EXPECT_EQ(rig.demon->IsActiveSelf(), !angel);
    }
}
