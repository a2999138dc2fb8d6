/*
 * Reacts to the side choice by swapping the level's items when needed, then lets the live features
 * place their pickups. Swappers announce themselves through creation events, which fill two lists
 * while registration is on. SelectSide compares the choice with the side the level was laid out
 * for: a match goes straight to OnLevelChoiceReady, while a mismatch sorts the lists and starts
 * SwapSequence, which calls the hook once its loops are done. Registration is off during the swap
 * and for a pause after it, and ClearList resets both lists and registration when a run ends.
 */
#include "game/level/SwapWall.h"

#include "engine/content/Spawn.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/kit/Collections.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/level/GayserSwapper.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/liveops/AmbientSfxController.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/CollectibleController.h"
#include "game/liveops/MagnetController.h"
#include "game/liveops/Match3Controller.h"
#include "game/liveops/PickupEventsController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/wallet/LevelSaveData.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

ENGINE_TYPE(SwapWall, "SwapWall", engine::Component);

namespace {

using AbTesting::AbTestController;
using LiveOps::PickupCandidates;
using Magnet = Orvane::Optimisation::Magnet::MagnetController;
using Claw = Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Ambient = Orvane::Optimisation::AmbientSfx::AmbientSfxController;
using PickupEvents = Orvane::Optimization::PickupEvents::Controller::PickupEventsController;
using Collectibles = Orvane::Optimisation::Common::Collectibles::CollectibleController;
using Match3 = Orvane::Optimisation::Match3::Scripts::Match3Controller;
using Chestroom = Orvane::Optimisation::Chestroom::ChestroomController;

std::string Now() { return engine::Time::GameTimeText(); }

const char* SideName(bool isGood) { return isGood ? "angel" : "devil"; }

// The zero-based level number the features read.
int32_t CurrentLevelIndex() {
    if (const GameManager* game = GameManager::Instance()) return game->CurrentLevelIndex();
    // Without a game manager the saved level is used, which counts from one: saved level 5 gives
    // index 4.
    return Save::LevelSaveData::GetLevel() - 1;
}

// The level being played: the level controller's, else the one in the scene.
LevelManager* ActiveLevel() {
    // A null at any link of this chain falls through to the scene search below.
    if (const GameplayController* gameplay = GameplayController::Active()) {
        if (const LevelController* levels = gameplay->levelController.Get()) {
            if (LevelManager* level = levels->activeLevel.Get()) return level;
        }
    }
    return engine::FindFirst<LevelManager>();
}

// A feature whose switch is on; without its controller the step logs and is skipped.
template <typename T>
T* HookTarget(std::string_view flag) {
    T* controller = T::Instance();
    if (controller == nullptr)
        engine::Log::Error("SwapWall: {0} is switched on but the scene has no {1}", flag, engine::TypeOf<T>().ShortName());
    return controller;
}

// One step of the hook or of the swap. A failing feature or item is logged and the rest goes
// on: the other listeners of the side choice run after this one, and a swap that stopped
// half-way would never turn the registration back on.
template <typename F>
void Guarded(std::string_view what, F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        engine::Log::Exception("SwapWall: {0} failed: {1}", what, error.what());
    }
}

void LogStep(bool isGood, std::string_view step, bool on, std::string_view detail = {}) {
    engine::Log::Info("{0} ({1}): {2} {3}{4} at {5}", SwapWall::HookLine, SideName(isGood), step, on ? "on" : "off",
                      detail, Now());
}

bool IsSameSide(const CollectibleObject& item, bool isGood) {
    // Both comparisons are strict, so an item with zero points belongs to neither side.
    return isGood ? item.charityPoint > 0 : item.charityPoint < 0;
}

// The distance of each live entry from the world origin, nearest first. Entries that are gone
// are dropped rather than read. A stable sort on the float distance: a strict weak order, and
// entries at the same distance keep their registration order.
template <typename T>
void SortByDistance(std::vector<engine::Ref<T>>& list) {
    // Each distance is computed once and kept beside its handle, so the comparisons need not look
    // the objects up again and cannot meet a null one.
    std::vector<std::pair<float, engine::Ref<T>>> keyed;
    keyed.reserve(list.size());
    for (const engine::Ref<T>& entry : list) {
        if (const T* swapper = entry.Get()) keyed.emplace_back(swapper->Owner().Position().Length(), entry);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (auto& [distance, entry] : keyed) list.push_back(std::move(entry));
}

} // namespace

