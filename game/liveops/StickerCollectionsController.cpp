/*
 * Holds the sticker feature's state: the pack-ready flag lives in preferences and so outlasts this
 * object, while pickups, spawn requests and button requests are only recorded in memory for their
 * getters.
 */
#include "game/liveops/StickerCollectionsController.h"

#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"

void StickerCollectionsController::Initialize() { isInitialized_ = true; }

// A key that was never written reads as 0, so not ready.
bool StickerCollectionsController::IsStickersPackReady() const {
    return engine::Prefs::GetInt(STICKERS_PACK_READY_KEY, 0) != 0;
}

void StickerCollectionsController::SetStickerPackReady() { engine::Prefs::SetInt(STICKERS_PACK_READY_KEY, 1); }

void StickerCollectionsController::SetStickerPackNotReady() { engine::Prefs::SetInt(STICKERS_PACK_READY_KEY, 0); }

void StickerCollectionsController::CollectStickersPack(engine::Vector3 source) {
    ++packsCollected_;
    lastPackSource_ = source;
}

// Stores a copy of the candidates, since the caller's list is shared and edited later.
void StickerCollectionsController::SpawnPickups(bool isGood, LiveOps::PickupCandidates& collectibleObjects) {
    packRequests_.push_back({isGood, collectibleObjects});
}

void StickerCollectionsController::ShowStickerCollectionsButton(bool show) { buttonRequests_.push_back(show); }

ENGINE_TYPE(StickerCollectionsController, "StickerCollectionsController", engine::Component, FIELD(completed), FIELD(packLevel));
