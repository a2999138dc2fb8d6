/*
 * Moves and shows the pets of one side in answer to player and store events. The first frame
 * spawns the pets if asked to and subscribes; from then on, handlers look pets up in angelPets and
 * demonPets, while pets_ lists those this controller spawned and must destroy itself. Increase and
 * Decrease share one counter, next_, for both kinds of pet. Movement runs through tweens in local
 * space, so handlers return before the pets arrive.
 */
#include "game/player/PetMovementController.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerController.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePanel.h"

#include <typeinfo>

ENGINE_TYPE(PetMovementController, "PetMovementController", engine::Component, FIELD(generate), FIELD(isLeft),
            FIELD(firstPos), FIELD(angelPets), FIELD(demonPets));

namespace {

constexpr const char* kPetsFolder = "Pets/";
constexpr float kMoveTime = 0.5f;
constexpr float kStepTime = 0.2f;
constexpr float kMergeDelay = 1.5f;

} // namespace

void PetMovementController::OnFirstFrame() {
    // Without generate, the pet lists set on the template are used as they are and store changes
    // are not followed.
    if (generate) {
        pets_.clear();
        CreatePets();
        StorePanel::OnUseItem.Add(this, &PetMovementController::ChangePet);
        // Remembered separately so that OnDestroy undoes exactly what was subscribed, even if
        // generate is changed in between.
        subscribedToStore_ = true;
    }
    PlayerController::OnRotationChange.Add(this, &PetMovementController::RotatePets);
    PlayerController::OnFailFly.Add(this, &PetMovementController::FlyPets);
    PlayerController::OnFeverStart.Add(this, &PetMovementController::MergePets);
    PlayerController::OnFeverEnd.Add(this, &PetMovementController::DemergePets);
    next_ = 0;
    // Mirrors the x coordinates of the slots and of the merge point for the left side.
    direction_ = isLeft ? -1.0f : 1.0f;
}

void PetMovementController::OnDestroy() {
    if (subscribedToStore_) StorePanel::OnUseItem.Remove(this, &PetMovementController::ChangePet);
    PlayerController::OnRotationChange.Remove(this, &PetMovementController::RotatePets);
    PlayerController::OnFailFly.Remove(this, &PetMovementController::FlyPets);
    PlayerController::OnFeverStart.Remove(this, &PetMovementController::MergePets);
    PlayerController::OnFeverEnd.Remove(this, &PetMovementController::DemergePets);
    // Stops tweens still moving the pets. Spawned pets stand in pets_ as well as in a side list,
    // so they are visited twice; pets set on the template are reached through the side lists.
    for (const auto& list : {&angelPets, &demonPets, &pets_}) {
        for (const engine::Ref<engine::Object>& pet : *list) {
            if (pet != nullptr) engine::Tweens::KillTarget(pet);
        }
    }
}

void PetMovementController::CreatePets() {
    // Emptied before the checks below, so a failed lookup leaves no pets on either side, and
    // Increase then logs an error.
    angelPets.clear();
    demonPets.clear();
    const StoreManager* store = StoreManager::instance;
    const PetItemData* pair = store != nullptr ? store->GetSelectedItem<PetItemData>() : nullptr;
    if (pair == nullptr) {
        engine::Log::Error("{0}: the store has no selected pet pair; no pets are spawned", Describe());
        return;
    }
    const engine::Template* angel = engine::Resources::Load<engine::Template>(kPetsFolder + pair->angelPetID);
    const engine::Template* demon = engine::Resources::Load<engine::Template>(kPetsFolder + pair->demonPetID);
    // Both templates are needed before anything is spawned, so a missing one cannot leave pets on
    // just one side.
    if (angel == nullptr || demon == nullptr) {
        engine::Log::Error("{0}: no pet resource \"{1}{2}\"", Describe(), kPetsFolder,
                           angel == nullptr ? pair->angelPetID : pair->demonPetID);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // Spawned under the owner, which makes the local positions used by the slots and tweens
        // relative to this controller.
        engine::Object& angelPet = engine::Spawn(angel->Root(), &Owner());
        angelPets.emplace_back(angelPet);
        pets_.emplace_back(angelPet);
        engine::Object& demonPet = engine::Spawn(demon->Root(), &Owner());
        demonPets.emplace_back(demonPet);
        pets_.emplace_back(demonPet);
    }
    engine::Resources::FreeUnusedAssets();
}

void PetMovementController::ChangePet(CustomizableItemData* itemData) {
    // The exact type is compared, so an item of a class derived from PetItemData is ignored too.
    // The item serves just as a signal: CreatePets asks the store for the selected pair.
    if (itemData == nullptr || typeid(*itemData) != typeid(PetItemData)) return;
    for (size_t i = pets_.size(); i-- > 0;) {
        // A pet that is already gone gives null here and is skipped.
        if (engine::Object* pet = pets_[i].Get()) pet->Destroy();
    }
    // Must come before CreatePets, which appends to pets_ without clearing it; the old entries
    // would otherwise stay in the list.
    pets_.clear();
    CreatePets();
}

void PetMovementController::RotatePets(engine::Quaternion rotation) {
    for (const auto& list : {&angelPets, &demonPets}) {
        for (const engine::Ref<engine::Object>& pet : *list) {
            if (engine::Object* object = pet.Get()) object->SetLocalRotation(rotation);
        }
    }
}

