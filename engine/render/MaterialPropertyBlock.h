#pragma once

#include "engine/render/PropertyList.h"

namespace engine {

// Per-renderer values that override its materials' without copying them (instancing
// parameters). Read like a material's properties; a block is a value, copied in and out of a
// renderer.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value) { list_.SetColor(name, value); }
    Color GetColor(std::string_view name) const { return list_.GetColor(name); }
    void SetFloat(std::string_view name, float value) { list_.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return list_.GetFloat(name); }
    void SetInt(std::string_view name, int value) { list_.SetInt(name, value); }
    int GetInt(std::string_view name) const { return list_.GetInt(name); }
    void SetVector(std::string_view name, Vector4 value) { list_.SetVector(name, value); }
    Vector4 GetVector(std::string_view name) const { return list_.GetVector(name); }
    void SetTexture(std::string_view name, Texture* value) { list_.SetTexture(name, value); }
    Texture* GetTexture(std::string_view name) const { return list_.GetTexture(name); }

    bool HasProperty(std::string_view name) const { return list_.Has(name); }
    bool IsEmpty() const { return list_.Empty(); }
    void Clear() { list_.Clear(); }

private:
    detail::PropertyList list_;
};

} // namespace engine
