/*
 * Creates registered types by name, breaks shapes into straight lines for a replaceable sink, and
 * does small geometry and random-number work. A creation request passes through Lookup, then
 * Creatable, and only then asks the type for an instance. Debug and Gizmo shapes share the same
 * shape functions and differ only in the Pen they pass, which sends every line to the one sink.
 * The sink and the gizmo colour are program-wide state, so a sink must be set before a draw for
 * its lines to arrive, and a colour applies to the gizmos drawn after it. The maths, physics and
 * vector functions keep no state of their own.
 */
#include "foundation/utilities/PellarHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace Pellarin::Utilities {

namespace {

// The registered type of that name, else of the fallback; nullptr, with an error, for neither.
const engine::TypeInfo* Lookup(std::string_view name, std::string_view fallback) {
    // A registered name wins even if its type later fails the checks in Creatable, so the fallback
    // covers unknown names, not types of the wrong kind.
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(name)) return type;
    if (!fallback.empty()) {
        if (const engine::TypeInfo* type = engine::TypeRegistry::Find(fallback)) return type;
        engine::Log::Error("CreateInstanceFromTypeName: no registered type named '{}' nor '{}'", name, fallback);
        return nullptr;
    }
    engine::Log::Error("CreateInstanceFromTypeName: no registered type named '{}'", name);
    return nullptr;
}

