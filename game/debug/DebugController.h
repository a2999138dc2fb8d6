#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Orvane::Optimisation::Debugging {

// Level and coin cheats for the debug canvas's buttons; nothing in code calls them. A button
// passes no argument, so the canvas binds the argument-free forms, which take the level and the
// amount from the fields below.
class DebugController : public engine::Component {
public:
    static constexpr int32_t ALotOfCoins = 999999999;

    // --- set in the scene: what the buttons pass ---
    int32_t buttonLevel = 1;
    int32_t buttonAmount = 1000;

    // Stores the level number (at least 1). Every preference write is already durable, so
    // nothing needs flushing afterwards.
    void SetLevel(int32_t level);
    void GiveAngelCurrency(int32_t amount);
    void GiveDevilCurrency(int32_t amount);
    // 999999999 demon coins, then as many angel coins (the wallet clamps).
    void GiveAlotOfCoins();

    // The buttons' forms.
    void SetButtonLevel() { SetLevel(buttonLevel); }
    void GiveButtonAngelCurrency() { GiveAngelCurrency(buttonAmount); }
    void GiveButtonDevilCurrency() { GiveDevilCurrency(buttonAmount); }
};

} // namespace Orvane::Optimisation::Debugging
