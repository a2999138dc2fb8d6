#pragma once

#include "engine/core/Errors.h"
#include "engine/text/JsonDocument.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class ConfigAsset;
class JsonWriter;
class ReadContext;
class CopyContext;

// What a registered type is: a component on objects, a shared config asset, or a plain record
// held in fields and texts.
enum class TypeCategory { Component, ConfigAsset, Record };

enum class FieldKind {
    Bool, UInt8, Int32, Int64, Float, Double, String, Enum,
    Vector2, Vector3, Vector4, Vector2Int, Quaternion, Matrix4x4, Color, Color32, Rect, Bounds, Curve,
    ObjectRef, ComponentRef, Asset, Record, List, Event, Custom,
};

// The lifecycle callbacks a component type may override; the frame loop keeps one list per kind
// and only visits the types that override it.
enum class Callback : uint32_t {
    FirstFrame = 1u << 0,
    Update = 1u << 1,
    AfterUpdate = 1u << 2,
    PhysicsStep = 1u << 3,
    TriggerEnter = 1u << 4,
    TriggerStay = 1u << 5,
    TriggerExit = 1u << 6,
};

// One serialized field: its name, its kind, and type-erased access through its member pointer.
// The object pointer is the root of the registered type: Component*, ConfigAsset* or the record.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int32;
    std::function<void(void* object, JsonNode value, ReadContext& context)> read;
    std::function<void(const void* from, void* to, CopyContext& context)> copy;
    std::function<void(const void* object, JsonWriter& out)> write;
    // After-load (true) or before-store (false) of the records the field holds; empty when none.
    std::function<void(void* object, bool afterLoad)> hooks;
};

// A method content may bind an event to, as (object reference, method name).
struct MethodInfo {
    std::string name;
    std::type_index signature = typeid(void);
    std::any invoker; // std::function<void(Component&, Args...)>
};

class TypeInfo {
public:
    const std::string& FullName() const { return fullName_; }
    // The last segment of the full name, for messages.
    const std::string& ShortName() const { return shortName_; }
    TypeCategory Category() const { return category_; }
    std::type_index CppType() const { return cppType_; }
    // The registered base type, or nullptr at the top of a hierarchy.
    const TypeInfo* Base() const;
    // True for this type and every type derived from it.
    bool IsA(const TypeInfo& other) const;
    // This type and every registered type derived from it, in registration order.
    const std::vector<const TypeInfo*>& SelfAndDescendants() const;

    // Fields in declaration order, the base type's first.
    const std::vector<const FieldInfo*>& Fields() const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    bool Overrides(Callback callback) const { return (callbacks_ & static_cast<uint32_t>(callback)) != 0; }
    bool CanCreate() const { return static_cast<bool>(create_); }
    // A record's own OnAfterLoad / OnBeforeStore, when it has them.
    void RunRecordHook(void* record, bool afterLoad) const {
        if (void (*hook)(void*) = afterLoad ? recordAfterLoad_ : recordBeforeStore_) hook(record);
    }
    // A new default-constructed instance; ContentError for abstract types.
    std::unique_ptr<Component> CreateComponent() const;
    std::unique_ptr<ConfigAsset> CreateConfigAsset() const;

private:
    friend class TypeRegistry;
    template <typename T>
    friend class TypeBuilder;

    std::string fullName_;
    std::string shortName_;
    TypeCategory category_ = TypeCategory::Record;
    std::type_index cppType_ = typeid(void);
    std::type_index baseType_ = typeid(void);
    uint32_t callbacks_ = 0;
    std::function<void*()> create_;
    void (*recordAfterLoad_)(void*) = nullptr;
    void (*recordBeforeStore_)(void*) = nullptr;
    std::vector<FieldInfo> ownFields_;
    std::vector<MethodInfo> methods_;
    mutable std::vector<const FieldInfo*> allFields_;
    mutable bool fieldsResolved_ = false;
    mutable std::vector<const TypeInfo*> descendants_;
    mutable bool descendantsResolved_ = false;
    mutable const TypeInfo* base_ = nullptr;
    mutable bool baseResolved_ = false;
};

// Every registered type by full name and by C++ type. Types register themselves at static
// initialisation through ENGINE_TYPE / ENGINE_RECORD blocks; only registered types can be
// created by name.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view fullName);
    static const TypeInfo* Find(std::type_index type);
    // The registration of T; StateError naming the C++ type when T was never registered.
    template <typename T>
    static const TypeInfo& Of() {
        static const TypeInfo* info = &Of(typeid(T));
        return *info;
    }
    static const TypeInfo& Of(std::type_index type);
    static const std::vector<const TypeInfo*>& All();

    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

template <typename T>
const TypeInfo& TypeOf() {
    return TypeRegistry::Of<T>();
}

namespace detail {

// Tag for records registered without a base.
struct NoBase {};

template <typename T>
using RootOf = std::conditional_t<std::is_base_of_v<Component, T>, Component,
                                  std::conditional_t<std::is_base_of_v<ConfigAsset, T>, ConfigAsset, T>>;

template <typename T>
T& FromRoot(void* object) {
    return static_cast<T&>(*static_cast<RootOf<T>*>(object));
}
template <typename T>
const T& FromRoot(const void* object) {
    return static_cast<const T&>(*static_cast<const RootOf<T>*>(object));
}

} // namespace detail

} // namespace engine