// Logs only the first reason for refusal: the kind is tested before creatability, so a type of the
// wrong kind is reported as such even if it could not be created either.
bool Creatable(const engine::TypeInfo& type, engine::TypeCategory kind, const char* kindName) {
    if (type.Category() != kind) {
        engine::Log::Error("CreateInstanceFromTypeName: '{}' is not a {} type", type.FullName(), kindName);
        return false;
    }
    if (!type.CanCreate()) {
        engine::Log::Error("CreateInstanceFromTypeName: '{}' cannot be created", type.FullName());
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<engine::Component> PellarHelpers::Reflection::CreateComponent(std::string_view name,
                                                                              std::string_view fallback) {
    const engine::TypeInfo* type = Lookup(name, fallback);
    // The null test must come first, as Creatable takes a reference. Both helpers have already
    // logged the reason, so nothing more is reported here.
    if (type == nullptr || !Creatable(*type, engine::TypeCategory::Component, "component")) return nullptr;
    return type->CreateComponent();
}

std::unique_ptr<engine::ConfigAsset> PellarHelpers::Reflection::CreateConfigAsset(std::string_view name,
                                                                                  std::string_view fallback) {
    const engine::TypeInfo* type = Lookup(name, fallback);
    if (type == nullptr || !Creatable(*type, engine::TypeCategory::ConfigAsset, "config asset")) return nullptr;
    return type->CreateConfigAsset();
}

std::vector<const engine::TypeInfo*> PellarHelpers::Reflection::GetInheritedClassTypes(
    const std::vector<const engine::TypeInfo*>& baseTypes) {
    // All bases are checked before the search starts, so a null entry throws whatever the registry
    // holds and the dereference below needs no test.
    for (const engine::TypeInfo* base : baseTypes) {
        if (base == nullptr) throw engine::ArgumentError("GetInheritedClassTypes: a base type is null");
    }
    std::vector<const engine::TypeInfo*> found;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        for (const engine::TypeInfo* base : baseTypes) {
            // A base is not listed on its own account, but it is when it derives from another
            // entry: with bases A and B, where B derives from A, B is found through A.
            if (type != base && type->IsA(*base)) found.push_back(type);
        }
    }
    return found;
}

// --- drawing ---------------------------------------------------------------------------------

namespace {

// Held in a function so that it is constructed on first use, whatever the order in which other
// static objects start up.
PellarHelpers::LineSink& Sink() {
    static PellarHelpers::LineSink sink;
    return sink;
}

engine::Color& GizmoColor() {
    static engine::Color color(1, 1, 1, 1);
    return color;
}

// Where a shape's lines go: the debug overlay (a colour and a duration) or the gizmos.
struct Pen {
    engine::Color color;
    float duration;
    bool gizmo;
    void Line(engine::Vector3 from, engine::Vector3 to) const {
        // Calling an empty std::function throws, so this test is what makes drawing without a sink
        // harmless.
        if (Sink()) Sink()(PellarHelpers::Line{from, to, color, duration, gizmo});
    }
};

Pen DebugPen(engine::Color color, float duration) { return Pen{color, duration, false}; }
// The colour is copied when the pen is made, so one shape keeps one colour throughout.
Pen GizmoPen() { return Pen{GizmoColor(), 0, true}; }

// Builds two perpendicular axes in the plane across normal and walks round them. The normal is
// expected to have unit length, since the 0.95 below is compared with a plain dot product.
void Circle(const Pen& pen, engine::Vector3 center, engine::Vector3 normal, float radius, int segmentCount) {
    if (segmentCount <= 0) return;
    // A cross product with a nearly parallel vector is close to zero and gives no usable axis.
    // Within about 18 degrees of vertical (cosine 0.95) the helper vector therefore switches from
    // up to right.
    const engine::Vector3 side = std::fabs(engine::Vector3::Dot(normal, engine::Vector3::Up())) >= 0.95f
                                     ? engine::Vector3::Right()
                                     : engine::Vector3::Up();
    const engine::Vector3 first = engine::Vector3::Cross(normal, side).Normalized();
    const engine::Vector3 second = engine::Vector3::Cross(normal, first).Normalized();
    // Point 0 lies along second. With 4 segments, point 1 is a quarter turn on, at center + radius
    // * first, and point 4 comes back to the start and closes the circle.
    auto point = [&](int i) {
        const float angle = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(segmentCount);
        return center + radius * (first * std::sin(angle) + second * std::cos(angle));
    };
    engine::Vector3 previous = point(0);
    for (int i = 1; i <= segmentCount; ++i) {
        const engine::Vector3 next = point(i);
        pen.Line(previous, next);
        previous = next;
    }
}

void ArrowTip(const Pen& pen, engine::Vector3 bottomPoint, engine::Vector3 direction, float width, float length) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    // Perpendicular to both the arrow and the camera's view direction, so the base edge is seen at
    // full width.
    const engine::Vector3 side = engine::Vector3::Cross(direction, camera->Owner().Forward()).Normalized();
    // The direction is not normalised here: a vector of length 2 puts the apex twice as far away.
    // Arrow passes a unit vector for this reason.
    const engine::Vector3 apex = bottomPoint + direction * length;
    const engine::Vector3 left = bottomPoint - side * (width / 2);
    const engine::Vector3 right = bottomPoint + side * (width / 2);
    pen.Line(apex, left);
    pen.Line(left, right);
    pen.Line(right, apex);
}

void Arrow(const Pen& pen, engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize) {
    if (length < tipSize) {
        engine::Log::Error("DrawArrow: the length {} is shorter than the tip {}", length, tipSize);
        return;
    }
    // The tip goes along the unit direction too, so the whole arrow is `length` long.
    const engine::Vector3 unit = direction.Normalized();
    // With length 5 and tipSize 1 the shaft covers 0 to 4 and the tip 4 to 5. At length equal to
    // tipSize the shaft shrinks to a point. Without a main camera the shaft is still drawn, but
    // not the tip.
    const engine::Vector3 tipBottom = pivot + unit * (length - tipSize);
    pen.Line(pivot, tipBottom);
    ArrowTip(pen, tipBottom, unit, tipSize, tipSize);
}

} // namespace

void PellarHelpers::SetLineSink(LineSink sink) { Sink() = std::move(sink); }

void PellarHelpers::Debug::DrawCircle(engine::Vector3 center, engine::Vector3 normal, float radius, engine::Color color,
                                      float duration, int segmentCount) {
    Circle(DebugPen(color, duration), center, normal, radius, segmentCount);
}

