#include "game/player/PlayerGenerator.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/WheelOfFortune.h"
#include "game/player/BoosterWing.h"
#include "game/player/GoodnessController.h"
#include "game/player/PetMovementController.h"
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerCollect.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerFeverController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerReferencer.h"
#include "game/player/PlayerRotation.h"
#include "game/player/PlayerStairClimber.h"
#include "game/player/WingController.h"
#include "game/store/CharacterItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePanel.h"

#include <typeinfo>

ENGINE_TYPE(PlayerGenerator, "PlayerGenerator", engine::Component, FIELD(playerTemplates), FIELD(setID),
            FIELD(playerParent), FIELD(angelBeam), FIELD(demonBeam), FIELD(tracker2), FIELD(headUI),
            FIELD(demonParticle), FIELD(angelParticle), FIELD(leftPets), FIELD(rightPets), FIELD(playerController),
            FIELD(goodnessController), FIELD(playerStairClimber), FIELD(playerFinishController),
            FIELD(playerBonusController), FIELD(playerFeverController));

namespace {

constexpr const char* kCharactersFolder = "Characters/";
constexpr float kWheelPointsDelay = 0.25f;

} // namespace

void PlayerGenerator::OnCreate() {
    CreateSavedCharacter();
    StorePanel::OnUseItem.Add(this, &PlayerGenerator::ChangeCharacter);
    WheelOfFortune::WheelCharacter.Add(this, &PlayerGenerator::ChangeCharacterAfterWheel);
    Register();
}

void PlayerGenerator::OnDestroy() {
    StorePanel::OnUseItem.Remove(this, &PlayerGenerator::ChangeCharacter);
    WheelOfFortune::WheelCharacter.Remove(this, &PlayerGenerator::ChangeCharacterAfterWheel);
}

void PlayerGenerator::CreateSavedCharacter() {
    playerReferencer_ = nullptr;
    const StoreManager* store = StoreManager::instance;
    const auto* item = store != nullptr ? store->GetSelectedItem<Store::Scripts::CharacterItemData>() : nullptr;
    if (item == nullptr) {
        engine::Log::Error("{0}: the store has no selected character; none is spawned", Describe());
        return;
    }
    const std::string path = kCharactersFolder + item->gameObjectName;
    const engine::Template* resource = engine::Resources::Load<engine::Template>(path);
    if (resource == nullptr) {
        engine::Log::Error("{0}: no character resource \"{1}\"", Describe(), path);
        return;
    }
    if (resource->Root().GetComponent<PlayerReferencer>() == nullptr) {
        engine::Log::Error("{0}: the character \"{1}\" has no PlayerReferencer on its root", Describe(), path);
        return;
    }
    engine::Object& character = engine::Spawn(resource->Root(), Owner().Parent());
    playerReferencer_ = character.GetComponent<PlayerReferencer>();
    engine::Resources::FreeUnusedAssets();
}

void PlayerGenerator::Register() {
    PlayerReferencer* character = playerReferencer_.Get();
    if (character == nullptr) return;
    PlayerOutfitController* outfit = character->playerOutfitController.Get();

    if (PlayerController* player = playerController.Get()) {
        player->player = &character->Owner();
        player->playerRotation = character->playerRotation;
        player->playerFall = character->playerFall;
    }
    if (GoodnessController* meter = goodnessController.Get()) meter->playerOutfitController = outfit;
    if (Game::PlayerStairClimber* stairs = playerStairClimber.Get()) stairs->playerOutfitController = outfit;
    if (PlayerFinishController* finish = playerFinishController.Get()) {
        finish->outfitController = outfit;
        finish->wingController = character->wingController;
    }
    if (PlayerBonusController* bonus = playerBonusController.Get()) bonus->playerOutfitController = outfit;
    if (PlayerFeverController* fever = playerFeverController.Get()) fever->playerOutfitController = outfit;

    if (outfit != nullptr) {
        outfit->goodnessController = goodnessController;
        outfit->angelBeam = angelBeam;
        outfit->demonBeam = demonBeam;
        outfit->demonParticleSystem = demonParticle;
        outfit->angelParticleSystem = angelParticle;
        outfit->headUI = headUI;
        outfit->leftPets = leftPets;
        outfit->rightPets = rightPets;
    }
    if (BoosterWing* booster = character->boosterWing.Get()) booster->playerController = playerController;
    if (PlayerCollect* collect = character->playerCollect.Get()) {
        collect->playerStairClimber = playerStairClimber;
        collect->playerController = playerController;
        collect->playerBonusController = playerBonusController;
        collect->playerFeverController = playerFeverController;
    }
    if (PlayerFall* fall = character->playerFall.Get()) fall->tracker2 = tracker2;

    // The level build hands the sensitivity down only once per level, and a character swapped
    // in later would keep its resource's value until the next build.
    if (PlayerRotation* rotation = character->playerRotation.Get()) {
        rotation->rotationSensitivity = GameplayController::ActiveSettings().balanceSensitivity;
    }
}

void PlayerGenerator::ChangeCharacter(CustomizableItemData* itemData) {
    if (itemData == nullptr || typeid(*itemData) != typeid(Store::Scripts::CharacterItemData)) return;
    if (playerReferencer_ == nullptr) return;
    Swap();
    if (GoodnessController* meter = goodnessController.Get()) meter->storePointCounter = -1;
    GiveToActiveLevel();
}

void PlayerGenerator::ChangeCharacterAfterWheel() {
    PlayerReferencer* old = playerReferencer_.Get();
    if (old == nullptr) return;
    const engine::Vector3 localPosition = old->Owner().LocalPosition();
    const GoodnessController* meter = goodnessController.Get();
    const int32_t total = meter != nullptr ? meter->charityPoint : 0;
    Swap();
    if (PlayerReferencer* character = playerReferencer_.Get()) character->Owner().SetLocalPosition(localPosition);
    GiveToActiveLevel();
    engine::Tweens::DelayedCall(*this, kWheelPointsDelay, [this, total] {
        if (GoodnessController* points = goodnessController.Get()) points->SetGoodness(total);
    }).Unscaled();
}

void PlayerGenerator::Swap() {
    PlayerController* player = playerController.Get();
    if (player != nullptr) player->DeletePlayerEvents();
    if (PlayerReferencer* old = playerReferencer_.Get()) old->Owner().DestroyImmediate();
    CreateSavedCharacter();
    Register();
    if (player != nullptr) player->SetPlayerEvents();
}

void PlayerGenerator::GiveToActiveLevel() {
    PlayerController* player = playerController.Get();
    const GameplayController* gameplay = GameplayController::Active();
    const LevelController* levels = gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
    LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    // Only the level this player walks; a level built for another player keeps its own.
    if (level != nullptr && player != nullptr && levels->playerController == player) level->SetPlayer(player);
}
