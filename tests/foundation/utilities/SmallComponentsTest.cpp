/*
 * Runs small gameplay components and helpers inside a real engine that is stepped by hand. The
 * fixture owns the engine and makes the physics step equal to the frame, so a number of steps
 * translates directly into game time. Most cases build an inactive object, fill in its component's
 * fields, activate it, step some frames and read the results back; others build their objects from
 * inline JSON and so depend on the type registrations too. Input, time scale, random state and
 * haptic pulses are reached through static calls, so a case sets them before it relies on them.
 */
#include "foundation/utilities/AutoDestroy.h"
#include "foundation/utilities/AutoLookCamera.h"
#include "foundation/utilities/AutoRotate.h"
#include "foundation/utilities/AutoStartForce.h"
#include "foundation/utilities/GPUInstancingParams.h"
#include "foundation/utilities/Rotate.h"
#include "foundation/utilities/TopDpwnCamera.h"
#include "foundation/utilities/VectorEvent.h"
#include "foundation/utilities/VibrationUtils.h"

#include "engine/content/Documents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "engine/text/JsonDocument.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace smalltest {

// Holds a content-bound VectorEvent, and listens to one.
class PackCollector : public engine::Component {
public:
    Pellarin::Utilities::VectorEvent onPackCollected;
};
class PackListener : public engine::Component {
public:
    std::vector<Vector3> heard;
    void Hear(Vector3 at) { heard.push_back(at); }
};

} // namespace smalltest

// The JSON in the binding test finds the types by these quoted names, and the field and method by
// the names in FIELD and METHOD. Renaming a member therefore means changing the JSON as well.
ENGINE_TYPE(smalltest::PackCollector, "SmallTest.PackCollector", engine::Component, FIELD(onPackCollected));
ENGINE_TYPE(smalltest::PackListener, "SmallTest.PackListener", engine::Component, METHOD(Hear));

namespace {

// A power of two, so whole numbers of frames add up without rounding. 32 frames are exactly 0.5 s,
// which the strict comparison in the vibration test depends on.
constexpr double kFrame = 1.0 / 64.0;

class SmallComponents : public ::testing::Test {
protected:
    SmallComponents() { engine::Time::SetFixedStep(static_cast<float>(kFrame)); } // one fixed step per frame
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    static Object& Place(const char* json) {
        const engine::JsonDocument document = engine::JsonDocument::Parse(json, engine::JsonSyntax::Strict);
        return engine::detail::World::Get().Place(engine::detail::BuildObject(document.Root(), "inline.json"), nullptr,
                                                  nullptr);
    }
    // Deactivates the object before adding the component, so that work tied to activation waits
    // for the test's SetActive(true). Fields, position and sibling components are set in that gap;
    // on an active object the component would start with its defaults.
    template <typename T>
    static T& Inactive(const char* name) {
        Object& object = Object::Create(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    engine::Engine engine;
};

} // namespace

// Both rotators are expected to turn by speed * angles * seconds. Sixteen frames are 0.25 s, so
// the spinner turns 2 * 32 * 0.25 = 16 degrees about x, and the wheel, left on its defaults, 10 *
// 1 * 0.25 = 2.5 degrees about z.
TEST_F(SmallComponents, RotatorsTurnAboutTheirOwnAxesByGameTime) {
    Object& spinner = Place(R"({"name": "Spinner", "rotation": [0, 90, 0], "components": [
        {"type": "Orvane.GameOps.Rotate", "fields": {"speed": 2, "eulerAngles": [32, 0, 0]}}]})");
    auto& wheel = Inactive<Pellarin::Utilities::AutoRotate>("Wheel");
    EXPECT_EQ(wheel.speed, 10);
    EXPECT_EQ(wheel.direction, Vector3(0, 0, 1));
    wheel.Owner().SetActive(true);
    spinner.SetActive(true);
    Steps(16); // a quarter of a second

    // 16 degrees about the spinner's own x axis, which points along world -z after its turn.
    const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(16, 0, 0);
    // Forward and up together fix the whole orientation; either alone would leave the roll about
    // it unchecked. The new turn stands on the right of the product, so it applies in the
    // spinner's already turned frame.
    ExpectNear(spinner.Forward(), expected * Vector3::Forward());
    ExpectNear(spinner.Up(), expected * Vector3::Up());
    ExpectNear(wheel.Owner().EulerAngles(), {0, 0, 2.5f});

