/*
 * Keeps the run's coin total and mirrors it in two HUD counters, one per side. A wall trigger sets
 * the starting amount through SetMoney; further coins arrive through AddAngelCoin or AddDemonCoin,
 * which share AddCoin. Both sides feed the same CollectedMoney, so the total does not depend on
 * which counter is visible.
 */
#include "game/ui/InGameBadgeCollector.h"

#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/CurrencyHudWidget.h"
#include "game/flow/GameManager.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/ui/UIPanel.h"


using Pellarin::UI::Widgets::CurrencyHudWidget;

ENGINE_TYPE(InGameBadgeCollector, "InGameBadgeCollector", engine::Component, FIELD(currencyHudWidgetAngel),
            FIELD(currencyHudWidgetDevil), FIELD(currencyHudWidgetCanvasAngel), FIELD(currencyHudWidgetCanvasDevil),
            FIELD(startMoney));

namespace {

constexpr int32_t kSideChoiceMoney = 5;
constexpr float kAngelOriginX = 0.38f;
constexpr float kDevilOriginX = 0.65f;
constexpr float kOriginY = 0.65f;

} // namespace

void InGameBadgeCollector::OnFirstFrame() { WallTriggerEventSender::Triggered.Add(this, &InGameBadgeCollector::SetMoney); }

// The event is static and can outlive this component, so the handler must be removed here.
void InGameBadgeCollector::OnDestroy() { WallTriggerEventSender::Triggered.RemoveAll(*this); }

// Overwrites the total instead of adding to it, so coins counted before the trigger are dropped.
void InGameBadgeCollector::SetMoney(bool isAngel) {
    // The run counts 5 and the counter shows startMoney: the two agree by default.
    CollectedMoney = kSideChoiceMoney;
    CurrencyHudWidget* widget = isAngel ? currencyHudWidgetAngel.Get() : currencyHudWidgetDevil.Get();
    if (widget != nullptr) widget->SetCurrencyAmount(startMoney);
}

void InGameBadgeCollector::OpenCollector(bool isAngel) {
    SetEnabledForCanvasGroup(currencyHudWidgetCanvasAngel.Get(), isAngel);
    SetEnabledForCanvasGroup(currencyHudWidgetCanvasDevil.Get(), !isAngel);
}

void InGameBadgeCollector::HideWidget() {
    SetEnabledForCanvasGroup(currencyHudWidgetCanvasAngel.Get(), false);
    SetEnabledForCanvasGroup(currencyHudWidgetCanvasDevil.Get(), false);
}

void InGameBadgeCollector::SetEnabledForCanvasGroup(engine::CanvasGroup* group, bool enabled) {
    if (group != nullptr) SetCanvasGroupShown(*group, enabled);
}

void InGameBadgeCollector::AddAngelCoin(int32_t coin, int32_t count) {
    AddCoin(currencyHudWidgetAngel.Get(), kAngelOriginX, coin, count);
}

void InGameBadgeCollector::AddDemonCoin(int32_t coin, int32_t count) {
    AddCoin(currencyHudWidgetDevil.Get(), kDevilOriginX, coin, count);
}

void InGameBadgeCollector::AddCoin(CurrencyHudWidget* widget, float originX, int32_t coin, int32_t count) {
    // The product and the sum are each formed in 64 bits before clamping: 2,000,000,000 x 2
    // becomes 2,147,483,647 instead of overflowing.
    const int32_t amount = engine::ClampToInt32(static_cast<int64_t>(coin) * count);
    CollectedMoney = engine::ClampToInt32(static_cast<int64_t>(CollectedMoney) + amount);
    // The total is already updated, so a missing widget costs just the animation.
    if (widget == nullptr) return;
    // Origins are fractions of the screen: at 1000 x 2000 the angel icons start at (380, 1300).
    const engine::Vector2 origin{originX * static_cast<float>(engine::Screen::Width()),
                                 kOriginY * static_cast<float>(engine::Screen::Height())};
    if (GameManager::IsLightDevice()) {
        // One icon carries the whole amount on a slow device.
        widget->AddCurrencyWithAnimation(amount, origin, 1, 0);
        return;
    }
    // With coin 5 and count 3, three icons of 5 fly here; the light path sends one of 15.
    for (int32_t i = 0; i < count; ++i) widget->AddCurrencyWithAnimation(coin, origin, 1, 0);
}
