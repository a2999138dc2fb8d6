/*
 * Checks the engine's math types: vectors, quaternions, matrices, colours and simple shapes.
 * Inputs are mostly small numbers whose results can be worked out by hand, and they fix the
 * conventions that other code relies on, such as axis directions, the sign of angles, rotation
 * order and matrix layout. Edge cases get their own expectations: zero vectors, opposite
 * directions, singular matrices and out-of-range arguments. The helpers at the top return
 * assertion results, so that a failure prints the values compared. Exact equality is used where no
 * rounding is expected, and the helpers elsewhere.
 */
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Errors.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Plane.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {

// An absolute tolerance, suited to values near 1; tests with longer chains of operations pass a
// wider one.
constexpr float Tolerance = 1e-5f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = Tolerance) {
    if (Vector3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// The same rotation: the angle between them below maxDegrees.
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float maxDegrees = 1e-3f) {
    // Compares by angle and not by component, since a quaternion and its negation describe the
    // same rotation.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= maxDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

// Euler triples equal up to whole turns per angle (359.9999 is near 0).
::testing::AssertionResult NearAngles(Vector3 actual, Vector3 expected, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        // The remainder brings the difference into -180 to 180, so 359.9999 against 0 gives 0.0001
        // instead of almost 360.
        const float difference = std::fabs(std::remainder(actual[i] - expected[i], 360.0f));
        // Written as a negation so that a NaN difference fails: comparing NaN with the tolerance
        // is false.
        if (!(difference <= tolerance)) {
            return ::testing::AssertionFailure() << actual << " differs from " << expected << " at angle " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NearColor(Color actual, Color expected, float tolerance = 1e-6f) {
    if (Color::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

} // namespace

// ---- Vectors ----

TEST(Vector, AxesAreLeftHanded) {
    // The three products run through the axes in a cycle; swapping the operands of any of them
    // would flip its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
    // 4 - 10 + 18 = 12.
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector, EqualityIsExactAndApproximatelyIsNot) {
    const Vector3 a{1.0f, 2.0f, 3.0f};
    // The literal rounds to the next float above 3, the smallest difference that exact equality
    // can see.
    const Vector3 b{1.0f, 2.0f, 3.0000002f};
    EXPECT_NE(a, b);
    EXPECT_TRUE(Vector3::Approximately(a, b));
    EXPECT_FALSE(Vector3::Approximately(a, {1.0f, 2.0f, 3.001f}));
    EXPECT_TRUE(Vector3::Approximately(a, {1.0f, 2.0f, 3.001f}, 0.01f));
    // Equality follows float comparison: the two zeros are equal, and a NaN is unequal even to
    // itself.
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), Vector3(-0.0f, 0.0f, 0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(Vector2(nan, 0.0f), Vector2(nan, 0.0f));
}

TEST(Vector, NormalizedGivesZeroAtOrBelowTheThreshold) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // The threshold is 1e-5 inclusive. The fourth case has components of 6e-6 and a length of
    // about 8.5e-6, so it gives zero, while 2e-5 is still normalized.
    const std::vector<Case> cases = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2e-5f, 0}, {0, -1, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}}, // length exactly 1e-5
        {{6e-6f, 0, 6e-6f}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(c.v.Normalized(), c.expected)) << c.v;
    Vector3 v{0, 0, 5};
    // Normalize changes the vector in place, unlike Normalized, which returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector3::Forward());
    EXPECT_EQ(Vector2(0, 1e-5f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0, 0, 0, 2).Normalized(), Vector4(0, 0, 0, 1));
}

TEST(Vector, AnglesAreInDegreesAndSignedByTheAxis) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-3, 0, 0}), 180.0f);
    // A zero vector has no direction; the defined answer is 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    // The axis supplies the sign only: pointing it down flips the result, and its length of 5 has
    // no effect.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), {0, -5, 0}), -90.0f);
    // Seen about Up, the start lies at 45 degrees and the target at 90, so the turn is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle({1, 0, 1}, {1, 0, 0}, Vector3::Up()), 45.0f);
    // In two dimensions there is no axis argument; the turn from Right to Up counts as positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({2, 2}, {0, 1}), 45.0f);
}

