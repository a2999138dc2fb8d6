/*
 * Maps a field's C++ type to the code that reads it from JSON, copies it, writes it and runs its
 * hooks, chosen at compile time by if constexpr chains. Leaf types go straight to a reader or
 * writer, vectors recurse into their elements, and a type that no test recognises is handled as a
 * record through its TypeInfo. References and event bindings are handed to
 * ReadContext::DeferReference with a callback that fills them once the objects exist. Copies
 * instead look their targets up in CopyContext, whose map must be complete before fields are
 * copied.
 */
#pragma once

// How each kind of serialized field is read from content, copied by a spawn, and written as a
// record text. Game code does not use this header directly: ENGINE_TYPE blocks do.
//
// Content forms (JSON):
//   bool, integers, floats, strings     as JSON values
//   enums                               the registered name, or the number
//   Vector2/3/4, Quaternion, Color      arrays of 2, 3 or 4 numbers (Quaternion x, y, z, w)
//   Vector2Int                          [x, y]; Color32 [r, g, b, a] in 0-255
//   Rect                                [x, y, width, height]
//   Bounds                              {"center": [..], "size": [..]}
//   Matrix4x4                           16 numbers, row by row
//   Curve                               {"keys": [[time, value, inTangent, outTangent], ...],
//                                        "preWrap": "Clamp", "postWrap": "Loop"}
//   Ref<Object>                         {"ref": "objectId"} or null
//   Ref<SomeComponent>                  {"ref": "objectId"} (the first one on it) or
//                                        {"ref": "objectId", "component": "Full.Type.Name"}
//   Asset<T>                            "Path/Under/Resources" (no extension) or null
//   records                             an object of their fields
//   std::vector<T>                      an array
//   Event<...>                          [{"target": {"ref": ..., "component": ...}, "method": "Name"}]
//
// A module's own value type becomes a field kind by giving itself
//     static void ReadField(JsonNode json, T& value, ReadContext& context);
// and optionally static void WriteField(const T& value, JsonWriter& out); it is copied by
// assignment (see LayerMask).

#include "engine/content/Asset.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Resources.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/text/JsonWriter.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// The name is enough here: the templates that call into Object are defined after its header is
// included further down.
class Object;

// Where a value being read comes from, for errors, and what it may refer to.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    // May be empty for content that has no file; Where then prints a placeholder.
    std::string file;
    std::string object;    // id or name path
    std::string component; // full type name
    // A stack of field names and "[index]" parts. Readers push a part before they descend and pop
    // it after a normal return, so pushes and pops must stay paired or later messages name the
    // wrong field.
    std::vector<std::string> fieldPath;
    // Content documents reject unknown fields; record texts from outside ignore them.
    bool rejectUnknownFields = true;

    // Throws ContentError naming file, object, component and field.
    [[noreturn]] void Fail(std::string_view problem) const;
    std::string Where() const;

    // A reference to an object of the document, resolved once every object exists. `assign`
    // gets the object and the component type named in the reference (or nullptr) and returns
    // an error text, empty on success.
    using Assign = std::function<std::string(Object& object, const TypeInfo* componentType)>;
    // An override has to keep assign until the objects exist. The callback holds the raw address
    // of the field or event it fills, so the value being read must not move or die before then.
    // fieldPath changes soon after this call returns; an override that reports a later failure
    // needs its own copy of the location.
    virtual void DeferReference(const std::string& id, const TypeInfo* componentType, Assign assign);
};

// A deep copy in progress: maps each original object and component to its copy.
class CopyContext {
public:
    // Has to hold every copied object and component before the first Remap; a target missing from
    // it is taken as lying outside the copied tree. The keys are RefTarget base pointers, so one
    // map serves both kinds.
    std::unordered_map<const detail::RefTarget*, detail::RefTarget*> copies;

    // A reference into the copied set moves to the copy, and one to anything else keeps its
    // target. When a door is copied along with its handle, its reference to the handle goes to the
    // new handle, while its reference to a player elsewhere stays.
    template <typename T>
    Ref<T> Remap(const Ref<T>& original) const {
        T* target = original.Get();
        // Without a target there is nothing to look up, and the reference is handed back
        // unchanged.
        if (target == nullptr) return original;
        auto found = copies.find(static_cast<const detail::RefTarget*>(target));
        // The downcast relies on each copy having the same type as its original.
        return found == copies.end() ? original : Ref<T>(static_cast<T*>(found->second));
    }
};

