#pragma once

#include <optional>
#include <string>
#include <vector>

// The store's persistent state, a save class kept under the key "StoreSave" (see
// foundation/utilities/SaveManager.h). The store changes these fields and saves the class
// after every change.
class StoreSave {
public:
    // Every unlocked item id, in unlock order, without duplicates.
    static inline std::vector<std::string> UnlockedStoreItemIds;
    // The selected item id of every page, in page order; rewritten whole on each save.
    static inline std::vector<std::string> SelectedStoreItemIds;
    // The item of the running character progression; null (not written) when none.
    static inline std::optional<std::string> ProgressItemId;
    // Progress of that item, 0 to 100.
    static inline float ProgressPercent = 0;
};
