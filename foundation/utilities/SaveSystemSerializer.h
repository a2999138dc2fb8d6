#pragma once

#include "foundation/utilities/SaveClassInfo.h"
#include "foundation/utilities/SaveFormatError.h"
#include "foundation/utilities/SaveValueKind.h"

#include "engine/text/NumberText.h"

#include <charconv>
#include <tuple>
#include <string>
#include <string_view>
#include <type_traits>

namespace Pellarin::Utilities {

// Writes save texts: one JSON object per save class, its non-null fields in declaration order,
// no white space anywhere, numbers in the invariant form (floats with at most 7 significant
// digits, doubles 15, "1E-05" / "1E+07" outside 1E-04 up to below 1E+07 (1E+15)).
//
//     {"UnlockedStoreItemIds":["cap","cape"],"SelectedStoreItemIds":["cap"],"ProgressPercent":0.5}
//
// Strings escape the double quote, the backslash and the characters below U+0020 (\n, \r, \t,
// otherwise \u00XX), so every string reads back as it was written. Non-finite floats are written
// as NaN, Infinity and -Infinity, which no reader takes back; the game never saves one.
// A null inside a list or a dictionary throws SaveFormatError: nothing is written.
//
// The Serialize* forms return a text; the Append* forms add to a buffer, so a whole save text
// is built in one string.
class SaveSystemSerializer {
public:
    // The save text of a class's fields; "{}" when every field is null or there is none.
    static std::string SerializeType(const SaveClassInfo& saveClass);
    static void AppendFields(std::string& out, const SaveClassInfo& saveClass);

    // The member text "name":value; empty when the value is null.
    template <typename T>
    static std::string SerializeField(std::string_view name, const T& value) {
        std::string out;
        AppendField(out, name, value);
        return out;
    }
    // Appends the member text; false, appending nothing, when the value is null.
    template <typename T>
    static bool AppendField(std::string& out, std::string_view name, const T& value) {
        if constexpr (SaveKindOf<T>() == SaveValueKind::Nullable) {
            if (!value.has_value()) return false;
            return AppendField(out, name, *value);
        } else {
            AppendString(out, name);
            out += ':';
            AppendObject(out, value);
            return true;
        }
    }

    // The value text of any save value.
    template <typename T>
    static std::string SerializeObject(const T& value) {
        std::string out;
        AppendObject(out, value);
        return out;
    }

    template <typename T>
    static void AppendObject(std::string& out, const T& value) {
        static_assert(IsSaveValue<T>(), "not a save value kind (see SaveValueKind.h)");
        constexpr SaveValueKind kind = SaveKindOf<T>();
        if constexpr (kind == SaveValueKind::String) AppendString(out, value);
        else if constexpr (kind == SaveValueKind::Bool) out += value ? "true" : "false";
        else if constexpr (kind == SaveValueKind::Float) out += engine::FloatToText(value);
        else if constexpr (kind == SaveValueKind::Double) out += engine::DoubleToText(value);
        else if constexpr (kind == SaveValueKind::Int || kind == SaveValueKind::Long || kind == SaveValueKind::Byte ||
                           kind == SaveValueKind::OtherInteger)
            AppendInteger(out, value);
        else if constexpr (kind == SaveValueKind::Enum) AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (kind == SaveValueKind::Vector2) AppendVector2(out, value);
        else if constexpr (kind == SaveValueKind::Vector2Int) AppendVector2Int(out, value);
        else if constexpr (kind == SaveValueKind::Vector3) AppendVector3(out, value);
        else if constexpr (kind == SaveValueKind::Vector4) AppendVector4(out, value);
        else if constexpr (kind == SaveValueKind::Quaternion) AppendQuaternion(out, value);
        else if constexpr (kind == SaveValueKind::Color) AppendColor(out, value);
        else if constexpr (kind == SaveValueKind::Rect) AppendRect(out, value);
        else if constexpr (kind == SaveValueKind::Bounds) AppendBounds(out, value);
        else if constexpr (kind == SaveValueKind::List || kind == SaveValueKind::Array) {
            out += '[';
            AppendEnumerable(out, value);
            out += ']';
        } else if constexpr (kind == SaveValueKind::Dictionary) {
            out += '{';
            AppendEnumerable(out, value);
            out += '}';
        } else if constexpr (kind == SaveValueKind::Record) AppendRecord(out, value);
        else if constexpr (kind == SaveValueKind::Nullable) {
            // Reached only for elements and dictionary values: fields skip their nulls.
            if (!value.has_value()) throw SaveFormatError("A null element of a list or dictionary can not be saved.");
            AppendObject(out, *value);
        }
    }

