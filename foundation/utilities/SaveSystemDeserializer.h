#pragma once

#include "foundation/utilities/SaveClassInfo.h"
#include "foundation/utilities/SaveFormatError.h"
#include "foundation/utilities/SaveValueKind.h"

#include "engine/text/JsonDocument.h"
#include "engine/text/NumberText.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

namespace Pellarin::Utilities {

// Reads save texts back into their fields, by member name, on the engine's tolerant JSON reader
// (a comma before a closing bracket is accepted, as older builds wrote one).
//
// What a member does to its field:
// - Members naming no field are ignored; fields without a member keep their values; JSON null
//   leaves a field as it is.
// - A value that does not convert (a wrong JSON kind, a number that is not an integer of the
//   field's width) leaves the field as it is; it is no error.
// - Numbers read in the invariant form; a float takes any number, narrowed to 32 bits.
// - Strings take the text of a string, number or boolean.
// - Enums take an integer number, or a string holding an integer or a registered member name
//   (ENGINE_ENUM, any case); a name that is no member is an error.
// - Engine values (vectors, quaternion, colour, rect, bounds) as a field are read by member
//   name, a missing or non-number member reading as 0 (integer vectors truncate towards zero).
//   Inside a list or dictionary they are read by position, in the order written, and must
//   carry every component. A field given anything but an object stays as it is.
// - Lists, arrays and dictionaries are replaced by new ones built from a JSON array (object);
//   a string, number or boolean gives an empty one; an object leaves a list as it is. A fixed
//   std::array is filled from the front, the rest left at its default. Of a repeated
//   dictionary key the last one wins.
// - A nested record field is filled in place by name; inside a list it starts from its
//   default value.
// - A list element or dictionary value that does not convert (null, a wrong kind) where it
//   cannot be null (not an std::optional), a dictionary key that is not an integer of an
//   int-keyed dictionary, and a positional engine value with missing components are errors.
//
// Errors are SaveFormatError (also for a text that is not JSON), or engine::ArgumentError for
// the text "null" and for an empty text. A member already stored when an error comes stays
// stored: SaveManager keeps the class's previous values when a load fails.
class SaveSystemDeserializer {
public:
    // Fills a save class's fields from its save text.
    static void Deserialize(std::string_view jsonString, const SaveClassInfo& saveClass);
    // The parsed save text; errors as Deserialize.
    static engine::JsonDocument Parse(std::string_view jsonString);
    // Fills the class's fields by name from an object; anything else changes nothing.
    static void DeserializeObject(const SaveClassInfo& saveClass, engine::JsonNode node);

    // Fills a nested record's fields by name from an object; anything else changes nothing.
    template <SaveRecordType T>
    static void DeserializeObject(T& target, engine::JsonNode node) {
        if (node.Kind() != engine::JsonKind::Object) return;
        for (size_t i = 0; i < node.Count(); ++i) {
            const std::string_view name = node.MemberName(i);
            const engine::JsonNode value = node.Member(i);
            std::apply(
                [&](const auto&... members) {
                    bool done = false;
                    auto one = [&](const auto& member) {
                        if (!done && name == member.name) done = DeserializeClassMember(target.*(member.member), value);
                    };
                    (one(members), ...);
                },
                T::SaveFields());
        }
    }

    // Stores one member's value in a field; false when it does not convert (the field is left
    // as it was).
    template <typename T>
    static bool DeserializeClassMember(T& field, engine::JsonNode node) {
        constexpr SaveValueKind kind = SaveKindOf<T>();
        const bool isObject = node.Kind() == engine::JsonKind::Object;
        if constexpr (IsSaveEngineValue<T>()) {
            if (!isObject) return false;
            field = ReadByName<T>(node);
            return true;
        } else if constexpr (kind == SaveValueKind::Record) {
            if (!isObject) return false;
            DeserializeObject(field, node);
            return true;
        } else if constexpr (kind == SaveValueKind::Nullable) {
            using Value = typename detail::SaveOptionalTraits<T>::Value;
            if constexpr (IsSaveEngineValue<Value>() || SaveKindOf<Value>() == SaveValueKind::Record) {
                if (!isObject) return false;
                if (!field.has_value()) field.emplace();
                return DeserializeClassMember(*field, node);
            } else {
                std::optional<Value> value = Deserialize<Value>(node);
                if (!value.has_value()) return false;
                field = std::move(value);
                return true;
            }
        } else {
            std::optional<T> value = Deserialize<T>(node);
            if (!value.has_value()) return false;
            field = std::move(*value);
            return true;
        }
    }

