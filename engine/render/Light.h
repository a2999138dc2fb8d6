#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot, Area };
enum class LightShadows { None, Hard, Soft };

// A light as state: what it is, its colour and strength and its shadows. Its direction is its
// object's forward axis, so turning the object turns the light.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    engine::Color color = engine::Color::White();
    float intensity = 1;   // >= 0
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // degrees
    LightShadows shadows = LightShadows::None;

    LightType Type() const { return type; }
    void SetType(LightType value) { type = value; }
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    float Intensity() const { return intensity; }
    // Must be finite and not negative (ArgumentError).
    void SetIntensity(float value);
    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }
};

} // namespace engine
