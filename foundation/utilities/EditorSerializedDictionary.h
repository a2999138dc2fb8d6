#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pellarin::Utilities {

// A dictionary that content can hold. The engine stores lists, not maps, so content keeps the
// pairs as two parallel lists, `keyData` and `valueData` (position i of one pairs with
// position i of the other), and the map itself is rebuilt from them after each load.
//
// Each dictionary the game keeps is a named subclass registered as a record with the two
// lists as its fields, so the engine reads and copies them and calls the hooks below:
//
//     class StageDictionary : public EditorSerializedDictionary<std::string, std::string> {};
//     ENGINE_RECORD(StageDictionary, "RuntimeLevelCreator.StageDictionary", FIELD(keyData), FIELD(valueData))
//
// Loading never fails: a key that comes again replaces the earlier value, and the surplus of
// the longer list is ignored. Iteration follows the underlying unordered map.
template <typename TKey, typename TValue, typename Hash = std::hash<TKey>>
class EditorSerializedDictionary : public std::unordered_map<TKey, TValue, Hash> {
public:
    using Map = std::unordered_map<TKey, TValue, Hash>;

    // The stored form; read by the engine. Changes to them show in the map at the next load.
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Rebuilds the map from the lists.
    void OnAfterLoad() {
        Map::clear();
        const size_t count = keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (size_t i = 0; i < count; ++i) Map::insert_or_assign(keyData[i], valueData[i]);
    }

    // Writes the map back to the lists in its iteration order, so run-time changes are stored.
    void OnBeforeStore() {
        keyData.clear();
        valueData.clear();
        keyData.reserve(Map::size());
        valueData.reserve(Map::size());
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // A new entry; engine::ArgumentError when the key is already there (the map is unchanged).
    void Add(const TKey& key, const TValue& value) {
        if (!Map::try_emplace(key, value).second)
            throw engine::ArgumentError("An item with the same key has already been added.");
    }
    bool ContainsKey(const TKey& key) const { return Map::find(key) != Map::end(); }
    // Copies the value into `value` when the key is there; leaves `value` alone otherwise.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = Map::find(key);
        if (found == Map::end()) return false;
        value = found->second;
        return true;
    }
    // The number of entries, as the rest of the game counts them.
    int Count() const { return static_cast<int>(Map::size()); }

protected:
    // Only the named subclasses are made.
    EditorSerializedDictionary() = default;
};

} // namespace Pellarin::Utilities
