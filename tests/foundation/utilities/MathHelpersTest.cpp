/*
 * Checks a set of stateless helpers for mapping, segments, vectors, random draws, type lookup and
 * debug drawing against values worked out by hand. The numeric tests call them directly, while the
 * random and drawing tests first create an engine. The type lookup depends on the registrations
 * made at file scope between the two namespace blocks. Drawing is observed through a replaceable
 * line sink, which a fixture installs and removes, so lines end up in a vector instead of on a
 * screen.
 */
#include "foundation/utilities/PellarHelpers.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/render/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Helpers = Pellarin::Utilities::PellarHelpers;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

// A chain of three types plus one outside it. Unrelated is registered as well, so a lookup that
// returned all components instead of those below the given base would fail.
class Shape : public engine::Component {};
class Round : public Shape {};
class Ball : public Round {};
class Unrelated : public engine::Component {};

// Results that pass through sine and cosine are rarely exact, hence the tolerance. A failure is
// reported at these lines and not at the caller's, so pass `what` when several cases share a test.
void ExpectNear(Vector3 got, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(got.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-5f) << what;
}

} // namespace

// The order of these registrations is part of the expected result below: Round has to come before
// Ball. The base named last is what links a type into the chain.
ENGINE_TYPE(Shape, "Test.MathHelpers.Shape", engine::Component);
ENGINE_TYPE(Round, "Test.MathHelpers.Round", Shape);
ENGINE_TYPE(Ball, "Test.MathHelpers.Ball", Round);
ENGINE_TYPE(Unrelated, "Test.MathHelpers.Unrelated", engine::Component);

namespace {

// The position in the source range may lie outside 0 to 1: 25 gives (25 - 10) / 10 = 1.5, hence
// 150. For the reversed target, 5 gives -0.5, and 100 - 0.5 * (0 - 100) = 150. A source range of 3
// to 3 would divide by zero, so it throws.
TEST(MathHelpersTest, ReMapIsLinearUnclampedAndRefusesAnEmptyRange) {
    EXPECT_FLOAT_EQ(Helpers::Math::ReMap(15, 10, 20, 0, 100), 50);
    EXPECT_FLOAT_EQ(Helpers::Math::ReMap(25, 10, 20, 0, 100), 150);
    EXPECT_FLOAT_EQ(Helpers::Math::ReMap(5, 10, 20, 100, 0), 150) << "reversed target, below the source";
    EXPECT_THROW(Helpers::Math::ReMap(1, 3, 3, 0, 1), engine::ArgumentError);
}

// Segments are intersected in x and z, and the height is taken from the first one: halfway from y
// = 0 to 4 is 2, whatever the second segment's height. End points count as part of a segment. In
// the "beyond" case the lines meet at (2, 2), but the first segment stops at (1, 1).
TEST(MathHelpersTest, SegmentIntersectionOnTheGround) {
    struct Case {
        Vector3 a1, a2, b1, b2;
        bool hit;
        Vector3 position;
        const char* what;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, true, {1, 0, 1}, "crossing"},
        {{0, 0, 0}, {2, 4, 2}, {0, 0, 2}, {2, -9, 0}, true, {1, 2, 1}, "height from the first segment"},
        {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 2}, true, {2, 0, 0}, "touching at an end"},
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false, {}, "parallel"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {2, 0, 1}, false, {}, "degenerate"},
        {{0, 0, 0}, {1, 0, 1}, {0, 0, 4}, {4, 0, 0}, false, {}, "would cross beyond the first's end"},
        {{0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 1}, {0, 0, 1}, {1, 0, 0}, false, {}, "not finite"},
    };
    for (const Case& c : cases) {
        // Preset to a value that no case expects, so a miss has to write zero into it and cannot
        // leave it untouched.
        Vector3 position{9, 9, 9};
        EXPECT_EQ(Helpers::Physics::LineLineIntersection(c.a1, c.a2, c.b1, c.b2, position), c.hit) << c.what;
        ExpectNear(position, c.position, c.what);
    }
}

