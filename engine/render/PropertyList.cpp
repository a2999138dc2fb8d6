/*
 * Reads named values with conversion between related kinds, and merges one list into another. Each
 * getter looks the name up with Find and checks the kind before it touches a value, since a
 * property fills only the member its kind uses. A missing name or an unrelated kind gives a fixed
 * default rather than an error.
 */
#include "engine/render/PropertyList.h"

#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// Both kinds keep their value in Property::vector, so a colour can be read as a vector and the
// reverse.
bool IsFourFloats(MaterialPropertyKind kind) {
    return kind == MaterialPropertyKind::Color || kind == MaterialPropertyKind::Vector;
}

// Truncates toward zero, clamped to the int range; NaN reads as 0.
int ToInt(float value) {
    if (std::isnan(value)) return 0;
    // INT_MAX as a float rounds up to 2147483648, one past the range, so the test must be >=:
    // casting that value would be undefined.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

Color PropertyList::GetColor(std::string_view name) const {
    const Property* property = Find(name);
    if (property == nullptr || !IsFourFloats(property->kind)) return Color::Clear();
    const Vector4 v = property->vector;
    return {v.x, v.y, v.z, v.w};
}

Vector4 PropertyList::GetVector(std::string_view name) const {
    const Property* property = Find(name);
    if (property == nullptr || !IsFourFloats(property->kind)) return {};
    return property->vector;
}

float PropertyList::GetFloat(std::string_view name) const {
    const Property* property = Find(name);
    if (property == nullptr) return 0;
    if (property->kind == MaterialPropertyKind::Float) return property->vector.x;
    if (property->kind == MaterialPropertyKind::Int) return static_cast<float>(property->integer);
    return 0;
}

int PropertyList::GetInt(std::string_view name) const {
    const Property* property = Find(name);
    if (property == nullptr) return 0;
    if (property->kind == MaterialPropertyKind::Int) return property->integer;
    // A stored 2.9 reads as 2, and -2.9 as -2.
    if (property->kind == MaterialPropertyKind::Float) return ToInt(property->vector.x);
    return 0;
}

Texture* PropertyList::GetTexture(std::string_view name) const {
    const Property* property = Find(name);
    if (property == nullptr || property->kind != MaterialPropertyKind::Texture) return nullptr;
    return property->texture;
}

void PropertyList::Merge(const PropertyList& other) {
    if (&other == this) return;
    for (const Property& property : other.list_) {
        // Slot adds a missing name and resets an entry of another kind, so on a clash the other
        // list's kind and value win.
        Property& slot = Slot(property.name, property.kind);
        slot.vector = property.vector;
        slot.integer = property.integer;
        slot.texture = property.texture;
    }
}

} // namespace engine::detail
