/*
 * Implements the helpers that need no template: colour shifts, rotation, range mapping, UI hit
 * tests, line intersection and pixel/inch conversion. They keep nothing between calls and ask the
 * engine for the pointer, layer names and screen density each time. Remap and ConvertPixelToInch
 * both divide through Quotient, so a zero divisor has a defined result. SharedGeneratorSeeded is
 * the one piece that changes engine state, and it does so only for its own lifetime.
 */
#include "foundation/utilities/Utils.h"

// The state is captured in the initialiser list, before the body seeds; the other order would save
// the seeded state and lose the game's sequence.
Utils::SharedGeneratorSeeded::SharedGeneratorSeeded(int seed) : saved_(engine::Random::GetState()) {
    engine::Random::Seed(static_cast<int32_t>(seed));
}

Utils::SharedGeneratorSeeded::~SharedGeneratorSeeded() { engine::Random::SetState(saved_); }

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <string_view>

namespace {

static_assert(std::numeric_limits<float>::is_iec559, "Remap and the inch conversion rely on IEEE quotients");

// The one UI layer the pointer test sees.
constexpr std::string_view kClawMachineLayer = "UI ClawMachine";

// a / b with the IEEE result for b == 0 spelled out, since C++ leaves division by zero undefined.
float Quotient(float a, float b) {
    if (b != 0.0f) return a / b;
    if (a == 0.0f || std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The sign bit is compared because b may be -0.0f, which a comparison with zero cannot tell
    // from 0.0f: 1 / -0.0f gives -infinity.
    return std::signbit(a) != std::signbit(b) ? -infinity : infinity;
}

} // namespace

engine::Color Utils::ChangeColor(engine::Color color, ChangeColorType changeColorType, float changeValue) {
    engine::Hsv hsv = engine::Color::RGBToHSV(color);
    switch (changeColorType) {
    case ChangeColorType::Brightness: hsv.v += changeValue; break;
    case ChangeColorType::Saturation: hsv.s += changeValue; break;
    case ChangeColorType::Hue: hsv.h += changeValue; break;
    }
    return engine::Color::HSVToRGB(hsv);
}

engine::Vector3 Utils::TurnVector(engine::Vector3 vector, engine::Vector3 angle) {
    return engine::Quaternion::Euler(angle) * vector;
}

float Utils::Remap(float value, float from1, float to1, float from2, float to2) {
    // Remap(15, 0, 10, 100, 200) is 1.5 * 100 + 100 = 250, past the target range. If both ranges
    // are empty, infinity times 0 gives NaN.
    return Quotient(value - from1, to1 - from1) * (to2 - from2) + from2;
}

std::vector<engine::UiRaycastHit> Utils::GetEventSystemRaycastResults() {
    engine::Vector2 pointer;
    engine::Input::PrimaryPointer(pointer);
    return engine::EventSystem::RaycastAll(pointer);
}

bool Utils::IsPointerOverUIElement() { return IsPointerOverUIElement(GetEventSystemRaycastResults()); }

bool Utils::IsPointerOverUIElement(const std::vector<engine::UiRaycastHit>& eventSystemRaysastResults) {
    for (const engine::UiRaycastHit& hit : eventSystemRaysastResults) {
        // By name, so a content without that layer answers false without an unknown-layer error.
        const int layer = hit.object != nullptr ? hit.object->Layer() : hit.layer;
        if (engine::Layers::LayerToName(layer) == kClawMachineLayer) return true;
    }
    return false;
}

bool Utils::IntersectionPoint(engine::Vector3& intersection, engine::Vector3 linePoint1, engine::Vector3 lineVec1,
                              engine::Vector3 linePoint2, engine::Vector3 lineVec2) {
    using engine::Vector3;
    const Vector3 lineVec3 = linePoint2 - linePoint1;
    const Vector3 crossVec1and2 = Vector3::Cross(lineVec1, lineVec2);
    // At the meeting point p1 + s * v1 = p2 + t * v2. Crossing with v2 removes t and leaves s *
    // (v1 x v2) = d x v2, which the dot product below solves for s. With p1 = (0,0,0), v1 =
    // (1,0,0), p2 = (2,-1,0), v2 = (0,1,0), the crosses are (0,0,1) and (0,0,2), so s = 2 and the
    // point is (2,0,0).
    const Vector3 crossVec3and2 = Vector3::Cross(lineVec3, lineVec2);
    const float planarFactor = Vector3::Dot(lineVec3, crossVec1and2);
    const float squaredLength = Vector3::Dot(crossVec1and2, crossVec1and2);
    // The directions are not normalised, so their lengths count: perpendicular ones of length 0.05
    // give a squared length near 0.000006 and are treated as parallel.
    if (std::fabs(planarFactor) < 0.0001f && squaredLength > 0.0001f) {
        const float s = Vector3::Dot(crossVec3and2, crossVec1and2) / squaredLength;
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = Vector3::Zero();
    return false;
}

float Utils::ConvertPixelToInch(float distance) { return Quotient(distance, engine::Screen::Dpi()); }

float Utils::ConvertInchToPixel(float distance) { return engine::Screen::Dpi() * distance; }
