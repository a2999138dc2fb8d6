#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <fmt/format.h>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Pellarin::Utilities {

// The strict form of EditorSerializedDictionary: the same two stored lists (`keys`, `values`),
// but a load whose lists differ in length, or repeat a key, is an error instead of being
// settled. Register it like the editor form:
//
//     ENGINE_RECORD(ScoreTable, "Demo.ScoreTable", FIELD(keys), FIELD(values))
//
// A failed load leaves the map empty (length mismatch) or filled up to the repeated key, and
// logs nothing: the engine reports the error as bad content.
template <typename TKey, typename TValue, typename Hash = std::hash<TKey>>
class SerializableDictionary : public std::unordered_map<TKey, TValue, Hash> {
public:
    using Map = std::unordered_map<TKey, TValue, Hash>;

    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Rebuilds the map from the lists. engine::ContentError when their lengths differ,
    // engine::ArgumentError for a repeated key.
    void OnAfterLoad() {
        Map::clear();
        if (keys.size() != values.size()) {
            throw engine::ContentError(fmt::format(
                "there are {} keys and {} values after deserialization. Make sure that both key and value types are "
                "serializable.",
                keys.size(), values.size()));
        }
        for (size_t i = 0; i < keys.size(); ++i) Add(keys[i], values[i]);
    }

    // Writes the map back to the lists in its iteration order.
    void OnBeforeStore() {
        keys.clear();
        values.clear();
        keys.reserve(Map::size());
        values.reserve(Map::size());
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // A new entry; engine::ArgumentError when the key is already there (the map is unchanged).
    void Add(const TKey& key, const TValue& value) {
        if (!Map::try_emplace(key, value).second)
            throw engine::ArgumentError("An item with the same key has already been added.");
    }
    bool ContainsKey(const TKey& key) const { return Map::find(key) != Map::end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = Map::find(key);
        if (found == Map::end()) return false;
        value = found->second;
        return true;
    }
    int Count() const { return static_cast<int>(Map::size()); }
};

} // namespace Pellarin::Utilities
