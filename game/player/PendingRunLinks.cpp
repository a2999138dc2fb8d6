// Weak stand-ins for operations of the run's other components that are declared but whose
// bodies land with those components; their own definitions replace these at link time.
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerStairClimber.h"

__attribute__((weak)) void PlayerBonusController::PlayBonus(Game::BonusController*, PlayerOutfitController*) {}
__attribute__((weak)) void PlayerBonusController::FinishBonus() {}
__attribute__((weak)) void Game::PlayerStairClimber::StartStairClimb(StairController*) {}
