/*
 * Builds a wheel and its surroundings for a test and records what the wheel reports. The
 * constructor resets the saved store state, installs the backend, fills the store and subscribes
 * to the wheel's static events; Build then adds a wheel and runs one frame. Tests drive it with
 * FillBar and StepFor and read the counters and lists, which only grow during a rig's life. Since
 * the save, the events and the backend are shared by the whole process, only one rig should exist
 * at a time.
 */
#pragma once

// A wheel of fortune built in code beside a small store (one default and one locked item per
// kind, each with its own picture) and a scripted services backend. The store's side of a prize
// is played by the rig: the item the test names is unlocked and selected when the store hands
// it out, as the store panel does in the game.

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/level/WheelItem.h"
#include "game/level/WheelOfFortune.h"
#include "game/store/CharacterItemData.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePage.h"
#include "game/store/StoreSave.h"

#include <memory>
#include <string>
#include <vector>

namespace WheelTests {

constexpr double kFrame = 1.0 / 60;
// These strings tie a slot to a store page by exact match. The badge type has no page in the rig,
// so badge slots do not depend on what the store has left.
constexpr const char* kBadge = "TestItemData";
constexpr const char* kCharacter = "Store.Scripts.CharacterItemData";
constexpr const char* kCollectible = "CollectibleItemData";
constexpr const char* kPet = "PetItemData";

struct Slot {
    std::string itemType;
    // A relative weight: the wheel divides by the total of the eligible slots, so a set need not
    // add up to 100.
    float percent;
    // Matters for badge slots; store kinds leave it at 0.
    int32_t badgeAmount = 0;
};

// The shipped wheel's slots.
inline std::vector<Slot> ContentSlots() {
    return {{kBadge, 30, 20}, {kBadge, 20, 50}, {kBadge, 10, 100}, {kCharacter, 15}, {kCollectible, 15}, {kPet, 10}};
}

class WheelRig {
    // Declared before the engine: the store's assets outlive the scene objects.
    std::vector<std::unique_ptr<CustomizableItemData>> items_;
    std::vector<std::unique_ptr<StorePage>> pages_;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;

public:
    // Plain pointers into pages_ and items_, which own the objects. Copying a Kind, as tests do to
    // set the winner, copies the pointers and not the items.
    struct Kind {
        StorePage* page = nullptr;
        CustomizableItemData* owned = nullptr;
        CustomizableItemData* locked = nullptr;
    };

    WheelRig() {
        // The store save is static and would otherwise bring unlocked and selected items over from
        // an earlier test.
        StoreSave::UnlockedStoreItemIds.clear();
        StoreSave::SelectedStoreItemIds.clear();
        StoreSave::ProgressItemId.reset();
        engine::Time::SetFixedStep(static_cast<float>(kFrame));
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        // By default a video is available and is reported as watched on the next delivery, not
        // inside the show call. A test that wants another outcome must change this before it fills
        // the bar.
        sdk->SetRewardedVideoAvailable(true);
        sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(true));

        character = AddKind<Store::Scripts::CharacterItemData>(kCharacter, "character");
        collectible = AddKind<CollectibleItemData>(kCollectible, "books");
        pet = AddKind<PetItemData>(kPet, "pet");
        store = &engine::Object::Create("Store").AddComponent<StoreManager>();
        // The page list is complete only after the three AddKind calls, and it is handed over
        // before the first frame is stepped.
        store->storePageInfos = pageInfos_;
        store->OnRewardedUnlocked.Add(*store, [this](StoreItem*) {
            // Counted before the winner check, so a hand-out is noticed even when the test named
            // no winner.
            ++handedOut;
            if (winner.locked == nullptr) return;
            winner.locked->IsUnlocked = true;
            winner.page->SelectedItemId = winner.locked->id;
        });
        engine.Step(kFrame);

        WheelOfFortune::WheelRewardedDone.Add([this](engine::Object* wheel) { rewardedDone.push_back(wheel); });
        WheelOfFortune::BadgeReward.Add([this](int32_t amount) { badges.push_back(amount); });
        WheelOfFortune::WheelCharacter.Add([this] { prizes.push_back(kCharacter); });
        WheelOfFortune::WheelCollectible.Add([this] { prizes.push_back(kCollectible); });
        WheelOfFortune::WheelPet.Add([this] { prizes.push_back(kPet); });
        WheelOfFortune::WheelNoReward.Add([this] { ++noRewards; });

        playerObject = &engine::Object::Create("Character");
        playerObject->SetTag("Player");
        playerCollider = &playerObject->AddComponent<engine::BoxCollider>();
        otherCollider = &engine::Object::Create("Other").AddComponent<engine::BoxCollider>();
    }

    ~WheelRig() {
        // The listeners capture this rig while the events are static. They are removed before the
        // members go away, or the next raise would write into destroyed lists.
        WheelOfFortune::WheelRewardedDone.Clear();
        WheelOfFortune::BadgeReward.Clear();
        WheelOfFortune::WheelCharacter.Clear();
        WheelOfFortune::WheelCollectible.Clear();
        WheelOfFortune::WheelPet.Clear();
        WheelOfFortune::WheelNoReward.Clear();
    }

    Kind& KindOf(const std::string& type) {
        // Expects one of the three store types. Anything else, the badge type included, ends up as
        // the pet kind.
        if (type == kCharacter) return character;
        if (type == kCollectible) return collectible;
        return pet;
    }
    // Nothing of any store kind is left to win.
    void UnlockEverything() {
        for (Kind* kind : {&character, &collectible, &pet}) kind->locked->IsUnlocked = true;
    }

