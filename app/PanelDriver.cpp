#include "app/PanelDriver.h"

#include "app/PanelFields.h"
#include "app/Transcript.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "foundation/utilities/AutoAnimation.h"
#include "foundation/widgets/NoThanksButton.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/offline/PlaneModeController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StorePage.h"
#include "game/store/StorePageItem.h"
#include "game/store/StorePanel.h"
#include "game/store/StoreScrollItem.h"
#include "game/store/StoreTab.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Coin.h"
// The panels' parts, once they have headers of their own.
#if __has_include("game/ui/SettingsPopup.h")
#include "game/ui/SettingsPopup.h"
#endif
#if __has_include("game/ui/PointMultiplyChart.h")
#include "game/ui/PointMultiplyChart.h"
#endif
#if __has_include("game/ui/ProgressionPanel.h")
#include "game/ui/ProgressionPanel.h"
#endif

#include <cmath>
#include <fmt/format.h>

namespace App {
namespace {

std::string Now() { return fmt::format("{:.2f} s", engine::Time::GameTimeAsDouble()); }
double Unscaled() { return engine::Time::UnscaledTimeAsDouble(); }

std::string Degrees(float value) { return fmt::format("{:.1f}°", value); }

// Whether an object (a popup, a sub-panel) reports itself shown.
template <class T>
bool IsShownOf(const T* part) {
    if (part == nullptr) return false;
    if constexpr (requires { part->IsShown(); }) return part->IsShown();
    else if constexpr (requires { bool(part->IsShown); }) return part->IsShown;
    else return part->Owner().IsActiveInHierarchy();
}

bool Active(const std::optional<engine::Selectable*>& target) {
    return target && *target != nullptr && (*target)->Owner().IsActiveInHierarchy() && (*target)->IsActiveAndEnabled();
}

bool IsOn(const std::optional<engine::Selectable*>& target) {
    const auto* toggle = target ? dynamic_cast<const engine::Toggle*>(*target) : nullptr;
    return toggle != nullptr && toggle->IsOn();
}

// The pin's angle, read from the chart's pin when it has one.
template <class C>
std::optional<float> PinOf(const C* chart) {
    if (chart == nullptr) return std::nullopt;
    const auto* pin = PanelFields::Pin(*chart);
    if (pin == nullptr) return std::nullopt;
    return PinAngle(pin->Owner().EulerAngles().z);
}

} // namespace

// --- the pin's bands ------------------------------------------------------------------------

float PinAngle(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    return z > 180.0f ? z - 360.0f : z;
}

int PinBand(float degrees) {
    const float z = PinAngle(degrees);
    const float a = std::fabs(z);
    if (a <= 15) return 8;
    if (a <= 30) return 4;
    if (a < 45) return 2;
    return 1;
}

bool PinInside(float degrees, int aim, float margin) {
    const float a = std::fabs(PinAngle(degrees));
    switch (aim) {
    case 8: return a <= 15 - margin;
    case 4: return a > 15 + margin && a <= 30 - margin;
    case 2: return a > 30 + margin && a < 45 - margin;
    case 1: return a >= 45 + margin;
    default: return false;
    }
}

// --- taps -----------------------------------------------------------------------------------

std::string TapRefusal(const engine::Selectable* target, engine::Vector2& centre) {
    if (target == nullptr) return "the button is not set";
    const engine::Object& object = target->Owner();
    if (!object.IsActiveInHierarchy() || !target->IsActiveAndEnabled()) return "hidden (inactive)";
    for (const engine::Object* at = &object; at != nullptr; at = at->Parent()) {
        for (const engine::CanvasGroup* group : at->GetComponents<engine::CanvasGroup>())
            if (group->IsActiveAndEnabled() && group->Alpha() <= 0) return "hidden (alpha 0)";
        if (const auto* fade = at->GetComponent<Pellarin::UI::Widgets::NoThanksButton>();
            fade != nullptr && fade->isFadeInAnimationActive)
            return "still fading in";
    }
    if (!target->IsInteractable()) return "not interactable";
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return "no rectangle";
    const engine::Rect local = rect->LocalRect();
    const engine::Vector3 world = object.TransformPoint(engine::Vector3(local.Center().x, local.Center().y, 0));
    const engine::Canvas* root = engine::Canvas::RootOf(object);
    const engine::Camera* camera = root == nullptr ? nullptr
                                   : root->GetRenderMode() == engine::Canvas::RenderMode::World && root->WorldCamera() == nullptr
                                       ? engine::Camera::Main()
                                       : root->WorldCamera();
    const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    centre = engine::Vector2(screen.x, screen.y);
    const std::vector<engine::UiRaycastHit> hits = engine::EventSystem::RaycastAll(centre);
    if (hits.empty() || hits.front().object == nullptr)
        return fmt::format("nothing takes a tap at ({:.0f}, {:.0f})", centre.x, centre.y);
    const engine::Object* top = hits.front().object;
    if (top != &object && !top->IsChildOf(object)) return fmt::format("covered by '{}'", top->Name());
    return {};
}

PanelDriver::PanelDriver(Transcript& transcript, InputQueue& queue, Settings settings)
    : transcript_(transcript), queue_(queue), settings_(settings) {}

void PanelDriver::Resolve() {
    // The think time counts from the frame a panel shows, whichever step looks at it.
    for (Seen& seen : seen_) {
        const UIPanel* panel = seen.panel.Get();
        const bool shown = panel != nullptr && panel->IsShown();
        if (shown == seen.shown) continue;
        seen.shown = shown;
        seen.since = Unscaled();
        progress_ = true;
    }
    if (ui_ != nullptr) return;
    UIManager* ui = engine::FindFirst<UIManager>();
    if (ui == nullptr) return;
    ui_ = engine::Ref<UIManager>(ui);
    menu_ = ui->menuPanel;
    win_ = ui->finishSuccessPanel;
    fail_ = ui->finishFailPanel;
    store_ = ui->storePanel;
    for (const engine::Ref<UIPanel>& panel : ui->allPanels) seen_.push_back({panel, false, 0});
}

UIPanel* PanelDriver::Shown(UIPanel* panel, std::string_view name) {
    if (panel == nullptr) {
        Wait(fmt::format("the {}", name));
        return nullptr;
    }
    if (!panel->IsShown()) {
        Wait(fmt::format("the {} to show", name));
        return nullptr;
    }
    return panel;
}

bool PanelDriver::Thought(const UIPanel* panel) const {
    for (const Seen& seen : seen_)
        if (seen.panel.Get() == panel) return seen.shown && Unscaled() >= seen.since + settings_.think;
    return true;
}

bool PanelDriver::AdOnScreen() const { return engine::AdsManager::PendingShows() > 0; }

void PanelDriver::Wait(std::string what) {
    if (what != waiting_) waiting_ = std::move(what);
}

void PanelDriver::FallBack(const std::string& what) {
    if (fellBack_.insert(what).second) engine::Log::Info("play: {}", what);
}

bool PanelDriver::TakeProgress() {
    const bool progressed = progress_;
    progress_ = false;
    return progressed;
}

bool PanelDriver::TryTap(std::string_view panel, std::string_view button,
                         const std::optional<engine::Selectable*>& target, std::string_view why) {
    Wait(fmt::format("the {} {} to take a tap", panel, button));
    if (queue_.ScreenBusy()) return false;
    if (AdOnScreen()) {
        Wait("the ad on screen to close");
        return false;
    }
    engine::Vector2 centre;
    const std::string refusal = TapRefusal(target ? *target : nullptr, centre);
    if (!refusal.empty()) {
        const std::string line = fmt::format("{} {}: {}", panel, button, refusal);
        if (line != lastRefusal_) {
            lastRefusal_ = line;
            engine::Log::Info("tap missed: {} at {}", line, Now());
        }
        return false;
    }
    lastRefusal_.clear();
    queue_.Tap(centre);
    progress_ = true;
    stepAt_ = Unscaled();
    engine::Log::Info("tap: {} {} ({}) at {}", panel, button, why, Now());
    return true;
}

// --- the menu -------------------------------------------------------------------------------

void PanelDriver::BeginMenu(const PlanEntry& entry) {
    entry_ = entry;
    step_ = Step::MenuAction;
    action_ = 0;
    sub_ = 0;
    directAt_ = engine::Time::GameTimeAsDouble();
    started_ = false;
    progress_ = true;
}

bool PanelDriver::PlayMenu() {
    Resolve();
    GameManager* manager = transcript_.Manager();
    if (manager == nullptr) return false;
    if (started_) return true;
    if (manager->CurrentGameState() != GameState::Menu) return step_ == Step::StartSent || step_ == Step::Start;
    if (step_ == Step::MenuAction) {
        if (action_ >= entry_.menu.size()) {
            step_ = Step::Start;
            sub_ = 0;
        } else {
            bool done = false;
            switch (entry_.menu[action_]) {
            case MenuAction::Settings: done = PlaySettings(); break;
            case MenuAction::Store: done = PlayStore(); break;
            case MenuAction::Boost: done = PlayBoost(); break;
            }
            if (done) {
                ++action_;
                sub_ = 0;
                progress_ = true;
            }
            return false;
        }
    }
    if (step_ == Step::Start) return PlayStart() && started_;
    else if (step_ == Step::StartSent) {
        // The tap is down and up; the game leaves the menu, or the offline popup holds it.
        if (queue_.TapUnderWay()) return false;
        const auto* blocker = Orvane::Distribution::PlaneModeController::Instance();
        if (blocker != nullptr && PanelFields::PopupShown(*blocker)) {
            engine::Log::Info("offline: start held by the offline popup at {}", Now());
            step_ = Step::OfflinePopup;
            stepAt_ = Unscaled();
            progress_ = true;
        } else {
            Wait("the game to leave the menu after the start tap");
        }
    } else if (step_ == Step::OfflinePopup) {
        PlayOfflinePopup();
    }
    return false;
}

bool PanelDriver::PlayStart() {
    MenuPanel* menu = static_cast<MenuPanel*>(Shown(menu_.Get(), "MenuPanel"));
    if (menu == nullptr) return false;
    const std::optional<engine::Selectable*> start = PanelFields::StartButton(*menu);
    if (!start) {
        // Today's way until the menu has its start button: one second of game time in the
        // menu, then what the button does.
        FallBack("the menu has no start button: starting the run directly");
        Wait("one second in the menu");
        if (engine::Time::GameTimeAsDouble() < directAt_ + 1) return false;
        engine::Log::Info("play: start requested at {}", Now());
        transcript_.Manager()->StartGameplay();
        step_ = Step::StartSent;
        started_ = true; // the run begins now, as it always did
        progress_ = true;
        return true;
    }
    if (!Thought(menu) || Unscaled() < stepAt_ + (sub_ > 0 ? settings_.think : 0)) {
        Wait("the think time in the menu");
        return false;
    }
    if (!TryTap("MenuPanel", "start button", start, "plan: start the run")) return false;
    step_ = Step::StartSent;
    return true;
}

bool PanelDriver::PlayOfflinePopup() {
    auto* blocker = Orvane::Distribution::PlaneModeController::Instance();
    if (blocker == nullptr || !PanelFields::PopupShown(*blocker)) {
        engine::Log::Info("offline: popup gone, starting again at {}", Now());
        step_ = Step::Start;
        sub_ = 1; // a think time before the new start tap
        stepAt_ = Unscaled();
        progress_ = true;
        return true;
    }
    const std::optional<engine::Selectable*> tryAgain = PanelFields::TryAgainButton(*blocker);
    if (!tryAgain) {
        FallBack("the offline popup has no try-again button: waiting for it to go");
        Wait("the offline popup to go");
        return false;
    }
    Wait("the next try-again tap");
    if (Unscaled() < stepAt_ + settings_.retryEvery) return false;
    if (TryTap("offline popup", "try-again button", tryAgain, "offline: try the connection")) progress_ = true;
    return false;
}

bool PanelDriver::PlaySettings() {
    MenuPanel* menu = static_cast<MenuPanel*>(Shown(menu_.Get(), "MenuPanel"));
    if (menu == nullptr) return false;
    const std::optional<engine::Selectable*> open = PanelFields::SettingsButton(*menu);
    if (!open || !PanelFields::HasSettingsPopup(*menu)) {
        FallBack("the menu has no settings button or popup: settings not visited");
        return true;
    }
    if (!Thought(menu)) {
        Wait("the think time in the menu");
        return false;
    }
    auto* popup = PanelFields::SettingsPopup(*menu);
    if (queue_.TapUnderWay()) return false;
    auto report = [&](std::string_view what) {
        const GameManager* manager = transcript_.Manager();
        const AudioManager* audio = AudioManager::Instance();
        if (what == "vibration")
            engine::Log::Info("settings: vibration {}, stored {} at {}", manager->IsVibrationEnabled() ? "on" : "off",
                              manager->IsVibrationEnabled() ? 1 : 0, Now());
        else
            engine::Log::Info("settings: sound {}, stored {} at {}", audio != nullptr && audio->Enabled() ? "on" : "off",
                              audio != nullptr && audio->Enabled() ? 1 : 0, Now());
    };
    if constexpr (requires { PanelFields::CloseButton(*popup); }) {
        switch (sub_) {
        case 0:
            if (TryTap("MenuPanel", "settings button", open, "plan: settings")) ++sub_;
            return false;
        case 1:
            if (!IsShownOf(popup)) {
                Wait("the settings popup to show");
                return false;
            }
            if (Unscaled() < stepAt_ + settings_.think) {
                Wait("the think time in the settings");
                return false;
            }
            if (TryTap("SettingsPopup", "vibration toggle", PanelFields::VibrationToggle(*popup),
                       fmt::format("plan: flip vibration, {} now", IsOn(PanelFields::VibrationToggle(*popup)) ? "on" : "off")))
                ++sub_;
            return false;
        case 2:
            report("vibration");
            ++sub_;
            [[fallthrough]];
        case 3:
            if (TryTap("SettingsPopup", "sound toggle", PanelFields::SoundToggle(*popup), "plan: flip sound")) ++sub_;
            return false;
        case 4:
            report("sound");
            ++sub_;
            [[fallthrough]];
        case 5:
            if (TryTap("SettingsPopup", "sound toggle", PanelFields::SoundToggle(*popup), "plan: flip sound back")) ++sub_;
            return false;
        case 6:
            report("sound");
            ++sub_;
            [[fallthrough]];
        case 7:
            if (TryTap("SettingsPopup", "close button", PanelFields::CloseButton(*popup), "plan: settings done")) ++sub_;
            return false;
        default:
            if (IsShownOf(popup)) {
                Wait("the settings popup to close");
                return false;
            }
            return true;
        }
    } else {
        FallBack("the settings popup has no buttons: settings not visited");
        return true;
    }
}

bool PanelDriver::PlayBoost() {
    MenuPanel* menu = static_cast<MenuPanel*>(Shown(menu_.Get(), "MenuPanel"));
    if (menu == nullptr) return false;
    const std::optional<engine::Selectable*> boost = PanelFields::RewardedButton(*menu);
    if (!boost) {
        FallBack("the menu has no rewarded button: no boost");
        return true;
    }
    if (!Thought(menu)) {
        Wait("the think time in the menu");
        return false;
    }
    if (sub_ == 0) {
        if (!Active(boost)) {
            engine::Log::Info("boost: the rewarded button is hidden, no boost at {}", Now());
            return true;
        }
        if (TryTap("MenuPanel", "rewarded button", boost, "plan: boost")) ++sub_;
        return false;
    }
    if (queue_.TapUnderWay() || AdOnScreen()) {
        Wait("the boost video to end");
        return false;
    }
    return true;
}

namespace {

// The tab's title as the store shows it, or its page's key.
std::string TabName(const StoreTab& tab) {
    if (const engine::Label* label = tab.tabNameText.Get(); label != nullptr && !label->Text().empty()) return label->Text();
    const StoreScrollItem* page = tab.StoreScrollItem();
    const StorePage* data = page != nullptr ? page->StorePageData() : nullptr;
    return data != nullptr ? data->storeTabData.tabName : tab.Owner().Name();
}

std::string CellId(const StoreItem& cell) {
    const CustomizableItemData* data = cell.CustomizableData();
    return data != nullptr ? data->id : cell.Owner().Name();
}

bool Selected(const StoreItem& cell) {
    const engine::Object* mark = cell.pickImage.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

std::optional<engine::Selectable*> Selectable(engine::Button* button) { return button; }

} // namespace

// The store visit: the random unlock of the first tab whose shown group is a coin group with a
// locked cell that a balance covers (angel coins first), the roulette, then the selection of an
// unlocked cell of another page through its tab, and the close button.
bool PanelDriver::PlayStore() {
    enum : int { Open = 0, Opened, ToBuyTab, Buy, Roulette, ToSelectTab, SelectCell, Close, Closing };
    MenuPanel* menu = static_cast<MenuPanel*>(Shown(menu_.Get(), "MenuPanel"));
    StorePanel* store = store_.Get();
    if (sub_ == Open) {
        if (menu == nullptr) return false;
        const std::optional<engine::Selectable*> open = PanelFields::StoreButton(*menu);
        if (!open || store == nullptr) {
            FallBack("the menu has no store button: store not visited");
            return true;
        }
        if (!Thought(menu)) {
            Wait("the think time in the menu");
            return false;
        }
        if (TryTap("MenuPanel", "store button", open, "plan: store")) sub_ = Opened;
        return false;
    }
    if (queue_.TapUnderWay()) return false;
    if (Shown(store, "StorePanel") == nullptr) {
        if (sub_ == Closing) return menu != nullptr && menu->IsShown(); // closed: back in the menu
        return false;
    }
    if (!Thought(store)) {
        Wait("the think time in the store");
        return false;
    }
    // A think time after each tap in the store, as after the panel showed.
    if (sub_ != Opened && Unscaled() < stepAt_ + settings_.think) {
        Wait("the think time in the store");
        return false;
    }
    auto tabOf = [](const engine::Ref<StoreTab>& ref) -> StoreTab* {
        StoreTab* tab = ref.Get();
        return tab != nullptr && tab->StoreScrollItem() != nullptr ? tab : nullptr;
    };
    switch (sub_) {
    case Opened: {
        buyTab_ = nullptr;
        const int32_t angel = Coin::GetAngelCoin(), devil = Coin::GetDemonCoin();
        for (const engine::Ref<StoreTab>& ref : store->StoreTabs()) {
            StoreTab* tab = tabOf(ref);
            StorePageItem* group = tab != nullptr ? tab->StoreScrollItem()->TargetPageItem() : nullptr;
            const StoreItemGroup* data = group != nullptr ? group->StoreItemGroup() : nullptr;
            if (data == nullptr || !data->IsCoinGroup() || group->GetLockedItemCount() == 0) continue;
            if (angel < data->unlockPrice && devil < data->unlockPrice) continue;
            buyTab_ = engine::Ref<StoreTab>(tab);
            buyGroup_ = engine::Ref<StorePageItem>(group);
            buyAngel_ = angel >= data->unlockPrice;
            buyPrice_ = data->unlockPrice;
            break;
        }
        if (buyTab_ == nullptr) {
            engine::Log::Info("store: nothing affordable, no shown coin group with a locked item the wallet covers "
                              "(angel coins {}, demon coins {}); closing at {}",
                              angel, devil, Now());
            sub_ = Close;
            return false;
        }
        sub_ = ToBuyTab;
        return false;
    }
    case ToBuyTab: {
        StoreTab* tab = buyTab_.Get();
        if (tab == nullptr) {
            sub_ = Opened;
            return false;
        }
        if (store->CurrentStoreScrollItem() == tab->StoreScrollItem()) {
            sub_ = Buy;
            return false;
        }
        TryTap("StorePanel", fmt::format("tab {}", TabName(*tab)), Selectable(tab->tabButton.Get()),
               "plan: the page with an affordable random unlock");
        return false;
    }
    case Buy: {
        StorePageItem* group = buyGroup_.Get();
        if (group == nullptr || store->CurrentStorePageItem() != group) {
            sub_ = Opened; // the shown group changed under us: look again
            return false;
        }
        engine::Button* button = (buyAngel_ ? store->unlockRandomAngelButton : store->unlockRandomDevilButton).Get();
        buyWinner_ = engine::Ref<StoreItem>(group->RouletteWinner());
        if (TryTap("StorePanel", buyAngel_ ? "random-unlock angel button" : "random-unlock devil button", Selectable(button),
                   fmt::format("plan: a random unlock for {} {} coins", buyPrice_, buyAngel_ ? "angel" : "demon")))
            sub_ = Roulette;
        return false;
    }
    case Roulette: {
        const StorePageItem* group = buyGroup_.Get();
        if (group == nullptr) {
            sub_ = ToSelectTab;
            return false;
        }
        // The winner is handed over when the roulette ends (at once with one locked cell).
        if (store->IsRandomUnlockRunning() || group->IsRouletteRunning() || group->RouletteWinner() == buyWinner_.Get()) {
            Wait("the store's roulette to end");
            return false;
        }
        selectTab_ = nullptr;
        stepAt_ = Unscaled(); // a look at the prize before the next tap
        sub_ = ToSelectTab;
        return false;
    }
    case ToSelectTab: {
        if (selectTab_ == nullptr) {
            // Another page than the purchase's (or the current one when nothing was bought), with
            // an unlocked cell in its shown group; one that is not selected yet comes first.
            const StoreScrollItem* bought = buyTab_ != nullptr ? buyTab_->StoreScrollItem() : store->CurrentStoreScrollItem();
            StoreTab* fallback = nullptr;
            for (const engine::Ref<StoreTab>& ref : store->StoreTabs()) {
                StoreTab* tab = tabOf(ref);
                if (tab == nullptr || tab->StoreScrollItem() == bought) continue;
                const StorePageItem* group = tab->StoreScrollItem()->TargetPageItem();
                if (group == nullptr) continue;
                for (const engine::Ref<StoreItem>& cell : group->StoreItems()) {
                    if (cell == nullptr || !cell->IsUnlocked()) continue;
                    if (!Selected(*cell)) {
                        selectTab_ = engine::Ref<StoreTab>(tab);
                        break;
                    }
                    if (fallback == nullptr) fallback = tab;
                }
                if (selectTab_ != nullptr) break;
            }
            if (selectTab_ == nullptr && fallback != nullptr) selectTab_ = engine::Ref<StoreTab>(fallback);
            if (selectTab_ == nullptr) {
                engine::Log::Info("store: no unlocked item on another page to select at {}", Now());
                sub_ = Close;
                return false;
            }
        }
        StoreTab* tab = selectTab_.Get();
        if (tab == nullptr) {
            sub_ = Close;
            return false;
        }
        if (store->CurrentStoreScrollItem() == tab->StoreScrollItem()) {
            sub_ = SelectCell;
            return false;
        }
        TryTap("StorePanel", fmt::format("tab {}", TabName(*tab)), Selectable(tab->tabButton.Get()),
               "plan: the page of the item to select");
        return false;
    }
    case SelectCell: {
        const StorePageItem* group = store->CurrentStorePageItem();
        StoreItem* pick = nullptr;
        if (group != nullptr) {
            for (const engine::Ref<StoreItem>& ref : group->StoreItems()) {
                StoreItem* cell = ref.Get();
                if (cell == nullptr || !cell->IsUnlocked()) continue;
                if (!Selected(*cell)) {
                    pick = cell;
                    break;
                }
                if (pick == nullptr) pick = cell;
            }
        }
        if (pick == nullptr) {
            engine::Log::Info("store: no unlocked item on the shown page to select at {}", Now());
            sub_ = Close;
            return false;
        }
        if (TryTap("StorePanel", fmt::format("cell {}", CellId(*pick)), Selectable(pick->itemButton.Get()),
                   Selected(*pick) ? "plan: select it again, the page's only unlocked item" : "plan: select an unlocked item"))
            sub_ = Close;
        return false;
    }
    case Close: {
        const std::optional<engine::Selectable*> close = PanelFields::CloseButton(*store);
        if (TryTap("StorePanel", "close button", close, "plan: store done")) sub_ = Closing;
        return false;
    }
    default:
        Wait("the store to close");
        return false;
    }
}

// --- the finish panels ----------------------------------------------------------------------

void PanelDriver::BeginFinish(const PlanEntry& entry) {
    entry_ = entry;
    sub_ = 0;
    lastPin_.reset();
    swing_ = 0;
    noVideoSaid_ = false;
    progress_ = true;
    GameManager* manager = transcript_.Manager();
    step_ = manager != nullptr && manager->CurrentGameState() == GameState::FinishFail ? Step::Fail : Step::Chart;
}

bool PanelDriver::PlayFinish() {
    Resolve();
    GameManager* manager = transcript_.Manager();
    if (manager == nullptr) return false;
    const GameState state = manager->CurrentGameState();
    if (state == GameState::Menu) return true;
    if (state == GameState::FinishSuccess) PlayWin();
    else if (state == GameState::FinishFail) PlayFail();
    else Wait("a finish state");
    return false;
}

bool PanelDriver::PlayWin() {
    GameManager* manager = transcript_.Manager();
    FinishSuccessPanel* win = win_.Get();
    if (win == nullptr || !PanelFields::HasChart(*win)) {
        // Today's way until the win panel has its chart: what its end does, once no finish
        // interstitial is on screen.
        FallBack("the win panel has no chart: continuing from it directly");
        Wait("the finish interstitial to close");
        if (sub_ == 0 && !manager->IsInterstitialStarted()) {
            engine::Log::Info("play: continue from the win panel at {}", Now());
            manager->FullyFinishGameplay();
            sub_ = 1;
            progress_ = true;
        }
        return false;
    }
    auto* chart = PanelFields::Chart(*win);
    const std::optional<float> pin = PinOf(chart);
    if (pin) {
        if (lastPin_) swing_ = std::fabs(*pin - *lastPin_);
        lastPin_ = pin;
    }
    if (Shown(win, "FinishSuccessPanel") == nullptr) return false;
    if (!Thought(win) || queue_.TapUnderWay()) {
        Wait("the think time on the win panel");
        return false;
    }
    if constexpr (requires { PanelFields::RewardButton(*chart); }) {
        switch (sub_) {
        case 0:
            if (entry_.chart == ChartChoice::Decline) {
                if (TryTap("FinishSuccessPanel", "no-thanks button", PanelFields::NoThanksButton(*chart), "plan: decline the multiplier"))
                    sub_ = 2;
                return false;
            }
            if (!pin || !PinInside(*pin, entry_.aim, 2 * swing_)) {
                Wait(fmt::format("the pin inside the x{} band", entry_.aim));
                return false;
            }
            if (TryTap("FinishSuccessPanel", "reward button",
                       PanelFields::RewardButton(*chart), fmt::format("aim x{}, pin at {}", entry_.aim, Degrees(*pin))))
                sub_ = 1;
            return false;
        case 1:
            if (pin) engine::Log::Info("chart: pin stopped at {} (x{}) at {}", Degrees(*pin), PinBand(*pin), Now());
            stepAt_ = Unscaled();
            sub_ = AdOnScreen() ? 2 : 10;
            return false;
        case 10:
            // No video came: the chart is still live; decline after a think time.
            if (AdOnScreen()) {
                sub_ = 2;
                return false;
            }
            Wait("a think time after the reward tap brought no video");
            if (Unscaled() < stepAt_ + settings_.think) return false;
            if (!noVideoSaid_) {
                noVideoSaid_ = true;
                const auto reward = PanelFields::RewardButton(*chart);
                engine::Log::Info("chart: no video came; the reward button is {}interactable at {}",
                                  reward && *reward != nullptr && (*reward)->IsInteractable() ? "still " : "not ", Now());
            }
            if (TryTap("FinishSuccessPanel", "no-thanks button", PanelFields::NoThanksButton(*chart), "no video came"))
                sub_ = 2;
            return false;
        case 2: {
            auto* progression = PanelFields::Progression(*win);
            if (progression == nullptr || !IsShownOf(progression)) {
                Wait("the progression panel or the menu");
                return false;
            }
            if constexpr (requires { PanelFields::ClaimButton(*progression); }) {
                const auto claim = PanelFields::ClaimButton(*progression);
                const auto decline = PanelFields::NoThanks(*progression);
                if (!Active(claim) && !Active(decline)) {
                    Wait("the progression panel to finish or offer its claim");
                    return false;
                }
                if (entry_.claim ? TryTap("ProgressionPanel", "claim button", claim, "plan: claim the item")
                                 : TryTap("ProgressionPanel", "no-thanks button", decline, "plan: decline the item"))
                    sub_ = 3;
            }
            return false;
        }
        default:
            Wait("the menu after the win panel");
            return false;
        }
    }
    return false;
}

bool PanelDriver::PlayFail() {
    GameManager* manager = transcript_.Manager();
    FinishFailPanel* fail = fail_.Get();
    const std::optional<engine::Selectable*> retry = fail != nullptr ? PanelFields::RetryButton(*fail) : std::nullopt;
    if (!retry) {
        // Today's way until the fail panel has its buttons: what they do, at once.
        if (sub_ != 0) return false;
        FallBack("the fail panel has no buttons: leaving it directly");
        sub_ = 1;
        progress_ = true;
        if (entry_.fail == FailChoice::Skip) {
            engine::Log::Info("play: skip from the fail panel at {}", Now());
            manager->SkipLevel(false);
        } else {
            engine::Log::Info("play: retry from the fail panel at {}", Now());
            manager->RetryGameplay();
        }
        return false;
    }
    if (Shown(fail, "FinishFailPanel") == nullptr) return false;
    if (sub_ != 0) {
        Wait(entry_.fail == FailChoice::Wait ? "the fail countdown to retry" : "the menu after the fail panel");
        return false;
    }
    if (entry_.fail == FailChoice::Wait) {
        engine::Log::Info("fail: left to the countdown at {}", Now());
        sub_ = 1;
        progress_ = true;
        return false;
    }
    if (!Thought(fail)) {
        Wait("the think time on the fail panel");
        return false;
    }
    const bool skip = entry_.fail == FailChoice::Skip;
    if (TryTap("FinishFailPanel", skip ? "skip button" : "retry button", skip ? PanelFields::SkipButton(*fail) : retry,
               skip ? "plan: skip the level" : "plan: retry"))
        sub_ = 1;
    return false;
}

} // namespace App