TEST(MathHelpersTest, PlanarVectors) {
    // An eighth of the way round, x is sin(45 degrees), about 0.707, and y is at its full extent
    // on the negative side. Factors 0 and 0.5 both fall on the crossing in the middle of the
    // eight.
    const Vector2 eight = Helpers::Vector::SampleFromEightShape({1, 1}, 0.125f);
    EXPECT_NEAR(eight.x, std::sqrt(2.0f) / 2, 1e-6f);
    EXPECT_NEAR(eight.y, -1, 1e-6f);
    for (float factor : {0.0f, 0.5f}) {
        const Vector2 origin = Helpers::Vector::SampleFromEightShape({3, 2}, factor);
        EXPECT_NEAR(origin.x, 0, 1e-5f);
        EXPECT_NEAR(origin.y, 0, 1e-5f);
    }
    // The coordinate outside the plane differs by 10 in both calls and must not count: the
    // distance is that of a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(Helpers::Vector::DistanceXY({0, 0, 5}, {3, 4, -5}), 5);
    EXPECT_FLOAT_EQ(Helpers::Vector::DistanceXZ({0, 5, 0}, {3, -5, 4}), 5);
    ExpectNear(Helpers::Vector::AngleToDirectionXY(engine::Pi / 2), {0, 1, 0});
    ExpectNear(Helpers::Vector::AngleToDirectionXZ(engine::Pi), {-1, 0, 0});
    // Neither the vector's length nor its part outside the plane affects the angle, which is in
    // radians.
    EXPECT_FLOAT_EQ(Helpers::Vector::DirectionXYToAngle({0, 2, 7}), engine::Pi / 2);
    EXPECT_FLOAT_EQ(Helpers::Vector::DirectionXZToAngle({-1, 7, 0}), engine::Pi);
    // The pivot is subtracted, the arm turned, and the pivot added back. The arm (1, 0, 0) turned
    // by 90 degrees about y is (0, 0, -1), and adding (1, 0, 1) gives (1, 0, 0). The overloads
    // take Euler degrees or a quaternion.
    ExpectNear(Helpers::Vector::RotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, Vector3{0, 90, 0}), {1, 0, 0});
    ExpectNear(Helpers::Vector::RotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, engine::Quaternion::Euler(0, 180, 0)),
               {0, 0, 1});
}

TEST(MathHelpersTest, RandomDrawsUseTheSharedGenerator) {
    engine::Engine engine;
    engine::Random::Seed(5);
    int plus = 0;
    int truths = 0;
    for (int i = 0; i < 1000; ++i) {
        const int sign = Helpers::Random::Sign();
        ASSERT_TRUE(sign == 1 || sign == -1);
        plus += sign == 1;
        truths += Helpers::Random::Bool();
        EXPECT_NEAR(Helpers::Random::OnUnitCircle().Length(), 1, 1e-5f);
    }
    // A fair draw of 1000 has a standard deviation of about 16, so these bounds are more than six
    // deviations wide on either side. The fixed seed makes the outcome repeatable.
    EXPECT_GT(plus, 400);
    EXPECT_LT(plus, 600);
    EXPECT_GT(truths, 400);
    EXPECT_LT(truths, 600);

    // The centre of 0 to 7 is 3.5 and one sigma is 1 here, so 2.5 to 4.5 should hold about 68 % of
    // the draws. With 20000 draws that share varies by roughly 0.003, well within the 0.02
    // allowed.
    int inner = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float value = Helpers::Random::GetGaussianDistributedRange(0, 7);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 7);
        inner += value >= 2.5f && value <= 4.5f;
    }
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.68, 0.02) << "one sigma either side of the centre";

    engine::Random::Seed(11);
    const float first = Helpers::Random::GetGaussianDistributedRandom(10, 2);
    // Seeding again replays the same draw. Exact equality holds as long as the helper takes its
    // randomness from the shared generator and no other source.
    engine::Random::Seed(11);
    EXPECT_EQ(Helpers::Random::GetGaussianDistributedRandom(10, 2), first) << "follows the shared seed";
}

