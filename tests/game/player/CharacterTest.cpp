/*
 * Spawns the shipped player template into a CharacterRig and checks how the chosen character is
 * attached, swapped and dressed. The generator puts a character under the player root and links it
 * with the controller and the goodness meter in both directions; a store event replaces it. The
 * meter's events then drive the outfit controller, which keeps a running total, turns it into a
 * tier and shows the model of that tier. The tests raise these events directly, so no level has to
 * be played.
 */
#include "CharacterRig.h"

#include "engine/anim/Animator.h"
#include "game/player/BoosterWing.h"
#include "game/player/PetMovementController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerCollect.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGenerator.h"
#include "game/player/PlayerOutfit.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerReferencer.h"
#include "game/player/PlayerRotation.h"
#include "game/store/CharacterItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StorePage.h"
#include "game/store/StorePanel.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using CharacterTests::CharacterRig;
using CharacterTests::SpawnResource;

namespace {

// Handles into one spawned player. The rig has to exist first, since the engine and the store the
// player reads live in it, and it has to outlive this struct, which holds plain pointers.
struct SpawnedPlayer {
    explicit SpawnedPlayer(CharacterRig& rig) : root(&SpawnResource("Player/Player")) {
        controller = root->GetComponent<PlayerController>();
        meter = root->GetComponent<GoodnessController>();
        generator = root->GetComponentInChildren<PlayerGenerator>();
        // The level controller of the rig is created without a player, so the link is added by
        // hand once the player is there.
        rig.levels->playerController = controller;
    }
    // Looked up through the generator on each call and not cached, because a swap replaces the
    // character and would leave a stored pointer stale.
    PlayerReferencer& Character() const { return *generator->Character(); }
    PlayerOutfitController& Outfit() const { return *Character().playerOutfitController; }
    engine::Object* root;
    PlayerController* controller;
    GoodnessController* meter;
    PlayerGenerator* generator;
};

} // namespace

TEST(PlayerGeneratorTest, TheSelectedCharacterIsSpawnedUnderTheRootAndWiredBothWays) {
    CharacterRig rig;
    SpawnedPlayer player(rig);
    ASSERT_NE(player.generator, nullptr);
    ASSERT_NE(player.generator->Character(), nullptr);
    // No Step has run yet: the character and its links are already in place when the spawn
    // returns.
    PlayerReferencer& character = player.Character();
    EXPECT_EQ(character.Owner().Name(), "DefaultCharacter");
    EXPECT_EQ(character.Owner().Parent(), player.root);
    EXPECT_EQ(player.controller->player.Get(), &character.Owner());
    EXPECT_EQ(player.controller->playerRotation, character.playerRotation);
    EXPECT_EQ(player.meter->playerOutfitController, character.playerOutfitController);
    PlayerOutfitController& outfit = player.Outfit();
    EXPECT_EQ(outfit.goodnessController.Get(), player.meter);
    EXPECT_NE(outfit.angelBeam, nullptr);
    EXPECT_NE(outfit.leftPets, nullptr);
    EXPECT_NE(outfit.rightPets, nullptr);
    EXPECT_EQ(character.playerCollect->playerController.Get(), player.controller);
    EXPECT_EQ(character.boosterWing->playerController.Get(), player.controller);
}

// The level build hands the sensitivity only to the character it finds; a swap gets it too.
TEST(PlayerGeneratorTest, ASwappedCharacterTakesTheActiveBalanceSensitivity) {
    CharacterRig rig;
    SpawnedPlayer player(rig);
    rig.Step();
    // Changed while the first character is already standing, so the value can reach the new one
    // only through the swap.
    rig.Settings().balanceSensitivity = 31;
    // A value other than -1, so that the check after the swap shows the counter was really reset.
    player.meter->storePointCounter = 3;
    StorePage& page = *rig.store->storePageInfos.at(0).storePage;
    page.SelectedItemId = "character_halo";
    auto* halo = engine::Resources::Load<Store::Scripts::CharacterItemData>("Store/Characters/HaloCharacter");
    ASSERT_NE(halo, nullptr);
    StorePanel::OnUseItem.Raise(halo);
    ASSERT_NE(player.generator->Character(), nullptr);
    EXPECT_EQ(player.Character().Owner().Name(), "HaloCharacter");
    EXPECT_FLOAT_EQ(player.Character().playerRotation->rotationSensitivity, 31);
    EXPECT_EQ(player.controller->playerRotation, player.Character().playerRotation);
    EXPECT_EQ(player.meter->storePointCounter, -1);
    // The old character is counted after a frame has passed, not straight after the swap.
    rig.Step();
    EXPECT_EQ(player.root->GetComponentsInChildren<PlayerReferencer>().size(), 1u) << "one character at a time";

    PlayerReferencer* before = player.generator->Character();
    // Pets go through the same event as characters. The pointer is compared, not the name, so
    // respawning an equal character would fail too.
    StorePanel::OnUseItem.Raise(engine::Resources::Load<PetItemData>("Store/Pets/DefaultPets"));
    EXPECT_EQ(player.generator->Character(), before) << "a pet pair leaves the character";
}