void PellarHelpers::Debug::DrawArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width,
                                        float length, engine::Color color, float duration) {
    ArrowTip(DebugPen(color, duration), bottomPoint, direction, width, length);
}

void PellarHelpers::Debug::DrawArrow(engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize,
                                     engine::Color color, float duration) {
    Arrow(DebugPen(color, duration), pivot, direction, length, tipSize);
}

void PellarHelpers::Debug::DrawBounds(const engine::Bounds& bounds, engine::Color color, float duration) {
    const Pen pen = DebugPen(color, duration);
    const engine::Vector3 lo = bounds.Min();
    const engine::Vector3 hi = bounds.Max();
    // Corners of a face at height y, in order around it.
    auto face = [&](float y) {
        // Both faces list their corners in the same order, so top[i] stands directly above
        // bottom[i]; the vertical edges below rely on it.
        return std::array<engine::Vector3, 4>{engine::Vector3{lo.x, y, lo.z}, engine::Vector3{hi.x, y, lo.z},
                                              engine::Vector3{hi.x, y, hi.z}, engine::Vector3{lo.x, y, hi.z}};
    };
    const auto top = face(hi.y);
    const auto bottom = face(lo.y);
    // The modulo joins corner 3 back to corner 0.
    for (size_t i = 0; i < 4; ++i) pen.Line(top[i], top[(i + 1) % 4]);
    for (size_t i = 0; i < 4; ++i) pen.Line(bottom[i], bottom[(i + 1) % 4]);
    for (size_t i = 0; i < 4; ++i) pen.Line(top[i], bottom[i]);
}

engine::Color PellarHelpers::Gizmo::GetColor() { return GizmoColor(); }
void PellarHelpers::Gizmo::SetColor(engine::Color color) { GizmoColor() = color; }

void PellarHelpers::Gizmo::DrawCircle(engine::Vector3 center, engine::Vector3 normal, float radius, int segmentCount) {
    Circle(GizmoPen(), center, normal, radius, segmentCount);
}

void PellarHelpers::Gizmo::DrawArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width,
                                        float length) {
    ArrowTip(GizmoPen(), bottomPoint, direction, width, length);
}

void PellarHelpers::Gizmo::DrawArrow(engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize) {
    Arrow(GizmoPen(), pivot, direction, length, tipSize);
}

void PellarHelpers::Gizmo::DrawText(engine::Vector3, std::string_view) {}
void PellarHelpers::Gizmo::DrawText(engine::Vector3, std::string_view, engine::Color, int) {}

// --- maths -----------------------------------------------------------------------------------

float PellarHelpers::Math::ReMap(float value, float originalMin, float originalMax, float newMin, float newMax) {
    if (originalMax == originalMin)
        throw engine::ArgumentError(fmt::format("ReMap: the original range [{}, {}] is empty", originalMin, originalMax));
    // For example, 15 from [10, 20] onto [0, 100] gives 0.5 * 100 + 0 = 50, and 25 gives 150.
    // Reversed ranges work too, as the signs cancel.
    return (value - originalMin) / (originalMax - originalMin) * (newMax - newMin) + newMin;
}

bool PellarHelpers::Physics::LineLineIntersection(engine::Vector3 a1, engine::Vector3 a2, engine::Vector3 b1,
                                                  engine::Vector3 b2, engine::Vector3& hitPosition) {
    hitPosition = engine::Vector3::Zero();
    // The cross product of the XZ parts alone; heights play no part in deciding whether the
    // segments meet.
    auto cross = [](engine::Vector3 v, engine::Vector3 w) { return v.x * w.z - v.z * w.x; };
    const engine::Vector3 r = a2 - a1;
    const engine::Vector3 s = b2 - b1;
    const engine::Vector3 q = b1 - a1;
    const float d = cross(r, s);
    // Exactly zero means parallel or a segment without length on the plane. Overlapping segments
    // on one line also count as a miss.
    if (d == 0) return false;
    // Solves a1 + t * r = b1 + u * s. In (x, z), with a from (0, 0) to (4, 0) and b from (1, -1)
    // to (1, 3), d is 16 and t and u are both 4 / 16 = 0.25, so they cross at (1, 0).
    const float t = cross(q, s) / d;
    const float u = cross(q, r) / d;
    // Written so that a NaN (from infinite input) counts as a miss.
    if (!(t >= 0 && t <= 1 && u >= 0 && u <= 1)) return false;
    hitPosition = a1 + t * r;
    return true;
}

