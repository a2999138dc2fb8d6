/*
 * Checks the Utils helpers for colour, maths, screen density and pointer tests against values
 * worked out by hand. The density and pointer helpers read engine-wide state, so those cases set
 * the dpi or the input state before calling them. The pointer cases share a fixture that builds a
 * small canvas whose two boxes differ in layer and position.
 */
#include "foundation/utilities/Utils.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

// FIXTURES_DIR has to be a string literal macro, since it is joined to the path by literal
// concatenation.
engine::EngineSettings WithLayers() {
    engine::EngineSettings settings;
    settings.assets = FIXTURES_DIR "/foundation/components"; // layers.json names "UI" and "UI ClawMachine"
    return settings;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace

TEST(UtilsColour, ChangeColorAdjustsOneHsvComponentWithAlphaOne) {
    engine::Engine engine;
    struct Case {
        Color in;
        Utils::ChangeColorType type;
        float change;
        Color expected;
    };
    // Pure red is hue 0, saturation 1, brightness 1, which makes the results easy to follow.
    // Brightness 1 - 0.5 halves the red, saturation 1 - 1 leaves white, and a third of the hue
    // circle leads to green. An input alpha of 0.5 must still come out as 1.
    const Case cases[] = {
        {{1, 0, 0, 0.5f}, Utils::ChangeColorType::Brightness, -0.5f, {0.5f, 0, 0, 1}},
        {{1, 0, 0, 0.5f}, Utils::ChangeColorType::Brightness, 0.5f, {1.5f, 0, 0, 1}}, // not clamped
        {{1, 0, 0, 1}, Utils::ChangeColorType::Saturation, -1, {1, 1, 1, 1}},
        {{1, 0, 0, 1}, Utils::ChangeColorType::Hue, 1.0f / 3.0f, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        const Color result = Utils::ChangeColor(c.in, c.type, c.change);
        EXPECT_TRUE(Color::Approximately(result, c.expected, 1e-5f))
            << static_cast<int>(c.type) << " " << c.change << ": " << result.r << " " << result.g << " " << result.b
            << " " << result.a;
    }
}

TEST(UtilsMaths, RemapTurnVectorAndIntersection) {
    engine::Engine engine;
    EXPECT_FLOAT_EQ(Utils::Remap(5, 0, 10, 0, 100), 50);
    // 15 lies at 1.5 times the source range, so the result is 100 + 1.5 * (0 - 100) = -50, beyond
    // the end of the target range.
    EXPECT_FLOAT_EQ(Utils::Remap(15, 0, 10, 100, 0), -50) << "unclamped, reversed target";
    EXPECT_TRUE(std::isnan(Utils::Remap(1, 1, 1, 0, 10))) << "empty source range: 0 / 0";
    EXPECT_EQ(Utils::Remap(2, 1, 1, 0, 10), INFINITY);

    ExpectNear(Utils::TurnVector({1, 0, 0}, {0, 90, 0}), {0, 0, -1});
    ExpectNear(Utils::TurnVector({0, 0, 1}, {90, 0, 0}), {0, -1, 0});

    // Filled with nines so that a failed call can be seen to overwrite it with zero rather than
    // leave it alone.
    Vector3 at{9, 9, 9};
    // The arguments are a point and a direction for each line. The lines meet 2.5 directions along
    // the first, since 2.5 * 2 = 5, so they count as endless and not as segments of the
    // direction's length.
    EXPECT_TRUE(Utils::IntersectionPoint(at, {0, 0, 0}, {2, 0, 0}, {5, -1, 0}, {0, 3, 0}));
    ExpectNear(at, {5, 0, 0});
    at = {9, 9, 9};
    EXPECT_FALSE(Utils::IntersectionPoint(at, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0})) << "parallel";
    EXPECT_EQ(at, Vector3::Zero());
    at = {9, 9, 9};
    EXPECT_FALSE(Utils::IntersectionPoint(at, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0})) << "skew";
    EXPECT_EQ(at, Vector3::Zero());
}

