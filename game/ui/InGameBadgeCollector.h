#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class CanvasGroup;
}
namespace Pellarin::UI::Widgets {
class CurrencyHudWidget;
}

// The in-run coin counter: the coins of the current run and the HUD counter of each side with
// its fly-ins. Kept apart from the wallet strip (CurrencyPanel): nothing here touches the
// wallet; the HUD hands CollectedMoney over when the run ends.
class InGameBadgeCollector : public engine::Component {
public:
    engine::Ref<Pellarin::UI::Widgets::CurrencyHudWidget> currencyHudWidgetAngel;
    engine::Ref<Pellarin::UI::Widgets::CurrencyHudWidget> currencyHudWidgetDevil;
    engine::Ref<engine::CanvasGroup> currencyHudWidgetCanvasAngel;
    engine::Ref<engine::CanvasGroup> currencyHudWidgetCanvasDevil;
    // What the side's counter shows when the side is chosen.
    int32_t startMoney = 5;

    // Coins collected in this run.
    int32_t CollectedMoney = 0;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // The side was chosen at the first wall: the run starts with 5 coins.
    void SetMoney(bool isAngel);
    // Shows the side's counter and hides the other.
    void OpenCollector(bool isAngel);
    void HideWidget();
    static void SetEnabledForCanvasGroup(engine::CanvasGroup* group, bool enabled);
    // Adds coin x count to the run (clamped to the int range) and flies the icons into the
    // side's counter: `count` icons of `coin`, none for a count of 0 or less, one icon of the
    // whole amount on a light device.
    void AddAngelCoin(int32_t coin, int32_t count);
    void AddDemonCoin(int32_t coin, int32_t count);

private:
    void AddCoin(Pellarin::UI::Widgets::CurrencyHudWidget* widget, float originX, int32_t coin, int32_t count);
};