    // A nested record: an object of its saved instance fields, null ones skipped.
    template <SaveRecordType T>
    static std::string Serialize(const T& record) {
        std::string out;
        AppendRecord(out, record);
        return out;
    }
    template <SaveRecordType T>
    static void AppendRecord(std::string& out, const T& record) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... members) {
                auto one = [&](const auto& member) {
                    const size_t mark = out.size();
                    if (!first) out += ',';
                    if (AppendField(out, member.name, record.*(member.member))) first = false;
                    else out.resize(mark);
                };
                (one(members), ...);
            },
            T::SaveFields());
        out += '}';
    }

    static std::string SerializeString(std::string_view text);
    static void AppendString(std::string& out, std::string_view text);
    static std::string SerializeBool(bool value) { return value ? "true" : "false"; }

    // "key":value; keys that are not strings are quoted as well, so 5 becomes "5".
    template <typename K, typename V>
    static std::string SerializeDictionaryEntry(const K& key, const V& value) {
        std::string out;
        AppendDictionaryEntry(out, key, value);
        return out;
    }
    template <typename K, typename V>
    static void AppendDictionaryEntry(std::string& out, const K& key, const V& value) {
        if constexpr (std::is_same_v<K, std::string>) {
            AppendString(out, key);
        } else {
            out += '"';
            AppendInteger(out, key);
            out += '"';
        }
        out += ':';
        AppendObject(out, value);
    }

    // The element texts of a sequence, or the entry texts of a dictionary, joined by ",";
    // nothing when it is empty.
    template <typename C>
    static std::string SerializeEnumerable(const C& collection) {
        std::string out;
        AppendEnumerable(out, collection);
        return out;
    }
    template <typename C>
    static void AppendEnumerable(std::string& out, const C& collection) {
        bool first = true;
        for (const auto& item : collection) {
            if (!first) out += ',';
            first = false;
            if constexpr (SaveKindOf<C>() == SaveValueKind::Dictionary) AppendDictionaryEntry(out, item.first, item.second);
            else AppendObject(out, item);
        }
    }

    static std::string SerializeVector2(engine::Vector2 value);
    static std::string SerializeVector2Int(engine::Vector2Int value);
    static std::string SerializeVector3(engine::Vector3 value);
    static std::string SerializeVector4(engine::Vector4 value);
    static std::string SerializeQuaternion(engine::Quaternion value);
    static std::string SerializeColor(engine::Color value);
    static std::string SerializeRect(engine::Rect value);
    static std::string SerializeBounds(const engine::Bounds& value);

    static void AppendVector2(std::string& out, engine::Vector2 value);
    static void AppendVector2Int(std::string& out, engine::Vector2Int value);
    static void AppendVector3(std::string& out, engine::Vector3 value);
    static void AppendVector4(std::string& out, engine::Vector4 value);
    static void AppendQuaternion(std::string& out, engine::Quaternion value);
    static void AppendColor(std::string& out, engine::Color value);
    static void AppendRect(std::string& out, engine::Rect value);
    static void AppendBounds(std::string& out, const engine::Bounds& value);

private:
    template <typename I>
    static void AppendInteger(std::string& out, I value) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }
};

} // namespace Pellarin::Utilities