// --- enums ----------------------------------------------------------------------------------

struct EnumInfo {
    // Used in the error texts of ReadEnum.
    std::string fullName;
    // Searched linearly from the front by both lookups. Numbers are held as int64_t whatever the
    // enum's underlying type.
    std::vector<std::pair<std::string, int64_t>> values;
    // Null when the number has no name, as for a combination of flags.
    const std::string* NameOf(int64_t value) const;
    // Null when the name is unknown, which ReadEnum turns into a content error.
    const int64_t* ValueOf(std::string_view name) const;
};

// Process-wide table from a C++ enum type to its names. It has no locking of its own, so adding
// must not run at the same time as a lookup on another thread.
class EnumRegistry {
public:
    // Null for a type that was never added.
    static const EnumInfo* Find(std::type_index type);
    static const EnumInfo& Add(std::type_index type, EnumInfo info);
};

// The name ENGINE_ENUM registered for a value ("GateSuccess"), for log lines and texts built
// from names; a value without one reads as its number.
template <typename T>
    requires std::is_enum_v<T>
std::string EnumName(T value) {
    const auto number = static_cast<int64_t>(value);
    // An enum type that was never registered also falls through to the number.
    if (const EnumInfo* info = EnumRegistry::Find(typeid(T)))
        if (const std::string* name = info->NameOf(number)) return *name;
    return std::to_string(number);
}

// A value type that reads (and maybe writes) itself as a field.
template <typename T>
concept CustomField = requires(JsonNode json, T& value, ReadContext& context) { T::ReadField(json, value, context); };

namespace detail {

// The traits below let an if constexpr test recognise a wrapper and, for most of them, name its
// inner type. They match the exact type: a const-qualified or derived type does not count.
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsAsset : std::false_type {};
template <typename T>
struct IsAsset<Asset<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
// The allocator is a parameter too, so a vector with a custom one is still recognised.
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <typename T>
struct IsEvent : std::false_type {};
// Carries no inner type, since ReadEvent deduces the event's argument list itself.
template <typename... Args>
struct IsEvent<Event<Args...>> : std::true_type {};

// Types that CopyValue assigns whole and that run no hooks. References, vectors and events are
// left out because a copy must remap the targets inside them. A new built-in value type needs an
// entry here and a branch in KindOf, ReadValue and WriteValue; without them it is taken for a
// record and looked up with TypeOf.
template <typename T>
constexpr bool IsPlainValue =
    std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_enum_v<T> ||
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Vector2Int> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Matrix4x4> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Color32> || std::is_same_v<T, Rect> || std::is_same_v<T, Bounds> ||
    std::is_same_v<T, Curve> || IsAsset<T>::value || CustomField<T>;

// --- kinds ---

template <typename T>
constexpr FieldKind KindOf() {
    // The first matching test wins. CustomField stands near the end, so a type named earlier keeps
    // its own kind even if it also has a ReadField, and whatever reaches the last branch is a
    // record.
    if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, uint8_t>) return FieldKind::UInt8;
    else if constexpr (std::is_same_v<T, int32_t>) return FieldKind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>) return FieldKind::Int64;
    else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>) return FieldKind::Double;
    else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
    else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
    else if constexpr (std::is_same_v<T, Vector2>) return FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>) return FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Vector4>) return FieldKind::Vector4;
    else if constexpr (std::is_same_v<T, Vector2Int>) return FieldKind::Vector2Int;
    else if constexpr (std::is_same_v<T, Quaternion>) return FieldKind::Quaternion;
    else if constexpr (std::is_same_v<T, Matrix4x4>) return FieldKind::Matrix4x4;
    else if constexpr (std::is_same_v<T, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<T, Color32>) return FieldKind::Color32;
    else if constexpr (std::is_same_v<T, Rect>) return FieldKind::Rect;
    else if constexpr (std::is_same_v<T, Bounds>) return FieldKind::Bounds;
    else if constexpr (std::is_same_v<T, Curve>) return FieldKind::Curve;
    else if constexpr (IsRef<T>::value) {
        // A reference to Object itself has its own kind; a reference to another type counts as a
        // component.
        return std::is_same_v<typename IsRef<T>::Target, Object> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    } else if constexpr (IsAsset<T>::value) return FieldKind::Asset;
    else if constexpr (IsVector<T>::value) return FieldKind::List;
    else if constexpr (IsEvent<T>::value) return FieldKind::Event;
    else if constexpr (CustomField<T>) return FieldKind::Custom;
    else return FieldKind::Record;
}

