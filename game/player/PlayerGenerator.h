#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class ParticleSystem;
}
namespace Game {
class PlayerStairClimber;
}
class CustomizableItemData;
class GoodnessController;
class PetMovementController;
class PlayerBonusController;
class PlayerController;
class PlayerFeverController;
class PlayerFinishController;
class PlayerReferencer;

// On the player object: spawns the store's selected character from "Characters/" beside itself
// and wires the character and the player object together, both ways. It replaces the
// character when another one is used in the store or won on the wheel.
class PlayerGenerator : public engine::Component {
public:
    // Kept for the scene author; nothing reads these three.
    std::vector<engine::Ref<PlayerReferencer>> playerTemplates;
    int32_t setID = 0;
    engine::Ref<engine::Object> playerParent;
    // Handed to the character's outfit controller and fall.
    engine::Ref<engine::Object> angelBeam;
    engine::Ref<engine::Object> demonBeam;
    engine::Ref<engine::Object> tracker2;
    engine::Ref<engine::Object> headUI;
    engine::Ref<engine::ParticleSystem> demonParticle;
    engine::Ref<engine::ParticleSystem> angelParticle;
    engine::Ref<PetMovementController> leftPets;
    engine::Ref<PetMovementController> rightPets;
    // The player object's components.
    engine::Ref<PlayerController> playerController;
    engine::Ref<GoodnessController> goodnessController;
    engine::Ref<Game::PlayerStairClimber> playerStairClimber;
    engine::Ref<PlayerFinishController> playerFinishController;
    engine::Ref<PlayerBonusController> playerBonusController;
    engine::Ref<PlayerFeverController> playerFeverController;

    void OnCreate() override;
    void OnDestroy() override;

    // Spawns the store's selected character as a child of this object's parent.
    void CreateSavedCharacter();
    // Wires the last spawned character and the player object together.
    void Register();
    // A character used in the store replaces the current one.
    void ChangeCharacter(CustomizableItemData* itemData);
    // A character won on the wheel replaces the current one and keeps the run's points.
    void ChangeCharacterAfterWheel();

    PlayerReferencer* Character() const { return playerReferencer_.Get(); }

private:
    // Replaces the character: the player's character events off, the old one gone, the new one
    // spawned, wired and listened to.
    void Swap();
    void GiveToActiveLevel();

    engine::Ref<PlayerReferencer> playerReferencer_;
};
