#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/liveops/PickupCandidates.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game {
class CollectableSwapper;
}
class GameplayController;
class GayserSwapper;
class LevelManager;

// The side swap and the level-choice hook, a game-scene object. Levels are laid out for the
// angel side (or for the side of a goal preset on the level root); when the player chooses the
// other side at the start gate, every registered swappable item and geyser of the level is
// replaced by its opposite, nearest to the world origin first, twenty a frame. Once the items
// are final the level-choice hook lets the live features place their pickups, each behind its
// remote switch and in a fixed order.
//
// It must subscribe to the side choice before any level root does, since it reads the root's
// preset goal, which the root's own handler overwrites: so it subscribes at its creation, with
// the scene, and each level root subscribes after its build.
class SwapWall : public engine::Component {
public:
    // The hook's one log line per step starts with this.
    static constexpr std::string_view HookLine = "SwapWall: level-choice hook";
    // Items and geysers swapped between two end-of-frame waits.
    static constexpr size_t SwapBatch = 20;
    // Scaled seconds after a swap during which new swappers are not registered.
    static constexpr double RegistrationPause = 2.0;

    // The swappers registered since the last clear. Handles: a registered item may be
    // destroyed before its turn (a store pickup set re-places the stages' pickups).
    std::vector<engine::Ref<Game::CollectableSwapper>> swapList;
    std::vector<engine::Ref<GayserSwapper>> swapListGayser;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    // The side choice (the wall's event): swaps the level when the side is not the one it was
    // laid out for, then runs the hook; otherwise runs the hook at once.
    void SelectSide(bool isGood);
    // The live features' placements, in their fixed order, each behind its switch read now.
    void OnLevelChoiceReady(bool isGood);
    // With a pickup event running: the event pickup in place of one same-side candidate, the
    // same one for the same level number; the replaced item leaves the list.
    void SpawnPickupEventCollectible(bool isGood, LiveOps::PickupCandidates& collectibleObjects);

    void AddCollectable(Game::CollectableSwapper* swapper);
    void AddGayser(GayserSwapper* gayser);
    // Every run end: both lists emptied, and the registration back on at once (a level can be
    // built while scaled time stands still, before the pause after a swap is over).
    void ClearList(bool success);

    bool IsSwapping() const { return swapping_; }
    bool IsRegistering() const { return registering_; }

private:
    engine::Sequence SwapSequence(bool isGood);
    void StartRegistration();
    void StopRegistration();
    // Drops the entries that are gone, then orders both lists by distance from the origin.
    void SortLists();

    engine::Ref<GameplayController> gameplay_;
    bool registering_ = false;
    bool swapping_ = false;
};
