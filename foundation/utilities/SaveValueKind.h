#pragma once

// The kinds of value a save class can hold, and how a C++ type maps to one. The writer and the
// reader dispatch on SaveKindOf<T>() at compile time, so a field of a type outside this list
// does not compile instead of being silently skipped.
//
//   std::string                          String
//   bool                                 Bool
//   float, double                        Float, Double
//   int32_t, int64_t, uint8_t            Int, Long, Byte
//   other integer widths                 OtherInteger (written as plain text, never read back)
//   enums                                Enum (written as the integer value)
//   engine::Vector2 ... engine::Bounds   the eight engine values
//   std::vector<T>                       List (the save format's lists and arrays)
//   std::array<T, N>                     Array (fixed length)
//   std::map<int32_t or string, T>       Dictionary
//   a type with static SaveFields()      Record (a nested record, written as an object)
//   std::optional<T>                     Nullable: nullopt is the format's null
//
// A nested record lists its saved instance fields in declaration order:
//
//     struct Plot {
//         int32_t level = 0;
//         std::string owner;
//         static auto SaveFields() { return std::tuple{SaveMember("level", &Plot::level), SaveMember("owner", &Plot::owner)}; }
//     };

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Pellarin::Utilities {

enum class SaveValueKind {
    String,
    Bool,
    Float,
    Double,
    Int,
    Long,
    Byte,
    OtherInteger,
    Enum,
    Vector2,
    Vector2Int,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Bounds,
    List,
    Array,
    Dictionary,
    Record,
    Nullable,
    Unsupported,
};

// One saved instance field of a nested record.
template <typename Owner, typename Member>
struct SaveMember {
    const char* name;
    Member Owner::*member;
    SaveMember(const char* name_, Member Owner::*member_) : name(name_), member(member_) {}
};

template <typename T>
concept SaveRecordType = requires { T::SaveFields(); };

namespace detail {

template <typename T>
struct SaveVectorTraits : std::false_type {};
template <typename T, typename A>
struct SaveVectorTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <typename T>
struct SaveArrayTraits : std::false_type {};
template <typename T, size_t N>
struct SaveArrayTraits<std::array<T, N>> : std::true_type {
    using Element = T;
    static constexpr size_t size = N;
};

template <typename T>
struct SaveMapTraits : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct SaveMapTraits<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <typename T>
struct SaveOptionalTraits : std::false_type {};
template <typename T>
struct SaveOptionalTraits<std::optional<T>> : std::true_type {
    using Value = T;
};

} // namespace detail

template <typename T>
constexpr SaveValueKind SaveKindOf() {
    using namespace detail;
    if constexpr (std::is_same_v<T, std::string>) return SaveValueKind::String;
    else if constexpr (std::is_same_v<T, bool>) return SaveValueKind::Bool;
    else if constexpr (std::is_same_v<T, float>) return SaveValueKind::Float;
    else if constexpr (std::is_same_v<T, double>) return SaveValueKind::Double;
    else if constexpr (std::is_same_v<T, int32_t>) return SaveValueKind::Int;
    else if constexpr (std::is_same_v<T, int64_t>) return SaveValueKind::Long;
    else if constexpr (std::is_same_v<T, uint8_t>) return SaveValueKind::Byte;
    // Characters would be written unquoted, which is not JSON: they are not a save kind.
    else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                       std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>)
        return SaveValueKind::Unsupported;
    else if constexpr (std::is_integral_v<T>) return SaveValueKind::OtherInteger;
    else if constexpr (std::is_enum_v<T>) return SaveValueKind::Enum;
    else if constexpr (std::is_same_v<T, engine::Vector2>) return SaveValueKind::Vector2;
    else if constexpr (std::is_same_v<T, engine::Vector2Int>) return SaveValueKind::Vector2Int;
    else if constexpr (std::is_same_v<T, engine::Vector3>) return SaveValueKind::Vector3;
    else if constexpr (std::is_same_v<T, engine::Vector4>) return SaveValueKind::Vector4;
    else if constexpr (std::is_same_v<T, engine::Quaternion>) return SaveValueKind::Quaternion;
    else if constexpr (std::is_same_v<T, engine::Color>) return SaveValueKind::Color;
    else if constexpr (std::is_same_v<T, engine::Rect>) return SaveValueKind::Rect;
    else if constexpr (std::is_same_v<T, engine::Bounds>) return SaveValueKind::Bounds;
    else if constexpr (SaveVectorTraits<T>::value) return SaveValueKind::List;
    else if constexpr (SaveArrayTraits<T>::value) return SaveValueKind::Array;
    else if constexpr (SaveMapTraits<T>::value) return SaveValueKind::Dictionary;
    else if constexpr (SaveOptionalTraits<T>::value) return SaveValueKind::Nullable;
    else if constexpr (SaveRecordType<T>) return SaveValueKind::Record;
    else return SaveValueKind::Unsupported;
}

// The eight engine values: written as objects of their components, read by member name as a
// field and by position inside a list or dictionary.
template <typename T>
constexpr bool IsSaveEngineValue() {
    constexpr SaveValueKind kind = SaveKindOf<T>();
    return kind >= SaveValueKind::Vector2 && kind <= SaveValueKind::Bounds;
}

template <typename T>
constexpr bool IsSaveValue() {
    constexpr SaveValueKind kind = SaveKindOf<T>();
    if constexpr (kind == SaveValueKind::Unsupported) return false;
    else if constexpr (kind == SaveValueKind::List)
        return IsSaveValue<typename detail::SaveVectorTraits<T>::Element>();
    else if constexpr (kind == SaveValueKind::Array)
        return IsSaveValue<typename detail::SaveArrayTraits<T>::Element>();
    else if constexpr (kind == SaveValueKind::Dictionary)
        return (std::is_same_v<typename detail::SaveMapTraits<T>::Key, int32_t> ||
                std::is_same_v<typename detail::SaveMapTraits<T>::Key, std::string>) &&
               IsSaveValue<typename detail::SaveMapTraits<T>::Value>();
    else if constexpr (kind == SaveValueKind::Nullable)
        return IsSaveValue<typename detail::SaveOptionalTraits<T>::Value>();
    else return true;
}

} // namespace Pellarin::Utilities
