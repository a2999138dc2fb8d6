/*
 * Provides small targets that keep what a tween writes in public fields, where tests can read it
 * directly. Two are components with target interfaces, one is a plain struct, and Host runs a
 * test's own function during the frame.
 */
#pragma once

// Stand-in components for the tween tests: a UI-like image and a host that runs code in Update.

#include "engine/core/Component.h"
#include "engine/tween/TweenTargets.h"

#include <functional>

namespace tweentest {

// One 64th is exact in binary, so adding up frames brings no rounding error and tests can compare
// many results with plain equality.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kFramef = 1.0f / 64.0f;

class Image : public engine::Component, public engine::AlphaTarget, public engine::ColorTarget {
public:
    // Alpha is the a channel of this colour, so a fade and a colour tween on one image write the
    // same field.
    engine::Color color = engine::Color::White();
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
};

// A UI panel with every property the tween kinds reach.
class Panel : public engine::Component,
              public engine::AlphaTarget,
              public engine::FillTarget,
              public engine::AnchoredTarget,
              public engine::VolumeTarget,
              public engine::NamedColorTarget {
public:
    float alpha = 1, fill = 0, volume = 1;
    engine::Vector2 anchored, size{100, 50};
    engine::Color tint = engine::Color::White();
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float FillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
    engine::Vector2 AnchoredPosition() const override { return anchored; }
    void SetAnchoredPosition(engine::Vector2 p) override { anchored = p; }
    engine::Vector2 SizeDelta() const override { return size; }
    void SetSizeDelta(engine::Vector2 s) override { size = s; }
    float Volume() const override { return volume; }
    void SetVolume(float v) override { volume = v; }
    engine::Color GetColor(std::string_view property) const override {
        // Any property other than _Tint reads as clear, and writing to it does nothing.
        return property == "_Tint" ? tint : engine::Color::Clear();
    }
    void SetColor(std::string_view property, engine::Color c) override {
        if (property == "_Tint") tint = c;
    }
};

// An alpha target that is no component: found by its address.
struct PlainFader : engine::AlphaTarget {
    // With no component behind it, nothing ends a tween on this object when it goes away; the test
    // has to kill the tween first.
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

class Host : public engine::Component {
public:
    std::function<void()> onUpdate;
    float value = 0;
    void Update() override {
        // Calling an empty std::function throws, so a host without a function skips the call.
        if (onUpdate) onUpdate();
    }
};

} // namespace tweentest