TEST(Vector, ProjectionAndPlanarParts) {
    // The dot product is 8 and the squared length of the axis 4, so the projection is twice (0, 2,
    // 0). The axis need not be a unit vector.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    // A zero axis would mean a division by zero; the result is the zero vector instead.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3(1, 2, 3).XZ(), Vector2(1, 3));
    EXPECT_EQ(Vector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
}

TEST(Vector, RotateTowardsTurnsByAtMostTheStepAndKeepsLength) {
    const Vector3 current = Vector3::Forward() * 2.0f;
    // The step is in radians, about 5.73 degrees here, and the last argument limits the change of
    // length; 0 keeps the length at 2.
    const Vector3 turned = Vector3::RotateTowards(current, Vector3::Right(), 0.1f, 0.0f);
    EXPECT_NEAR(turned.Length(), 2.0f, Tolerance);
    EXPECT_NEAR(Vector3::Angle(current, turned), 0.1f * Rad2Deg, 1e-3f);
    EXPECT_GT(turned.x, 0.0f); // toward Right
    EXPECT_NEAR(turned.y, 0.0f, Tolerance);

    // Within the step: the target's direction, still the current length.
    EXPECT_TRUE(Near(Vector3::RotateTowards(current, {0.05f, 0, 1}, 0.1f, 0.0f), Vector3(0.05f, 0, 1).Normalized() * 2.0f));
    // The magnitude moves by at most its own delta.
    EXPECT_NEAR(Vector3::RotateTowards(current, Vector3::Right() * 5.0f, 0.1f, 1.0f).Length(), 3.0f, Tolerance);
    // Opposite directions still turn by the step.
    const Vector3 away = Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), 0.5f, 0.0f);
    // Opposite vectors do not fix a plane to turn in, so the test checks the angle and the length
    // but not the side taken.
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), away), 0.5f * Rad2Deg, 1e-3f);
    EXPECT_NEAR(away.Length(), 1.0f, Tolerance);
}

TEST(Vector, MoveClampScaleLerpMinMax) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3.0f), Vector3(0, 0, 3));
    // The step is longer than the way left, so the result is the target, without overshooting.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 3.0f), Vector3(0, 0, 1));
    // The way is (3, 4) with length 5; a step of 2.5 covers half of it and adds (1.5, 2).
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {4, 5}, 2.5f), Vector2(2.5f, 3.0f));
    // Length 5 is cut to 2.5, which halves each component.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 7.0f), Vector3(0, 3, 4));
    // A negative limit counts as 0 and does not reverse the vector.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, -1.0f), Vector3::Zero());
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, -6}), Vector3(4, 10, -18));
    // Lerp holds its factor within 0 to 1, so 1.5 gives the end point. LerpUnclamped below goes
    // past the ends.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 8}, 1.5f), Vector3(2, 4, 8));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 8}, 0.25f), Vector3(0.5f, 1, 2));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 8}, -1.0f), Vector3(-2, -4, -8));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(Vector, IndexOutOfRangeThrows) {
    Vector3 v{1, 2, 3};
    // The index operator returns a writable reference on a non-const vector.
    v[2] = 7.0f;
    EXPECT_EQ(v[2], 7.0f);
    EXPECT_THROW(v[3], ArgumentError);
    // The index is signed, so a negative one has to be refused as well as one past the end.
    EXPECT_THROW(Vector2()[-1], ArgumentError);
    EXPECT_THROW(Vector4()[4], ArgumentError);
}

TEST(Vector2Int, ArithmeticWrapsAndConversionsSaturate) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    // Overflow is defined as wrapping: the largest value plus 1 becomes the smallest.
    EXPECT_EQ(Vector2Int(max, 0) + Vector2Int(1, 0), Vector2Int(min, 0));
    // The smallest value has no positive counterpart in 32 bits, so negating it gives itself.
    EXPECT_EQ(-Vector2Int(min, 1), Vector2Int(min, -1));
    // Twice the maximum is 2^32 - 2, which wraps to -2.
    EXPECT_EQ(Vector2Int(max, 3) * 2, Vector2Int(-2, 6));
    EXPECT_EQ(Vector2Int(3, -4) - Vector2Int(1, 1), Vector2Int(2, -5));
    EXPECT_FLOAT_EQ(Vector2Int(3, -4).Length(), 5.0f);
    // The difference of 2^32 - 1 does not fit in 32 bits, so a distance taken from the wrapping
    // subtraction would be 1.
    EXPECT_FLOAT_EQ(Vector2Int::Distance({min, 0}, {max, 0}), 4294967295.0f);
    // Halves round to the even neighbour: 2.5 goes to 2, and -1.5 to -2.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    EXPECT_EQ(Vector2Int::FloorToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    // A float beyond the integer range gives the nearest limit, because a plain cast would be
    // undefined there.
    EXPECT_EQ(Vector2Int::CeilToInt({2.5f, 1e20f}), Vector2Int(3, max));
    EXPECT_EQ(Vector2Int(3, 4).ToVector2(), Vector2(3, 4));
}

