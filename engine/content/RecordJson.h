#pragma once

#include "engine/core/Fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
std::optional<std::string> ReadRecordText(const TypeInfo& type, void* record, std::string_view text);
std::string WriteRecordText(const TypeInfo& type, const void* record);
} // namespace detail

// Fills a registered record from a JSON object text: members by field name, missing members
// keep the record's values, unknown members are ignored. On an error (bad JSON, a member of
// the wrong kind) the record is left as it was and the error names the member.
//
//     GameInfo info;
//     if (auto error = ReadRecord(text, info)) Log::Error("Bad stage table: {0}", *error);
template <typename T>
std::optional<std::string> ReadRecord(std::string_view text, T& record) {
    if constexpr (std::is_copy_assignable_v<T>) {
        T copy = record;
        auto error = detail::ReadRecordText(TypeOf<T>(), &copy, text);
        if (!error) record = std::move(copy);
        return error;
    } else {
        return detail::ReadRecordText(TypeOf<T>(), &record, text);
    }
}

// The record as compact JSON: fields in declaration order, no white space.
// OnBeforeStore hooks run on a copy, so the record itself is untouched.
template <typename T>
std::string WriteRecord(const T& record) {
    if constexpr (std::is_copy_constructible_v<T>) {
        T copy = record;
        detail::RecordHooks(TypeOf<T>(), &copy, false);
        return detail::WriteRecordText(TypeOf<T>(), &copy);
    } else {
        return detail::WriteRecordText(TypeOf<T>(), &record);
    }
}

} // namespace engine
