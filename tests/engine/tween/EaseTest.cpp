/*
 * Runs a table of ease kinds through ApplyEase at the start, middle and end, and takes their names
 * through ToString and ParseEase. A separate test covers letter case, unknown names and the
 * default ease.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Curve.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EaseCase {
    EaseKind kind;
    // Expected result at 0.5. InQuad gives 0.5 squared, 0.25, and OutQuad mirrors it as 1 - 0.25 =
    // 0.75. Back and elastic eases may leave the range from 0 to 1.
    float half;
};

// The value at 0.5 of each ease, from its closed form.
const EaseCase kCases[] = {
    {EaseKind::Linear, 0.5f},       {EaseKind::InSine, 0.2928932f},    {EaseKind::OutSine, 0.7071068f},
    {EaseKind::InOutSine, 0.5f},    {EaseKind::InQuad, 0.25f},         {EaseKind::OutQuad, 0.75f},
    {EaseKind::InOutQuad, 0.5f},    {EaseKind::InCubic, 0.125f},       {EaseKind::OutCubic, 0.875f},
    {EaseKind::InOutCubic, 0.5f},   {EaseKind::InQuart, 0.0625f},      {EaseKind::OutQuart, 0.9375f},
    {EaseKind::InOutQuart, 0.5f},   {EaseKind::InQuint, 0.03125f},     {EaseKind::OutQuint, 0.96875f},
    {EaseKind::InOutQuint, 0.5f},   {EaseKind::InExpo, 0.03125f},      {EaseKind::OutExpo, 0.96875f},
    {EaseKind::InOutExpo, 0.5f},    {EaseKind::InCirc, 0.1339746f},    {EaseKind::OutCirc, 0.8660254f},
    {EaseKind::InOutCirc, 0.5f},    {EaseKind::InBack, -0.0876975f},   {EaseKind::OutBack, 1.0876975f},
    {EaseKind::InOutBack, 0.5f},    {EaseKind::InElastic, -0.015625f}, {EaseKind::OutElastic, 1.015625f},
    {EaseKind::InOutElastic, 0.5f}, {EaseKind::InBounce, 0.234375f},   {EaseKind::OutBounce, 0.765625f},
    {EaseKind::InOutBounce, 0.5f},
};

} // namespace

TEST(Eases, MapTheEndsExactlyAndFollowTheirShapeAtTheMiddle) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(ToString(c.kind)));
        // The ends are compared exactly, so a finished tween lands on its end value. A plain
        // exponential would miss this: two to the power of -10 is about 0.001, not 0.
        EXPECT_EQ(ApplyEase(c.kind, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(c.kind, 1.0f), 1.0f);
        EXPECT_NEAR(ApplyEase(c.kind, 0.5f), c.half, 2e-5f);
        EXPECT_EQ(ParseEase(ToString(c.kind)), c.kind);
    }
}

TEST(Eases, NamesIgnoreCaseAndUnknownOnesAreContentErrors) {
    EXPECT_EQ(ParseEase("outquad"), EaseKind::OutQuad);
    EXPECT_EQ(ParseEase("INOUTBACK"), EaseKind::InOutBack);
    try {
        ParseEase("OutWobble");
        FAIL() << "no error";
    } catch (const ContentError& error) {
        // The message has to repeat the unknown name, so that the faulty content can be found.
        EXPECT_NE(std::string(error.what()).find("OutWobble"), std::string::npos);
    }
    EXPECT_EQ(DefaultEase, EaseKind::OutQuad);
}
