#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

#include <vector>

class CustomizableItemData;

// One side's pets beside the character: spawns the store's selected pair, turns them with the
// character, merges them into the fever mount and back, and lets them float away on a fail.
class PetMovementController : public engine::Component {
public:
    // This controller spawns pets and follows the store.
    bool generate = false;
    bool isLeft = false;
    // The first pet's slot.
    engine::Ref<engine::Object> firstPos;
    std::vector<engine::Ref<engine::Object>> angelPets;
    std::vector<engine::Ref<engine::Object>> demonPets;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Two angel and two devil pets of the selected pair, as children of this controller.
    void CreatePets();
    // A pet pair used in the store respawns the pets.
    void ChangePet(CustomizableItemData* itemData);
    void RotatePets(engine::Quaternion rotation);
    void FlyPets();
    void MergePets(bool isAngel);
    void DemergePets(bool isAngel);
    void IncreaseAngelPet();
    void IncreaseDemonPet();
    void DecreaseAngelPet();
    void DecreaseDemonPet();

    // Where pet `index` sits from the first slot, in this controller's space.
    engine::Vector3 Offset(int index) const;
    int Next() const { return next_; }
    const std::vector<engine::Ref<engine::Object>>& Pets() const { return pets_; }

private:
    std::vector<engine::Ref<engine::Object>>& SideOf(bool isAngel) { return isAngel ? angelPets : demonPets; }
    void Increase(std::vector<engine::Ref<engine::Object>>& pets);
    void Decrease(std::vector<engine::Ref<engine::Object>>& pets);
    engine::Vector3 SlotOf(int index) const;
    engine::Sequence DemergeNextFrame(bool isAngel);

    float direction_ = 1;
    int next_ = 0;
    engine::Vector3 firstScale_ = engine::Vector3::One();
    std::vector<engine::Ref<engine::Object>> pets_;
    bool subscribedToStore_ = false;
};