void SwapWall::OnCreate() {
    WallTriggerEventSender::Triggered.Add(this, &SwapWall::SelectSide);
    swapList.clear();
    swapListGayser.clear();
    StartRegistration();
}

void SwapWall::OnFirstFrame() {
    GameplayController* gameplay = GameplayController::Active();
    if (gameplay == nullptr) gameplay = engine::FindFirst<GameplayController>();
    if (gameplay == nullptr) {
        engine::Log::Warning("{0}: no gameplay controller; the lists are not cleared at the run's end", Describe());
        return;
    }
    // Kept so that OnDestroy unsubscribes from this same controller, not from whichever one is
    // active by then.
    gameplay_ = gameplay;
    gameplay->OnGameplayFinished.Add(this, &SwapWall::ClearList);
}

void SwapWall::OnDestroy() {
    WallTriggerEventSender::Triggered.RemoveAll(*this);
    StopRegistration();
    // The handle gives null when the controller was destroyed first, or when none was found at the
    // first frame.
    if (GameplayController* gameplay = gameplay_.Get()) gameplay->OnGameplayFinished.RemoveAll(*this);
}

// --- registration ------------------------------------------------------------------------------

void SwapWall::StartRegistration() {
    // Events keep duplicates: a second subscription would register, and swap, every item twice.
    if (registering_) return;
    // The flag changes together with both subscriptions, here and in StopRegistration, so it can
    // stand for the two of them and repeated calls have no effect.
    registering_ = true;
    Game::CollectableSwapper::CollectableCreated.Add(this, &SwapWall::AddCollectable);
    GayserSwapper::GayserCreated.Add(this, &SwapWall::AddGayser);
}

void SwapWall::StopRegistration() {
    if (!registering_) return;
    registering_ = false;
    Game::CollectableSwapper::CollectableCreated.Remove(this, &SwapWall::AddCollectable);
    GayserSwapper::GayserCreated.Remove(this, &SwapWall::AddGayser);
}

void SwapWall::AddCollectable(Game::CollectableSwapper* swapper) {
    if (swapper != nullptr) swapList.emplace_back(swapper);
}

void SwapWall::AddGayser(GayserSwapper* gayser) {
    if (gayser != nullptr) swapListGayser.emplace_back(gayser);
}

void SwapWall::ClearList(bool /*success*/) {
    swapList.clear();
    swapListGayser.clear();
    // Has no effect when registration is already on; after a swap it ends the pause early.
    StartRegistration();
}

// --- the side choice ---------------------------------------------------------------------------

void SwapWall::SelectSide(bool isGood) {
    // The side the level was laid out for: its preset goal, else the angel side.
    const LevelManager* level = ActiveLevel();
    // A preset goal counts only while isGoalActive is set. With a devil preset this is false, so
    // choosing devil needs no swap and choosing angel does; with no preset, or no level at all, it
    // is the other way round.
    const bool laidOutForAngel = level != nullptr && level->isGoalActive ? level->isAngel : true;
    if (laidOutForAngel == isGood) {
        engine::Log::Info("SwapWall: side {0}, no swap at {1}", SideName(isGood), Now());
        OnLevelChoiceReady(isGood);
        return;
    }
    // Sorted before the sequence starts, because the loops there walk the lists by index across
    // several frames and must not see them reordered.
    SortLists();
    engine::Log::Info("SwapWall: side {0}, swapping {1} items and {2} geysers at {3}", SideName(isGood), swapList.size(),
                      swapListGayser.size(), Now());
    StartSequence(SwapSequence(isGood));
}

void SwapWall::SortLists() {
    SortByDistance(swapList);
    SortByDistance(swapListGayser);
}