    // The wheel under `parent`, its slots under the pivot; its first frame has run.
    WheelOfFortune& Build(const std::vector<Slot>& slots, engine::Object* parent = nullptr) {
        engine::Object& object = engine::Object::Create("Wheel", parent);
        object.SetTag("Wheel");
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        // Starts disabled, so that tests can take an enabled animator as the sign that the wheel
        // is leaving.
        object.AddComponent<engine::Animator>().SetEnabled(false);
        WheelOfFortune& wheel = object.AddComponent<WheelOfFortune>();
        // Each physics step with the character adds a quarter to the bar, which starts at x scale
        // 0, so four steps reach 1.
        wheel.barFillSpeed = 0.25f;
        engine::Object& pivot = engine::Object::Create("Pivot", &object);
        wheel.rotationPivot = pivot;
        engine::Object& bar = engine::Object::Create("Bar", &object);
        bar.SetLocalScale({0, 1, 1});
        wheel.bar = bar;
        wheel.rewardedImage = engine::Object::Create("RewardedImage", &object);
        engine::Object& sun = engine::Object::Create("Sun", &object);
        sun.SetActive(false);
        wheel.sun = sun;
        engine::Object& picture = engine::Object::Create("Prize", &object);
        wheel.spriteRenderer = picture.AddComponent<engine::SpriteRenderer>();
        engine::Object& unlock = engine::Object::Create("UnlockPosition", &object);
        unlock.SetLocalPosition({0, 5, 0});
        wheel.unlockPosition = unlock;
        for (size_t i = 0; i < slots.size(); ++i) {
            engine::Object& slotObject = engine::Object::Create("Slot" + std::to_string(i), &pivot);
            WheelItem& item = slotObject.AddComponent<WheelItem>();
            item.itemType = slots[i].itemType;
            item.percent = slots[i].percent;
            item.badgeAmount = slots[i].badgeAmount;
            item.sprite = slotObject.AddComponent<engine::SpriteRenderer>();
            // The index is captured by value because the event fires long after the loop has
            // ended. Slots are added in order, so it equals the slot's place in wheelItems and the
            // number ChooseSlot returns.
            item.unlockEvents.Add(item, [this, i] { unlocked.push_back(static_cast<int>(i)); });
            wheel.wheelItems.emplace_back(item);
        }
        // The frame runs only after the parts and slots are attached, so the wheel sets itself up
        // from the full list and its percents can be read on return.
        engine.Step(kFrame);
        return wheel;
    }

    // Physics steps of the character standing in the wheel's trigger until the bar is full.
    void FillBar(WheelOfFortune& wheel) {
        // Four steps are enough at the rig's fill speed. The limit of 100 ends the loop when a
        // wheel never completes, so the test fails on its checks instead of hanging.
        for (int i = 0; i < 100 && !wheel.isCompleted; ++i) wheel.OnTriggerStay(*playerCollider);
    }

    void StepFor(double seconds) {
        const double end = engine::Time::UnscaledTimeAsDouble() + seconds - 1e-9;
        while (engine::Time::UnscaledTimeAsDouble() < end) engine.Step(kFrame);
    }

    static engine::Animator& AnimatorOf(WheelOfFortune& wheel) { return *wheel.Owner().GetComponent<engine::Animator>(); }
    static engine::Collider& ColliderOf(WheelOfFortune& wheel) { return *wheel.Owner().GetComponent<engine::Collider>(); }

    engine::LogCapture log;
    // Declared after the log and the store assets, so it is destroyed before them, as members go
    // in reverse order.
    engine::Engine engine;
    // Not owned: the backend was moved into OrvanePlume, and this pointer was taken before the
    // move.
    engine::ScriptedServicesBackend* sdk = nullptr;
    StoreManager* store = nullptr;
    Kind character, collectible, pet;
    // The item the store's side unlocks and selects at the next hand-out.
    Kind winner;
    int handedOut = 0;
    engine::Object* playerObject = nullptr;
    engine::Collider* playerCollider = nullptr;
    engine::Collider* otherCollider = nullptr;

    // Kept for comparing identity and count. The pointers are not cleared when a wheel is
    // destroyed, so they must not be followed after that.
    std::vector<engine::Object*> rewardedDone;
    std::vector<int32_t> badges;
    std::vector<std::string> prizes;
    std::vector<int> unlocked;
    int noRewards = 0;

private:
    template <typename T>
    Kind AddKind(const std::string& type, const std::string& name) {
        Kind kind;
        auto page = std::make_unique<StorePage>();
        StoreItemGroup group;
        group.itemData.clear();
        // The default item comes first and the locked one second, giving a page one item owned
        // from the start and one left to win.
        for (bool isDefault : {true, false}) {
            auto item = std::make_unique<T>();
            item->id = name + (isDefault ? "_default" : "_locked");
            item->isDefault = isDefault;
            auto sprite = std::make_unique<engine::Sprite>();
            item->storeVisual = engine::Asset<engine::Sprite>(sprite.get(), "Sprites/" + item->id);
            sprites_.push_back(std::move(sprite));
            (isDefault ? kind.owned : kind.locked) = item.get();
            // Handles and plain pointers are taken before the unique_ptr is moved into its list.
            // Growth of that list moves the unique_ptr, not the item, so the addresses remain
            // valid.
            group.itemData.emplace_back(item.get(), "Store/" + item->id);
            items_.push_back(std::move(item));
        }
        page->storeItemGroups.push_back(std::move(group));
        kind.page = page.get();
        // Registers the page under its type string, which is how a slot's itemType leads to the
        // items of this kind.
        pageInfos_.push_back({type, engine::Asset<StorePage>(page.get(), "Pages/" + name)});
        pages_.push_back(std::move(page));
        return kind;
    }

    std::vector<StoreManager::StorePageInfo> pageInfos_;
};

} // namespace WheelTests
