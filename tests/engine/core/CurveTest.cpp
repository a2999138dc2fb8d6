#include "engine/core/Curve.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

TEST(Curve, NoKeyIsZeroAndOneKeyIsItsValue) {
    EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f);
    Curve single;
    single.AddKey(2.0f, 7.5f);
    single.SetPostWrap(CurveWrap::Loop);
    for (float t : {-100.0f, 2.0f, 2.5f, 1e9f}) EXPECT_EQ(single.Evaluate(t), 7.5f) << t;
}

TEST(Curve, ConstructorsShapeTheSegment) {
    const Curve linear = Curve::Linear(1, 10, 3, 20);
    const Curve ease = Curve::EaseInOut(0, 0, 2, 4);
    const Curve flat = Curve::Constant(0, 1, 3);
    // Linear keys carry the slope, so the Hermite segment is the straight line.
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(linear.Evaluate(t), 10 + (t - 1) * 5, 1e-5f) << t;
    // Flat tangents: smoothstep between the values (s = t / 2).
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        const float s = t / 2;
        EXPECT_NEAR(ease.Evaluate(t), 4 * s * s * (3 - 2 * s), 1e-5f) << t;
    }
    EXPECT_NEAR(ease.Evaluate(0.02f), 0.0f, 2e-3f); // flat at the ends (a line would give 0.04)
    EXPECT_NEAR(ease.Evaluate(1.98f), 4.0f, 2e-3f);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_EQ(flat.Evaluate(t), 3.0f) << t;
}

TEST(Curve, TangentsAreValuePerSecond) {
    // Over a 2 s segment an out tangent of 2 per second contributes h10 * dt * 2.
    const Curve curve({{0, 0, 0, 2}, {2, 2, 0, 0}});
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.125f * 2 * 2 + 0.5f * 2, 1e-6f);
    // Keys given in any order are sorted; the segment order decides which tangents apply.
    const Curve shuffled({{2, 2, 0, 0}, {0, 0, 0, 2}});
    EXPECT_EQ(shuffled.Keys(), curve.Keys());
    EXPECT_EQ(shuffled.Evaluate(1.0f), curve.Evaluate(1.0f));
}

TEST(Curve, WrapModesBeforeAndAfter) {
    struct Case {
        CurveWrap pre, post;
        float t, expected;
    };
    const std::vector<Case> cases = {
        {CurveWrap::Clamp, CurveWrap::Clamp, -1.0f, 0.0f},
        {CurveWrap::Clamp, CurveWrap::Clamp, 9.0f, 1.0f},
        {CurveWrap::Clamp, CurveWrap::Loop, 1.25f, 0.25f},
        {CurveWrap::Clamp, CurveWrap::Loop, 3.5f, 0.5f},
        {CurveWrap::Clamp, CurveWrap::Loop, -0.25f, 0.0f},     // pre still clamps
        {CurveWrap::Loop, CurveWrap::Clamp, -0.25f, 0.75f},
        {CurveWrap::Loop, CurveWrap::Clamp, 1.25f, 1.0f},      // post still clamps
        {CurveWrap::Clamp, CurveWrap::PingPong, 1.25f, 0.75f},
        {CurveWrap::Clamp, CurveWrap::PingPong, 2.25f, 0.25f},
        {CurveWrap::PingPong, CurveWrap::Clamp, -0.25f, 0.25f},
        {CurveWrap::PingPong, CurveWrap::Clamp, -1.75f, 0.25f},
    };
    for (const Case& c : cases) {
        Curve curve = Curve::Linear(0, 0, 1, 1);
        curve.SetPreWrap(c.pre);
        curve.SetPostWrap(c.post);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t " << c.t;
    }
    // A span that does not start at 0 loops over its own keys.
    Curve shifted = Curve::Linear(10, 0, 12, 4);
    shifted.SetPostWrap(CurveWrap::Loop);
    EXPECT_NEAR(shifted.Evaluate(13.0f), 2.0f, 1e-5f);
    EXPECT_EQ(Curve().PreWrap(), CurveWrap::Clamp);
    EXPECT_EQ(Curve().PostWrap(), CurveWrap::Clamp);
}

TEST(Curve, AddKeyKeepsOrderAndOneKeyPerTime) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0u);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 1u);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 1u);
    EXPECT_EQ(curve.AddKey(2.0f, 25.0f), 1u); // replaces
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[1].value, 25.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 25.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 30.0f);

    const Curve fromList({{1, 1}, {0, 5}, {1, 2}});
    ASSERT_EQ(fromList.Keys().size(), 2u);
    EXPECT_EQ(fromList.Keys()[1].value, 2.0f); // the last key given for a time wins

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(curve.AddKey(nan, 1.0f), ArgumentError);
    EXPECT_THROW(curve.AddKey(std::numeric_limits<float>::infinity(), 1.0f), ArgumentError);
    EXPECT_THROW(Curve({{0, 0}, {nan, 1}}), ArgumentError);
    EXPECT_TRUE(std::isnan(curve.Evaluate(nan)));
}