    // A node converted to a type; nothing when it does not convert (JSON null, a missing
    // member, a wrong kind).
    template <typename T>
    static std::optional<T> Deserialize(engine::JsonNode node) {
        static_assert(IsSaveValue<T>(), "not a save value kind (see SaveValueKind.h)");
        constexpr SaveValueKind kind = SaveKindOf<T>();
        if (node.IsAbsent() || node.IsNull()) return std::nullopt;
        if constexpr (kind == SaveValueKind::String) return DeserializeToString(node);
        else if constexpr (kind == SaveValueKind::Bool) return DeserializeToBool(node);
        else if constexpr (kind == SaveValueKind::Float) return DeserializeToFloat(node);
        else if constexpr (kind == SaveValueKind::Double) return DeserializeToDouble(node);
        else if constexpr (kind == SaveValueKind::Int) return DeserializeToInt(node);
        else if constexpr (kind == SaveValueKind::Long) return DeserializeToLong(node);
        else if constexpr (kind == SaveValueKind::Byte) return DeserializeToByte(node);
        else if constexpr (kind == SaveValueKind::OtherInteger) return std::nullopt; // written, never read
        else if constexpr (kind == SaveValueKind::Enum) return DeserializeToEnum<T>(node);
        else if constexpr (IsSaveEngineValue<T>()) return DeserializeToCustom<T>(node);
        else if constexpr (kind == SaveValueKind::List || kind == SaveValueKind::Array) return DeserializeToIList<T>(node);
        else if constexpr (kind == SaveValueKind::Dictionary) return DeserializeToIDictionary<T>(node);
        else if constexpr (kind == SaveValueKind::Record) return DeserializeToCustom<T>(node);
        else if constexpr (kind == SaveValueKind::Nullable) {
            auto value = Deserialize<typename detail::SaveOptionalTraits<T>::Value>(node);
            if (!value.has_value()) return std::nullopt;
            return T(std::move(*value));
        }
    }

    static std::optional<std::string> DeserializeToString(engine::JsonNode node);
    static std::optional<bool> DeserializeToBool(engine::JsonNode node);
    static std::optional<float> DeserializeToFloat(engine::JsonNode node);
    static std::optional<double> DeserializeToDouble(engine::JsonNode node);
    static std::optional<int32_t> DeserializeToInt(engine::JsonNode node);
    static std::optional<int64_t> DeserializeToLong(engine::JsonNode node);
    static std::optional<uint8_t> DeserializeToByte(engine::JsonNode node);

    template <typename E>
    static std::optional<E> DeserializeToEnum(engine::JsonNode node) {
        using Underlying = std::underlying_type_t<E>;
        const std::optional<int64_t> value = EnumValue(node, typeid(E));
        if (!value.has_value()) return std::nullopt;
        if constexpr (std::is_unsigned_v<Underlying>) {
            if (*value < 0 || static_cast<uint64_t>(*value) > std::numeric_limits<Underlying>::max()) return std::nullopt;
        } else {
            if (*value < std::numeric_limits<Underlying>::min() || *value > std::numeric_limits<Underlying>::max())
                return std::nullopt;
        }
        return static_cast<E>(static_cast<Underlying>(*value));
    }

    // A new list or array from a JSON array.
    template <typename T>
    static std::optional<T> DeserializeToIList(engine::JsonNode node) {
        if (node.Kind() == engine::JsonKind::Object) return std::nullopt;
        T result{};
        if (node.Kind() != engine::JsonKind::Array) return result;
        if constexpr (SaveKindOf<T>() == SaveValueKind::List) {
            result.reserve(node.Count());
            for (engine::JsonNode element : node.Elements()) result.push_back(Element<typename T::value_type>(element));
        } else {
            // A fixed-length array takes the first elements; the rest keep their default value.
            const size_t count = node.Count() < result.size() ? node.Count() : result.size();
            for (size_t i = 0; i < count; ++i) result[i] = Element<typename T::value_type>(node.Member(i));
        }
        return result;
    }

    // A new dictionary from a JSON object; anything else but null gives an empty one.
    template <typename T>
    static std::optional<T> DeserializeToIDictionary(engine::JsonNode node) {
        using Key = typename detail::SaveMapTraits<T>::Key;
        using Value = typename detail::SaveMapTraits<T>::Value;
        T result;
        if (node.Kind() != engine::JsonKind::Object) return result;
        for (auto [name, value] : node.Members()) {
            if constexpr (std::is_same_v<Key, std::string>) result.insert_or_assign(std::string(name), Element<Value>(value));
            else result.insert_or_assign(IntegerKey(name), Element<Value>(value));
        }
        return result;
    }

