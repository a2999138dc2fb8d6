/*
 * Keeps the engine's materials in the render module's list and passes named property reads and
 * writes on to each material's property list. Create and CreateCopy append to that list and return
 * a raw pointer, while the list's unique_ptr remains the owner. Destroy leaves the object in place
 * and only sets a flag, which CheckLive turns into a ReferenceError when a property is next used.
 */
#include "engine/render/Material.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

#include <fmt/format.h>
#include <memory>

namespace engine {

Material::Material(std::string name, std::string shaderName) : name_(std::move(name)), shader_(std::move(shaderName)) {}

Material* Material::Create(std::string name, std::string shaderName) {
    auto& module = detail::RenderModule::Get();
    module.materials.push_back(std::make_unique<Material>(std::move(name), std::move(shaderName)));
    // The list may move its unique_ptrs as it grows, but the Material itself stays at the same
    // address.
    return module.materials.back().get();
}

Material* Material::CreateCopy(const Material& source) {
    // The copy constructor also copies the destroyed flag, so a destroyed source has to be refused
    // before copying.
    source.CheckLive();
    auto& module = detail::RenderModule::Get();
    auto copy = std::make_unique<Material>(source);
    // The asset flag came along with the copy; left set, it would make Destroy refuse this
    // material.
    copy->asset_ = false;
    module.materials.push_back(std::move(copy));
    return module.materials.back().get();
}

void Material::Destroy(Material* material) {
    if (material == nullptr || material->destroyed_) return;
    if (material->asset_) {
        Log::Error("Material '{}' is an asset and cannot be destroyed", material->name_);
        return;
    }
    material->destroyed_ = true;
    // Only the properties go; the name stays, because CheckLive puts it in its message.
    material->properties_.Clear();
}

void Material::CheckLive() const {
    if (destroyed_) throw ReferenceError(fmt::format("the material '{}' has been destroyed", name_));
}

bool Material::HasProperty(std::string_view name) const {
    CheckLive();
    return properties_.Has(name);
}

bool Material::PropertyKind(std::string_view name, MaterialPropertyKind& kind) const {
    CheckLive();
    const auto* property = properties_.Find(name);
    // When the name is not found, the caller's kind is left as it was.
    if (property == nullptr) return false;
    kind = property->kind;
    return true;
}

const std::string& Material::PropertyNameAt(size_t index) const {
    // A destroyed material has an empty list, so any index ends here as an ArgumentError.
    if (index >= properties_.Size())
        throw ArgumentError(fmt::format("property index {} is outside the {} properties of '{}'", index,
                                        properties_.Size(), name_));
    return properties_.At(index).name;
}

void Material::SetColor(std::string_view name, Color value) {
    CheckLive();
    properties_.SetColor(name, value);
}
Color Material::GetColor(std::string_view name) const {
    CheckLive();
    return properties_.GetColor(name);
}
void Material::SetFloat(std::string_view name, float value) {
    CheckLive();
    properties_.SetFloat(name, value);
}
float Material::GetFloat(std::string_view name) const {
    CheckLive();
    return properties_.GetFloat(name);
}
void Material::SetInt(std::string_view name, int value) {
    CheckLive();
    properties_.SetInt(name, value);
}
int Material::GetInt(std::string_view name) const {
    CheckLive();
    return properties_.GetInt(name);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    CheckLive();
    properties_.SetVector(name, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    CheckLive();
    return properties_.GetVector(name);
}
void Material::SetTexture(std::string_view name, Texture* value) {
    CheckLive();
    properties_.SetTexture(name, value);
}
Texture* Material::GetTexture(std::string_view name) const {
    CheckLive();
    return properties_.GetTexture(name);
}

void Material::CopyPropertiesFrom(const Material& other) {
    CheckLive();
    // Without this check a destroyed source would merge its emptied list and the call would seem
    // to succeed.
    other.CheckLive();
    properties_.Merge(other.properties_);
}

} // namespace engine