// --- reading ---

void ReadBool(JsonNode json, bool& value, ReadContext& context);
double ReadNumber(JsonNode json, ReadContext& context);
// min and max are both accepted. The result comes back as int64_t and the caller narrows it.
int64_t ReadInteger(JsonNode json, int64_t min, int64_t max, ReadContext& context);
void ReadString(JsonNode json, std::string& value, ReadContext& context);
void ReadFloats(JsonNode json, float* values, size_t count, ReadContext& context);
void ReadVector2(JsonNode json, Vector2& value, ReadContext& context);
void ReadVector3(JsonNode json, Vector3& value, ReadContext& context);
void ReadVector4(JsonNode json, Vector4& value, ReadContext& context);
void ReadVector2Int(JsonNode json, Vector2Int& value, ReadContext& context);
void ReadQuaternion(JsonNode json, Quaternion& value, ReadContext& context);
void ReadMatrix(JsonNode json, Matrix4x4& value, ReadContext& context);
void ReadColor(JsonNode json, Color& value, ReadContext& context);
void ReadColor32(JsonNode json, Color32& value, ReadContext& context);
void ReadRect(JsonNode json, Rect& value, ReadContext& context);
void ReadBounds(JsonNode json, Bounds& value, ReadContext& context);
void ReadCurve(JsonNode json, Curve& value, ReadContext& context);
// Takes a name or a number; the caller casts the result to the enum.
int64_t ReadEnum(JsonNode json, const EnumInfo& info, ReadContext& context);
// The id and component type of a reference; false for null.
bool ReadReference(JsonNode json, std::string& id, const TypeInfo*& componentType, ReadContext& context);
// record must point at an object of the C++ type that type describes, because the fields are
// reached through an untyped pointer.
void ReadRecordFields(const TypeInfo& type, void* record, JsonNode json, ReadContext& context);
void WriteRecordFields(const TypeInfo& type, const void* record, JsonWriter& out);
void CopyRecordFields(const TypeInfo& type, const void* from, void* to, CopyContext& context);
// afterLoad is true when the record has just been read and false when it is about to be stored.
void RecordHooks(const TypeInfo& type, void* record, bool afterLoad);

// Declared ahead of ReadValue, whose deferred callback calls it, and defined after Object.h is
// included.
template <typename T>
std::string AssignReference(Ref<T>& field, Object& object, const TypeInfo* componentType);

// Needed here because ReadElementInto and ReadValue call each other.
template <typename T>
void ReadValue(JsonNode json, T& value, ReadContext& context);

// The index part makes a failure in the third element of a field named steps read as steps[2].
template <typename T>
void ReadElementInto(JsonNode json, T& value, ReadContext& context, size_t index) {
    context.fieldPath.push_back(fmt::format("[{}]", index));
    ReadValue(json, value, context);
    context.fieldPath.pop_back();
}

template <typename... Args>
void ReadEvent(JsonNode json, Event<Args...>& event, ReadContext& context);

