#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// Points of the quarter circle of radius r that starts at the origin heading +z and ends at
// (r, 0, r) heading +x.
std::vector<Vector3> QuarterCircle(float radius, int pointCount) {
    std::vector<Vector3> points;
    for (int i = 0; i < pointCount; ++i) {
        const double angle = kPi / 2 * i / (pointCount - 1);
        points.push_back({static_cast<float>(radius * (1 - std::cos(angle))), 0.0f, static_cast<float>(radius * std::sin(angle))});
    }
    return points;
}

Spline& AddSpline(Object& object, std::vector<Vector3> points, SplineKind kind = SplineKind::Cubic) {
    Spline& spline = object.AddComponent<Spline>();
    spline.kind = kind;
    spline.SetPoints(std::move(points));
    return spline;
}

class SplineTest : public ::testing::Test {
protected:
    Engine engine;
};

} // namespace

// A road along +z, as a two-point cubic, a linear polyline and an unevenly spaced cubic: percent is
// uniform in distance whatever the spacing of the points.
TEST_F(SplineTest, StraightLineQueries) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        SplineKind kind;
    };
    const std::vector<Case> cases = {
        {"two-point cubic", {{0, 0, 0}, {0, 0, 10}}, SplineKind::Cubic},
        {"linear", {{0, 0, 0}, {0, 0, 3}, {0, 0, 10}}, SplineKind::Linear},
        {"uneven cubic", {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}, SplineKind::Cubic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline& spline = AddSpline(Object::Create(c.name), c.points, c.kind);
        EXPECT_NEAR(spline.Length(), 10.0, 1e-4);
        for (double percent : {0.0, 0.25, 0.5, 0.8, 1.0}) {
            const SplineSample sample = spline.Evaluate(percent);
            ExpectNear(sample.position, {0, 0, static_cast<float>(10 * percent)});
            ExpectNear(sample.forward, {0, 0, 1}, 1e-5f);
            ExpectNear(sample.right, {1, 0, 0}, 1e-5f);
            ExpectNear(sample.up, {0, 1, 0}, 1e-5f);
            EXPECT_EQ(sample.percent, percent);
            ExpectNear(spline.EvaluatePosition(percent), sample.position, 1e-6f);
        }
        const std::vector<std::pair<double, double>> travels = {{-1, 0}, {0, 0}, {2.5, 0.25}, {7, 0.7}, {10, 1}, {25, 1}};
        for (auto [distance, percent] : travels) EXPECT_NEAR(spline.Travel(distance), percent, 1e-5) << distance;
        EXPECT_NEAR(spline.Length(0.2, 0.7), 5.0, 1e-4);
        EXPECT_NEAR(spline.Length(0.7, 0.2), 5.0, 1e-4);
        EXPECT_NEAR(spline.Length(0.5, 1.0), 5.0, 1e-4);

        const SplineSample projected = spline.Project({3, 1, 4});
        EXPECT_NEAR(projected.percent, 0.4, 1e-4);
        ExpectNear(projected.position, {0, 0, 4});
        EXPECT_NEAR(spline.Project({0, 0, -5}).percent, 0.0, 1e-9);
        EXPECT_NEAR(spline.Project({0, 0, 50}).percent, 1.0, 1e-9);
    }
}

