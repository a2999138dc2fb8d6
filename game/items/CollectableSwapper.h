#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Game {

// Marks a swapper whose counterpart comes from the level's pickup set; only whether a swapper
// refers to one matters, nobody reads the lists.
class CollectableSwapperOptions : public engine::ConfigAsset {
public:
    std::vector<engine::Asset<engine::Template>> goodObjects;
    std::vector<engine::Asset<engine::Template>> badObjects;
};

// An item with an other-side counterpart. When the player picks the side the level was not
// laid out for, the side-choice wall asks every registered swapper to show its counterpart.
class CollectableSwapper : public engine::Component {
public:
    // Raised by each swapper at its first frame, so the wall can list the level's swappers.
    static inline engine::Event<CollectableSwapper*> CollectableCreated;

    // The side the item was laid out for (true: angel).
    bool isGood = false;
    // A hidden object beside the item (shown) or an object of the level (copied); also where
    // the pickup set's entry is kept once found.
    engine::Ref<engine::Object> opposite;
    // A counterpart template, copied when there is no opposite object.
    engine::Asset<engine::Template> oppositeTemplate;
    // When set, the counterpart is entry swapID of the level's current pickup set instead.
    engine::Asset<CollectableSwapperOptions> swapperList;
    int32_t swapID = 0;
    bool isDestroyed = false;
    bool justActivateTheOpposite = false;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Shows or spawns the counterpart in this item's place and hides this item; nothing once
    // the item is destroyed. When the pickup set has no counterpart it logs a warning and falls
    // back on the opposite object or template; with neither the item stays shown.
    void CreateOpposite();

private:
    // Entry swapID of the other side of the level's pickup set, or null.
    engine::Object* SetCounterpart() const;
};

} // namespace Game