// Order matters where tests overlap: bool is also an integral type, so it has to come before the
// integer branch. The record branch comes last and takes what is left, which then needs type
// information from TypeOf.
template <typename T>
void ReadValue(JsonNode json, T& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        ReadBool(json, value, context);
    } else if constexpr (std::is_integral_v<T>) {
        // The limits come from the field's own type. For uint8_t they are 0 and 255, so 256 fails
        // and is not cut down to 0 by the cast.
        value = static_cast<T>(ReadInteger(json, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                           static_cast<int64_t>(std::numeric_limits<T>::max()), context));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadNumber(json, context));
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(json, value, context);
    } else if constexpr (std::is_enum_v<T>) {
        // Looked up before the JSON is examined, so an unregistered enum fails even when the
        // document gives a number.
        const EnumInfo* info = EnumRegistry::Find(typeid(T));
        if (info == nullptr) context.Fail(fmt::format("enum {} is not registered", typeid(T).name()));
        value = static_cast<T>(ReadEnum(json, *info, context));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        ReadVector2(json, value, context);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        ReadVector3(json, value, context);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        ReadVector4(json, value, context);
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        ReadVector2Int(json, value, context);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        ReadQuaternion(json, value, context);
    } else if constexpr (std::is_same_v<T, Matrix4x4>) {
        ReadMatrix(json, value, context);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(json, value, context);
    } else if constexpr (std::is_same_v<T, Color32>) {
        ReadColor32(json, value, context);
    } else if constexpr (std::is_same_v<T, Rect>) {
        ReadRect(json, value, context);
    } else if constexpr (std::is_same_v<T, Bounds>) {
        ReadBounds(json, value, context);
    } else if constexpr (std::is_same_v<T, Curve>) {
        ReadCurve(json, value, context);
    } else if constexpr (IsRef<T>::value) {
        std::string id;
        const TypeInfo* componentType = nullptr;
        // Cleared before anything else, so the field is null for a null reference and also until a
        // deferred one is resolved.
        value = nullptr;
        if (!ReadReference(json, id, componentType, context)) return;
        // The callback runs after this function has returned, so it keeps the field's address and
        // not the local reference.
        T* field = &value;
        context.DeferReference(id, componentType, [field](Object& object, const TypeInfo* type) {
            return AssignReference(*field, object, type);
        });
    } else if constexpr (IsAsset<T>::value) {
        using Target = typename IsAsset<T>::Target;
        // Null is a valid setting and gives an empty asset; a path that loads nothing is an error
        // below.
        if (json.IsNull()) {
            value = T();
            return;
        }
        if (json.Kind() != JsonKind::String) context.Fail("expected an asset path (a string) or null");
        const std::string path(json.Text());
        Target* asset = nullptr;
        // Load can throw one of the engine's own errors. Its text is repeated through Fail, which
        // adds the file and field that asked for the asset.
        try {
            asset = Resources::Load<Target>(path);
        } catch (const Error& error) {
            context.Fail(error.what());
        }
        if (asset == nullptr) context.Fail(fmt::format("missing asset \"{}\"", path));
        // The path is kept beside the pointer; WriteValue later writes the asset by it.
        value = T(asset, path);
    } else if constexpr (IsVector<T>::value) {
        if (json.Kind() != JsonKind::Array) context.Fail("expected an array");
        // Clearing first makes each element newly constructed, so nothing of the old contents
        // shows where the JSON omits a field. The single resize comes before any element is read:
        // growing the vector later could move elements whose addresses deferred references already
        // hold.
        value.clear();
        value.resize(json.Count());
        for (size_t i = 0; i < value.size(); ++i) ReadElementInto(json[i], value[i], context, i);
    } else if constexpr (IsEvent<T>::value) {
        ReadEvent(json, value, context);
    } else if constexpr (CustomField<T>) {
        T::ReadField(json, value, context);
    } else {
        // Null is refused too, unlike for references and assets.
        if (json.Kind() != JsonKind::Object) context.Fail("expected an object");
        ReadRecordFields(TypeOf<T>(), &value, json, context);
    }
}

// --- copying ---

template <typename T>
void CopyValue(const T& from, T& to, CopyContext& context) {
    // Plain values are assigned whole and finish here. The other branches exist because a
    // reference may sit inside them and has to pass through Remap.
    if constexpr (IsPlainValue<T>) {
        to = from;
    } else if constexpr (IsRef<T>::value) {
        to = context.Remap(from);
    } else if constexpr (IsVector<T>::value) {
        // As in reading, new elements are made and then filled one by one, so references inside a
        // list of records are remapped too.
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], context);
    } else if constexpr (IsEvent<T>::value) {
        to.Clear();
        // Bindings wired by content are rebuilt with remapped targets. Handlers that code added
        // are not in Bindings and stay with the original event.
        for (const auto& binding : from.Bindings()) {
            to.AddBinding(context.Remap(binding.target), binding.method, binding.invoke);
        }
    } else {
        CopyRecordFields(TypeOf<T>(), &from, &to, context);
    }
}