TEST(PlayerOutfitControllerTest, TheTierOfATotal) {
    CharacterRig rig;
    SpawnedPlayer player(rig);
    rig.Step();
    const PlayerOutfitController& outfit = player.Outfit();
    struct Case {
        int32_t total;
        PlayerType tier;
    };
    // The limits 25 and 75 belong to the higher tier, so 24 is Neutral and 25 Decent, and the
    // negative side mirrors this. Exactly 100 and -100 give Neutral, while 101 and -101 give the
    // top tiers.
    const Case cases[] = {{24, PlayerType::Neutral}, {25, PlayerType::Decent},  {75, PlayerType::Angel},
                          {0, PlayerType::Neutral},  {-25, PlayerType::Naughty}, {-75, PlayerType::Devil},
                          {101, PlayerType::Angel},  {-101, PlayerType::Devil},  {100, PlayerType::Neutral},
                          {-100, PlayerType::Neutral}};
    for (const Case& c : cases) EXPECT_EQ(outfit.GetPlayerType(c.total), c.tier) << c.total;
}

TEST(PlayerOutfitControllerTest, ModelsFollowTheMeterAndTheTopTierAllowsTheFever) {
    CharacterRig rig;
    SpawnedPlayer player(rig);
    rig.Step();
    PlayerOutfitController& outfit = player.Outfit();
    ASSERT_NE(outfit.ActivePlayer(), nullptr);
    EXPECT_EQ(outfit.ActivePlayerType(), PlayerType::Neutral);
    int shown = 0;
    // Inactive models must be included: without them the search would find just the shown one, and
    // the count of 1 would prove nothing.
    for (PlayerOutfit* model : player.Character().Owner().GetComponentsInChildren<PlayerOutfit>(engine::Include::Inactive))
        shown += model->Owner().IsActiveSelf();
    EXPECT_EQ(shown, 1);

    std::vector<std::tuple<PlayerType, float, bool>> changes;
    PlayerOutfitController::PlayerChanged.Add(outfit, [&changes](PlayerType type, float fraction, bool up) {
        changes.emplace_back(type, fraction, up);
    });
    // GoodnessChanged carries a difference, which the outfit adds up: 20 stays in Neutral, 5 more
    // makes 25 and enters Decent. The fraction is 0 because 25 is Decent's first point, and the
    // flag is true because the tier went up.
    player.meter->GoodnessChanged.Raise(20);
    EXPECT_TRUE(changes.empty());
    player.meter->GoodnessChanged.Raise(5);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_tuple(PlayerType::Decent, 0.0f, true));
    PlayerOutfit* decent = outfit.ActivePlayer();
    ASSERT_NE(decent, nullptr);
    EXPECT_EQ(decent->playerType, PlayerType::Decent);
    EXPECT_EQ(decent->CharityPoint(), 0);
    // The total is 35 now, 10 points into a tier that is 25 wide.
    player.meter->GoodnessChanged.Raise(10);
    EXPECT_FLOAT_EQ(decent->GetPercent(), 10.0f / 25.0f);

    // A store total of the same tier still replays the turn on the model.
    decent->animator->ResetTrigger("StoreTurn");
    // GoodnessSet carries a total, not a difference. 35 is what the outfit already holds, yet the
    // change is announced a second time.
    player.meter->GoodnessSet.Raise(35);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(outfit.ActivePlayer()->animator->GetTrigger("StoreTurn"));

    EXPECT_FALSE(outfit.CheckFever());
    player.meter->GoodnessChanged.Raise(55); // 90: 15 into Angel, past its 0.5 step
    EXPECT_EQ(outfit.ActivePlayerType(), PlayerType::Angel);
    EXPECT_TRUE(outfit.CheckFever()) << "the Angel model's step allows the fever";
}