TEST(MathHelpersTest, InheritedTypesInRegistrationOrderOncePerBase) {
    const engine::TypeInfo& shape = engine::TypeOf<Shape>();
    const engine::TypeInfo& round = engine::TypeOf<Round>();
    const engine::TypeInfo& ball = engine::TypeOf<Ball>();
    EXPECT_THAT(Helpers::Reflection::GetInheritedClassTypes({&shape}), ElementsAre(&round, &ball));
    // The result follows registration order, not the order of the listed bases: going base by base
    // would give Ball, Round, Ball. A base is not listed as its own descendant; Round appears here
    // because it is under Shape.
    EXPECT_THAT(Helpers::Reflection::GetInheritedClassTypes({&round, &shape}), ElementsAre(&round, &ball, &ball))
        << "a type under two listed bases comes twice";
    EXPECT_TRUE(Helpers::Reflection::GetInheritedClassTypes({&ball}).empty());
    EXPECT_TRUE(Helpers::Reflection::GetInheritedClassTypes({}).empty());
    EXPECT_THROW(Helpers::Reflection::GetInheritedClassTypes({nullptr}), engine::ArgumentError);
}

// Collects each drawn line in `lines` through the sink. The lines add up across calls, so a test
// clears them before it counts the next shape.
class Drawing : public ::testing::Test {
protected:
    Drawing() {
        Helpers::SetLineSink([this](const Helpers::Line& line) { lines.push_back(line); });
    }
    // The sink is static and its lambda holds `this`; left in place, a later draw would write into
    // a destroyed fixture.
    ~Drawing() override { Helpers::SetLineSink(nullptr); }
    engine::Engine engine;
    std::vector<Helpers::Line> lines;
};

// Covers circles, boxes and arrows in turn, with and without a main camera. Four segments make a
// circle of four lines, and zero segments draw nothing. Debug calls take colour and duration as
// arguments, whereas Gizmo calls use the colour set through SetColor and mark their lines as
// gizmo.
TEST_F(Drawing, CirclesBoxesAndArrows) {
    const engine::Color red(1, 0, 0, 1);
    Helpers::Debug::DrawCircle({1, 0, 0}, {0, 1, 0}, 2, red, 3, 4);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) {
        EXPECT_NEAR((line.from - Vector3{1, 0, 0}).Length(), 2, 1e-5f);
        EXPECT_NEAR(line.from.y, 0, 1e-5f) << "in the plane across the normal";
        EXPECT_EQ(line.color, red);
        EXPECT_EQ(line.duration, 3);
        EXPECT_FALSE(line.gizmo);
    }
    ExpectNear(lines.back().to, lines.front().from, "closed");
    lines.clear();
    Helpers::Debug::DrawCircle({}, {0, 0, 1}, 1, red, 0, 0);
    EXPECT_TRUE(lines.empty());

    Helpers::Debug::DrawBounds(engine::Bounds({0, 0, 0}, {2, 2, 2}), red, 0);
    ASSERT_EQ(lines.size(), 12u);
    for (const auto& line : lines) EXPECT_FLOAT_EQ((line.to - line.from).Length(), 2) << "an edge";
    lines.clear();

    {
        engine::LogCapture log;
        // The tip of 2 is longer than the whole arrow of 1, which leaves no room for a shaft: one
        // error is logged and nothing is drawn, not even a part.
        Helpers::Debug::DrawArrow({}, {0, 0, 1}, 1, 2, red, 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    EXPECT_TRUE(lines.empty());
    Helpers::Gizmo::DrawArrowTip({}, {0, 0, 1}, 1, 1);
    EXPECT_TRUE(lines.empty()) << "a tip needs a main camera";

    engine::Object& cameraObject = engine::Object::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.SetPosition({0, 10, 0});
    cameraObject.SetEulerAngles({90, 0, 0}); // looking down
    Helpers::Gizmo::SetColor(red);
    // The direction's own length of 4 is ignored. The arrow is 3 long with a tip of 1, so the
    // shaft runs from 0 to 2 and the apex lies at z = 3. The checks below rely on the order of the
    // lines: shaft, an edge from the apex, then the base.
    Helpers::Gizmo::DrawArrow({}, {0, 0, 4}, 3, 1);
    ASSERT_EQ(lines.size(), 4u) << "a shaft and the tip's three edges";
    ExpectNear(lines[0].to, {0, 0, 2}, "the shaft stops where the tip starts");
    ExpectNear(lines[1].from, {0, 0, 3}, "the apex");
    EXPECT_NEAR((lines[2].to - lines[2].from).Length(), 1, 1e-5f) << "the base is the tip's width";
    EXPECT_TRUE(lines[0].gizmo);
    EXPECT_EQ(lines[0].color, red);
}

} // namespace