TEST_F(SplineTest, ControlPointsOfAnUnevenLine) {
    Spline& spline = AddSpline(Object::Create("Road"), {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    const SplineSample middle = spline.EvaluateAtPoint(1);
    EXPECT_NEAR(middle.percent, 0.4, 1e-4);
    ExpectNear(middle.position, {0, 0, 4}, 1e-6f);
    EXPECT_EQ(spline.EvaluateAtPoint(2).percent, 1.0);
    ExpectNear(spline.StartPoint(), {0, 0, 0}, 0);
    ExpectNear(spline.EndPoint(), {0, 0, 10}, 0);
    EXPECT_THROW(spline.EvaluateAtPoint(3), ArgumentError);
    EXPECT_THROW(spline.Point(3), ArgumentError);
}

// The default sampling measures a quarter circle to 1e-3 of its true length, and the samples
// lie on it with their frames turning with the curve.
TEST_F(SplineTest, QuarterCircle) {
    const float radius = 20.0f;
    Spline& spline = AddSpline(Object::Create("Arc"), QuarterCircle(radius, 9));
    const double trueLength = kPi * radius / 2;
    EXPECT_NEAR(spline.Length() / trueLength, 1.0, 1e-3);

    // The sampling itself: against the same curve sampled far more finely.
    Spline& fine = AddSpline(Object::Create("Fine"), QuarterCircle(radius, 9));
    fine.samplesPerSegment = Spline::MaxSamplesPerSegment;
    EXPECT_NEAR(spline.Length() / fine.Length(), 1.0, 1e-5);

    for (double percent : {0.0, 0.1, 0.25, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE(percent);
        const SplineSample sample = spline.Evaluate(percent);
        const double angle = kPi / 2 * percent;
        const Vector3 onCircle{static_cast<float>(radius * (1 - std::cos(angle))), 0, static_cast<float>(radius * std::sin(angle))};
        ExpectNear(sample.position, onCircle, 0.02f); // percent uniform in length: the angle grows evenly
        EXPECT_NEAR(spline.Travel(percent * spline.Length()), percent, 1e-9);
        EXPECT_NEAR(spline.Length(0, percent), percent * spline.Length(), 1e-6);
        if (percent < 0.25 || percent > 0.75) continue; // the end segments bend less than the circle
        ExpectNear(sample.forward, {static_cast<float>(std::sin(angle)), 0, static_cast<float>(std::cos(angle))}, 2e-3f);
        ExpectNear(sample.right, {static_cast<float>(std::cos(angle)), 0, static_cast<float>(-std::sin(angle))}, 2e-3f);
        ExpectNear(sample.up, {0, 1, 0}, 1e-5f);
    }
    // The cubic's reflected end points aim its ends along the first and last chords.
    const std::vector<Vector3>& points = spline.points;
    ExpectNear(spline.StartDirection(), (points[1] - points[0]).Normalized(), 1e-5f);
    ExpectNear(spline.EndDirection(), (points[8] - points[7]).Normalized(), 1e-5f);

    // Projection from outside and inside the arc lands on the radius through the point.
    const float c = static_cast<float>(std::cos(kPi / 4)), s = static_cast<float>(std::sin(kPi / 4));
    for (float distance : {0.5f * radius, 2.0f * radius}) {
        const SplineSample projected = spline.Project({radius - distance * c, 3, distance * s});
        EXPECT_NEAR(projected.percent, 0.5, 1e-4);
        ExpectNear(projected.position, {radius * (1 - c), 0, radius * s}, 0.02f);
    }
}

// Stages chained end to start, each turned to continue the last: they join without gaps, and
// turning or moving the first stage later moves its spline with no rebuild.
TEST_F(SplineTest, ChainedRotatedCopiesFollowTheirTransforms) {
    // A right turn of radius 10 between straight pieces: in along +z, out along +x at (15, 0, 15).
    std::vector<Vector3> turn = {{0, 0, 0}};
    for (Vector3 point : QuarterCircle(10, 9)) turn.push_back(point + Vector3{0, 0, 5});
    turn.push_back({15, 0, 15});
    std::vector<Spline*> stages;
    for (int i = 0; i < 4; ++i) {
        Object& stage = Object::Create("Stage" + std::to_string(i));
        if (!stages.empty()) {
            stage.SetPosition(stages.back()->EndPoint());
            stage.SetRotation(Quaternion::LookRotation(stages.back()->EndDirection()));
        }
        stages.push_back(&AddSpline(stage, turn));
    }
    for (size_t i = 1; i < stages.size(); ++i) {
        ExpectNear(stages[i]->StartPoint(), stages[i - 1]->EndPoint(), 1e-4f);
        ExpectNear(stages[i]->StartDirection(), stages[i - 1]->EndDirection(), 1e-5f);
    }
    // Four right turns close the loop.
    ExpectNear(stages.back()->EndPoint(), {0, 0, 0}, 1e-3f);
    ExpectNear(stages.back()->EndDirection(), {0, 0, 1}, 1e-5f);

    Spline& first = *stages.front();
    const uint64_t version = first.Version();
    const double length = first.Length();
    Object& object = first.Owner();
    object.SetPosition({5, 0, 0});
    object.SetEulerAngles({0, 90, 0}); // +z turns to +x
    ExpectNear(first.StartPoint(), {5, 0, 0});
    ExpectNear(first.EndPoint(), {20, 0, -15});
    ExpectNear(first.StartDirection(), {1, 0, 0}, 1e-5f);
    ExpectNear(first.Evaluate(0).right, {0, 0, -1}, 1e-5f);
    ExpectNear(first.EndDirection(), {0, 0, -1}, 1e-5f);
    EXPECT_NEAR(first.Project({20, 0, -15}).percent, 1.0, 1e-6);
    EXPECT_EQ(first.Version(), version);
    EXPECT_EQ(first.Length(), length);

    // A child of a moved stage follows the parent's transform too.
    Object& parent = Object::Create("Parent");
    Spline& child = AddSpline(Object::Create("Child", &parent), {{0, 0, 0}, {0, 0, 10}});
    parent.SetPosition({0, 2, 0});
    parent.SetEulerAngles({0, -90, 0});
    ExpectNear(child.EndPoint(), {-10, 2, 0});
    ExpectNear(child.Evaluate(0.5).forward, {-1, 0, 0}, 1e-5f);
}

TEST_F(SplineTest, SetPointInWorldOrLocalSpaceRebuildsAtOnce) {
    Object& object = Object::Create("Road");
    object.SetPosition({10, 0, 0});
    object.SetEulerAngles({0, 90, 0});
    Spline& spline = AddSpline(object, {{0, 0, 0}, {0, 0, 10}}, SplineKind::Linear);
    const uint64_t before = spline.Version();

    spline.SetPoint(0, {7, 0, 0}, Space::World); // 3 units behind the start in world space
    ExpectNear(spline.Point(0), {0, 0, -3});
    ExpectNear(spline.StartPoint(), {7, 0, 0});
    EXPECT_NEAR(spline.Length(), 13.0, 1e-4);
    EXPECT_GT(spline.Version(), before);

    spline.SetPoint(1, {0, 0, 1});
    EXPECT_NEAR(spline.Length(), 4.0, 1e-4);

    // Edits through the fields are seen by the next query; an unchanged spline does not rebuild.
    const uint64_t edited = spline.Version();
    spline.Rebuild();
    EXPECT_EQ(spline.Version(), edited);
    spline.points.push_back({0, 0, 5});
    EXPECT_NEAR(spline.Length(), 8.0, 1e-4);
    EXPECT_GT(spline.Version(), edited);
    spline.kind = SplineKind::Cubic;
    spline.samplesPerSegment = 4;
    EXPECT_EQ(spline.SampleCount(), 2u * 4 + 1);
}

TEST_F(SplineTest, FewerThanTwoPointsStandStillQuietly) {
    LogCapture log;
    Object& object = Object::Create("Empty");
    object.SetPosition({1, 2, 3});
    Spline& spline = object.AddComponent<Spline>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const Vector3 expected = pass == 0 ? Vector3{1, 2, 3} : Vector3{1, 2, 8};
        EXPECT_EQ(spline.Length(), 0.0);
        EXPECT_EQ(spline.Length(0, 1), 0.0);
        EXPECT_EQ(spline.Travel(0), 0.0);
        EXPECT_EQ(spline.Travel(5), 1.0);
        ExpectNear(spline.Evaluate(0.5).position, expected, 1e-6f);
        ExpectNear(spline.Evaluate(0.5).forward, {0, 0, 1}, 0);
        ExpectNear(spline.Project({9, 9, 9}).position, expected, 1e-6f);
        ExpectNear(spline.StartPoint(), expected, 1e-6f);
        ExpectNear(spline.EndPoint(), expected, 1e-6f);
        EXPECT_EQ(spline.LocalLength(), 0.0);
        spline.SetPoints({{0, 0, 5}});
    }
    // Two equal points: no extent either.
    spline.SetPoints({{0, 0, 5}, {0, 0, 5}});
    EXPECT_EQ(spline.Length(), 0.0);
    ExpectNear(spline.Evaluate(1).position, {1, 2, 8}, 1e-6f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SplineTest, PercentsClampAndBadValuesNameTheSpline) {
    Object& root = Object::Create("Track");
    Spline& spline = AddSpline(Object::Create("Road", &root), {{0, 0, 0}, {0, 0, 10}});
    ExpectNear(spline.Evaluate(-0.5).position, spline.Evaluate(0).position, 0);
    ExpectNear(spline.Evaluate(7).position, spline.Evaluate(1).position, 0);
    EXPECT_EQ(spline.Evaluate(7).percent, 1.0);
    EXPECT_EQ(spline.Length(-1, 2), spline.Length());

    const float nan = std::nanf("");
    auto expectError = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find("Track/Road"), std::string::npos) << error.what();
        }
    };
    expectError([&] { spline.Evaluate(nan); });
    expectError([&] { spline.EvaluatePosition(nan); });
    expectError([&] { spline.Length(0, nan); });
    expectError([&] { spline.Travel(nan); });
    expectError([&] { spline.LocalSampleAtDistance(nan); });
    expectError([&] { spline.Project({nan, 0, 0}); });
    expectError([&] { spline.SetPoint(1, {0, nan, 0}); });
    EXPECT_EQ(spline.Point(1), Vector3(0, 0, 10)); // the refused point was not written

    spline.points[1].x = nan; // written behind the spline's back: every query refuses it
    expectError([&] { spline.Evaluate(0.5); });
    expectError([&] { spline.Length(); });
    spline.points[1].x = 0;
    EXPECT_NEAR(spline.Length(), 10.0, 1e-4);

    spline.samplesPerSegment = 0;
    expectError([&] { spline.Rebuild(); });
}

