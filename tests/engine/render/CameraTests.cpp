/*
 * Checks camera conversions, rays, projection, on-demand rendering and the choice of main camera
 * against values worked out by hand. Each test starts its own Engine before it creates any object.
 * Viewport points run from 0 to 1 starting at the bottom left, screen points are the same scaled
 * by the pixel size, and z in both is the distance in front of the camera. The expected numbers
 * therefore follow from the screen size, the lens settings and the camera position, and change
 * with any of them.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

Camera& MakeCamera(Vector3 position, Vector3 euler = {}) {
    Object& object = Object::Create("Camera");
    object.SetPosition(position);
    object.SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

} // namespace

TEST(Cameras, ConvertBetweenWorldViewportAndScreen) {
    Engine engine;
    Screen::SetSize(1000, 500); // aspect 2
    Camera& perspective = MakeCamera({0, 0, 0});
    perspective.SetFieldOfView(90); // at distance d the picture is 2d high and 4d wide
    // Set back by 10, so a world z of 0 lies at depth 10 and a world z of 90 at depth 100.
    Camera& orthographic = MakeCamera({0, 0, -10});
    orthographic.SetOrthographic(true);
    orthographic.SetOrthographicSize(5); // 10 high, 20 wide
    Camera& turned = MakeCamera({1, 2, 3}, {0, 90, 0});
    turned.SetFieldOfView(90);
    // The cases for the turned camera are built from its own axes, so they don't depend on which
    // way a 90 degree yaw turns. At depth 8 the picture is 32 wide, which puts 16 to the right
    // exactly on the edge.
    const Vector3 turnedForward = turned.Owner().Forward();
    const Vector3 turnedRight = turned.Owner().Right();

    struct Case {
        const char* name;
        Camera* camera;
        Vector3 world;
        Vector3 viewport;
    };
    // For "perspective quarter", the picture at depth 10 is 40 wide and 20 high, so x is 0.5 +
    // 5/40 = 0.625 and y is 0.5 - 2.5/20 = 0.375. For "orthographic off centre", 5/20 and 2.5/10
    // both add 0.25 to the middle, giving 0.75 at any depth.
    const Case cases[] = {
        {"perspective centre", &perspective, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"perspective right edge", &perspective, {20, 0, 10}, {1, 0.5f, 10}},
        {"perspective top", &perspective, {0, 10, 10}, {0.5f, 1, 10}},
        {"perspective bottom-left", &perspective, {-40, -20, 20}, {0, 0, 20}},
        {"perspective quarter", &perspective, {5, -2.5f, 10}, {0.625f, 0.375f, 10}},
        {"orthographic centre", &orthographic, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"orthographic off centre", &orthographic, {5, 2.5f, 0}, {0.75f, 0.75f, 10}},
        {"orthographic ignores depth", &orthographic, {-10, -5, 90}, {0, 0, 100}},
        {"turned camera ahead", &turned, Vector3(1, 2, 3) + turnedForward * 8, {0.5f, 0.5f, 8}},
        {"turned camera right", &turned, Vector3(1, 2, 3) + turnedForward * 8 + turnedRight * 16, {1, 0.5f, 8}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.camera->WorldToViewportPoint(c.world), c.viewport, c.name);
        ExpectNear(c.camera->WorldToScreenPoint(c.world), {c.viewport.x * 1000, c.viewport.y * 500, c.viewport.z}, c.name);
        // Round trips back to the world point.
        ExpectNear(c.camera->ViewportToWorldPoint(c.viewport), c.world, c.name);
        ExpectNear(c.camera->ScreenToWorldPoint(c.camera->WorldToScreenPoint(c.world)), c.world, c.name);
        // The ray through the point passes through it.
        const Ray ray = c.camera->ViewportPointToRay(c.viewport);
        // Measured from the ray's origin, which is not the camera position. Scaling the direction
        // by this length only gives the same vector back if the direction has unit length and
        // points straight at the world point.
        const Vector3 toPoint = c.world - ray.origin;
        ExpectNear(ray.direction * toPoint.Length(), toPoint, c.name);
    }
}

TEST(Cameras, RaysStartOnTheNearPlane) {
    Engine engine;
    Screen::SetSize(1000, 500);
    Camera& camera = MakeCamera({0, 1, 0});
    camera.SetNearClip(0.5f);
    const Ray centre = camera.ScreenPointToRay({500, 250, 0});
    ExpectNear(centre.origin, {0, 1, 0.5f}, "origin");
    ExpectNear(centre.direction, {0, 0, 1}, "direction");
    camera.SetOrthographic(true);
    // With an orthographic size of 5 the picture is 10 high and, at aspect 2, 20 wide. Its
    // bottom-left corner is then at x = -10 and y = 1 - 5 = -4, and the ray runs parallel to the
    // view instead of fanning out.
    const Ray corner = camera.ScreenPointToRay({0, 0, 0});
    ExpectNear(corner.origin, {-10, -4, 0.5f}, "orthographic origin");
    ExpectNear(corner.direction, {0, 0, 1}, "orthographic direction");
}

TEST(Cameras, AspectAndProjectionFollowTheLensUntilSet) {
    Engine engine;
    Screen::SetSize(1080, 1920);
    Camera& camera = MakeCamera({});
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
    RenderTexture* target = RenderTexture::New(512, 256, 24);
    EXPECT_FALSE(target->IsCreated());
    camera.SetTargetTexture(target);
    // 512 / 256, taken from the target instead of the screen even though the texture has not been
    // created yet.
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_EQ(camera.PixelWidth(), 512);

    // Nothing has set the lens so far, so 60, 0.3 and 1000 are the camera's defaults. Only the
    // aspect of 2 comes from the target.
    EXPECT_EQ(camera.ProjectionMatrix(), Matrix4x4::Perspective(60, 2, 0.3f, 1000));
    const Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10);
    camera.SetProjectionMatrix(custom);
    // Accepted but without effect while a custom matrix is in place. The value is kept, and shows
    // up as 30 after the reset below.
    camera.SetFieldOfView(30);
    EXPECT_EQ(camera.ProjectionMatrix(), custom);
    // The custom volume spans -1 to 1 in x, so 0.5 maps to (0.5 + 1) / 2 = 0.75.
    ExpectNear(camera.WorldToViewportPoint({0.5f, 0, 5}), {0.75f, 0.5f, 5}, "custom projection");
    camera.ResetProjectionMatrix();
    EXPECT_EQ(camera.ProjectionMatrix(), Matrix4x4::Perspective(30, 2, 0.3f, 1000));

    EXPECT_THROW(camera.SetFieldOfView(0), ArgumentError);
    EXPECT_THROW(camera.SetOrthographicSize(-1), ArgumentError);
    EXPECT_THROW(RenderTexture::New(0, 4, 24), ArgumentError);
    // A depth of 8 is refused, while 24 and 0 are accepted elsewhere in these tests.
    EXPECT_THROW(RenderTexture::New(4, 4, 8), ArgumentError);
    camera.SetDepthTextureMode(DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    // The mode is a set of flags, so one flag is masked out before comparing.
    EXPECT_EQ(camera.GetDepthTextureMode() & DepthTextureMode::DepthNormals, DepthTextureMode::DepthNormals);
}

TEST(Cameras, RenderOnDemandIsRecordedEvenWhenDisabled) {
    Engine engine;
    Camera& camera = MakeCamera({});
    camera.SetEnabled(false);
    engine.Step(1.0 / 64);
    engine.Step(1.0 / 64);
    camera.Render();
    RenderTexture* target = RenderTexture::New(64, 64, 0);
    camera.SetTargetTexture(target);
    engine.Step(1.0 / 64);
    camera.Render();
    // Only the two explicit Render calls count: the steps add no record for a disabled camera.
    ASSERT_EQ(camera.Renders().size(), 2u);
    EXPECT_EQ(camera.Renders()[0].frame, 2);
    // Each record keeps the target in use at the time, so setting a texture later does not alter
    // the first one.
    EXPECT_EQ(camera.Renders()[0].target, nullptr);
    EXPECT_EQ(camera.Renders()[1].frame, 3);
    EXPECT_EQ(camera.Renders()[1].target, target);
}

TEST(Cameras, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera({});
    Camera& first = MakeCamera({});
    Camera& second = MakeCamera({});
    first.Owner().SetTag("MainCamera");
    second.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    // Disabling the component and deactivating its owner both take a camera out of the choice, and
    // with both tagged cameras out the untagged one does not step in.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    second.Owner().SetActive(true);
    // Re-enabling does not move a camera behind later ones: creation order counts.
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras().size(), 3u);
    (void)untagged;
}