// --- writing (record texts) ---

template <typename T>
void WriteValue(const T& value, JsonWriter& out, std::string_view field) {
    // field goes along to the floating-point writers, and list elements pass on the name of their
    // list. As in ReadValue, bool has to be tested before the integers.
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // Signed and unsigned values take separate paths, so a uint64_t above the int64_t maximum
        // does not turn negative.
        out.Int(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        out.UInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value, field);
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(value, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are written as numbers, so writing needs no registration; ReadEnum takes the
        // number back if it fits in 32 bits.
        out.Int(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        out.Floats({value.x, value.y}, field);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        out.Floats({value.x, value.y, value.z}, field);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        out.Floats({value.x, value.y, value.z, value.w}, field);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        out.Floats({value.x, value.y, value.z, value.w}, field);
    } else if constexpr (std::is_same_v<T, Color>) {
        out.Floats({value.r, value.g, value.b, value.a}, field);
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        out.BeginArray();
        out.Int(value.x);
        out.Int(value.y);
        out.EndArray();
    } else if constexpr (std::is_same_v<T, Rect>) {
        out.Floats({value.x, value.y, value.width, value.height}, field);
    } else if constexpr (IsAsset<T>::value) {
        // An empty asset becomes null, which ReadValue turns into an empty asset again.
        if (value == nullptr) out.Null();
        else out.String(value.Path());
    } else if constexpr (CustomField<T>) {
        // WriteField is optional. The requires test lets a type without it compile and writes null
        // for it.
        if constexpr (requires { T::WriteField(value, out); }) T::WriteField(value, out);
        else out.Null();
    } else if constexpr (IsVector<T>::value) {
        out.BeginArray();
        for (const auto& element : value) WriteValue(element, out, field);
        out.EndArray();
    } else if constexpr (IsRef<T>::value || IsEvent<T>::value || std::is_same_v<T, Curve> ||
                         std::is_same_v<T, Bounds> || std::is_same_v<T, Matrix4x4> || std::is_same_v<T, Color32>) {
        // WriteRecordFields has already put out the key, so some value has to follow for the text
        // to stay valid JSON.
        out.Null(); // references and engine structures have no meaning in a record text
    } else {
        out.BeginObject();
        WriteRecordFields(TypeOf<T>(), &value, out);
        out.EndObject();
    }
}

// --- hooks of nested records ---

template <typename T>
constexpr bool HasHooks() {
    // Answers from the type alone. A list asks about its element type, so a vector of int gives
    // false and a vector of records gives true. A record counts even without a hook of its own,
    // since its fields may contain one.
    if constexpr (IsVector<T>::value) return HasHooks<typename IsVector<T>::Element>();
    else if constexpr (IsPlainValue<T> || IsRef<T>::value || IsEvent<T>::value) return false;
    else return true;
}

// Lists are walked from first to last, and each record goes to RecordHooks, which decides whether
// the outer or the inner hooks run first. For types without hooks the body is empty.
template <typename T>
void RunHooks(T& value, bool afterLoad) {
    if constexpr (IsVector<T>::value) {
        for (auto& element : value) RunHooks(element, afterLoad);
    } else if constexpr (!IsPlainValue<T> && !IsRef<T>::value && !IsEvent<T>::value) {
        RecordHooks(TypeOf<T>(), &value, afterLoad);
    }
}

} // namespace detail
} // namespace engine

#include "engine/core/Object.h"

