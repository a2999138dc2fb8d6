#pragma once

#include "engine/core/Vector3.h"
#include "foundation/kit/SingletonMB.h"
#include "game/liveops/PickupCandidates.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The sticker collections' controller. So far: the start-up hook, the stored pack-ready flag
// and the completion answer the panel manager reads; collections, draws and packs come with the
// feature's own work.
class StickerCollectionsController : public Orvane::Kit::SingletonMB<StickerCollectionsController> {
public:
    // Preference key of the pack-ready flag (int; any non-zero value is ready).
    static constexpr std::string_view STICKERS_PACK_READY_KEY = "Orvane.Optimisation.StickerCollections.StickerSPackReady";

    // Until the collections exist, whether every collection counts as full; the scene or a
    // test sets it.
    bool completed = false;

    void Initialize();
    bool IsInitialized() const { return isInitialized_; }

    bool IsCompleted() const { return completed; }
    bool IsStickersPackReady() const;
    void SetStickerPackReady();
    void SetStickerPackNotReady();

    // A pack picked up on the track at `source` (world position). For now it only records it.
    void CollectStickersPack(engine::Vector3 source);
    int32_t PacksCollected() const { return packsCollected_; }
    engine::Vector3 LastPackSource() const { return lastPackSource_; }
    // The pack schedule the level-choice hook asks at every side choice. Until the schedule
    // exists, whether this is a pack level is what the scene or a test sets.
    bool packLevel = false;
    bool IsStickersPackLevel() const { return packLevel; }
    // So far both record what they were asked; the list is left as it is.
    void SpawnPickups(bool isGood, LiveOps::PickupCandidates& collectibleObjects);
    void UpdateStickerPackSpawnCounter() { ++counterUpdates_; }
    const std::vector<LiveOps::PickupSpawnCall>& PackRequests() const { return packRequests_; }
    int32_t CounterUpdates() const { return counterUpdates_; }

    // The menu shows or hides the collections button with itself. For now it records the
    // request.
    void ShowStickerCollectionsButton(bool show);
    const std::vector<bool>& ButtonRequests() const { return buttonRequests_; }

private:
    std::vector<bool> buttonRequests_;
    int32_t packsCollected_ = 0;
    engine::Vector3 lastPackSource_;
    bool isInitialized_ = false;
    std::vector<LiveOps::PickupSpawnCall> packRequests_;
    int32_t counterUpdates_ = 0;
};
