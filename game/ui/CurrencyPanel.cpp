/*
 * Shows the angel and demon coin balances and animates coins flying in or out. The two widgets are
 * looked up once on creation and shared by the other methods. Spending goes through Spend, which
 * changes the Coin balance, then the number shown, then plays the icons. AddAngelCoin and
 * AddDemonCoin only drive the widget and make no call to Coin themselves.
 */
#include "game/ui/CurrencyPanel.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/CurrencyHudWidget.h"
#include "game/flow/GameManager.h"
#include "game/wallet/Coin.h"


using Pellarin::UI::Widgets::CurrencyHudWidget;

ENGINE_TYPE(CurrencyPanel, "CurrencyPanel", UIPanel, FIELD(demonMoney), FIELD(angelMoney));

namespace {

// Takes fractions of the screen size: (0.38, 0.65) on a 1000 x 2000 screen is (380, 1300).
engine::Vector2 ScreenPoint(float x, float y) {
    return {x * static_cast<float>(engine::Screen::Width()), y * static_cast<float>(engine::Screen::Height())};
}

// Pay-outs fly in from the side's own place on the strip.
engine::Vector2 FlyInOrigin(engine::Vector3 position, float defaultX) {
    // A position of exactly zero counts as not given and selects the side's default place.
    if (position == engine::Vector3()) return ScreenPoint(defaultX, 0.65f);
    return {position.x, position.y};
}

void FlyIn(CurrencyHudWidget* widget, int32_t coin, int32_t count, engine::Vector2 origin) {
    if (widget == nullptr) return;
    if (GameManager::IsLightDevice()) {
        // One icon carries the whole amount on a slow device.
        widget->AddCurrencyWithAnimation(engine::ClampToInt32(static_cast<int64_t>(coin) * count), origin, 1, 0);
        return;
    }
    if (count == 0) {
        widget->AddCurrencyWithAnimation(coin, origin, 1, 0);
        return;
    }
    // Each icon carries the full coin value, so coin 20 with count 5 sends five icons worth 100
    // together. A negative count sends none.
    for (int32_t i = 0; i < count; ++i) widget->AddCurrencyWithAnimation(coin, origin, 1, 0);
}

void SpendAnimations(CurrencyHudWidget* widget, int32_t amount, engine::Vector2 origin) {
    // At -1000 and below the formula under this line gives zero or fewer icons, so those amounts
    // leave early.
    if (widget == nullptr || amount <= -1000) return;
    // One icon, plus one per full thousand: 999 gives 1, 1000 gives 2, 2500 gives 3. They carry 0
    // because Spend has already set the new amount.
    const int32_t animations = amount / 1000 + 1;
    for (int32_t i = 0; i < animations; ++i) widget->DecreaseCurrencyWithAnimation(0, origin, 1, 0);
}

CurrencyHudWidget* WidgetOf(const engine::Ref<engine::CanvasGroup>& group) {
    engine::CanvasGroup* canvas = group.Get();
    return canvas != nullptr ? canvas->Owner().GetComponent<CurrencyHudWidget>() : nullptr;
}

} // namespace

// Each widget sits on the same object as its canvas group; a side without either stays null and is
// skipped later.
void CurrencyPanel::OnCreate() {
    _angelCurrency = engine::Ref<CurrencyHudWidget>(WidgetOf(angelMoney));
    _demonCurrency = engine::Ref<CurrencyHudWidget>(WidgetOf(demonMoney));
}

CurrencyHudWidget* CurrencyPanel::AngelCurrency() const { return _angelCurrency.Get(); }
CurrencyHudWidget* CurrencyPanel::DemonCurrency() const { return _demonCurrency.Get(); }

void CurrencyPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Read again on each show, as the balances can change while the panel is hidden.
    if (CurrencyHudWidget* angel = _angelCurrency.Get()) angel->SetCurrencyAmount(Coin::GetAngelCoin());
    if (CurrencyHudWidget* demon = _demonCurrency.Get()) demon->SetCurrencyAmount(Coin::GetDemonCoin());
}

void CurrencyPanel::ShowAllMoney() { ShowPanel(); }

void CurrencyPanel::AddAngelCoin(int32_t coin, int32_t count, engine::Vector3 position) {
    FlyIn(_angelCurrency.Get(), coin, count, FlyInOrigin(position, 0.38f));
}

void CurrencyPanel::AddDemonCoin(int32_t coin, int32_t count, engine::Vector3 position) {
    FlyIn(_demonCurrency.Get(), coin, count, FlyInOrigin(position, 0.65f));
}

// The coins are taken even when the side has no widget. An empty origin means no flying icons.
void CurrencyPanel::Spend(bool isAngel, int32_t amount, std::optional<engine::Vector2> origin) {
    if (isAngel) {
        Coin::DecreaseAngelCoin(amount);
    } else {
        Coin::DecreaseDemonCoin(amount);
    }
    CurrencyHudWidget* widget = isAngel ? _angelCurrency.Get() : _demonCurrency.Get();
    // The balance is read back from Coin after the decrease instead of being computed here, so the
    // strip shows what the wallet really holds.
    if (widget != nullptr) widget->SetCurrencyAmount(isAngel ? Coin::GetAngelCoin() : Coin::GetDemonCoin());
    if (origin.has_value()) SpendAnimations(widget, amount, *origin);
}

void CurrencyPanel::DecreaseAngelCoin(int32_t amount, bool instantly) {
    // An instant decrease passes no origin; otherwise the icons use a point at 0.4 of the width
    // and 0.2 of the height.
    Spend(true, amount, instantly ? std::nullopt : std::optional(ScreenPoint(0.4f, 0.2f)));
}

void CurrencyPanel::DecreaseDevilCoin(int32_t amount, bool instantly) {
    Spend(false, amount, instantly ? std::nullopt : std::optional(ScreenPoint(0.6f, 0.2f)));
}

void CurrencyPanel::DecreaseAngelCoinPosition(int32_t amount, engine::Vector2 position) { Spend(true, amount, position); }

void CurrencyPanel::DecreaseDevilCoinPosition(int32_t amount, engine::Vector2 position) { Spend(false, amount, position); }

void CurrencyPanel::MultiplyMoney(int32_t multiplier) {
    // Multiplied in 64 bits before clamping: 2,000,000,000 x 2 would overflow int32_t.
    CollectedMoney = engine::ClampToInt32(static_cast<int64_t>(CollectedMoney) * multiplier);
}