    // Game time stands still at scale zero. A wheel driven by real time or by counting frames
    // would go on to 24 / 64 * 10 = 3.75 degrees.
    engine::Time::SetScale(0);
    Steps(8);
    ExpectNear(wheel.Owner().EulerAngles(), {0, 0, 2.5f});
}

// The point looked at is the camera's position mirrored through the world origin, which is not the
// same as facing away from the camera. The first placement gives +z either way. The second tells
// them apart: facing straight away from (10, 0, -5) would give a diagonal between -x and +z
// instead of (-1, 0, 0).
TEST_F(SmallComponents, AutoLookCameraFacesThePointOppositeTheCamera) {
    Object& camera = Object::Create("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.SetPosition({0, 0, -10});
    auto& look = Inactive<Pellarin::Utilities::AutoLookCamera>("Sign");
    look.Owner().SetPosition({0, 0, 5});
    look.Owner().SetActive(true);
    Steps(1);
    ExpectNear(look.Owner().Forward(), {0, 0, 1}); // toward (0, 0, 10)

    camera.SetPosition({10, 0, -5});
    Steps(1);
    ExpectNear(look.Owner().Forward(), {-1, 0, 0}); // toward (-10, 0, 5), seen from (0, 0, 5)
    ExpectNear(look.Owner().Up(), {0, 1, 0});

    camera.Destroy();
    Steps(2); // a destroyed camera leaves it where it was
    ExpectNear(look.Owner().Forward(), {-1, 0, 0});
}

TEST_F(SmallComponents, AutoLookCameraWithoutAMainCameraSaysSoAndStaysStill) {
    engine::LogCapture log;
    auto& look = Inactive<Pellarin::Utilities::AutoLookCamera>("Sign");
    look.Owner().SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AutoLookCamera on 'Sign': there is no main camera to look away from"));
    Steps(2);
    EXPECT_EQ(look.Owner().Rotation(), Quaternion::Identity());
}

// The crate sits at (5, 10, 0) in the world. When it goes, its pieces must pass to the holder,
// become active and keep their world position, (5, 10, 0) + (0, 1, 0) = (5, 11, 0).
TEST_F(SmallComponents, AutoDestroyFreesItsChildrenWhenSomethingEntersItsTrigger) {
    Object& holder = Object::Create("Holder");
    holder.SetPosition({0, 10, 0});
    Object& crate = Object::Create("Crate", &holder);
    crate.SetLocalPosition({5, 0, 0});
    crate.AddComponent<engine::BoxCollider>().isTrigger = true;
    crate.AddComponent<Pellarin::Utilities::AutoDestroy>();
    std::vector<Object*> pieces;
    for (const char* name : {"Piece0", "Piece1", "Piece2"}) {
        Object& piece = Object::Create(name, &crate);
        piece.SetLocalPosition({0, 1, 0});
        piece.SetActive(false);
        pieces.push_back(&piece);
    }
    Ref<Object> crateRef(&crate);
    Steps(2);
    ASSERT_NE(crateRef, nullptr) << "nothing has entered yet";

    // The ball spends one step far outside the trigger before it is put on the crate's position.
    // Being kinematic, it is not moved by forces, so the moment of entry is the test's to choose.
    Object& ball = Object::Create("Ball");
    ball.SetPosition({20, 10, 0});
    ball.AddComponent<engine::BoxCollider>();
    ball.AddComponent<engine::RigidBody>().isKinematic = true;
    Steps(1);
    ball.SetPosition({5, 10, 0});
    Steps(2);

    EXPECT_EQ(crateRef, nullptr);
    ASSERT_EQ(holder.ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(&holder.Child(i), pieces[i]) << "children keep their order";
        EXPECT_TRUE(pieces[i]->IsActiveSelf());
        ExpectNear(pieces[i]->Position(), {5, 11, 0});
    }
}

TEST_F(SmallComponents, AutoStartForceKicksItsBodyAndExpiresAfterTwoSeconds) {
    // A second generator with the same seed predicts the six numbers the component will draw: x,
    // y, z of the force, then x, y, z of the torque. Any other draw from the shared Random between
    // seeding and activation would shift them.
    engine::Random::Seed(42);
    engine::RandomGenerator reference(int32_t{42});
    float draws[6];
    for (float& draw : draws) draw = reference.Value();

    auto& debris = Inactive<Pellarin::Utilities::AutoStartForce>("Debris");
    Object& object = debris.Owner();
    auto& body = object.AddComponent<engine::RigidBody>();
    body.useGravity = false;
    body.angularDrag = 0;
    debris.force = 10;
    debris.torque = 2;
    auto& bare = Inactive<Pellarin::Utilities::AutoStartForce>("Bare");
    object.SetActive(true);
    // Subtracting 0.5 centres each draw on zero, and the vertical part is a tenth of the others. A
    // draw of 0.9 gives (0.9 - 0.5) * 10 = 4 along x but 0.4 along y. The body is read right after
    // activation, before any step.
    ExpectNear(body.Velocity(), Vector3(draws[0] - 0.5f, (draws[1] - 0.5f) / 10, draws[2] - 0.5f) * 10, 1e-5f);
    ExpectNear(body.AngularVelocity(), Vector3(draws[3] - 0.5f, draws[4] - 0.5f, draws[5] - 0.5f) * 2, 1e-5f);

    const auto state = engine::Random::GetState();
    bare.Owner().SetActive(true);
    EXPECT_EQ(engine::Random::GetState(), state) << "no body: no draw";

    Ref<Object> kicked(&object);
    Ref<Object> plain(&bare.Owner());
    // 127 frames are 1.984 s and 129 are 2.016 s, so the checks lie on either side of the limit
    // and leave frame 128 open. Only the refs may be used afterwards, because `object` and `bare`
    // then refer to destroyed objects.
    Steps(127);
    EXPECT_NE(kicked, nullptr);
    EXPECT_NE(plain, nullptr);
    Steps(2);
    EXPECT_EQ(kicked, nullptr);
    EXPECT_EQ(plain, nullptr) << "destroyed with or without a body";
}

TEST_F(SmallComponents, TopDownCameraFollowsItsTargetAndTurnsOnTheKeys) {
    Object& target = Object::Create("Target");
    target.SetPosition({64, 0, 0});
    auto& rig = Inactive<Pellarin::Utilities::TopDpwnCamera>("Rig");
    rig.Owner().SetPosition({0, 3, 0});
    rig.cam_target = Ref<Object>(&target);
    rig.Owner().SetActive(true);
    Steps(1);
    EXPECT_EQ(rig.start_angle, Vector3(0, 3, 0)) << "taken at the first frame";
    const Vector3 before = rig.Owner().Position();
    EXPECT_GT(before.x, 0) << "moving toward the target";

    engine::InputState held;
    held.keysHeld = {engine::KeyCode::Q};
    engine::Input::SetState(held);
    Steps(1); // one fixed step: a factor of 0.5 / 64 toward the target, +50 / 64 degrees
    // The factor applies to the distance still left, so the rig slows as it closes in: from x = 32
    // one step would cover 32 / 128 = 0.25. Starting from `before` keeps this check independent of
    // how far the first frame went.
    ExpectNear(rig.Owner().Position(), Vector3::Lerp(before, target.Position(), 0.5f / 64), 1e-5f);
    EXPECT_NEAR(rig.Owner().EulerAngles().y, 50.0f / 64, 1e-3);

    rig.cam_target = Ref<Object>();
    const Vector3 stay = rig.Owner().Position();
    // Replacing the list releases Q as well as pressing E. E turns by -50 / 64, about -0.78
    // degrees, which cancels the turn made under Q.
    held.keysHeld = {engine::KeyCode::E};
    engine::Input::SetState(held);
    Steps(1);
    EXPECT_EQ(rig.Owner().Position(), stay) << "no target: no move";
    EXPECT_NEAR(rig.Owner().EulerAngles().y, 0, 1e-3) << "but the keys still turn it";
}

// The paramType decides which value field is written: _Glow carries both a float and an integer
// and must come out as 0.25. A texture parameter with no texture still has to appear in the block,
// as a null.
TEST_F(SmallComponents, GpuInstancingParamsWriteAFreshBlockOnTheRenderer) {
    Object& tile = Place(R"({"name": "Tile", "components": [
        {"type": "Engine.MeshRenderer"},
        {"type": "Pellarin.Visual.ShaderCollection.GPUInstancingParams", "fields": {"parameters": [
            {"paramName": "_BaseColor", "paramType": "Color", "colorValue": [1, 0.5, 0, 1]},
            {"paramName": "_Offset", "paramType": "Vector", "vectorValue": [1, 2, 3, 4]},
            {"paramName": "_Index", "paramType": "Integer", "integerValue": 7},
            {"paramName": "_Glow", "paramType": "Float", "floatValue": 0.25, "integerValue": 3},
            {"paramName": "_MainTex", "paramType": "Texture"}]}}]})");
    auto* renderer = tile.GetComponent<engine::Renderer>();
    // Set after the tile is placed but before the first frame, so _Old disappears only if the
    // component writes its block during the step.
    engine::MaterialPropertyBlock old;
    old.SetFloat("_Old", 1);
    renderer->SetPropertyBlock(old);
    Steps(1);

    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_BaseColor"), engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(block.GetVector("_Offset"), engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(block.GetInt("_Index"), 7);
    EXPECT_EQ(block.GetFloat("_Glow"), 0.25f);
    EXPECT_FALSE(block.HasProperty("_Old")) << "a fresh block replaces the one the renderer had";
    EXPECT_TRUE(block.HasProperty("_MainTex"));
    EXPECT_EQ(block.GetTexture("_MainTex"), nullptr);

    Pellarin::Visual::ShaderCollection::GPUInstancingParams::Param white;
    EXPECT_EQ(white.colorValue, engine::Color::White());
}

