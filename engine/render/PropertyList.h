#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

enum class MaterialPropertyKind { Color, Float, Int, Vector, Texture };

namespace detail {

// Named values of materials and property blocks. A handful of names per material, so a flat
// list searched by name beats hashing. The reading rules are written in Material.h.
class PropertyList {
public:
    struct Property {
        std::string name;
        MaterialPropertyKind kind = MaterialPropertyKind::Float;
        Vector4 vector; // colours (r, g, b, a), vectors, floats (x)
        int integer = 0;
        Texture* texture = nullptr;
    };

    const Property* Find(std::string_view name) const {
        for (const Property& property : list_) {
            if (property.name.size() == name.size() && property.name == name) return &property;
        }
        return nullptr;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    void SetColor(std::string_view name, Color value) { Slot(name, MaterialPropertyKind::Color).vector = {value.r, value.g, value.b, value.a}; }
    void SetVector(std::string_view name, Vector4 value) { Slot(name, MaterialPropertyKind::Vector).vector = value; }
    void SetFloat(std::string_view name, float value) { Slot(name, MaterialPropertyKind::Float).vector = {value, 0, 0, 0}; }
    void SetInt(std::string_view name, int value) { Slot(name, MaterialPropertyKind::Int).integer = value; }
    void SetTexture(std::string_view name, Texture* value) { Slot(name, MaterialPropertyKind::Texture).texture = value; }

    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;

    // Takes every property of `other`, keeping those it lacks.
    void Merge(const PropertyList& other);
    void Clear() { list_.clear(); }
    bool Empty() const { return list_.empty(); }
    size_t Size() const { return list_.size(); }
    const Property& At(size_t index) const { return list_[index]; }

private:
    Property& Slot(std::string_view name, MaterialPropertyKind kind) {
        for (Property& property : list_) {
            if (property.name.size() == name.size() && property.name == name) {
                if (property.kind != kind) property = Property{std::move(property.name), kind, {}, 0, nullptr};
                return property;
            }
        }
        list_.push_back(Property{std::string(name), kind, {}, 0, nullptr});
        return list_.back();
    }

    std::vector<Property> list_;
};

} // namespace detail
} // namespace engine