TEST(UtilsScreen, PixelsAndInchesUseTheDensityOfTheMoment) {
    engine::Engine engine; // 400 dpi
    EXPECT_FLOAT_EQ(Utils::ConvertPixelToInch(800), 2);
    EXPECT_FLOAT_EQ(Utils::ConvertInchToPixel(2), 800);
    engine::Screen::SetDpi(200);
    EXPECT_FLOAT_EQ(Utils::ConvertPixelToInch(800), 4);
    engine::Screen::SetDpi(0); // not reported: the IEEE quotient, never a trap
    EXPECT_EQ(Utils::ConvertPixelToInch(800), INFINITY);
    EXPECT_EQ(Utils::ConvertPixelToInch(-1), -INFINITY);
    EXPECT_TRUE(std::isnan(Utils::ConvertPixelToInch(0)));
    EXPECT_EQ(Utils::ConvertInchToPixel(3), 0);
}

namespace {

// An overlay canvas with two graphics side by side: a claw-machine button and a plain UI panel.
class UtilsPointer : public ::testing::Test {
protected:
    // The layer names come from the settings' assets, so the engine must be built with them in the
    // initialiser list before the body looks the layers up.
    UtilsPointer() : engine(WithLayers()) {
        Object& canvas = Object::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        Box(canvas, "ClawButton", 0, engine::Layers::NameToLayer("UI ClawMachine"));
        Box(canvas, "Panel", 500, engine::Layers::NameToLayer("UI"));
    }
    // With anchors and pivot at zero, a box extends 400 pixels right and up from its anchored
    // position. The claw button covers x from 0 to 400 and the panel 500 to 900, so x = 1000
    // misses both.
    static void Box(Object& canvas, const char* name, float x, int layer) {
        Object& object = Object::Create(name, &canvas);
        object.SetLayer(layer);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
        rect.SetPivot(Vector2::Zero());
        rect.SetAnchoredPosition(Vector2(x, 0));
        rect.SetSizeDelta(Vector2(400, 400));
        object.AddComponent<engine::Graphic>();
    }
    // Each call sets a whole new input state, so no touch from an earlier state can take the
    // mouse's place.
    static void MouseAt(Vector2 at) {
        engine::InputState state;
        state.mousePosition = at;
        engine::Input::SetState(state);
    }
    static std::vector<std::string> Names(const std::vector<engine::UiRaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.object->Name());
        return names;
    }
    engine::Engine engine;
};

} // namespace

TEST_F(UtilsPointer, OnlyTheClawMachineLayerCounts) {
    engine.Step(1.0 / 64);
    MouseAt({100, 100});
    EXPECT_EQ(Names(Utils::GetEventSystemRaycastResults()), std::vector<std::string>{"ClawButton"});
    EXPECT_TRUE(Utils::IsPointerOverUIElement());

    MouseAt({600, 100});
    EXPECT_EQ(Names(Utils::GetEventSystemRaycastResults()), std::vector<std::string>{"Panel"});
    EXPECT_FALSE(Utils::IsPointerOverUIElement()) << "UI on any other layer does not count";

    MouseAt({1000, 1500});
    EXPECT_TRUE(Utils::GetEventSystemRaycastResults().empty());
    EXPECT_FALSE(Utils::IsPointerOverUIElement());
    EXPECT_FALSE(Utils::IsPointerOverUIElement({}));
}

TEST_F(UtilsPointer, ATouchIsThePointerWhenAFingerIsDown) {
    engine.Step(1.0 / 64);
    engine::InputState state;
    // The mouse alone would give false here, as the previous test shows for this same position, so
    // a true result can only come from the touch.
    state.mousePosition = {600, 100}; // over the plain panel
    engine::Touch finger;
    finger.position = {100, 100}; // over the claw button
    state.touches.push_back(finger);
    engine::Input::SetState(state);
    EXPECT_TRUE(Utils::IsPointerOverUIElement());
}