TEST_F(SmallComponents, GpuInstancingParamsWithoutARendererLogAnError) {
    engine::LogCapture log;
    auto& params = Inactive<Pellarin::Visual::ShaderCollection::GPUInstancingParams>("Bare");
    params.parameters.resize(1);
    params.Owner().SetActive(true);
    Steps(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GPUInstancingParams on 'Bare' has no renderer to take its parameters"));
}

// The target refers to an object by its id, not to a component; the listener on that object is
// reached through the registered method name.
TEST_F(SmallComponents, AVectorEventIsBoundByContent) {
    Object& root = Place(R"({"name": "Collection", "components": [
        {"type": "SmallTest.PackCollector", "fields": {"onPackCollected": [
            {"target": {"ref": "ui"}, "method": "Hear"}]}}],
        "children": [{"id": "ui", "name": "Ui", "components": [{"type": "SmallTest.PackListener"}]}]})");
    auto* collector = root.GetComponent<smalltest::PackCollector>();
    auto* listener = root.Child(0).GetComponent<smalltest::PackListener>();
    collector->onPackCollected.Raise({1, 2, 3});
    EXPECT_EQ(listener->heard, std::vector<Vector3>{Vector3(1, 2, 3)});

    Pellarin::Utilities::VectorEvent unbound;
    unbound.Raise({4, 5, 6}); // nobody listens: nothing happens
    EXPECT_FALSE(unbound.HasHandlers());
}

