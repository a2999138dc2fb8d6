#include "foundation/utilities/PellarHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Pellarin::Utilities {

namespace {

// The registered type of that name, else of the fallback; nullptr, with an error, for neither.
const engine::TypeInfo* Lookup(std::string_view name, std::string_view fallback) {
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(name)) return type;
    if (!fallback.empty()) {
        if (const engine::TypeInfo* type = engine::TypeRegistry::Find(fallback)) return type;
        engine::Log::Error("CreateInstanceFromTypeName: no registered type named '{}' nor '{}'", name, fallback);
        return nullptr;
    }
    engine::Log::Error("CreateInstanceFromTypeName: no registered type named '{}'", name);
    return nullptr;
}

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
    if (type == nullptr || !Creatable(*type, engine::TypeCategory::Component, "component")) return nullptr;
    return type->CreateComponent();
}

std::unique_ptr<engine::ConfigAsset> PellarHelpers::Reflection::CreateConfigAsset(std::string_view name,
                                                                                  std::string_view fallback) {
    const engine::TypeInfo* type = Lookup(name, fallback);
    if (type == nullptr || !Creatable(*type, engine::TypeCategory::ConfigAsset, "config asset")) return nullptr;
    return type->CreateConfigAsset();
}

} // namespace Pellarin::Utilities