// A coroutine whose order matters: registration off, items, geysers, lists emptied, hook, pause,
// registration on. The hook has to follow both loops because it collects the items present at that
// moment, and these must be the opposites.
engine::Sequence SwapWall::SwapSequence(bool isGood) {
    swapping_ = true;
    // With registration left on, an opposite created by the loop could be appended to the list
    // being walked and then be swapped back in its turn.
    StopRegistration();
    const int64_t firstFrame = engine::Time::FrameCount();
    size_t items = 0;
    size_t geysers = 0;
    // The sizes are read at every step: a run end empties the lists meanwhile.
    for (size_t i = 0; i < swapList.size(); ++i) {
        // The handle is resolved just before use, since an item may disappear during one of the
        // waits. Such an entry is skipped and not counted.
        if (Game::CollectableSwapper* swapper = swapList[i].Get()) {
            Guarded("swapping " + swapper->Describe(), [swapper] { swapper->CreateOpposite(); });
            ++items;
        }
        // The wait follows entries 0, 20, 40 and so on: the first entry goes alone, then twenty go
        // between waits. A list of 45 entries therefore waits three times. Entries that are gone
        // still advance the index.
        if (i % SwapBatch == 0) co_await engine::WaitEndOfFrame();
    }
    for (size_t i = 0; i < swapListGayser.size(); ++i) {
        if (GayserSwapper* gayser = swapListGayser[i].Get()) {
            Guarded("swapping " + gayser->Describe(), [gayser] { gayser->CreateOpposite(); });
            ++geysers;
        }
        if (i % SwapBatch == 0) co_await engine::WaitEndOfFrame();
    }
    // Both the first and the last frame count: starting at frame 100 and ending at 103 gives 4.
    const int64_t frames = engine::Time::FrameCount() - firstFrame + 1;
    engine::Log::Info("SwapWall: swapped {0} items and {1} geysers over {2} frame{3} at {4}", items, geysers, frames,
                      frames == 1 ? "" : "s", Now());
    swapList.clear();
    swapListGayser.clear();
    // Reset before the hook, so IsSwapping is already false while the features place their
    // pickups.
    swapping_ = false;
    OnLevelChoiceReady(isGood);
    // The opposites register at their first frames: keep them out of the lists for a while.
    co_await engine::WaitSeconds(RegistrationPause);
    // When a run end during the pause has already turned registration on, this call returns at
    // once and adds no second subscription.
    StartRegistration();
}

// --- the level-choice hook ---------------------------------------------------------------------

void SwapWall::OnLevelChoiceReady(bool isGood) {
    const AbTestController* hub = AbTestController::Instance();
    // Reads one switch through a pointer to its getter. Without a hub each switch reads as off, so
    // the steps are still logged but place nothing.
    auto flag = [hub](bool (AbTestController::*read)() const) { return hub != nullptr && (hub->*read)(); };

    const bool magnet = flag(&AbTestController::Magnet);
    LogStep(isGood, "magnet", magnet);
    if (magnet) {
        Guarded("the magnet offer", [this, isGood] {
            // Game time: a paused game holds the offer back.
            engine::Tweens::DelayedCall(*this, 1.0f, [isGood] {
                // The controller and the level index are looked up when the delay ends, not when
                // the call is scheduled.
                if (Magnet* controller = HookTarget<Magnet>("Magnet")) controller->TryShow(CurrentLevelIndex(), isGood);
            });
        });
    }

    // One list serves the placement steps below, so their order matters: an item that the
    // pickup-event step replaces is erased from it, and the match-3, chest and sticker steps are
    // not offered that item again. It is gathered after the swap, once the level has its final
    // items.
    PickupCandidates candidates;
    for (CollectibleObject* item : engine::FindAll<CollectibleObject>()) {
        if (item->collectableType == CollectableType::Book && !item->IsDestroyed()) candidates.emplace_back(item);
    }
    engine::Log::Info("{0} ({1}): {2} candidates at {3}", HookLine, SideName(isGood), candidates.size(), Now());

    const bool claw = flag(&AbTestController::ClawMachine);
    LogStep(isGood, "claw", claw);
    if (claw) {
        Guarded("the claw ticket", [&] {
            if (Claw* controller = HookTarget<Claw>("ClawMachine")) controller->SpawnTicket(isGood, candidates);
        });
    }

    const bool ambient = flag(&AbTestController::AmbientSfx);
    LogStep(isGood, "ambient", ambient);
    if (ambient) {
        Guarded("the ambient sound", [&] {
            if (Ambient* controller = HookTarget<Ambient>("AmbientSfx")) controller->StartAmbient(isGood, false);
        });
    }

    const bool pickupEvents = flag(&AbTestController::PickupEvents);
    LogStep(isGood, "pickup events", pickupEvents);
    if (pickupEvents) {
        Guarded("the pickup-event collectible", [&] { SpawnPickupEventCollectible(isGood, candidates); });
        // Guarded apart from the placement above, so that the registry still hears of the level
        // when the placement throws.
        Guarded("the collectibles registry", [&] {
            if (Collectibles* controller = HookTarget<Collectibles>("PickupEvents"))
                controller->OnLevelLoaded(CurrentLevelIndex());
        });
    }

    const bool match3 = flag(&AbTestController::Match3);
    LogStep(isGood, "match-3", match3);
    if (match3) {
        Guarded("the match-3 moves", [&] {
            if (Match3* controller = HookTarget<Match3>("Match3")) controller->SpawnPickups(isGood, candidates);
        });
    }

    const bool chestroom = hub != nullptr && hub->ChestroomConfig().chestroomActive;
    Chestroom* chest = chestroom ? HookTarget<Chestroom>("chestroomActive") : nullptr;
    // Stays false when the switch is off or the controller is absent; the null test must come
    // first.
    const bool keyLevel = chest != nullptr && chest->IsChestroomKeyLevel();
    // The detail is left empty without a controller, so the line then says only whether the switch
    // is on.
    LogStep(isGood, "chest room", chestroom, chest == nullptr ? "" : keyLevel ? " (key level)" : " (countdown)");
    if (chest != nullptr) {
        Guarded("the chest key", [&] {
            // The key only destroys the item it replaces: the list keeps it.
            if (keyLevel) chest->SpawnPickups(isGood, candidates);
            else chest->UpdateChestroomKeySpawnCounter();
        });
    }

    const bool stickersActive = hub != nullptr && hub->StickerCollectionsConfig().stickerCollectionsActive;
    StickerCollectionsController* stickers =
        stickersActive ? HookTarget<StickerCollectionsController>("stickerCollectionsActive") : nullptr;
    const bool completed = stickers != nullptr && stickers->IsCompleted();
    const bool packLevel = stickers != nullptr && !completed && stickers->IsStickersPackLevel();
    LogStep(isGood, "stickers", stickersActive,
            stickers == nullptr ? "" : completed ? " (completed)" : packLevel ? " (pack level)" : " (countdown)");
    // A completed collection neither places a pack nor advances the countdown.
    if (stickers != nullptr && !completed) {
        Guarded("the sticker pack", [&] {
            if (packLevel) stickers->SpawnPickups(isGood, candidates);
            else stickers->UpdateStickerPackSpawnCounter();
        });
    }
}