// ---- Quaternions ----

TEST(Quaternion, PositiveTurnsFollowTheConvention) {
    // A positive turn takes Forward to Right about Up, Up to Forward about Right, and Right to Up
    // about Forward.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 7, 0}) * Vector3::Forward(), Vector3::Right())); // axis of any length
    // A zero axis names no rotation, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(40, Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

TEST(Quaternion, EulerComposesYawPitchRollAboutFixedAxes) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    // Positive pitch tips the view downwards.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    // Pitch before yaw: Up pitches to Forward, which then yaws to Right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right()));
    // Roll before pitch: Right rolls to Up, which then pitches to Forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward()));
    // The product order: (a * b) * v == a * (b * v), so Euler(turn) * start turns in world space.
    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v{0.3f, -1.2f, 2.0f};
    // Three non-trivial angles on each side make a swapped product visible; single-axis turns
    // about the same axis would commute.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Reading back gives a pitch in 0 to 90 or 270 to 360, so the triple can differ from the
    // input. At a pitch of 90, yaw and roll turn about the same line: 30 - 20 = 10 is all that can
    // be recovered, and roll reads 0. At -90 they add up to 50.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, -45}, {330, 200, 315}},
        {{45, 360, 720}, {45, 0, 0}},
        {{89, 10, 10}, {89, 10, 10}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{120, 0, 0}, {60, 180, 180}},   // pitch past 90 reads as the equivalent triple
        {{90, 30, 20}, {90, 10, 0}},     // gimbal: yaw carries yaw - roll
        {{-90, 30, 20}, {270, 50, 0}},   // gimbal: yaw carries yaw + roll
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        // Compared modulo whole turns, since an angle of 0 may come back as slightly less than
        // 360.
        EXPECT_TRUE(NearAngles(e, c.out, 2e-3f)) << "Euler" << c.in;
    }
}

TEST(Quaternion, EulerAnglesRoundTripAnyRotation) {
    // The fixed seed gives the same rotations on each run, so a failure can be repeated.
    RandomGenerator random(7);
    std::vector<Quaternion> rotations;
    for (int i = 0; i < 2000; ++i) rotations.push_back(random.RotationUniform());
    // Near and at the pitch singularity, with some yaw and roll.
    for (float pitch : {89.9f, 89.99f, 89.999f, 89.9999f, 90.0f, -89.999f, -90.0f, 270.001f}) {
        // Close to the singularity small errors in the quaternion grow into large ones in yaw and
        // roll, which is where the reading is hardest.
        rotations.push_back(Quaternion::Euler(pitch, 33.0f, -71.0f));
    }
    rotations.push_back(Quaternion::Euler(0, -1e-6f, 0)); // rounds to 360 before wrapping
    for (const Quaternion& q : rotations) {
        const Vector3 e = q.EulerAngles();
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f) << q;
            EXPECT_LT(angle, 360.0f) << q;
        }
        // Half a turn of pitch is enough to reach any direction; yaw covers the rest.
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e;
        // Rebuilds the rotation and compares that, because several triples can describe it.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << e;
    }
}