engine::Vector2 PellarHelpers::Random::OnUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 2.0f * engine::Pi);
    return engine::Vector2(std::cos(angle), std::sin(angle)).Normalized();
}

int PellarHelpers::Random::Sign() { return engine::Random::Range(0, 2) == 1 ? 1 : -1; }

bool PellarHelpers::Random::Bool() { return engine::Random::Range(0, 2) == 1; }

float PellarHelpers::Random::GetGaussianDistributedRandom(float mean, float sigma) {
    float u = 0;
    float s = 0;
    // Draws points in the square until one falls inside the unit circle; from s = 1 upwards the
    // logarithm is no longer negative and the root below would fail. The number of draws taken
    // from the shared generator therefore varies from call to call.
    do {
        u = 2.0f * engine::Random::Value() - 1.0f;
        const float v = 2.0f * engine::Random::Value() - 1.0f;
        s = u * u + v * v;
    } while (s >= 1.0f);
    // With u = 0.6 and v = 0, s is 0.36 and the result is about mean + 1.43 * sigma.
    return u * std::sqrt(-2.0f * std::log(s) / s) * sigma + mean;
}

float PellarHelpers::Random::GetGaussianDistributedRange(float min, float max) {
    // For [0, 7] this is mean 3.5 and sigma 1, so the ends lie 3.5 sigma out. Roughly one draw in
    // two thousand falls beyond them and is clamped exactly onto an end.
    const float draw = GetGaussianDistributedRandom((min + max) / 2.0f, (max - min) / 7.0f);
    return engine::Clamp(draw, min, max);
}

float PellarHelpers::Vector::DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

float PellarHelpers::Vector::DistanceXZ(engine::Vector3 a, engine::Vector3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

engine::Vector3 PellarHelpers::Vector::AngleToDirectionXY(float radians) {
    return engine::Vector3(std::cos(radians), std::sin(radians), 0).Normalized();
}

engine::Vector3 PellarHelpers::Vector::AngleToDirectionXZ(float radians) {
    return engine::Vector3(std::cos(radians), 0, std::sin(radians)).Normalized();
}

// The result lies in [-pi, pi] and the vector's length does not matter. An angle of 1.5 pi turned
// into a direction and back returns as -0.5 pi.
float PellarHelpers::Vector::DirectionXYToAngle(engine::Vector3 direction) { return std::atan2(direction.y, direction.x); }

float PellarHelpers::Vector::DirectionXZToAngle(engine::Vector3 direction) { return std::atan2(direction.z, direction.x); }

engine::Vector3 PellarHelpers::Vector::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                              engine::Quaternion rotation) {
    // Rotates the offset from the pivot, so the pivot itself stays where it is and the distance to
    // it is kept.
    return pivot + rotation * (point - pivot);
}

engine::Vector3 PellarHelpers::Vector::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                              engine::Vector3 angles) {
    return RotatePointAroundPivot(point, pivot, engine::Quaternion::Euler(angles));
}

engine::Vector2 PellarHelpers::Vector::SampleFromEightShape(engine::Vector2 shapeSize, float factor) {
    // The vertical sine runs at twice the rate of the horizontal one, which makes the two loops.
    // Factor 0.25 gives f = pi and the point (shapeSize.x, 0); factor 0.125 gives y =
    // -shapeSize.y. Each size is thus the reach to either side of the centre.
    const float f = 4.0f * engine::Pi * factor;
    return {shapeSize.x * std::sin(f / 2.0f), -shapeSize.y * std::sin(f)};
}

} // namespace Pellarin::Utilities
