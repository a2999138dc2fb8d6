/*
 * Turns one macro line per type into a static object whose constructor fills a registry during
 * static initialization. ENGINE_TYPE creates a Registrar, which calls TypeBuilder::Register; that
 * describes the type in a TypeInfo, runs the macro's lambda to add fields and methods, and then
 * gives the info to TypeRegistry. Each field or method becomes a set of closures around a member
 * pointer, so other code can work on it without knowing its C++ type. ENGINE_ENUM takes a shorter
 * way: it pairs the text of the listed names with their values and adds them to EnumRegistry.
 */
#pragma once

// Registering a type: one block per type, in its .cpp file, naming the type, its full name (the
// name content, saves and lookups use), its base, and its serialized fields in declaration
// order; content-bindable methods follow the fields.
//
//     ENGINE_TYPE(Demo::Blinker, "Demo.Blinker", engine::Component, FIELD(interval), FIELD(target))
//     ENGINE_TYPE(Demo::Door, "Demo.Door", engine::Component, FIELD(speed), METHOD(Open))
//     ENGINE_RECORD(Demo::StageInfo, "Demo.StageInfo", FIELD(id), FIELD(name))
//     ENGINE_ENUM(Demo::Side, "Demo.Side", Angel, Devil)
//
// A component's base is engine::Component or another registered component type; a config
// asset's is engine::ConfigAsset or another config asset type; records have none.

#include "engine/content/ConfigAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {

// C is the class that declares the member, so for an inherited field it is a base of the
// registered type rather than the type itself.
template <typename M, typename C>
struct FieldSpec {
    const char* name;
    M C::*member;
};
template <typename M, typename C>
FieldSpec(const char*, M C::*) -> FieldSpec<M, C>;

// Matches non-const methods that return void; a method of another shape does not compile as an
// entry.
template <typename C, typename... Args>
struct MethodSpec {
    const char* name;
    void (C::*method)(Args...);
};
template <typename C, typename... Args>
MethodSpec(const char*, void (C::*)(Args...)) -> MethodSpec<C, Args...>;

// Finds overridden callbacks at compile time. The type of &T::Update names the class that declares
// it, so void (Component::*)() means that T still has Component's own version and the bit stays
// clear. A type that overrides Update and OnTriggerExit gets just those two bits, and an override
// inherited from a registered base between T and Component counts too. Types that are not
// components get 0.
template <typename T>
constexpr uint32_t CallbacksOf() {
    uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        auto bit = [](Callback callback) { return static_cast<uint32_t>(callback); };
        if (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>) mask |= bit(Callback::FirstFrame);
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= bit(Callback::Update);
        if (!std::is_same_v<decltype(&T::AfterUpdate), void (Component::*)()>) mask |= bit(Callback::AfterUpdate);
        if (!std::is_same_v<decltype(&T::PhysicsStep), void (Component::*)()>) mask |= bit(Callback::PhysicsStep);
        using Contact = void (Component::*)(Collider&);
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), Contact>) mask |= bit(Callback::TriggerEnter);
        if (!std::is_same_v<decltype(&T::OnTriggerStay), Contact>) mask |= bit(Callback::TriggerStay);
        if (!std::is_same_v<decltype(&T::OnTriggerExit), Contact>) mask |= bit(Callback::TriggerExit);
    }
    return mask;
}

} // namespace detail

template <typename T>
class TypeBuilder {
public:
    // Base must belong to the same family as T, or be NoBase for a record; the static_asserts
    // below turn a wrong base into a compile error.
    template <typename Base>
    static void Register(const char* fullName, void (*build)(TypeBuilder&)) {
        auto info = std::make_unique<TypeInfo>();
        info->fullName_ = fullName;
        info->cppType_ = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            static_assert(std::is_base_of_v<Component, Base>, "a component's base is a component type");
            info->category_ = TypeCategory::Component;
        } else if constexpr (std::is_base_of_v<ConfigAsset, T>) {
            static_assert(std::is_base_of_v<ConfigAsset, Base>, "a config asset's base is a config asset type");
            info->category_ = TypeCategory::ConfigAsset;
        } else {
            static_assert(std::is_same_v<Base, detail::NoBase>, "records have no registered base");
            info->category_ = TypeCategory::Record;
        }
        // Component, ConfigAsset and NoBase are not recorded, so baseType_ is set just for a base
        // that has a registration of its own.
        if constexpr (!std::is_same_v<Base, detail::NoBase> && !std::is_same_v<Base, Component> &&
                      !std::is_same_v<Base, ConfigAsset>) {
            info->baseType_ = typeid(Base);
        }
        // Abstract types, types without a default constructor and types that are their own root
        // get no factory. The new object is converted to its root type before it becomes a void
        // pointer, because a void pointer can be cast back correctly only to the type it came
        // from. The caller owns the result.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                      !std::is_same_v<detail::RootOf<T>, T>) {
            info->create_ = []() -> void* { return static_cast<detail::RootOf<T>*>(new T()); };
        }
        info->callbacks_ = detail::CallbacksOf<T>();
        // Here T is its own root, so the void pointer casts straight to T. Both hooks are
        // optional: each requires test sets the function when the call compiles for T and leaves
        // it unset otherwise.
        if constexpr (std::is_same_v<detail::RootOf<T>, T>) {
            if constexpr (requires(T& record) { record.OnAfterLoad(); })
                info->recordAfterLoad_ = [](void* record) { static_cast<T*>(record)->OnAfterLoad(); };
            if constexpr (requires(T& record) { record.OnBeforeStore(); })
                info->recordBeforeStore_ = [](void* record) { static_cast<T*>(record)->OnBeforeStore(); };
        }
        // The builder writes into *info by reference, so all fields and methods are in place
        // before ownership passes to the registry.
        TypeBuilder builder(*info);
        build(builder);
        TypeRegistry::Add(std::move(info));
    }

    // The comma fold runs from left to right, which keeps fields in the order the macro lists
    // them. Overload resolution sends each entry to the field or the method version of AddOne.
    template <typename... Specs>
    void Add(Specs... specs) {
        (AddOne(specs), ...);
    }

private:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Wraps the member pointer in closures that take void pointers to the root object and step
    // down to T with FromRoot. The field's type M is fixed here, so the right KindOf, ReadValue,
    // CopyValue and WriteValue are chosen at compile time.
    template <typename M, typename C>
    void AddOne(detail::FieldSpec<M, C> entry) {
        static_assert(std::is_base_of_v<C, T>);
        M C::*member = entry.member;
        const std::string name = entry.name;
        FieldInfo field;
        field.name = name;
        field.kind = detail::KindOf<M>();
        field.read = [member](void* object, JsonNode json, ReadContext& context) {
            detail::ReadValue(json, detail::FromRoot<T>(object).*member, context);
        };
        field.copy = [member](const void* from, void* to, CopyContext& context) {
            detail::CopyValue(detail::FromRoot<T>(from).*member, detail::FromRoot<T>(to).*member, context);
        };
        field.write = [member, name](const void* object, JsonWriter& out) {
            detail::WriteValue(detail::FromRoot<T>(object).*member, out, name);
        };
        // Field types without hooks leave field.hooks unset.
        if constexpr (detail::HasHooks<M>()) {
            field.hooks = [member](void* object, bool afterLoad) {
                detail::RunHooks(detail::FromRoot<T>(object).*member, afterLoad);
            };
        }
        // Holds the fields listed for this type alone; those of a registered base stay with that
        // base, which baseType_ names.
        info_.ownFields_.push_back(std::move(field));
    }

    // C may be a base of T when the method is inherited.
    template <typename C, typename... Args>
    void AddOne(detail::MethodSpec<C, Args...> entry) {
        static_assert(std::is_base_of_v<Component, C>, "only component methods can be bound by content");
        auto method = entry.method;
        MethodInfo info;
        info.name = entry.name;
        // Signature and invoker are built from the same Args, so the signature tells which
        // arguments the invoker takes: a method Open(int, float) gives typeid(void(int, float)).
        info.signature = typeid(void(Args...));
        // The downcast is unchecked: the component passed in must be a C.
        info.invoker = std::function<void(Component&, Args...)>([method](Component& component, Args... args) {
            (static_cast<C&>(component).*method)(std::forward<Args>(args)...);
        });
        info_.methods_.push_back(std::move(info));
    }

    TypeInfo& info_;
};

namespace detail {

// Does its work in the constructor and keeps no state; the static object exists to run that
// constructor.
template <typename T, typename Base>
struct Registrar {
    Registrar(const char* fullName, void (*build)(TypeBuilder<T>&)) {
        TypeBuilder<T>::template Register<Base>(fullName, build);
    }
};

// Splits "A, B, C" (the stringized value list) into names.
std::vector<std::string> SplitEnumNames(const char* names);

template <typename T>
struct EnumRegistrar {
    EnumRegistrar(const char* fullName, const char* names, std::vector<T> values) {
        EnumInfo info;
        info.fullName = fullName;
        const std::vector<std::string> split = SplitEnumNames(names);
        // Names and values pair by position: for the list Angel, Devil the text splits into two
        // names, and the first goes with the value of Angel. Values are stored as int64_t whatever
        // the enum's underlying type.
        for (size_t i = 0; i < values.size() && i < split.size(); ++i)
            info.values.emplace_back(split[i], static_cast<int64_t>(values[i]));
        EnumRegistry::Add(typeid(T), std::move(info));
    }
};

} // namespace detail
} // namespace engine

// Two levels are needed so that __LINE__ expands before it is pasted; with one, two registrations
// in a file would share a name.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Self is the alias declared in ENGINE_TYPE's lambda, so FIELD and METHOD compile inside its
// argument list.
#define FIELD(member) ::engine::detail::FieldSpec{#member, &Self::member}
#define METHOD(member) ::engine::detail::MethodSpec{#member, &Self::member}

// The lambda captures nothing, so it converts to the plain function pointer that Registrar takes.
// The sizeof counts as a use of Self when a type lists no fields. The variable name ends in the
// line number, so one line can hold one registration.
#define ENGINE_TYPE(Type, FullName, Base, ...)                                                                   \
    static const ::engine::detail::Registrar<Type, Base> ENGINE_CONCAT(engineTypeRegistration, __LINE__)(       \
        FullName, [](::engine::TypeBuilder<Type>& builder) {                                                    \
            using Self = Type;                                                                                   \
            (void)sizeof(Self);                                                                                  \
            builder.Add(__VA_ARGS__);                                                                            \
        })

#define ENGINE_RECORD(Type, FullName, ...) ENGINE_TYPE(Type, FullName, ::engine::detail::NoBase, __VA_ARGS__)

// The lambda is called on the spot; its using enum lets the same bare names serve as text in
// #__VA_ARGS__ and as enumerators in the vector.
#define ENGINE_ENUM(Enum, FullName, ...)                                                                         \
    static const ::engine::detail::EnumRegistrar<Enum> ENGINE_CONCAT(engineEnumRegistration, __LINE__)(         \
        FullName, #__VA_ARGS__, [] {                                                                             \
            using enum Enum;                                                                                     \
            return std::vector<Enum>{__VA_ARGS__};                                                               \
        }())