TEST(Quaternion, LookAndFromToRotations) {
    const Quaternion look = Quaternion::LookRotation(Vector3::Right());
    EXPECT_TRUE(Near(look * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(look * Vector3::Up(), Vector3::Up()));
    // The forward vector has length 3, so it must be normalized. The up hint is already
    // perpendicular to it and is reached exactly.
    const Quaternion tilted = Quaternion::LookRotation({0, 0, 3}, {1, 1, 0});
    EXPECT_TRUE(Near(tilted * Vector3::Forward(), Vector3::Forward()));
    EXPECT_TRUE(Near(tilted * Vector3::Up(), Vector3(1, 1, 0).Normalized()));
    const Quaternion arbitrary = Quaternion::LookRotation({1, -2, 0.5f}, Vector3::Up());
    EXPECT_TRUE(Near(arbitrary * Vector3::Forward(), Vector3(1, -2, 0.5f).Normalized()));
    // Here forward is not perpendicular to Up, so Up cannot be kept; a level right axis is what
    // remains of the hint.
    EXPECT_NEAR(Vector3::Dot(arbitrary * Vector3::Right(), Vector3::Up()), 0.0f, Tolerance); // no roll
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward and up coincide, which leaves the roll undefined. The test asks only that forward be
    // right.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up()));

    // Covers a target of another length, the exact opposite and one almost opposite. Near the
    // opposite the cross product that would give the axis shrinks towards zero.
    for (Vector3 to : {Vector3{1, 0, 0}, Vector3{0, 5, 0}, Vector3{0, -1, 0}, Vector3{0.3f, -0.2f, 0.9f},
                       Vector3{0, -1, 1e-4f}}) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Up(), to) * Vector3::Up(), to.Normalized(), 1e-4f)) << to;
    }
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(), Vector3::Left()));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(Quaternion, InverseAngleSlerpAndRotateTowards) {
    const Quaternion q = Quaternion::Euler(25, -70, 130);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-4f));

    const Quaternion yaw90 = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(30, Vector3::Up())), 30.0f, 1e-4f);
    // The cosine of half this angle rounds to 1 in a float, so an angle computed from the cosine
    // alone would come out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Right())), 0.01f, 1e-5f);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    // A quaternion and its negation are the same rotation: the angle is 0 and Approximately
    // accepts them, but equality compares components.
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_TRUE(Quaternion::Approximately(q, negated));
    EXPECT_NE(q, negated);

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    // The factor is clamped to 1, so the result stops at the end rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90, 7.0f), yaw90));
    const Quaternion yaw90Negated{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};
    // The negated end must still be approached along the short way. Without flipping its sign the
    // halfway point would lie at -135 degrees instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw90Negated, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity(), yaw90, 1.0f), yaw90));

    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), yaw90, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::AngleAxis(30, Vector3::Up())));
    // The limit of 100 exceeds the 90 degrees left, so the target itself is returned and exact
    // equality holds.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), yaw90, 100.0f), yaw90);

    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(-120, {0, 0, 2}).ToAngleAxis(degrees, axis);
    // A turn of -120 about positive z is reported as 120 about negative z: the angle comes back
    // positive and the axis carries the sign.
    EXPECT_NEAR(degrees, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Back()));
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    // The axis is not checked, since for a zero angle any axis would do.
    EXPECT_EQ(degrees, 0.0f);
}

// ---- Matrices ----

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(30, 60, -10);
    // Unequal and negative factors make the order matter; with a uniform scale, swapping scaling
    // and rotation would go unnoticed.
    const Vector3 scale{2, 0.5f, -1};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p{0.7f, -3, 4};
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p), 1e-4f));
    // The last row is (0, 0, 0, 1), so the division by w changes nothing and both methods agree.
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4f));
    // A vector is a direction, so the translation is left out.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f));
    // Element (row, column): the translation is the last column.
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(2, 3), 3.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::TRS({}, {}, Vector3::One()), Matrix4x4::Identity(), 0.0f));
    // Composition applies the right-hand matrix first.
    const Matrix4x4 parent = Matrix4x4::TRS({0, 10, 0}, Quaternion::Euler(0, 90, 0), Vector3::One());
    // The child matrix stands on the right, which is the order needed to go from child space
    // through the parent.
    EXPECT_TRUE(Near((parent * m).MultiplyPoint3x4(p), parent.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), 1e-4f));
}

TEST(Matrix4x4, InverseOfGeneralAndSingularMatrices) {
    const Matrix4x4 trs = Matrix4x4::TRS({4, -2, 9}, Quaternion::Euler(10, 200, 45), {3, 1, 0.25f});
    EXPECT_TRUE(Matrix4x4::Approximately(trs * Matrix4x4::Inverse(trs), Matrix4x4::Identity(), 1e-5f));
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    // The last row of a projection is not (0, 0, 0, 1), so an inverse that assumes scale, rotation
    // and translation would fail here.
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::Inverse(projection) * projection, Matrix4x4::Identity(), 1e-5f));
    const Matrix4x4 dense = Matrix4x4::FromRows({2, 1, 0, 3}, {1, 3, 1, 0}, {0, 1, 4, 1}, {1, 0, 2, 5});
    EXPECT_TRUE(Matrix4x4::Approximately(dense * Matrix4x4::Inverse(dense), Matrix4x4::Identity(), 1e-5f));
    // The determinant of an inverse is the reciprocal, so the product must be 1.
    EXPECT_NEAR(Matrix4x4::Inverse(dense).Determinant() * dense.Determinant(), 1.0f, 1e-5f);

    // A zero scale on y flattens space and cannot be undone. The inverse is then the zero matrix,
    // not an error, so callers have to check for it.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(Matrix4x4::Inverse(flat), Matrix4x4::Zero());
}