void SwapWall::SpawnPickupEventCollectible(bool isGood, PickupCandidates& collectibleObjects) {
    PickupEvents* events = HookTarget<PickupEvents>("PickupEvents");
    if (events == nullptr || !events->IsEventActive()) return;

    // Holds positions in collectibleObjects, not items. For the list angel, devil, angel and the
    // angel side it becomes 0 and 2, and the draw below returns one of those values, which can
    // index the full list directly.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < collectibleObjects.size(); ++i) {
        const CollectibleObject* item = collectibleObjects[i].Get();
        if (item != nullptr && !item->IsDestroyed() && IsSameSide(*item, isGood)) candidates.push_back(i);
    }
    if (candidates.empty()) {
        engine::Log::Info("SwapWall: no {0} item for the pickup-event collectible", SideName(isGood));
        return;
    }
    // The registry and its prefab are checked before anything is spawned or removed, so a return
    // here leaves the level and the list as they were.
    Collectibles* registry = HookTarget<Collectibles>("PickupEvents");
    if (registry == nullptr) return;
    if (registry->collectibleViewPrefab == nullptr) {
        engine::Log::Warning("{0}: the collectibles registry has no collectibleViewPrefab; no event pickup placed",
                             Describe());
        return;
    }
    // Seeded by the level number: a level always puts its event pickup in the same place.
    const size_t index = Orvane::Kit::Collections::GetRandom(candidates, CurrentLevelIndex());
    // Refers to the object itself, not to its entry in the list, so it can still be used after the
    // erase below.
    CollectibleObject& picked = *collectibleObjects[index];
    engine::Object& view = registry->collectibleViewPrefab->Root();
    // The copy takes the item's position and parent but keeps the prefab's own rotation.
    engine::Spawn(view, picked.Owner().Position(), view.Rotation(), picked.Owner().Parent());
    collectibleObjects.erase(collectibleObjects.begin() + static_cast<std::ptrdiff_t>(index));
    picked.Destruct();
}
