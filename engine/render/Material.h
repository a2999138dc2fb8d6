#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "engine/render/PropertyList.h"
#include "engine/tween/TweenTargets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// A shader name and named properties: colours, floats, ints, vectors and textures. The main
// colour and texture are the properties "_Color" and "_MainTex".
//
// One name holds one value. Numbers read across float and int (an int property read as a
// float gives its value, a float read as an int is truncated toward zero and clamped), colours
// and vectors read across each other component by component; other cross-kind reads, and reads
// of a property the material lacks, give the kind's zero (clear black, 0, zero vector, null)
// and log nothing. Setting a value of another kind replaces the property's kind.
//
// Material assets are JSON descriptors among the resources:
//     {"shader": "Standard", "name": "Road", "properties": {
//         "_Color": {"color": [1, 1, 1, 1]}, "_Glossiness": {"float": 0.5},
//         "_Stencil": {"int": 2}, "_SpriteRect": {"vector": [0, 0, 1, 1]},
//         "_MainTex": {"texture": "Textures/Road"}}}
// loaded with Resources::Load<Material>(path) or named by Asset<Material> fields.
//
// Every Material* (asset or copy) stays valid for the engine's life: a destroyed copy is only
// marked destroyed, so holders never dangle; using it is a ReferenceError.
class Material : public ColorTarget, public NamedColorTarget {
public:
    Material() = default;
    Material(std::string name, std::string shaderName);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    ~Material() override = default;

    // A new material kept by the engine: with a shader and no properties, or a copy of
    // another (name, shader and properties; the copy is never an asset). StateError without a
    // live engine; ReferenceError when the source was destroyed.
    static Material* Create(std::string name, std::string shaderName);
    static Material* CreateCopy(const Material& source);
    // Marks a copy destroyed and drops its properties. Null and repeated calls do nothing;
    // an asset is refused with an error log (assets live as long as the engine).
    static void Destroy(Material* material);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& ShaderName() const { return shader_; }
    void SetShaderName(std::string shader) { shader_ = std::move(shader); }
    bool IsAsset() const { return asset_; }
    bool IsDestroyed() const { return destroyed_; }

    bool HasProperty(std::string_view name) const;
    // The kind of a property, false when the material lacks it.
    bool PropertyKind(std::string_view name, MaterialPropertyKind& kind) const;
    size_t PropertyCount() const { return properties_.Size(); }
    const std::string& PropertyNameAt(size_t index) const;

    void SetColor(std::string_view name, Color value) override;
    Color GetColor(std::string_view name) const override;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* value);
    Texture* GetTexture(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color GetColor() const override { return GetColor("_Color"); }
    void SetColor(Color value) override { SetColor("_Color", value); }
    Texture* MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    // Takes every property of `other` (values of names it lacks are kept), not the name or
    // the shader.
    void CopyPropertiesFrom(const Material& other);

    // The name as its text form (used in messages and in combined objects' names).
    const std::string& ToString() const { return name_; }

private:
    friend struct MaterialAccess;
    void CheckLive() const;

    std::string name_;
    std::string shader_;
    detail::PropertyList properties_;
    bool asset_ = false;
    bool destroyed_ = false;
};

} // namespace engine