TEST(Matrix4x4, ProjectionsHaveTheGivenRows) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 6, -1, 3, 0.5f, 10.5f);
    // Scale 2 / (6 + 2) = 0.25 and offset -(6 - 2) / 8 = -0.5.
    EXPECT_EQ(ortho.GetRow(0), Vector4(0.25f, 0, 0, -0.5f));
    EXPECT_EQ(ortho.GetRow(1), Vector4(0, 0.5f, 0, -0.5f));
    // With a depth of 10, the scale is -2 / 10 and the offset -(10.5 + 0.5) / 10 = -1.1.
    EXPECT_EQ(ortho.GetRow(2), Vector4(0, 0, -0.2f, -1.1f));
    EXPECT_EQ(ortho.GetRow(3), Vector4(0, 0, 0, 1));

    // Arguments are the vertical angle in degrees, the aspect ratio, and the near and far
    // distances. Half of 90 degrees has a cotangent of 1, divided by the aspect of 2 for x.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 3);
    EXPECT_TRUE(Vector4::Approximately(perspective.GetRow(0), {0.5f, 0, 0, 0}, 1e-6f));
    EXPECT_TRUE(Vector4::Approximately(perspective.GetRow(1), {0, 1, 0, 0}, 1e-6f));
    // -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3.
    EXPECT_EQ(perspective.GetRow(2), Vector4(0, 0, -2, -3));
    EXPECT_EQ(perspective.GetRow(3), Vector4(0, 0, -1, 0));
    // The camera looks down -z: the near plane maps to clip z -1, the far plane to +1.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    // z becomes -2 * -3 - 3 = 3 and w is 3, so the division gives 1.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -3}), {0, 0, 1}));
    // A corner of the near plane: twice as wide as high because of the aspect, and it lands on (1,
    // 1).
    EXPECT_TRUE(Near(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1}));

    // Zero width, zero aspect and equal planes would each divide by zero, so they are refused when
    // the matrix is built.
    EXPECT_THROW(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), ArgumentError);
    EXPECT_THROW(Matrix4x4::Perspective(60, 0, 0.1f, 10), ArgumentError);
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 5, 5), ArgumentError);
}

TEST(Matrix4x4, AccessTransposeAndLerp) {
    Matrix4x4 m = Matrix4x4::FromRows({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    // Row first, then column, both from zero: the second row's third element.
    EXPECT_EQ(m(1, 2), 7.0f);
    EXPECT_EQ(m.GetColumn(0), Vector4(1, 5, 9, 13));
    EXPECT_EQ(Matrix4x4::Transpose(m).GetRow(0), Vector4(1, 5, 9, 13));
    // Elements are writable through the same operator that reads them.
    m(3, 0) = -1.0f;
    EXPECT_EQ(m.GetRow(3).x, -1.0f);
    m.SetColumn(1, {0, 0, 0, 0});
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 3, 4));
    EXPECT_THROW(m(4, 0), ArgumentError);
    EXPECT_THROW(m.GetColumn(-1), ArgumentError);
    // The point at the origin picks out the last column, which the changes above left alone.
    EXPECT_EQ(m * Vector4(0, 0, 0, 1), m.GetColumn(3));

    const Matrix4x4 zero = Matrix4x4::Zero(), identity = Matrix4x4::Identity();
    EXPECT_EQ(Matrix4x4::Lerp(zero, identity, 0.5f)(2, 2), 0.5f);
    EXPECT_EQ(Matrix4x4::Lerp(zero, identity, 0.5f)(2, 1), 0.0f);
    // The factor is clamped at both ends, so 4 and -4 give the end matrices exactly.
    EXPECT_EQ(Matrix4x4::Lerp(zero, identity, 4.0f), identity);
    EXPECT_EQ(Matrix4x4::Lerp(zero, identity, -4.0f), zero);
}

