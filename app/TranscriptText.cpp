/*
 * Small stateless readers that fetch the clock, wallet and store values afresh on each call, so
 * callers get what holds at that moment.
 */
#include "app/TranscriptText.h"

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/store/StorePage.h"
#include "game/store/StoreScrollItem.h"
#include "game/store/StoreTab.h"
#include "game/wallet/Coin.h"

#include <fmt/format.h>

namespace App {

std::string Now() { return engine::Time::GameTimeText(); }

const char* CoinsOf(bool angel) { return angel ? "angel" : "demon"; }

int32_t Wallet(bool angel) { return angel ? Coin::GetAngelCoin() : Coin::GetDemonCoin(); }

std::string TabName(const StoreTab& tab, std::string_view fallback) {
    // A label with empty text counts as no label, so the page's data is tried next.
    if (const engine::Label* label = tab.tabNameText.Get(); label != nullptr && !label->Text().empty()) return label->Text();
    const StoreScrollItem* page = tab.StoreScrollItem();
    const StorePage* data = page != nullptr ? page->StorePageData() : nullptr;
    // Only a missing page or missing data brings in the fallback; an empty tabName is returned as
    // it is.
    return data != nullptr ? data->storeTabData.tabName : std::string(fallback);
}

} // namespace App
