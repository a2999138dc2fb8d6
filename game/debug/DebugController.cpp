/*
 * Forwards level and coin cheats to the save data and the wallet, keeping no balance or level of
 * its own.
 */
#include "game/debug/DebugController.h"

#include "engine/core/Registration.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

namespace Orvane::Optimisation::Debugging {

void DebugController::SetLevel(int32_t level) { Save::LevelSaveData::SetLevel(level); }

void DebugController::GiveAngelCurrency(int32_t amount) { Coin::IncreaseAngelCoin(amount); }

void DebugController::GiveDevilCurrency(int32_t amount) { Coin::IncreaseDemonCoin(amount); }

void DebugController::GiveAlotOfCoins() {
    Coin::IncreaseDemonCoin(ALotOfCoins);
    Coin::IncreaseAngelCoin(ALotOfCoins);
}

} // namespace Orvane::Optimisation::Debugging

// Stands outside the namespace, so the type is written in full. The methods that take an argument
// are not registered; GiveAlotOfCoins takes none and needs no separate button form.
ENGINE_TYPE(Orvane::Optimisation::Debugging::DebugController, "Orvane.Optimisation.Debugging.DebugController",
            engine::Component, FIELD(buttonLevel), FIELD(buttonAmount), METHOD(SetButtonLevel),
            METHOD(GiveButtonAngelCurrency), METHOD(GiveButtonDevilCurrency), METHOD(GiveAlotOfCoins));