// ---- Colours ----

TEST(Color, HsvTable) {
    // Hue is a fraction of a full turn, so green at 120 degrees is 1/3.
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // For (0.2, 0.4, 0.3) the largest channel is 0.4 and the spread 0.2: saturation is 0.5, and
    // hue is (2 + 0.1 / 0.2) / 6 = 0.4167. Greys have no spread, so hue and saturation read 0,
    // which also avoids dividing by zero for black.
    const std::vector<Case> cases = {
        {Color::Red(), 0, 1, 1},
        {Color::Green(), 1.0f / 3.0f, 1, 1},
        {Color::Blue(), 2.0f / 3.0f, 1, 1},
        {Color::Yellow(), 1.0f / 6.0f, 1, 1},
        {Color::Magenta(), 5.0f / 6.0f, 1, 1},
        {{1, 0.5f, 0}, 1.0f / 12.0f, 1, 1},
        {{1, 0, 0.5f}, 11.0f / 12.0f, 1, 1},
        {{0.2f, 0.4f, 0.3f}, 0.41666667f, 0.5f, 0.4f},
        {Color::White(), 0, 0, 1},
        {Color::Gray(), 0, 0, 0.5f},
        {Color::Black(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Hsv hsv = Color::RGBToHSV(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-6f) << c.rgb;
        EXPECT_NEAR(hsv.s, c.s, 1e-6f) << c.rgb;
        EXPECT_NEAR(hsv.v, c.v, 1e-6f) << c.rgb;
        // Converting back must restore the colour, including the greys whose hue is arbitrary.
        EXPECT_TRUE(NearColor(Color::HSVToRGB(hsv), c.rgb)) << c.rgb;
    }
}

TEST(Color, HsvAdjustmentsAreNeitherClampedNorWrappedByTheConversion) {
    // A value pushed past 1 carries through; so does a saturation past 1.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 1, 1.5f), {1.5f, 0, 0, 1}));
    // The lowest channels are value * (1 - saturation) = 1 - 1.5 = -0.5.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 1.5f, 1), {1, -0.5f, -0.5f, 1}));
    // At the opposite hue red is the low channel, and a negative saturation raises it to 1 + 0.5.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0.5f, -0.5f, 1), {1.5f, 1, 1, 1}));
    // Hue is an angle: a hue past 1 or below 0 names the same hue as its remainder.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1, 1), Color::Green(), 1e-5f));
    // -1/3 names the same hue as 2/3, which is blue.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-1.0f / 3.0f, 1, 1), Color::Blue(), 1e-5f));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::Red()));
    // A brightened HDR colour reads back with its value above 1.
    const Hsv hdr = Color::RGBToHSV({2, 1, 1, 0.3f});
    EXPECT_FLOAT_EQ(hdr.v, 2.0f);
    EXPECT_FLOAT_EQ(hdr.s, 0.5f);
    // The HSV form has no alpha, so the 0.3 of the source is lost and the result is opaque.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(hdr), {2, 1, 1, 1})); // alpha 1
}

TEST(Color, EightBitConversionRoundsPerChannel) {
    EXPECT_EQ(Color32(Color(0.5f, 0.2f, 1, 0)), Color32(128, 51, 255, 0)); // 127.5 rounds to even 128
    // Values outside 0 to 1 are held at the ends, and NaN becomes 0.
    EXPECT_EQ(Color32(Color(-1, 2, std::numeric_limits<float>::quiet_NaN(), 1)), Color32(0, 255, 0, 255));
    // Times 255 these are 63.75, 191.25, 0.255 and 254.745, each rounded to the nearest integer.
    EXPECT_EQ(Color32(Color(0.25f, 0.75f, 0.001f, 0.999f)), Color32(64, 191, 0, 255));
    EXPECT_EQ(Color(Color32(255, 0, 51, 128)), Color(1, 0, 0.2f, 128.0f / 255.0f));
    // Covers the whole byte range: division by 255 and rounding back must not shift any value.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<uint8_t>(byte);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << byte;
    }
}

TEST(Color, AlphaLerpAndNamedColours) {
    EXPECT_EQ(Color::Red().WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), -1.0f), Color::Clear());
    // A default colour is transparent, whereas one built from three channels is opaque.
    EXPECT_EQ(Color(), Color::Clear());
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    // The product works channel by channel and includes alpha.
    EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
}

