/*
 * Checks how bonus gates close: a touch disables the gate's collider but leaves its object active,
 * while the static event for the end of a flight deactivates the gate objects. The tests run on a
 * bare engine without the character rig.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/level/BonusController.h"
#include "game/level/BonusLevelController.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

Game::BonusController& AddGate(const std::string& name) {
    engine::Object& object = engine::Object::Create(name);
    object.AddComponent<engine::BoxCollider>().isTrigger = true;
    return object.AddComponent<Game::BonusController>();
}

} // namespace

TEST(BonusGate, ATouchedGateCannotBeEnteredAgain) {
    engine::Engine engine;
    Game::BonusController& gate = AddGate("Gate");
    const engine::Collider* collider = gate.Owner().GetComponent<engine::Collider>();
    ASSERT_TRUE(collider->IsEnabled());
    gate.Touched();
    EXPECT_FALSE(collider->IsEnabled());
    // A second touch must leave the collider off rather than toggle it back on.
    gate.Touched();
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_TRUE(gate.Owner().IsActiveSelf());
}

TEST(BonusGate, TheEndOfAFlightClosesEveryGate) {
    engine::Engine engine;
    Game::BonusController& flown = AddGate("Flown");
    Game::BonusController& other = AddGate("Other");
    Game::BonusController& gone = AddGate("Gone");
    flown.Touched();
    // Destroyed before the event is raised, so the raise also shows that a gate that is gone does
    // not disturb the others.
    gone.Owner().DestroyImmediate();
    engine.Step(1.0 / 60);

    for (bool angel : {true, false}) {
        // The previous pass switched both gates off, so they are reactivated to let the second
        // value of the flag prove itself.
        flown.Owner().SetActive(true);
        other.Owner().SetActive(true);
        PlayerController::OnBonusEnd.Raise(angel);
        EXPECT_FALSE(flown.Owner().IsActiveSelf());
        EXPECT_FALSE(other.Owner().IsActiveSelf());
    }
}

TEST(BonusGate, AGateWithoutAColliderSaysSo) {
    engine::Engine engine;
    auto& gate = engine::Object::Create("Bare").AddComponent<Game::BonusController>();
    // Capturing begins after the gate is built, so the one error counted comes from the touch.
    engine::LogCapture log;
    gate.Touched();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}
