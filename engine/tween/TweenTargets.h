#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string_view>

namespace engine {

// The small interfaces through which tweens reach properties of types outside the core (UI
// images, labels and canvas groups, materials, audio sources). A type implements the ones it
// has. When the implementing type is a Component, its tweens stop with it; any other
// implementation must outlive its tweens or be tied to an owner (Tween::Owner).

// An opacity in [0, 1]: images, labels, canvas groups.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// One main colour: images, labels, a material's main colour.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual engine::Color GetColor() const = 0;
    virtual void SetColor(engine::Color color) = 0;
};

// Colours by property name: materials.
class NamedColorTarget {
public:
    virtual ~NamedColorTarget() = default;
    virtual engine::Color GetColor(std::string_view property) const = 0;
    virtual void SetColor(std::string_view property, engine::Color color) = 0;
};

// An image's fill amount in [0, 1].
class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float FillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

// A UI rectangle: its anchored position and its size delta.
class AnchoredTarget {
public:
    virtual ~AnchoredTarget() = default;
    virtual Vector2 AnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vector2 position) = 0;
    virtual Vector2 SizeDelta() const = 0;
    virtual void SetSizeDelta(Vector2 size) = 0;
};

// An audio source's volume.
class VolumeTarget {
public:
    virtual ~VolumeTarget() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
};

} // namespace engine