// ---- Rect, Bounds, Ray, Plane ----

TEST(Rect, EdgesAndCentre) {
    // Position, then size: the far corner is (1 + 4, 2 + 6).
    const Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.Min(), Vector2(1, 2));
    EXPECT_EQ(r.Max(), Vector2(5, 8));
    EXPECT_EQ(r.Center(), Vector2(3, 5));
    EXPECT_EQ(Rect::MinMax(1, 2, 5, 8), r);
    // With the near edges inside and the far ones outside, rectangles laid side by side do not
    // share a point.
    EXPECT_TRUE(r.Contains({1, 2}));   // min edges inside
    EXPECT_FALSE(r.Contains({5, 3}));  // max edges outside
    EXPECT_FALSE(r.Contains({3, 8}));
    EXPECT_TRUE(r.Contains({4.999f, 7.999f}));
    // A negative width is not turned round, so such a rectangle contains nothing, not even points
    // between its edges.
    EXPECT_FALSE(Rect(0, 0, -1, 1).Contains({-0.5f, 0.5f}));
}

TEST(Bounds, StartsAtZeroAndGrows) {
    Bounds b;
    EXPECT_EQ(b.center, Vector3::Zero());
    EXPECT_EQ(b.Size(), Vector3::Zero());
    // Growing starts from the box at the origin. To enclose points alone, a caller must begin with
    // a box at the first of them.
    b.Encapsulate(Vector3{2, -2, 1});
    EXPECT_EQ(b.Min(), Vector3(0, -2, 0)); // the zero start is part of the box
    EXPECT_EQ(b.Max(), Vector3(2, 0, 1));
    // The second argument is the full size, so this box spans 4 to 6 on x and -1 to 1 on the other
    // axes.
    b.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.Min(), Vector3(0, -2, -1));
    EXPECT_EQ(b.Max(), Vector3(6, 1, 1));
    EXPECT_EQ(b.center, Vector3(3, -0.5f, 0));
    // Extents are half the size: the box is now 6 by 3 by 2.
    EXPECT_EQ(b.extents, Vector3(3, 1.5f, 1));

    const Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));   // touching counts
    EXPECT_TRUE(unit.Intersects(Bounds({0.5f, 0.5f, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(unit.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(unit.Intersects(Bounds({0, 0, -3}, {2, 2, 2})));
    // Here points on the far faces count as inside, unlike the far edges of a Rect.
    EXPECT_TRUE(unit.Contains({1, -1, 0}));
    EXPECT_FALSE(unit.Contains({1, -1.001f, 0}));
}

TEST(Plane, DistanceAndRaycast) {
    // The normal is normalized, and the plane passes through y = 1.
    const Plane ground(Vector3{0, 2, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(ground.normal, Vector3::Up());
    // The stored distance is minus the dot product of normal and point. The signed distance of a
    // point is then its dot product with the normal plus this: 4 - 1 = 3.
    EXPECT_EQ(ground.distance, -1.0f);
    EXPECT_EQ(ground.GetDistanceToPoint({5, 4, -3}), 3.0f);
    EXPECT_EQ(ground.GetDistanceToPoint({5, -1, -3}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 1.5f, 0}));
    EXPECT_EQ(ground.ClosestPointOnPlane({3, 7, 2}), Vector3(3, 1, 2));
    // The order of the three points decides which way the normal faces; this winding gives Down.
    EXPECT_EQ(Plane(Vector3::Zero(), Vector3::Right(), Vector3::Forward()).normal, Vector3::Down());

    const Ray down({1, 5, 1}, {0, -3, 0});
    // The ray normalizes its direction, so distances along it are in world units.
    EXPECT_EQ(down.direction, Vector3::Down());
    EXPECT_EQ(down.GetPoint(2), Vector3(1, 3, 1));
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(down, enter));
    // From y = 5 down to y = 1.
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({1, 5, 1}, Vector3::Up()), enter));
    // The hit lies behind the origin, so the call returns false but still writes the negative
    // distance.
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({1, 5, 1}, Vector3::Right()), enter));
    // A parallel ray also returns false, and the 0 tells it apart from a plane behind the origin.
    EXPECT_EQ(enter, 0.0f);
}
