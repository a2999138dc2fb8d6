/*
 * Stores the registered types and answers questions about their hierarchy, fields and methods.
 * Add() fills the lookup tables; TypeInfo then works out base links, descendants and field lists
 * on first request and caches them for good. Registration therefore has to be complete before the
 * first such query, since a type added later does not appear in lists already built. The caches
 * are filled without locking.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/content/ConfigAsset.h"
#include "engine/core/Component.h"

#include <fmt/format.h>

namespace engine {
namespace {

// types owns the infos and the other three members point into it. Each info is a separate heap
// object, so its address holds while the vector grows.
struct RegistryData {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

RegistryData& Data() {
    // Built on the first call, so a registration running during static initialisation finds it
    // ready whatever the order of the source files.
    static RegistryData data;
    return data;
}

} // namespace

const TypeInfo* TypeInfo::Base() const {
    if (!baseResolved_) {
        // void marks a type without a base. A base that is not registered also gives nullptr, and
        // that answer is cached as well.
        base_ = baseType_ == typeid(void) ? nullptr : TypeRegistry::Find(baseType_);
        baseResolved_ = true;
    }
    return base_;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        // Comparing addresses is enough because every registered type has a single TypeInfo.
        if (type == &other) return true;
    }
    return false;
}

const std::vector<const TypeInfo*>& TypeInfo::SelfAndDescendants() const {
    if (!descendantsResolved_) {
        for (const TypeInfo* type : TypeRegistry::All()) {
            if (type->IsA(*this)) descendants_.push_back(type);
        }
        descendantsResolved_ = true;
    }
    return descendants_;
}

const std::vector<const FieldInfo*>& TypeInfo::Fields() const {
    if (!fieldsResolved_) {
        // Recursion puts the topmost base's fields first. The pointers lead into the ownFields_
        // vectors, which must not grow once this list exists.
        if (const TypeInfo* base = Base()) allFields_ = base->Fields();
        for (const FieldInfo& field : ownFields_) allFields_.push_back(&field);
        fieldsResolved_ = true;
    }
    return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    // With a name used twice in a hierarchy, the base type's field is found first; FindMethod
    // starts at the derived type and finds that one's method.
    for (const FieldInfo* field : Fields()) {
        if (field->name == name) return field;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
        for (const MethodInfo& method : type->methods_) {
            if (method.name == name) return &method;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    if (category_ != TypeCategory::Component) throw ArgumentError(fmt::format("{} is not a component type", fullName_));
    if (!create_) throw ContentError(fmt::format("{} cannot be created: it is abstract", fullName_));
    // create_ returns an untyped pointer, so it must be the address of the Component part for this
    // cast to hold.
    auto component = std::unique_ptr<Component>(static_cast<Component*>(create_()));
    component->type_ = this;
    return component;
}

std::unique_ptr<ConfigAsset> TypeInfo::CreateConfigAsset() const {
    if (category_ != TypeCategory::ConfigAsset) throw ArgumentError(fmt::format("{} is not a config asset type", fullName_));
    if (!create_) throw ContentError(fmt::format("{} cannot be created: it is abstract", fullName_));
    return std::unique_ptr<ConfigAsset>(static_cast<ConfigAsset*>(create_()));
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    auto& byName = Data().byName;
    // The map is keyed by std::string, so the view is copied for the lookup. Short names are not
    // matched.
    auto found = byName.find(std::string(fullName));
    return found != byName.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = Data().byType;
    auto found = byType.find(type);
    return found != byType.end() ? found->second : nullptr;
}

const TypeInfo& TypeRegistry::Of(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return *info;
    throw StateError(fmt::format("type {} is not registered: give it an ENGINE_TYPE block", type.name()));
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return Data().all; }

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    RegistryData& data = Data();
    // Checked before any table changes, so a refused duplicate leaves the registry as it was.
    if (data.byName.contains(info->fullName_))
        throw StateError(fmt::format("type name {} is registered twice", info->fullName_));
    // Cuts after the last dot or colon: "game::Door" gives "Door", and a name with neither is kept
    // whole.
    const auto dot = info->fullName_.find_last_of(".:");
    info->shortName_ = dot == std::string::npos ? info->fullName_ : info->fullName_.substr(dot + 1);
    // Taken before the move below empties info; the object itself stays where it is.
    TypeInfo& added = *info;
    data.byName[added.fullName_] = &added;
    data.byType[added.cppType_] = &added;
    data.all.push_back(&added);
    data.types.push_back(std::move(info));
    return added;
}

} // namespace engine