    // A new value of a record or engine value type. A record starts from its default value and
    // is filled by name. An engine value takes its components by position.
    template <typename T>
    static T DeserializeToCustom(engine::JsonNode node) {
        if constexpr (SaveKindOf<T>() == SaveValueKind::Record) {
            T record{};
            DeserializeObject(record, node);
            return record;
        } else {
            return ReadByPosition<T>(node);
        }
    }

    // Engine values read by member name.
    static engine::Vector2 DeserializeVector2(engine::JsonNode node);
    static engine::Vector2Int DeserializeVector2Int(engine::JsonNode node);
    static engine::Vector3 DeserializeVector3(engine::JsonNode node);
    static engine::Vector4 DeserializeVector4(engine::JsonNode node);
    static engine::Quaternion DeserializeQuaternion(engine::JsonNode node);
    static engine::Color DeserializeColor(engine::JsonNode node);
    static engine::Rect DeserializeRect(engine::JsonNode node);
    static engine::Bounds DeserializeBounds(engine::JsonNode node);

private:
    template <typename T>
    static T Element(engine::JsonNode node) {
        std::optional<T> value = Deserialize<T>(node);
        if constexpr (SaveKindOf<T>() == SaveValueKind::Nullable) {
            return value.has_value() ? std::move(*value) : T{};
        } else {
            if (!value.has_value()) NullElement(node);
            return std::move(*value);
        }
    }

    template <typename T>
    static T ReadByName(engine::JsonNode node) {
        constexpr SaveValueKind kind = SaveKindOf<T>();
        if constexpr (kind == SaveValueKind::Vector2) return DeserializeVector2(node);
        else if constexpr (kind == SaveValueKind::Vector2Int) return DeserializeVector2Int(node);
        else if constexpr (kind == SaveValueKind::Vector3) return DeserializeVector3(node);
        else if constexpr (kind == SaveValueKind::Vector4) return DeserializeVector4(node);
        else if constexpr (kind == SaveValueKind::Quaternion) return DeserializeQuaternion(node);
        else if constexpr (kind == SaveValueKind::Color) return DeserializeColor(node);
        else if constexpr (kind == SaveValueKind::Rect) return DeserializeRect(node);
        else return DeserializeBounds(node);
    }

    template <typename T>
    static T ReadByPosition(engine::JsonNode node) {
        constexpr SaveValueKind kind = SaveKindOf<T>();
        if constexpr (kind == SaveValueKind::Vector2) return DeserializeVector2ByPosition(node);
        else if constexpr (kind == SaveValueKind::Vector2Int) return DeserializeVector2IntByPosition(node);
        else if constexpr (kind == SaveValueKind::Vector3) return DeserializeVector3ByPosition(node);
        else if constexpr (kind == SaveValueKind::Vector4) return DeserializeVector4ByPosition(node);
        else if constexpr (kind == SaveValueKind::Quaternion) return DeserializeQuaternionByPosition(node);
        else if constexpr (kind == SaveValueKind::Color) return DeserializeColorByPosition(node);
        else if constexpr (kind == SaveValueKind::Rect) return DeserializeRectByPosition(node);
        else return DeserializeBoundsByPosition(node);
    }

    static engine::Vector2 DeserializeVector2ByPosition(engine::JsonNode node);
    static engine::Vector2Int DeserializeVector2IntByPosition(engine::JsonNode node);
    static engine::Vector3 DeserializeVector3ByPosition(engine::JsonNode node);
    static engine::Vector4 DeserializeVector4ByPosition(engine::JsonNode node);
    static engine::Quaternion DeserializeQuaternionByPosition(engine::JsonNode node);
    static engine::Color DeserializeColorByPosition(engine::JsonNode node);
    static engine::Rect DeserializeRectByPosition(engine::JsonNode node);
    static engine::Bounds DeserializeBoundsByPosition(engine::JsonNode node);

    static std::optional<int64_t> EnumValue(engine::JsonNode node, const std::type_info& type);
    static int32_t IntegerKey(std::string_view name);
    [[noreturn]] static void NullElement(engine::JsonNode node);
};

} // namespace Pellarin::Utilities