void PetMovementController::FlyPets() {
    for (const auto& list : {&angelPets, &demonPets}) {
        for (const engine::Ref<engine::Object>& pet : *list) {
            // Height 10 over 5 seconds at an even speed: a pet starting at height 0 rises 2 units
            // a second.
            if (engine::Object* object = pet.Get())
                engine::Tweens::LocalMoveY(*object, 10, 5).Ease(engine::EaseKind::Linear);
        }
    }
}

void PetMovementController::MergePets(bool isAngel) {
    engine::Tweens::DelayedCall(*this, kMergeDelay, [this, isAngel] {
        // Read before the pets shrink, since DemergePets restores this size. The first angel pet
        // supplies it for the demon side as well; without one, the previous value stays, at first
        // a scale of 1.
        if (!angelPets.empty() && angelPets.front() != nullptr) firstScale_ = angelPets.front()->LocalScale();
        // The x sign is opposite to that of the side's slot offsets: (-2, 1, 3) for the right side
        // and (2, 1, 3) for the left.
        const engine::Vector3 mergePoint(direction_ * -2.0f, 1.0f, 3.0f);
        for (const engine::Ref<engine::Object>& pet : SideOf(isAngel)) {
            engine::Object* object = pet.Get();
            if (object == nullptr) continue;
            // Ends a step move still running, which would otherwise pull the pet toward its slot
            // while the merge moves it elsewhere.
            engine::Tweens::KillTarget(*object);
            engine::Tweens::LocalMove(*object, mergePoint, kMoveTime);
            engine::Ref<engine::Object> handle(object);
            // Hidden once the shrink ends, about 2 seconds after the event (1.5 delay plus 0.5
            // tween). The callback holds a handle because the pet may be destroyed before then.
            engine::Tweens::Scale(*object, firstScale_ * 0.5f, kMoveTime).OnComplete([handle] {
                if (engine::Object* merged = handle.Get()) merged->SetActive(false);
            });
        }
    }).Unscaled();
}

void PetMovementController::DemergePets(bool isAngel) {
    // An inactive or disabled controller ignores the event, and its merged pets stay as they are.
    if (!IsActiveAndEnabled()) return;
    StartSequence(DemergeNextFrame(isAngel));
}

engine::Sequence PetMovementController::DemergeNextFrame(bool isAngel) {
    co_await engine::WaitNextFrame();
    // The side is looked up after the wait, so pets respawned during that frame are the ones
    // brought back.
    std::vector<engine::Ref<engine::Object>>& pets = SideOf(isAngel);
    for (int i = 0; i < 2 && i < static_cast<int>(pets.size()); ++i) {
        engine::Object* pet = pets[static_cast<size_t>(i)].Get();
        if (pet == nullptr) continue;
        // Undoes the hiding at the end of the merge; the tweens then start from the merge point
        // and the halved scale.
        pet->SetActive(true);
        engine::Tweens::LocalMove(*pet, SlotOf(i), kMoveTime);
        engine::Tweens::Scale(*pet, firstScale_, kMoveTime);
    }
}

void PetMovementController::IncreaseAngelPet() { Increase(angelPets); }
void PetMovementController::IncreaseDemonPet() { Increase(demonPets); }
void PetMovementController::DecreaseAngelPet() { Decrease(angelPets); }
void PetMovementController::DecreaseDemonPet() { Decrease(demonPets); }

void PetMovementController::Increase(std::vector<engine::Ref<engine::Object>>& pets) {
    // The range test comes first, as it guards the index. On failure next_ does not advance, so a
    // later call tries the same pet again.
    if (next_ >= static_cast<int>(pets.size()) || pets[static_cast<size_t>(next_)] == nullptr) {
        engine::Log::Error("{0}: no pet {1} to bring in", Describe(), next_);
        return;
    }
    engine::Object& pet = *pets[static_cast<size_t>(next_)];
    pet.SetActive(true);
    // The first pet goes to the slot itself and the second one offset further out and back; next_
    // must advance after this, as it picks the slot.
    engine::Tweens::LocalMove(pet, SlotOf(next_), kStepTime);
    ++next_;
}

void PetMovementController::Decrease(std::vector<engine::Ref<engine::Object>>& pets) {
    if (next_ == 0) return;
    // next_ names the pet to bring in next, so the last one brought in is one below it: at 2, pet
    // 1 leaves and next_ becomes 1.
    --next_;
    // A missing pet still counts as taken away, because the counter has already gone down.
    if (next_ >= static_cast<int>(pets.size()) || pets[static_cast<size_t>(next_)] == nullptr) return;
    engine::Object& pet = *pets[static_cast<size_t>(next_)];
    engine::Ref<engine::Object> handle(pet);
    // The pet returns to the controller's own origin and is hidden on arrival, so the move stays
    // visible.
    engine::Tweens::LocalMove(pet, engine::Vector3(), kStepTime).OnComplete([handle] {
        if (engine::Object* gone = handle.Get()) gone->SetActive(false);
    });
}

engine::Vector3 PetMovementController::Offset(int index) const {
    // Index 0 gives no offset. Index 1 gives (0.35, 0, -0.4) on the right and (-0.35, 0, -0.4) on
    // the left, and higher indexes continue along the same line.
    return engine::Vector3(direction_ * 0.35f, 0.0f, -0.4f) * static_cast<float>(index);
}

engine::Vector3 PetMovementController::SlotOf(int index) const {
    const engine::Object* slot = firstPos.Get();
    // The slot's local position is used directly as a pet's, so the two match when firstPos has
    // the same parent as the pets. Without a slot, offsets count from the origin.
    return (slot != nullptr ? slot->LocalPosition() : engine::Vector3()) + Offset(index);
}
