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
            FIELD(swapperList), FIELD(swapID), FIELD(isDestroyed), FIELD(justActivateTheOpposite));

namespace Game {

void CollectableSwapper::OnFirstFrame() { CollectableCreated.Raise(this); }

void CollectableSwapper::OnDestroy() { isDestroyed = true; }

void CollectableSwapper::CreateOpposite() {
    if (isDestroyed) return;
    if (swapperList != nullptr) {
        // The level this item belongs to, else the one being played.
        LevelManager* level = Owner().GetComponentInParent<LevelManager>();
        if (level == nullptr) level = engine::FindFirst<LevelManager>();
        const CollectibleItemData* set = level != nullptr ? level->CurrentCollectibleSet() : nullptr;
        opposite = nullptr;
        if (set != nullptr) {
            const auto& list = isGood ? set->badItems : set->goodItems;
            if (swapID >= 0 && static_cast<size_t>(swapID) < list.size() && list[static_cast<size_t>(swapID)] != nullptr)
                opposite = engine::Ref<engine::Object>(list[static_cast<size_t>(swapID)]->Root());
        }
    }
    if (engine::Object* counterpart = opposite.Get()) {
        if (justActivateTheOpposite) {
            counterpart->SetActive(true);
        } else {
            engine::Object& copy = engine::Spawn(*counterpart, Owner().Parent());
            copy.SetLocalPosition(Owner().LocalPosition());
            copy.SetLocalRotation(Owner().LocalRotation());
            copy.SetLocalScale(Owner().LocalScale());
        }
    } else {
        engine::Log::Warning("{0}: no counterpart to swap to", Describe());
    }
    Owner().SetActive(false);
}

} // namespace Game