// Forward straight up has no horizontal right: the object's right axis stands in.
TEST_F(SplineTest, VerticalForwardUsesTheObjectsRight) {
    Object& object = Object::Create("Shaft");
    object.SetEulerAngles({0, 90, 0});
    Spline& spline = AddSpline(object, {{0, 0, 0}, {0, 10, 0}}, SplineKind::Linear);
    const SplineSample sample = spline.Evaluate(0.5);
    ExpectNear(sample.forward, {0, 1, 0}, 1e-6f);
    ExpectNear(sample.right, object.Right(), 1e-6f);
    ExpectNear(sample.up, Vector3::Cross(sample.forward, sample.right), 1e-6f);
}

// Local queries ignore the transform; world distances take the object's scale.
TEST_F(SplineTest, LocalSpaceQueriesAndScale) {
    Object& object = Object::Create("Path");
    object.SetPosition({100, 0, 0});
    object.SetLocalScale({2, 2, 2});
    Spline& spline = AddSpline(object, {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    EXPECT_NEAR(spline.LocalLength(), 10.0, 1e-4);
    EXPECT_NEAR(spline.Length(), 20.0, 1e-4);
    EXPECT_NEAR(spline.Travel(5), 0.25, 1e-6);
    const SplineSample local = spline.LocalSampleAtDistance(7);
    ExpectNear(local.position, {0, 0, 7});
    EXPECT_NEAR(local.percent, 0.7, 1e-6);
    ExpectNear(spline.LocalSampleAtDistance(50).position, {0, 0, 10}, 1e-5f);
    ExpectNear(spline.Evaluate(0.7).position, {100, 0, 14});
    EXPECT_EQ(spline.SampleCount(), 2u * Spline::DefaultSamplesPerSegment + 1);
    EXPECT_EQ(spline.LocalSample(spline.SampleCount() - 1).percent, 1.0);
    EXPECT_THROW(spline.LocalSample(spline.SampleCount()), ArgumentError);
}
