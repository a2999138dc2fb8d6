/*
 * Moves a visitor object into a trigger and checks that the camera brain switches from the game
 * view to the junction view, then calls the activator directly with no camera controller to be
 * found. The rig wires its controller into the gameplay controller, and the second test clears
 * that link before the call.
 */
#include "CameraRig.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/CameraActivator.h"

#include <gtest/gtest.h>

using CameraTests::CameraRig;

namespace {

// Whatever enters the trigger switches to the junction view: the character, a pet, a prop.
TEST(CameraActivatorTest, AnyColliderEnteringTheTriggerSwitchesToTheJunctionView) {
    for (const char* tag : {"Player", "Untagged", "Collectable"}) {
        SCOPED_TRACE(tag);
        CameraRig rig;
        rig.controller->ActivateGameCamera();
        engine::Object& trigger = engine::Object::Create("CameraActivator");
        trigger.SetPosition({0, 0, 10});
        trigger.AddComponent<engine::BoxCollider>().isTrigger = true;
        trigger.AddComponent<CameraActivator>();

        engine::Object& visitor = engine::Object::Create("Visitor");
        visitor.SetTag(tag);
        visitor.AddComponent<engine::BoxCollider>();
        visitor.AddComponent<engine::RigidBody>().isKinematic = true;
        rig.Steps(2);
        EXPECT_EQ(rig.Shown(), "GameCamera");

        // The visitor now stands half a unit from the trigger's centre instead of ten away. The
        // view is read two frames later, so the contact and the switch it causes both have time to
        // happen.
        visitor.SetPosition({0, 0, 9.5f});
        rig.Steps(1);
        rig.Steps(1);
        EXPECT_EQ(rig.Shown(), "GameCameraTracker2");
        EXPECT_FALSE(rig.IsOn("GameCamera"));
        EXPECT_FLOAT_EQ(rig.brain->History().back().blendTime, 0.5f);
    }
}

TEST(CameraActivatorTest, WithoutACameraControllerItReportsAndGoesOn) {
    CameraRig rig;
    rig.shell.gameplay->cameraController = nullptr;
    engine::Object& trigger = engine::Object::Create("CameraActivator");
    CameraActivator& activator = trigger.AddComponent<CameraActivator>();
    activator.ActivateCamera();
    EXPECT_TRUE(rig.Logged(engine::LogLevel::Error, "no camera controller"));
}

} // namespace