namespace engine::detail {

// Returns an error text where the readers would throw, and writes the field only on success, so
// after a failure the field keeps the null that ReadValue gave it.
template <typename T>
std::string AssignReference(Ref<T>& field, Object& object, const TypeInfo* componentType) {
    if constexpr (std::is_same_v<T, Object>) {
        if (componentType != nullptr)
            return fmt::format("names component {} but the field holds an object", componentType->FullName());
        field = Ref<Object>(object);
        return {};
    } else {
        Component* found = nullptr;
        if (componentType != nullptr) {
            // Compares type descriptors by address, so the match is exact: a component of a
            // derived type is not found under its base's name. The first match in component order
            // is taken.
            for (size_t i = 0; i < object.ComponentCount() && found == nullptr; ++i) {
                if (&object.ComponentAt(i).Type() == componentType) found = &object.ComponentAt(i);
            }
            if (found == nullptr)
                return fmt::format("object '{}' has no {}", object.Name(), componentType->FullName());
        } else {
            found = object.GetComponent<T>();
            if (found == nullptr) return fmt::format("object '{}' has no {}", object.Name(), TypeOf<T>().FullName());
        }
        // A component type named in the content need not fit the field: a reference naming Lamp,
        // for a field that holds a Door, finds the Lamp and then fails here.
        T* typed = dynamic_cast<T*>(found);
        if (typed == nullptr)
            return fmt::format("{} on '{}' is not a {}", found->Type().FullName(), object.Name(), TypeOf<T>().FullName());
        field = Ref<T>(typed);
        return {};
    }
}

template <typename... Args>
void ReadEvent(JsonNode json, Event<Args...>& event, ReadContext& context) {
    // Runs before the null check, so a null in the content also removes the handlers the event
    // had.
    event.Clear();
    if (json.IsNull()) return;
    if (json.Kind() != JsonKind::Array) context.Fail("expected an array of {\"target\", \"method\"} bindings");
    for (size_t i = 0; i < json.Count(); ++i) {
        const JsonNode entry = json[i];
        context.fieldPath.push_back(fmt::format("[{}]", i));
        // The count must be 2, so with both members present there is no room for an unknown third.
        if (entry.Kind() != JsonKind::Object || entry["target"].IsAbsent() ||
            entry["method"].Kind() != JsonKind::String || entry.Count() != 2)
            context.Fail("a binding is {\"target\": {\"ref\": ...}, \"method\": \"Name\"}");
        std::string id;
        const TypeInfo* componentType = nullptr;
        // A binding needs an object on which to find the method, so null is an error here, unlike
        // in a plain reference field.
        if (!ReadReference(entry["target"], id, componentType, context)) context.Fail("a binding target cannot be null");
        const std::string method(entry["method"].Text());
        // The binding is added later through this pointer, so the event must stay at its address
        // until the reference is resolved.
        Event<Args...>* target = &event;
        context.DeferReference(id, componentType, [target, method](Object& object, const TypeInfo* type) {
            Component* component = nullptr;
            for (size_t c = 0; c < object.ComponentCount() && component == nullptr; ++c) {
                const TypeInfo& candidate = object.ComponentAt(c).Type();
                // With a named type, that component is taken whether or not it has the method.
                // Without one, the first component with a method of this name is taken, and later
                // ones are not tried even if its arguments turn out not to fit.
                if (type != nullptr ? &candidate == type : candidate.FindMethod(method) != nullptr)
                    component = &object.ComponentAt(c);
            }
            if (component == nullptr) return fmt::format("object '{}' has no component with method {}", object.Name(), method);
            // The named-type case has not checked for the method yet, so the lookup can still give
            // null here.
            const MethodInfo* info = component->Type().FindMethod(method);
            if (info == nullptr) return fmt::format("{} has no bindable method {}", component->Type().FullName(), method);
            using Invoke = std::function<void(Component&, Args...)>;
            // The pointer form of any_cast gives null on a mismatch and does not throw. The stored
            // function type must be the same, with no conversions: an event of int does not accept
            // a method stored as taking float.
            const Invoke* invoke = std::any_cast<Invoke>(&info->invoker);
            if (invoke == nullptr)
                return fmt::format("method {}.{} does not take the event's arguments", component->Type().FullName(), method);
            target->AddBinding(Ref<Component>(component), method, *invoke);
            // Spelled out as std::string because the lambda's return type is deduced and every
            // return must agree with the fmt::format ones.
            return std::string();
        });
        context.fieldPath.pop_back();
    }
}

} // namespace engine::detail
