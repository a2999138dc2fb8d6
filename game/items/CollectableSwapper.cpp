/*
 * Replaces a track item with its other-side counterpart. Each swapper announces itself at its
 * first frame through CollectableCreated, and CreateOpposite later does the swap. It looks for a
 * counterpart in the level's pickup set first, then in the opposite object, then in the template,
 * and hides the item only after one was shown or copied.
 */
#include "game/items/CollectableSwapper.h"

#include "engine/content/Spawn.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/level/LevelManager.h"
#include "game/store/CollectibleItemData.h"

ENGINE_TYPE(Game::CollectableSwapperOptions, "Game.CollectableSwapperOptions", engine::ConfigAsset, FIELD(goodObjects),
            FIELD(badObjects));
ENGINE_TYPE(Game::CollectableSwapper, "Game.CollectableSwapper", engine::Component, FIELD(isGood), FIELD(opposite),
            FIELD(oppositeTemplate), FIELD(swapperList), FIELD(swapID), FIELD(isDestroyed),
            FIELD(justActivateTheOpposite));

namespace Game {

void CollectableSwapper::OnFirstFrame() { CollectableCreated.Raise(this); }

void CollectableSwapper::OnDestroy() { isDestroyed = true; }

engine::Object* CollectableSwapper::SetCounterpart() const {
    // The level this item belongs to, else the one being played.
    LevelManager* level = Owner().GetComponentInParent<LevelManager>();
    if (level == nullptr) level = engine::FindFirst<LevelManager>();
    const CollectibleItemData* set = level != nullptr ? level->CurrentCollectibleSet() : nullptr;
    if (set == nullptr) {
        engine::Log::Warning("{0}: the level has no pickup set to swap from", Describe());
        return nullptr;
    }
    // The list is the other side's: a good item with swapID 2 takes badItems[2], a bad one
    // goodItems[2].
    const auto& list = isGood ? set->badItems : set->goodItems;
    // The negative test comes first because the cast would turn -1 into a huge index. With three
    // entries, 0 to 2 are accepted, and an empty entry counts as missing.
    if (swapID < 0 || static_cast<size_t>(swapID) >= list.size() || list[static_cast<size_t>(swapID)] == nullptr) {
        engine::Log::Warning("{0}: the pickup set '{1}' has no {2} item {3}", Describe(), set->id,
                             isGood ? "bad" : "good", swapID);
        return nullptr;
    }
    return &list[static_cast<size_t>(swapID)]->Root();
}

void CollectableSwapper::CreateOpposite() {
    if (isDestroyed) return;
    engine::Object* counterpart = nullptr;
    // A pickup set's entry and a template are always copied; only a fixed scene object can be
    // the hidden one to show.
    bool show = false;
    if (swapperList != nullptr) {
        counterpart = SetCounterpart();
        if (counterpart != nullptr) opposite = engine::Ref<engine::Object>(*counterpart);
    }
    // Reached with no counterpart either when no swapper list is set or when the set lookup
    // failed, so both cases share the same fallbacks.
    if (counterpart == nullptr && opposite != nullptr) {
        counterpart = opposite.Get();
        show = justActivateTheOpposite;
    }
    if (counterpart == nullptr && oppositeTemplate != nullptr) counterpart = &oppositeTemplate->Root();
    if (counterpart == nullptr) {
        engine::Log::Warning("{0}: no counterpart to swap to; the item stays", Describe());
        return;
    }
    if (show) {
        counterpart->SetActive(true);
    } else {
        // The copy gets the item's own parent, which is what makes the local position, rotation
        // and scale below put it exactly in the item's place.
        engine::Object& copy = engine::Spawn(*counterpart, Owner().Parent());
        copy.SetLocalPosition(Owner().LocalPosition());
        copy.SetLocalRotation(Owner().LocalRotation());
        copy.SetLocalScale(Owner().LocalScale());
    }
    Owner().SetActive(false);
}

} // namespace Game