TEST_F(SmallComponents, VibrationUtilsThrottleOnRealTimeAndIgnorePatterns) {
    using Pellarin::Utilities::VibrationUtils;
    using engine::HapticKind;
    engine::Haptics::ClearPulses();
    // The values are made by casting 0 to 6, so renumbering the enum changes which kinds this loop
    // covers.
    for (int type = 0; type <= 6; ++type) VibrationUtils::Vibrate(static_cast<VibrationUtils::VibrationType>(type));
    EXPECT_TRUE(engine::Haptics::Pulses().empty()) << "patterned vibrations do nothing";

    VibrationUtils::StrongVibrate();
    EXPECT_EQ(engine::Haptics::Count(HapticKind::Vibration), 1);
    engine::Haptics::ClearPulses();

    // Called every frame for two seconds of real time, also while the game is paused.
    engine::Time::SetScale(0);
    std::vector<int> vibratedAt;
    for (int frame = 1; frame <= 128; ++frame) {
        Steps(1);
        const int before = engine::Haptics::Count(HapticKind::Vibration);
        VibrationUtils::VibrateWithCustomMax(0.5f);
        if (engine::Haptics::Count(HapticKind::Vibration) > before) vibratedAt.push_back(frame);
    }
    // More than 0.5 s each time: 33/64 s after the start, then 33/64 s after each; exactly
    // 32/64 s after the last is not enough.
    EXPECT_EQ(vibratedAt, (std::vector<int>{33, 66, 99}));
    // Exact equality works because the time is a whole number of 64ths. A fourth pulse would fall
    // at frame 132, after the loop has ended.
    EXPECT_EQ(VibrationUtils::LastVibration(), 99.0 / 64);
}
