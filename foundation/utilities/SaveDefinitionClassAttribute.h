#pragma once

// Marks a class as a save class: its saved state is a set of static data members, stored as one
// save text under the class's full type name. The mark is one block in the class's .cpp file,
// naming the class, its full name (namespace parts joined by ".", the bare name outside any
// namespace) and its saved fields in declaration order:
//
//     class StoreSave {
//     public:
//         static std::vector<std::string> UnlockedStoreItemIds;
//         static std::optional<std::string> ProgressItemId;   // null until set: not written
//         static float ProgressPercent;
//     };
//     SAVE_DEFINITION_CLASS(StoreSave, "StoreSave", SAVE_FIELD(UnlockedStoreItemIds), SAVE_FIELD(ProgressItemId),
//                           SAVE_FIELD(ProgressPercent))
//
// The save-class list holds the marked classes in the order their blocks run at start-up: the
// link order of the files, then the order of the blocks within a file. Field kinds are those of
// SaveValueKind.h; std::optional makes a field nullable (null fields are not written; deleting a
// class's save nulls them, and zeroes or empties the others).

#include "foundation/utilities/SaveClassInfo.h"
#include "foundation/utilities/SaveSystemDeserializer.h"
#include "foundation/utilities/SaveSystemSerializer.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Pellarin::Utilities {

class SaveDefinitionClassAttribute {
public:
    // Adds a marked class (the SAVE_DEFINITION_CLASS block does, at start-up). A second class
    // of a full name already marked is refused with a logged error.
    static void Register(SaveClassInfo saveClass);

    // Every marked class, in the order they were marked.
    static std::vector<const SaveClassInfo*> MarkedClasses();
    // Every marked class back to the values it started with, for a host that starts the game
    // anew within one process (a process starts with them anyway).
    static void RestoreDefaults();
    static const SaveClassInfo* Find(std::string_view fullName);
    static const SaveClassInfo* Find(std::type_index type);

    // The full type name of T: its marked name, or for an unmarked class the C++ name with
    // "::" written as "." (what messages about it name).
    template <typename T>
    static std::string FullNameOf() {
        if (const SaveClassInfo* saveClass = Find(typeid(T))) return saveClass->fullName;
        return TypeName(typeid(T));
    }
    static std::string TypeName(const std::type_info& type);
};

// The field description behind SAVE_FIELD: reads, writes, resets and keeps one static member.
template <typename T>
SaveFieldInfo MakeSaveField(const char* name, T* field) {
    static_assert(IsSaveValue<T>(), "not a save value kind (see SaveValueKind.h)");
    SaveFieldInfo info;
    info.name = name;
    info.kind = SaveKindOf<T>();
    info.write = [field](std::string& out) {
        if constexpr (SaveKindOf<T>() == SaveValueKind::Nullable) {
            if (!field->has_value()) return false;
            SaveSystemSerializer::AppendObject(out, **field);
        } else {
            SaveSystemSerializer::AppendObject(out, *field);
        }
        return true;
    };
    info.read = [field](engine::JsonNode value) { return SaveSystemDeserializer::DeserializeClassMember(*field, value); };
    info.reset = [field] { *field = T{}; };
    info.keep = [field]() -> std::function<void()> { return [field, kept = *field] { *field = kept; }; };
    return info;
}

// Constants are not saved state.
template <typename T>
SaveFieldInfo MakeSaveField(const char* name, const T* field) = delete;

namespace detail {

struct SaveClassRegistrar {
    SaveClassRegistrar(std::type_index type, const char* fullName, std::vector<SaveFieldInfo> fields) {
        SaveClassInfo saveClass;
        saveClass.fullName = fullName;
        saveClass.type = type;
        saveClass.fields = std::move(fields);
        SaveDefinitionClassAttribute::Register(std::move(saveClass));
    }
};

} // namespace detail
} // namespace Pellarin::Utilities

#define SAVE_CONCAT_INNER(a, b) a##b
#define SAVE_CONCAT(a, b) SAVE_CONCAT_INNER(a, b)

#define SAVE_FIELD(member) ::Pellarin::Utilities::MakeSaveField(#member, &Self::member)

#define SAVE_DEFINITION_CLASS(Type, FullName, ...)                                                            \
    static const ::Pellarin::Utilities::detail::SaveClassRegistrar SAVE_CONCAT(saveClassRegistration, __LINE__)( \
        typeid(Type), FullName, [] {                                                                           \
            using Self = Type;                                                                                 \
            (void)sizeof(Self);                                                                                \
            return std::vector<::Pellarin::Utilities::SaveFieldInfo>{__VA_ARGS__};                             \
        }())
