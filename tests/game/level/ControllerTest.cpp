#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/level/Controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::KeyCode;

constexpr double kFrame = 0.1;

class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() {
        engine::Object& ground = engine::Object::Create("Ground");
        ground.SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
    }
    // The test character standing on the ground (its capsule's centre 1 above it).
    Controller& Character(float height = 1.01f) {
        engine::Object& hero = engine::Object::Create("Hero");
        hero.SetPosition({0, height, 0});
        hero.AddComponent<engine::CharacterController>();
        return hero.AddComponent<Controller>();
    }
    void Frame(std::vector<KeyCode> held = {}) {
        engine::InputState state;
        state.keysHeld = std::move(held);
        engine::Input::SetState(state);
        engine.Step(kFrame);
    }

    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{}};
};

TEST_F(ControllerTest, KeysWalkTurnAndSetTheSpeedFactor) {
    Controller& walker = Character();
    Frame(); // first frame: settles on the ground
    EXPECT_FLOAT_EQ(walker.WalkSpeed(), 1);
    EXPECT_FLOAT_EQ(walker.RunSpeed(), 3);
    engine::Object& hero = walker.Owner();

    // Held keys, the speed factor after them, and the walking velocity along z.
    struct Step {
        std::vector<KeyCode> keys;
        float runSpeed;
        float velocity;
    };
    const std::vector<Step> steps = {
        {{}, 3, 0},
        {{KeyCode::W}, 3, 3},                 // walks at speed x runSpeed
        {{KeyCode::UpArrow}, 1, 1},           // the up arrow sets the walk factor
        {{KeyCode::W}, 1, 1},                 // which stays
        {{KeyCode::DownArrow}, 0.5f, -0.5f}, // half of it, walking back
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const float z = hero.Position().z;
        Frame(steps[i].keys);
        EXPECT_FLOAT_EQ(walker.runSpeed, steps[i].runSpeed) << i;
        EXPECT_NEAR(walker.moveDirection.z, steps[i].velocity, 1e-5) << i;
        EXPECT_NEAR(hero.Position().z - z, steps[i].velocity * kFrame, 1e-3) << i;
        EXPECT_NEAR(hero.Position().x, 0, 1e-4) << i;
    }

    // 90 degrees a second per unit of the horizontal axis: ten frames of D turn it a right angle.
    for (int i = 0; i < 10; ++i) Frame({KeyCode::D});
    EXPECT_NEAR(hero.Forward().x, 1, 1e-4);
    const float x = hero.Position().x;
    Frame({KeyCode::W});
    EXPECT_NEAR(hero.Position().x - x, 0.5f * kFrame, 1e-3);
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(ControllerTest, OffTheGroundGravityPullsAndTheKeysDoNothing) {
    Controller& faller = Character(6);
    engine::Object& hero = faller.Owner();
    Frame({KeyCode::W, KeyCode::D});
    EXPECT_NEAR(faller.moveDirection.y, -2, 1e-4);
    EXPECT_NEAR(hero.Position().y, 5.8f, 1e-4);
    Frame({KeyCode::W});
    EXPECT_NEAR(faller.moveDirection.y, -4, 1e-4);
    EXPECT_NEAR(hero.Position().y, 5.4f, 1e-4);
    EXPECT_NEAR(hero.Position().z, 0, 1e-5);
    EXPECT_NEAR(hero.Forward().z, 1, 1e-5);

    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(hero.Position().y, 1, 0.02); // landed on the ground
    Frame({KeyCode::W});
    EXPECT_NEAR(faller.moveDirection.z, 3, 1e-5);
}

TEST_F(ControllerTest, WithoutACharacterControllerItReportsAndStays) {
    engine::Object& hero = engine::Object::Create("Hero");
    hero.SetPosition({0, 4, 0});
    hero.AddComponent<Controller>();
    Frame({KeyCode::W});
    Frame({KeyCode::W});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(hero.Position(), engine::Vector3(0, 4, 0));
}

} // namespace
