#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ui/UIPanel.h"

#include <cstdint>
#include <optional>

namespace engine {
class CanvasGroup;
}
namespace Pellarin::UI::Widgets {
class CurrencyHudWidget;
}

// The HUD strip of both wallet balances. Shown and hidden by its owners (the win panels, the
// store, the city map), not by the panel manager. It keeps no balance of its own: every show
// reads the wallet again. Pay-outs outside the run go through it so the counters follow.
class CurrencyPanel : public UIPanel {
public:
    engine::Ref<engine::CanvasGroup> demonMoney;
    engine::Ref<engine::CanvasGroup> angelMoney;

    // The coins of the current run: written by the HUD when the run ends, read by the win panels.
    int32_t CollectedMoney = 0;

    void OnCreate() override;
    void OnShowPanel() override;

    // Shows the panel with both counters at the wallet's balances.
    void ShowAllMoney();
    // Fly-ins of coins the caller has already put in the wallet. A zero position means the
    // side's default origin.
    void AddAngelCoin(int32_t coin, int32_t count, engine::Vector3 position);
    void AddDemonCoin(int32_t coin, int32_t count, engine::Vector3 position);
    // Spends through the wallet's clamped arithmetic (no comparison with the balance), shows
    // the new balance and, unless instantly, plays amount / 1000 + 1 spend animations.
    void DecreaseAngelCoin(int32_t amount, bool instantly);
    void DecreaseDevilCoin(int32_t amount, bool instantly);
    void DecreaseAngelCoinPosition(int32_t amount, engine::Vector2 position);
    void DecreaseDevilCoinPosition(int32_t amount, engine::Vector2 position);
    void MultiplyMoney(int32_t multiplier);

    Pellarin::UI::Widgets::CurrencyHudWidget* AngelCurrency() const;
    Pellarin::UI::Widgets::CurrencyHudWidget* DemonCurrency() const;

private:
    // Takes the amount from the side's wallet, shows the new balance, and plays the spend
    // animations from origin when there is one.
    void Spend(bool isAngel, int32_t amount, std::optional<engine::Vector2> origin);

    engine::Ref<Pellarin::UI::Widgets::CurrencyHudWidget> _angelCurrency;
    engine::Ref<Pellarin::UI::Widgets::CurrencyHudWidget> _demonCurrency;
};
