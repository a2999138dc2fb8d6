/*
 * Works the game's menu, store, city map and finish panels by tapping their real buttons through
 * the input queue. After BeginMenu or BeginFinish has set a plan entry, PlayMenu or PlayFinish is
 * called over and over; a call does what it can at once and returns false until its part is over.
 * Where it stands is kept in `step_`, `action_`, `sub_` and `visit_`, and a step moves on only
 * when TryTap has really queued its tap. Resolve finds the scene's objects and times the panels,
 * and Wait records what is being waited for.
 */
#include "app/PanelDriver.h"

#include "app/Transcript.h"
#include "app/TranscriptText.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/text/NumberText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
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
#include "game/liveops/NewMapsScreenHook.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "retention/reminder/PopupReminderCityBuildingController.h"
#include "retention/reminder/PopupReminderCityBuildingScreen.h"
#include "game/ui/PointMultiplyChart.h"
#include "game/ui/ProgressionPanel.h"
#include "game/ui/SettingsPopup.h"

#include <cmath>
#include <type_traits>
#include <fmt/format.h>

namespace App {
namespace {

using Reminder = Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController;

// Think times, retry gaps and settle times all run on this clock, so a changed game time scale
// neither stretches nor freezes them.
double Unscaled() { return engine::Time::UnscaledTimeAsDouble(); }

// The map's close or switch control: the first button the content binds to `method` of the map
// system.
engine::Button* ControlOf(const MetaUpgrade::MetaUpgradeSystem& system, std::string_view method) {
    // Inactive buttons are searched too, so the control is found while the map that holds it is
    // closed. The binding must point at this very system, so a "Close" bound to another object
    // does not match.
    for (engine::Button* candidate : engine::FindAll<engine::Button>(engine::Include::Inactive))
        for (const auto& binding : candidate->onClick.Bindings())
            if (binding.target.Get() == &system && binding.method == method) return candidate;
    return nullptr;
}

std::string Degrees(float value) { return fmt::format("{:.1f}°", value); }

// The selectable behind a field: a button or toggle itself, or the one on a scene object.
template <class T>
engine::Selectable* SelectableOf(const engine::Ref<T>& field) {
    // A null field gives null on either branch. TapRefusal turns that into "the button is not
    // set", so callers can pass the result on unchecked.
    T* target = field.Get();
    if constexpr (std::is_base_of_v<engine::Selectable, T>) return target;
    else return target != nullptr ? target->template GetComponent<engine::Selectable>() : nullptr;
}

// Whether a popup or sub-panel is shown.
template <class T>
bool IsShownOf(const T* part) {
    return part && part->IsShown();
}

// Tells only whether the control is there and enabled. Whether it is interactable, covered or
// faded out is left to TapRefusal at the moment of the tap.
bool Active(const engine::Selectable* target) {
    return target != nullptr && target->Owner().IsActiveInHierarchy() && target->IsActiveAndEnabled();
}

// A null target or one that is not a toggle reads as off, because the cast then yields null.
bool IsOn(const engine::Selectable* target) {
    const auto* toggle = dynamic_cast<const engine::Toggle*>(target);
    return toggle != nullptr && toggle->IsOn();
}

// The pin's angle, read from the chart's pin when it has one.
std::optional<float> PinOf(const UI::PointMultiplyChart* chart) {
    const AutoAnimation* pin = chart != nullptr ? chart->pin.Get() : nullptr;
    if (pin == nullptr) return std::nullopt;
    return PinAngle(pin->Owner().EulerAngles().z);
}

} // namespace

// --- the pin's bands ------------------------------------------------------------------------

float PinAngle(float degrees) {
    // Folds any angle into the range above -180 up to 180, with 0 as the middle of the chart. fmod
    // keeps the sign, hence the added turn: 350 becomes -10, -350 becomes 10 and 190 becomes -170.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    return z > 180.0f ? z - 360.0f : z;
}

// The multiplier under the pin, the same on both sides of the middle. Exactly 15 still counts as 8
// and exactly 30 as 4, but exactly 45 is already 1; -20 gives 4.
int PinBand(float degrees) {
    const float z = PinAngle(degrees);
    const float a = std::fabs(z);
    if (a <= 15) return 8;
    if (a <= 30) return 4;
    if (a < 45) return 2;
    return 1;
}

// Whether the pin is in the band of `aim` and at least `margin` degrees away from its edges. With
// a margin of 2, x4 accepts more than 17 and up to 28 degrees. The x4 and x2 bands are 15 degrees
// wide, so a margin of 7.5 or more leaves nothing of them. An aim other than 8, 4, 2 or 1 is never
// inside.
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
    // An empty answer means that a tap at `centre` reaches the button; otherwise the text says
    // what is in the way. `centre` is written only after the visibility and interactable checks
    // have passed, so use it only with an empty answer.
    if (target == nullptr) return "the button is not set";
    const engine::Object& object = target->Owner();
    if (!object.IsActiveInHierarchy() || !target->IsActiveAndEnabled()) return "hidden (inactive)";
    // The walk starts at the button itself and goes up to the root, because an invisible group or
    // a running fade-in on a parent hides the button just as well. A group with any alpha above 0
    // passes.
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
    // Uses the middle of the rectangle rather than the object's origin, which lies elsewhere when
    // the pivot is off centre. The point goes from local to world space and then through the
    // canvas's event camera to screen pixels.
    const engine::Vector3 world = object.TransformPoint(engine::Vector3(local.Center().x, local.Center().y, 0));
    centre = engine::RectUtility::WorldToScreenPoint(engine::RectUtility::EventCameraOf(&object), world);
    const std::vector<engine::UiRaycastHit> hits = engine::EventSystem::RaycastAll(centre);
    if (hits.empty() || hits.front().object == nullptr)
        return fmt::format("nothing takes a tap at ({:.0f}, {:.0f})", centre.x, centre.y);
    const engine::Object* top = hits.front().object;
    // The first hit has to be the button's own object or something below it, such as its label.
    // Anything else in front would take the tap instead.
    if (top != &object && !top->IsChildOf(object)) return fmt::format("covered by '{}'", top->Name());
    return {};
}

PanelDriver::PanelDriver(Transcript& transcript, InputQueue& queue, Settings settings)
    : transcript_(transcript), queue_(queue), settings_(settings) {}

// Run first by PlayMenu, PlayFinish and PlayOverlays, so the show times and references are up to
// date before a step looks at them. A panel's change between shown and hidden restarts its clock
// and counts as progress.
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
    // The search repeats until the map system or the UIManager exists. A scene with a UIManager
    // but no map thus ends it with `map_` null, which PlayMapAction handles.
    if (!overlaysFound_) {
        // The screens over the menu live in the game scene with the panels (each may be absent).
        map_ = engine::Ref<MetaUpgrade::MetaUpgradeSystem>(engine::FindFirst<MetaUpgrade::MetaUpgradeSystem>(engine::Include::Inactive));
        reminder_ = engine::Ref<Reminder>(engine::FindFirst<Reminder>(engine::Include::Inactive));
        if (map_ != nullptr) {
            closeControl_ = engine::Ref<engine::Button>(ControlOf(*map_, "Close"));
            swapControl_ = engine::Ref<engine::Button>(ControlOf(*map_, "Swap"));
        }
        overlaysFound_ = map_ != nullptr || engine::FindFirst<UIManager>() != nullptr;
    }
    if (ui_ != nullptr) return;
    UIManager* ui = engine::FindFirst<UIManager>();
    if (ui == nullptr) return;
    ui_ = engine::Ref<UIManager>(ui);
    menu_ = ui->menuPanel;
    win_ = ui->finishSuccessPanel;
    fail_ = ui->finishFailPanel;
    store_ = ui->storePanel;
    // Panels start out as not shown. One that is already up is noted as a change by the next
    // Resolve and gets its full think time from there.
    for (const engine::Ref<UIPanel>& panel : ui->allPanels) seen_.push_back({panel, false, 0});
}

// Passes the panel through only while it is shown. Otherwise it notes the reason to wait and
// returns null, so callers may hand in a null panel and simply return.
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

// The menu once it is shown and its think time is over, else null with the reason already noted.
// The cast is sound because Shown returns the very pointer it was given.
MenuPanel* PanelDriver::ThoughtMenu() {
    MenuPanel* menu = static_cast<MenuPanel*>(Shown(menu_.Get(), "MenuPanel"));
    if (menu == nullptr) return nullptr;
    if (!Thought(menu)) {
        Wait("the think time in the menu");
        return nullptr;
    }
    return menu;
}

// With a think time of 1.5 s, a panel seen to show at 20.0 may be tapped from 21.5. A panel that
// is not in the UIManager's list has no recorded show time and counts as thought about.
bool PanelDriver::Thought(const UIPanel* panel) const {
    for (const Seen& seen : seen_)
        if (seen.panel.Get() == panel) return seen.shown && Unscaled() >= seen.since + settings_.think;
    return true;
}

bool PanelDriver::AdOnScreen() const { return engine::AdsManager::PendingShows() > 0; }

void PanelDriver::Wait(std::string what) {
    if (what != waiting_) waiting_ = std::move(what);
}

// The set remembers each text, so a fallback met on call after call is logged only once.
void PanelDriver::FallBack(const std::string& what) {
    if (fellBack_.insert(what).second) engine::Log::Info("play: {}", what);
}

// Reading clears the flag: a second call without a new step in between returns false.
bool PanelDriver::TakeProgress() {
    const bool progressed = progress_;
    progress_ = false;
    return progressed;
}

// The way to a tap for every step here. True means the tap is queued, not that the game has
// reacted: the press and release follow over the next two Submits, which is why steps check
// TapUnderWay before they go on. On false nothing was queued, and the caller stays in its step to
// try again.
bool PanelDriver::TryTap(std::string_view panel, std::string_view button, const engine::Selectable* target,
                         std::string_view why) {
    Wait(fmt::format("the {} {} to take a tap", panel, button));
    if (queue_.ScreenBusy()) return false;
    if (AdOnScreen()) {
        Wait("the ad on screen to close");
        return false;
    }
    engine::Vector2 centre;
    const std::string refusal = TapRefusal(target, centre);
    if (!refusal.empty()) {
        const std::string line = fmt::format("{} {}: {}", panel, button, refusal);
        // A button refused for the same reason on a hundred calls gives one line. A queued tap
        // clears the memory, so the same refusal is reported again afterwards.
        if (line != lastRefusal_) {
            lastRefusal_ = line;
            engine::Log::Info("tap missed: {} at {}", line, Now());
        }
        return false;
    }
    lastRefusal_.clear();
    // The result can be ignored: Tap refuses only while the screen is busy, and that was ruled out
    // above with nothing queued since.
    queue_.Tap(centre);
    progress_ = true;
    // Later waits count from here: the think times within the settings and the store, and the gap
    // between two try-again taps.
    stepAt_ = Unscaled();
    if (why.empty()) engine::Log::Info("tap: {} {} at {}", panel, button, Now());
    else engine::Log::Info("tap: {} {} ({}) at {}", panel, button, why, Now());
    return true;
}

// --- the menu -------------------------------------------------------------------------------

void PanelDriver::BeginMenu(const PlanEntry& entry) {
    // Start of a new entry, before PlayMenu is called for it. The three counters restart together,
    // since a `sub_` left from an earlier action would enter the first new one midway.
    entry_ = entry;
    step_ = Step::MenuAction;
    action_ = 0;
    sub_ = 0;
    progress_ = true;
}

// Returns true once the game has left the menu with the plan's actions done. Until then each call
// clears whatever covers the menu, then works on the current action, the start button or the
// offline popup.
bool PanelDriver::PlayMenu() {
    Resolve();
    GameManager* manager = transcript_.Manager();
    if (manager == nullptr) return false;
    // Outside the menu state nothing is tapped. The answer is true only if the plan had reached
    // its start; with menu actions still open or the offline popup being handled it stays false.
    if (manager->CurrentGameState() != GameState::Menu) return step_ == Step::StartSent || step_ == Step::Start;
    // Whatever covers the menu first (a map that opened by itself, the reminder's popup).
    if ((step_ == Step::MenuAction || step_ == Step::Start) && !PlayOverlays()) return false;
    if (step_ == Step::MenuAction) {
        // With the list used up, or empty from the beginning, the same call falls through to
        // PlayStart below.
        if (action_ >= entry_.menu.size()) {
            step_ = Step::Start;
            sub_ = 0;
        } else {
            bool done = false;
            switch (entry_.menu[action_]) {
            case MenuAction::Settings: done = PlaySettings(); break;
            case MenuAction::Store: done = PlayStore(); break;
            case MenuAction::Boost: done = PlayBoost(); break;
            case MenuAction::MapAngel: done = PlayMapAction(true); break;
            case MenuAction::MapDevil: done = PlayMapAction(false); break;
            }
            if (done) {
                // `sub_` goes back to 0 with every action, because each one counts its own steps
                // from there.
                ++action_;
                sub_ = 0;
                progress_ = true;
            }
            return false;
        }
    }
    if (step_ == Step::Start) PlayStart();
    else if (step_ == Step::StartSent) {
        // The tap is down and up; the game leaves the menu, or the offline popup holds it.
        if (queue_.TapUnderWay()) return false;
        const auto* blocker = Orvane::Distribution::PlaneModeController::Instance();
        if (blocker != nullptr && blocker->IsPopupShown()) {
            engine::Log::Info("offline: start held by the offline popup at {}", Now());
            step_ = Step::OfflinePopup;
            // The first try-again tap comes `retryEvery` seconds after the popup was noticed, not
            // at once.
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

// Taps the start button and leaves the rest to the StartSent step. The extra wait applies only
// after the offline popup, when `sub_` is 1: with a think time of 2 s and the popup gone at 30,
// the new tap comes from 32 on.
void PanelDriver::PlayStart() {
    MenuPanel* menu = ThoughtMenu();
    if (menu == nullptr) return;
    if (Unscaled() < stepAt_ + (sub_ > 0 ? settings_.think : 0)) {
        Wait("the think time in the menu");
        return;
    }
    if (TryTap("MenuPanel", "start button", SelectableOf(menu->startButton), "plan: start the run"))
        step_ = Step::StartSent;
}

// Taps try-again until the popup is gone, then sends PlayMenu back to the start button. TryTap
// renews `stepAt_`, so the gap runs from the last queued tap, while a refused tap is tried again
// on the next call.
bool PanelDriver::PlayOfflinePopup() {
    auto* blocker = Orvane::Distribution::PlaneModeController::Instance();
    if (blocker == nullptr || !blocker->IsPopupShown()) {
        engine::Log::Info("offline: popup gone, starting again at {}", Now());
        step_ = Step::Start;
        sub_ = 1; // a think time before the new start tap
        stepAt_ = Unscaled();
        progress_ = true;
        return true;
    }
    Wait("the next try-again tap");
    if (Unscaled() < stepAt_ + settings_.retryEvery) return false;
    if (TryTap("offline popup", "try-again button", SelectableOf(blocker->_popupTryAgainButton),
               "offline: try the connection"))
        progress_ = true;
    return false;
}

// Flips the vibration once and the sound twice, so the sound ends as it began while the vibration
// stays changed. Cases 1, 3, 5 and 7 tap; 2, 4 and 6 log the state. MenuPanel must count as shown
// all the while, or the steps pause.
bool PanelDriver::PlaySettings() {
    MenuPanel* menu = ThoughtMenu();
    if (menu == nullptr) return false;
    const SettingsPopup* popup = menu->settingsPopup.Get();
    // Nothing is read or tapped until the last tap's release has been handed over, so the log
    // lines below describe the state after the flip.
    if (queue_.TapUnderWay()) return false;
    auto reportVibration = [this] {
        const bool on = transcript_.Manager()->IsVibrationEnabled();
        engine::Log::Info("settings: vibration {}, stored {} at {}", on ? "on" : "off", on ? 1 : 0, Now());
    };
    // The sound as the player hears it, and what the settings switch stored.
    auto reportSound = [] {
        const AudioManager* audio = AudioManager::Instance();
        const char* key = AudioManager::SoundEnabledKey;
        // A key that was never stored prints as "unset", which keeps it apart from a stored 0.
        engine::Log::Info("settings: sound {}, stored {} at {}", audio != nullptr && audio->Enabled() ? "on" : "off",
                          engine::Prefs::HasKey(key) ? std::to_string(engine::Prefs::GetInt(key)) : std::string("unset"),
                          Now());
    };
    switch (sub_) {
    case 0:
        if (TryTap("MenuPanel", "settings button", SelectableOf(menu->settingsButton), "plan: settings")) ++sub_;
        return false;
    case 1:
        if (!IsShownOf(popup)) {
            Wait("the settings popup to show");
            return false;
        }
        // Counted from the tap on the settings button, not from the moment the popup appeared.
        if (Unscaled() < stepAt_ + settings_.think) {
            Wait("the think time in the settings");
            return false;
        }
        if (const engine::Selectable* toggle = SelectableOf(popup->vibrationToggle);
            TryTap("SettingsPopup", "vibration toggle", toggle,
                   fmt::format("plan: flip vibration, {} now", IsOn(toggle) ? "on" : "off")))
            ++sub_;
        return false;
    case 2:
        reportVibration();
        // Counting up before the fall through makes the log line appear once: if the next tap is
        // refused, the following call enters at the tap and not at the report. Cases 4 and 6 do
        // the same.
        ++sub_;
        [[fallthrough]];
    case 3:
        if (TryTap("SettingsPopup", "sound toggle", SelectableOf(popup->soundToggle), "plan: flip sound")) ++sub_;
        return false;
    case 4:
        reportSound();
        ++sub_;
        [[fallthrough]];
    case 5:
        if (TryTap("SettingsPopup", "sound toggle", SelectableOf(popup->soundToggle), "plan: flip sound back")) ++sub_;
        return false;
    case 6:
        reportSound();
        ++sub_;
        [[fallthrough]];
    case 7:
        if (TryTap("SettingsPopup", "close button", SelectableOf(popup->closeButton), "plan: settings done")) ++sub_;
        return false;
    default:
        // A popup that is hidden counts as closed and ends the action.
        if (IsShownOf(popup)) {
            Wait("the settings popup to close");
            return false;
        }
        return true;
    }
}

// One tap on the rewarded button, then a wait until no video is pending. A hidden button ends the
// action without a tap, and so does a tap that brings no video, since only a pending one is waited
// for.
bool PanelDriver::PlayBoost() {
    MenuPanel* menu = ThoughtMenu();
    if (menu == nullptr) return false;
    const engine::Selectable* boost = SelectableOf(menu->rewardedButton);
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

std::string CellId(const StoreItem& cell) {
    const CustomizableItemData* data = cell.CustomizableData();
    return data != nullptr ? data->id : cell.Owner().Name();
}

// Looks at the mark's own active flag, not at its parents, so a cell on a page that is not open
// can be judged too. PickCell depends on that when it compares tabs.
bool Selected(const StoreItem& cell) {
    const engine::Object* mark = cell.pickImage.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

// The cell to select in a group: its first unlocked cell that is not selected yet, else its
// first unlocked one; null without any.
StoreItem* PickCell(const StorePageItem* group) {
    // With cells locked, selected, unlocked it returns the third. If only the selected one is
    // unlocked it returns that one, and the caller can tell with Selected.
    if (group == nullptr) return nullptr;
    StoreItem* pick = nullptr;
    for (const engine::Ref<StoreItem>& ref : group->StoreItems()) {
        StoreItem* cell = ref.Get();
        if (cell == nullptr || !cell->IsUnlocked()) continue;
        if (!Selected(*cell)) return cell;
        if (pick == nullptr) pick = cell;
    }
    return pick;
}

} // namespace

// True only if the tab's page is already the current one. The call that taps still returns false;
// a later call sees the switch, so the caller never goes on with the old page.
bool PanelDriver::GoToTab(StorePanel& store, StoreTab& tab, std::string_view why) {
    if (store.CurrentStoreScrollItem() == tab.StoreScrollItem()) return true;
    TryTap("StorePanel", fmt::format("tab {}", TabName(tab, tab.Owner().Name())), SelectableOf(tab.tabButton), why);
    return false;
}

// The store visit: the random unlock of the first tab whose shown group is a coin group with a
// locked cell that a balance covers (angel coins first), the roulette, then the selection of an
// unlocked cell of another page through its tab, and the close button.
bool PanelDriver::PlayStore() {
    // The steps kept in `sub_`, in the usual order of a visit. They can jump back to Opened when
    // the chosen tab or group is no longer there, and ahead to Close when there is nothing to buy
    // or select.
    enum : int { Open = 0, Opened, ToBuyTab, Buy, Roulette, ToSelectTab, SelectCell, Close, Closing };
    StorePanel* store = store_.Get();
    if (sub_ == Open) {
        MenuPanel* menu = ThoughtMenu();
        if (menu == nullptr) return false;
        if (TryTap("MenuPanel", "store button", SelectableOf(menu->storeButton), "plan: store")) sub_ = Opened;
        return false;
    }
    if (queue_.TapUnderWay()) return false;
    if (Shown(store, "StorePanel") == nullptr) {
        // A hidden store ends the action only after the close button was tapped and the menu is
        // back. In any other step it is just waited for.
        if (sub_ == Closing) return menu_ != nullptr && menu_->IsShown(); // closed: back in the menu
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
    // Treats a tab without a scroll item as missing, so the loops below may use StoreScrollItem()
    // of whatever it returns.
    auto tabOf = [](const engine::Ref<StoreTab>& ref) -> StoreTab* {
        StoreTab* tab = ref.Get();
        return tab != nullptr && tab->StoreScrollItem() != nullptr ? tab : nullptr;
    };
    switch (sub_) {
    case Opened: {
        // Cleared before every search, because Opened can be entered again and an old choice must
        // not survive a search that finds nothing.
        buyTab_ = nullptr;
        const int32_t angel = Coin::GetAngelCoin(), devil = Coin::GetDemonCoin();
        for (const engine::Ref<StoreTab>& ref : store->StoreTabs()) {
            StoreTab* tab = tabOf(ref);
            StorePageItem* group = tab != nullptr ? tab->StoreScrollItem()->TargetPageItem() : nullptr;
            const StoreItemGroup* data = group != nullptr ? group->StoreItemGroup() : nullptr;
            if (data == nullptr || !data->IsCoinGroup() || group->GetLockedItemCount() == 0) continue;
            // One wallet has to cover the price alone: at a price of 100, 60 angel and 60 demon
            // coins do not add up to a purchase.
            if (angel < data->unlockPrice && devil < data->unlockPrice) continue;
            buyTab_ = engine::Ref<StoreTab>(tab);
            buyGroup_ = engine::Ref<StorePageItem>(group);
            // Angel coins are used whenever they suffice, even if the other wallet holds more. The
            // flag later picks the button, and the price goes into the log line.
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
        if (GoToTab(*store, *tab, "plan: the page with an affordable random unlock")) sub_ = Buy;
        return false;
    }
    case Buy: {
        StorePageItem* group = buyGroup_.Get();
        if (group == nullptr || store->CurrentStorePageItem() != group) {
            sub_ = Opened; // the shown group changed under us: look again
            return false;
        }
        const engine::Selectable* button =
            SelectableOf(buyAngel_ ? store->unlockRandomAngelButton : store->unlockRandomDevilButton);
        // The winner as it was before the tap. The Roulette step waits until the group names
        // another one, so the moment before the draw begins is not taken for its end. It is read
        // again with each retry.
        buyWinner_ = engine::Ref<StoreItem>(group->RouletteWinner());
        if (TryTap("StorePanel", buyAngel_ ? "random-unlock angel button" : "random-unlock devil button", button,
                   fmt::format("plan: a random unlock for {} {} coins", buyPrice_, CoinsOf(buyAngel_))))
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
        // Forgets any earlier choice, so the tab is picked from the state after the purchase.
        selectTab_ = nullptr;
        stepAt_ = Unscaled(); // a look at the prize before the next tap
        sub_ = ToSelectTab;
        return false;
    }
    case ToSelectTab: {
        // The tab is chosen once and then kept while later calls try to reach it; choosing anew
        // each time could change the target between taps.
        if (selectTab_ == nullptr) {
            // Another page than the purchase's (or the current one when nothing was bought), with
            // an unlocked cell in its shown group; one that is not selected yet comes first.
            const StoreScrollItem* bought = buyTab_ != nullptr ? buyTab_->StoreScrollItem() : store->CurrentStoreScrollItem();
            StoreTab* fallback = nullptr;
            for (const engine::Ref<StoreTab>& ref : store->StoreTabs()) {
                StoreTab* tab = tabOf(ref);
                if (tab == nullptr || tab->StoreScrollItem() == bought) continue;
                const StoreItem* pick = PickCell(tab->StoreScrollItem()->TargetPageItem());
                if (pick == nullptr) continue;
                if (!Selected(*pick)) {
                    selectTab_ = engine::Ref<StoreTab>(tab);
                    break;
                }
                // Remembers the first tab whose only unlocked cells are already selected. It is
                // used only if no tab offers a cell that is still unselected.
                if (fallback == nullptr) fallback = tab;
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
        if (GoToTab(*store, *tab, "plan: the page of the item to select")) sub_ = SelectCell;
        return false;
    }
    case SelectCell: {
        // Picks again from the page now shown, so a retry after a refused tap goes by the current
        // state of the cells.
        const StoreItem* pick = PickCell(store->CurrentStorePageItem());
        if (pick == nullptr) {
            engine::Log::Info("store: no unlocked item on the shown page to select at {}", Now());
            sub_ = Close;
            return false;
        }
        if (TryTap("StorePanel", fmt::format("cell {}", CellId(*pick)), SelectableOf(pick->itemButton),
                   Selected(*pick) ? "plan: select it again, the page's only unlocked item" : "plan: select an unlocked item"))
            sub_ = Close;
        return false;
    }
    case Close: {
        if (TryTap("StorePanel", "close button", SelectableOf(store->closeButton), "plan: store done")) sub_ = Closing;
        return false;
    }
    default:
        Wait("the store to close");
        return false;
    }
}

// --- the finish panels ----------------------------------------------------------------------

void PanelDriver::BeginFinish(const PlanEntry& entry) {
    // Start of a new entry, before PlayFinish is called for it. Without the pin's old angle the
    // first reading on the next chart yields no swing, instead of a jump measured from the last
    // panel.
    entry_ = entry;
    sub_ = 0;
    lastPin_.reset();
    swing_ = 0;
    noVideoSaid_ = false;
    progress_ = true;
    step_ = Step::Idle;
}

// Returns true as soon as the game is back in the menu state, however far the steps below have
// come. In a state that is neither menu nor finish it only waits.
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

// `sub_` is 0 while choosing between reward and no-thanks, 1 right after the reward tap, 10 if no
// video came, 2 on the progression panel and 3 when only the menu is left to wait for.
bool PanelDriver::PlayWin() {
    FinishSuccessPanel* win = win_.Get();
    const UI::PointMultiplyChart* chart = win != nullptr ? win->pointMultiplyChart.Get() : nullptr;
    const std::optional<float> pin = PinOf(chart);
    if (pin) {
        // How far the pin moved since the last call. It is measured even before the panel may be
        // tapped, so a speed is known by the time the aim is checked.
        if (lastPin_) swing_ = std::fabs(*pin - *lastPin_);
        lastPin_ = pin;
    }
    if (Shown(win, "FinishSuccessPanel") == nullptr) return false;
    if (chart == nullptr) {
        Wait("the FinishSuccessPanel chart");
        return false;
    }
    if (!Thought(win) || queue_.TapUnderWay()) {
        Wait("the think time on the win panel");
        return false;
    }
    switch (sub_) {
    case 0:
        if (entry_.chart == ChartChoice::Decline) {
            if (TryTap("FinishSuccessPanel", "no-thanks button", SelectableOf(chart->noThanksButton),
                       "plan: decline the multiplier"))
                sub_ = 2;
            return false;
        }
        // The press comes one frame and the release two frames after this reading, so two swings
        // are kept clear of the band's edges. A pin moving 3 degrees a call gives a margin of 6,
        // and x8 is tapped only within 9 degrees of the middle.
        if (!pin || !PinInside(*pin, entry_.aim, 2 * swing_)) {
            Wait(fmt::format("the pin inside the x{} band", entry_.aim));
            return false;
        }
        if (TryTap("FinishSuccessPanel", "reward button", SelectableOf(chart->rewardButton),
                   fmt::format("aim x{}, pin at {}", entry_.aim, Degrees(*pin))))
            sub_ = 1;
        return false;
    case 1:
        // Reached after the release, so the logged band shows where the pin really came to rest
        // compared with the aim.
        if (pin) engine::Log::Info("chart: pin stopped at {} (x{}) at {}", Degrees(*pin), PinBand(*pin), Now());
        stepAt_ = Unscaled();
        sub_ = AdOnScreen() ? 2 : 10;
        return false;
    case 10:
        // No video came: the chart is still live; decline after a think time.
        if (AdOnScreen()) {
            // The video came late after all: go on as if it had started right after the tap.
            sub_ = 2;
            return false;
        }
        Wait("a think time after the reward tap brought no video");
        if (Unscaled() < stepAt_ + settings_.think) return false;
        // The no-thanks tap below may be refused for many calls; the flag keeps this line to one
        // per finish.
        if (!noVideoSaid_) {
            noVideoSaid_ = true;
            const engine::Selectable* reward = SelectableOf(chart->rewardButton);
            engine::Log::Info("chart: no video came; the reward button is {}interactable at {}",
                              reward != nullptr && reward->IsInteractable() ? "still " : "not ", Now());
        }
        if (TryTap("FinishSuccessPanel", "no-thanks button", SelectableOf(chart->noThanksButton), "no video came"))
            sub_ = 2;
        return false;
    case 2: {
        // The panel may never show. The wait then ends through PlayFinish, which returns true once
        // the game is in the menu.
        const UI::Panels::ProgressionPanel* progression = win->progressionPanel.Get();
        if (!IsShownOf(progression)) {
            Wait("the progression panel or the menu");
            return false;
        }
        const engine::Selectable* claim = SelectableOf(progression->claimButton);
        const engine::Selectable* decline = SelectableOf(progression->noThanks);
        // With neither button active the panel is still playing or has nothing to offer, and
        // tapping now would only log refusals.
        if (!Active(claim) && !Active(decline)) {
            Wait("the progression panel to finish or offer its claim");
            return false;
        }
        if (entry_.claim ? TryTap("ProgressionPanel", "claim button", claim, "plan: claim the item")
                         : TryTap("ProgressionPanel", "no-thanks button", decline, "plan: decline the item"))
            sub_ = 3;
        return false;
    }
    default:
        Wait("the menu after the win panel");
        return false;
    }
}

// Makes one choice and then waits for the state to change; `sub_` is 1 once it is made. Leaving
// the panel to its countdown counts as a choice too, made without a tap or think time.
bool PanelDriver::PlayFail() {
    FinishFailPanel* fail = fail_.Get();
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
    if (TryTap("FinishFailPanel", skip ? "skip button" : "retry button",
               SelectableOf(skip ? fail->skipButton : fail->retryButton), skip ? "plan: skip the level" : "plan: retry"))
        sub_ = 1;
    return false;
}


// --- the city map, the reminder's popup and the new-maps screen ---------------------------------

namespace {

using MetaUpgrade::MetaUpgradeSystem;
using MetaUpgrade::UI::MetaUpgradeButton;
using MetaUpgrade::UI::MetaUpgradeUI;

// The buttons' choices refresh half a second after a purchase, and the close-up offers its
// choice half a second after it opened (the map's own unscaled delays); the tap lands a few
// frames after it is queued.
constexpr double kMapRefresh = 0.5 + 0.1;

const char* SideOf(bool isAngel) { return isAngel ? "angel" : "devil"; }

// Looks only at whether the button's object is active. A button that is shown but cannot be
// pressed is still an offer here, and TryTap refuses it later.
bool ButtonOn(const engine::Ref<engine::Button>& button) {
    return button != nullptr && button->Owner().IsActiveInHierarchy();
}

bool Up(const engine::Ref<NewMapsScreenHook>& screen) {
    return screen != nullptr && screen->Owner().IsActiveInHierarchy();
}

// A single active map container or shown upgrade panel, of either side, is enough. While the map
// opens or closes and only part of it is up, it still counts as covering the menu.
bool MapOnScreen(MetaUpgradeSystem& system) {
    for (const std::vector<MetaUpgrade::Map>* maps : {&system.mapsAngel, &system.mapsDevil})
        for (const MetaUpgrade::Map& map : *maps)
            if (map.container != nullptr && map.container->IsActiveInHierarchy()) return true;
    for (const engine::Ref<MetaUpgradeUI>* panel : {&system.metaUpgradeUIAngel, &system.metaUpgradeUIDevil})
        if (*panel != nullptr && (*panel)->IsShown()) return true;
    return false;
}

bool PopupOnScreen(const Reminder& reminder) {
    const auto* screen = reminder.popupReminderCityBuildingScreen.Get();
    return screen != nullptr && screen->Owner().IsActiveInHierarchy();
}

int32_t IndexOf(const MetaUpgradeSystem& system, bool isAngel) { return isAngel ? system.angelMapIndex : system.devilMapIndex; }

// "#2": the building's place on its map.
std::string Number(const MetaUpgrade::Building& building) {
    // The place follows from the building's address within its map's vector, so `building` must be
    // the element itself and not a copy. The third element gives "#3".
    const MetaUpgrade::Map* map = building.GetMap();
    return map != nullptr ? fmt::format("#{}", &building - map->buildings.data() + 1) : std::string("#?");
}

// A building without a map counts as the devil side, for the wallet as well as for the log text.
bool AngelOf(const MetaUpgrade::Building& building) { return building.GetMap() != nullptr && building.GetMap()->isAngel; }

// The building whose `field` button is shown at the lowest next price (the first of equals),
// optionally only among those its side's wallet covers; null when none.
struct Offer {
    MetaUpgradeButton* button = nullptr;
    int32_t price = 0;
};
// `field` names the button to look at, so one scan serves both create and upgrade. Buildings
// without a next price are left out.
Offer Cheapest(MetaUpgradeUI& panel, engine::Ref<engine::Button> MetaUpgradeButton::*field, bool affordableOnly) {
    Offer cheapest;
    for (MetaUpgradeButton* button : panel.Buttons()) {
        if (button->building == nullptr || !ButtonOn(button->*field)) continue;
        const std::optional<int32_t> price = button->building->NextPrice();
        if (!price || (affordableOnly && *price > Wallet(AngelOf(*button->building)))) continue;
        // Strictly lower, so equals keep their order: prices 50, 30, 30 pick the second button.
        // With a wallet of 40 and `affordableOnly` set, the 50 has already been dropped.
        if (cheapest.button == nullptr || *price < cheapest.price) cheapest = {button, *price};
    }
    return cheapest;
}

} // namespace

// An empty answer promises that the shown side has an open map and a shown panel, which PlayMap
// then uses without asking again. The lists are checked for being empty before CurrentMap is
// called.
std::string MapRefusal(MetaUpgradeSystem& system) {
    if (Up(system.newMapsScreen)) return "the new-maps screen is up";
    if (system.mapsAngel.empty() || system.mapsDevil.empty()) return "the map system has no maps";
    const MetaUpgrade::Map& map = system.CurrentMap();
    if (map.container == nullptr || !map.container->IsActiveInHierarchy()) return "the map is closed";
    const MetaUpgradeUI* panel = (system.IsAngel() ? system.metaUpgradeUIAngel : system.metaUpgradeUIDevil).Get();
    if (panel == nullptr || !panel->IsShown()) return fmt::format("the {} panel is hidden", SideOf(system.IsAngel()));
    if (system.UICamera == nullptr || !system.UICamera->IsActiveAndEnabled()) return "the UI camera is off";
    return {};
}

// True only when nothing covers the menu. The new-maps screen comes first, then the reminder, then
// the map, and each call deals with just the first one found.
bool PanelDriver::PlayOverlays() {
    Resolve();
    MetaUpgradeSystem* system = map_.Get();
    if (system != nullptr && Up(system->newMapsScreen)) {
        // The blocker takes every tap until the move to the next map is over.
        mapReadySince_ = -1;
        Wait("the new-maps screen to go");
        return false;
    }
    if (Reminder* reminder = reminder_.Get(); reminder != nullptr && PopupOnScreen(*reminder)) {
        PlayReminder(*reminder);
        return false;
    }
    // Negative means no popup is timed. Resetting it here gives the next popup a fresh think time.
    popupSince_ = -1;
    popupNoThanksSeen_ = false;
    if (system != nullptr && MapOnScreen(*system)) {
        PlayMap(*system);
        return false;
    }
    if (visit_.active) progress_ = true;
    // The map has closed, so the visit's progress is dropped and the next opening goes through the
    // plan's map steps from the first.
    visit_ = {};
    mapReadySince_ = -1;
    return true;
}

// Opens one side's map from the menu and then waits for the visit to be over. The visit itself is
// played by PlayOverlays, which PlayMenu calls first and which keeps this from running while the
// map is up.
bool PanelDriver::PlayMapAction(bool isAngel) {
    MenuPanel* menu = static_cast<MenuPanel*>(Shown(menu_.Get(), "MenuPanel"));
    if (sub_ == 0) {
        if (menu == nullptr) return false;
        const engine::Selectable* open = SelectableOf(isAngel ? menu->heavenButton : menu->hellButton);
        // Without a map system the action counts as done, so the plan goes on instead of waiting
        // for a map that cannot open.
        if (map_ == nullptr) {
            FallBack("the game scene has no city map: map not visited");
            return true;
        }
        if (!Thought(menu) || queue_.TapUnderWay()) {
            Wait("the think time in the menu");
            return false;
        }
        // The count before the tap. If it was 2, PlayMap raises it to 3 on opening, and the next
        // call that gets through to here finds the map opened and closed again.
        mapActionOpenings_ = mapOpenings_;
        if (TryTap("MenuPanel", isAngel ? "heaven button" : "hell button", open,
                   fmt::format("plan: the {} map", SideOf(isAngel))))
            sub_ = 1;
        return false;
    }
    // The overlays drive the map while it is open; back here once it has closed.
    if (queue_.TapUnderWay() || mapOpenings_ == mapActionOpenings_) {
        Wait(fmt::format("the {} map to open", SideOf(isAngel)));
        return false;
    }
    return true;
}

void PanelDriver::PlayReminder(Reminder& reminder) {
    using Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingScreen;
    // The reference needs no check: PlayOverlays calls this only after PopupOnScreen found the
    // screen set and active.
    PopupReminderCityBuildingScreen& screen = *reminder.popupReminderCityBuildingScreen.Get();
    if (popupSince_ < 0) {
        popupSince_ = Unscaled();
        progress_ = true;
    }
    if (queue_.TapUnderWay()) {
        Wait("the tap on the reminder");
        return;
    }
    if (entry_.reminder == ReminderChoice::Skip) {
        // Its no-thanks button appears a while after the popup: only once it has, a tap.
        const auto* view = screen.noThanksButton != nullptr
                               ? screen.noThanksButton->Owner().GetComponent<Orvane::Kit::AbstractAnimationView>()
                               : nullptr;
        if (!screen.ShowedNoThanks() || (view != nullptr && view->IsPlaying())) {
            Wait("the reminder's no-thanks button to appear");
            return;
        }
        // For a skip the think time starts over when the button has finished appearing: popup at
        // 10, button ready at 13 and a think time of 2 s give a tap at 15.
        if (!popupNoThanksSeen_) {
            popupNoThanksSeen_ = true;
            popupSince_ = Unscaled();
        }
    }
    if (Unscaled() < popupSince_ + settings_.think) {
        Wait("the think time on the reminder");
        return;
    }
    // No step is recorded after the tap. If the popup is still up once the finger is released, the
    // next call simply taps again.
    if (entry_.reminder == ReminderChoice::Build)
        TryTap("reminder", "build button", SelectableOf(screen.buildButton), "plan: build");
    else
        TryTap("reminder", "no-thanks button", SelectableOf(screen.noThanksButton), "plan: skip");
}

// Plays one visit to the open map, a tap at a time: the buy list, the swap if planned, then the
// close button. Waiting for a tap, a video, the map's readiness and the think time comes before
// any choice, so choices are made on settled buttons.
void PanelDriver::PlayMap(MetaUpgradeSystem& system) {
    if (!visit_.active) {
        visit_ = {};
        visit_.active = true;
        // Counts openings, not calls, since `visit_.active` holds until the map has closed.
        // PlayMapAction compares against this number.
        ++mapOpenings_;
        mapReadySince_ = -1;
        progress_ = true;
    }
    if (queue_.TapUnderWay()) {
        Wait("the tap on the map");
        return;
    }
    if (AdOnScreen()) {
        visit_.adSeen = true;
        Wait("the video to end");
        return;
    }
    if (visit_.adSeen) {
        // The free level came with the video's end: its buttons refresh after it.
        visit_.adSeen = false;
        mapSettleAt_ = Unscaled() + kMapRefresh;
    }
    const std::string refusal = MapRefusal(system);
    if (!refusal.empty()) {
        // A map that was ready and is no longer, for instance during a move to the next one,
        // starts its think time again when it comes back.
        if (mapReadySince_ >= 0) progress_ = true;
        mapReadySince_ = -1;
        Wait(fmt::format("the map to take taps ({})", refusal));
        return;
    }
    if (mapReadySince_ < 0) {
        mapReadySince_ = Unscaled();
        progress_ = true;
    }
    // The later of the two moments counts: ready at 10, settled at 12.6 and a think time of 1 s
    // allow the next tap at 13.6.
    if (Unscaled() < std::max(mapReadySince_, mapSettleAt_) + settings_.think) {
        Wait("the think time on the map");
        return;
    }
    const bool isAngel = system.IsAngel();
    MetaUpgradeUI& panel = *(isAngel ? system.metaUpgradeUIAngel : system.metaUpgradeUIDevil).Get();

    if (system.IsInCloseUp()) {
        // The button whose upgrade tap opened the close-up, noted by TapUpgrade. It is null for a
        // close-up entered in another way, which is then left through the close button.
        MetaUpgradeButton* button = visit_.closeUp.Get();
        if (visit_.closeUpBought && !visit_.closing) {
            Wait("the close-up to close by itself");
            return;
        }
        if (!visit_.closing && button != nullptr && button->building != nullptr && ButtonOn(button->createButton)) {
            // The price only goes into the log text, so the 0 used when none is known does not
            // affect the tap.
            if (TapBuilding(*button, button->createButton, "create", "in the close-up",
                            button->building->NextPrice().value_or(0))) {
                visit_.closeUpBought = true;
                mapSettleAt_ = Unscaled();
            }
            return;
        }
        // Nothing to buy here, or the visit is ending: the close button leaves the close-up.
        if (TapControl(closeControl_, "close",
                       visit_.closing ? "leave the close-up" : "the close-up offers no create; leave it")) {
            visit_.closeUp = nullptr;
            mapSettleAt_ = Unscaled();
        }
        return;
    }
    // Outside a close-up the noted button is stale. TapUpgrade's settle time keeps calls from
    // getting here right after its tap, when the button is still needed.
    visit_.closeUp = nullptr;
    visit_.closeUpBought = false;

    const std::vector<MapStep>& steps = entry_.map.buy;
    if (!visit_.closing && visit_.step < steps.size()) {
        const MapStep step = steps[visit_.step];
        // A refused tap is tried again; a step with nothing to tap says so and the list goes on.
        auto settle = [&](TapResult result, std::string_view why) {
            // Refused leaves the step as it is; both other results move on, so each entry of the
            // list ends with one tap or one log line.
            if (result == TapResult::Refused) return;
            if (result == TapResult::Nothing)
                engine::Log::Info("plan: map step {}: nothing to tap ({}) at {}", MapStepName(step), why, Now());
            ++visit_.step;
            progress_ = true;
        };
        switch (step) {
        case MapStep::Create: settle(TapCreate(panel), "no create button shown"); return;
        // Without the wallet limit, so the cheapest upgrade shown is tapped even if its price is
        // above the balance. The All step below does limit its upgrades.
        case MapStep::Upgrade: settle(TapUpgrade(panel, false), "no upgrade button shown"); return;
        case MapStep::Video: settle(TapVideo(panel), "no reward button shown"); return;
        case MapStep::All: {
            if (!visit_.allBegun) {
                visit_.allBegun = true;
                visit_.allAngel = isAngel;
                // The side and index at the start tell later calls whether the map has changed:
                // begun on index 1, the step is over once that side's index reads 2.
                visit_.allIndex = IndexOf(system, isAngel);
            }
            auto done = [&] {
                ++visit_.step;
                visit_.allBegun = false;
                progress_ = true;
            };
            // The map it began on is complete: moved on to the next map, or still shown.
            if (IndexOf(system, visit_.allAngel) != visit_.allIndex) {
                engine::Log::Info("plan: map step all: {} map {} bought out, now on map {} at {}", SideOf(visit_.allAngel),
                                  visit_.allIndex, IndexOf(system, visit_.allAngel), Now());
                done();
                return;
            }
            if (system.CurrentMap().IsComplete()) {
                engine::Log::Info("plan: map step all: {} map {} bought out at {}", SideOf(visit_.allAngel), visit_.allIndex,
                                  Now());
                done();
                return;
            }
            // Any create button shown goes before the upgrades, whatever the prices.
            TapResult result = TapCreate(panel);
            if (result == TapResult::Nothing) result = TapUpgrade(panel, true);
            // A tap or a refusal keeps the step, so it goes on buying call after call. It ends
            // only when neither kind is on offer or the map is complete.
            if (result != TapResult::Nothing) return;
            engine::Log::Info("plan: map step all: nothing affordable offered at {}", Now());
            done();
            return;
        }
        }
        return;
    }
    if (!visit_.closing && entry_.map.swap && !visit_.swapped) {
        if (TapControl(swapControl_, "switch", fmt::format("plan: swap to the {} map", SideOf(!isAngel)))) {
            visit_.swapped = true;
            // The buy list runs a second time, now on the other side's map. `swapped` stops a
            // second switch, so the visit closes after that.
            visit_.step = 0;
            mapReadySince_ = -1;
        }
        return;
    }
    // Stays set for the rest of the visit, so nothing more is bought. The close tap repeats on
    // later calls until the map is gone, leaving a close-up first if one is open.
    visit_.closing = true;
    TapControl(closeControl_, "close", "");
}

bool PanelDriver::TapBuilding(const MetaUpgradeButton& button, const engine::Ref<engine::Button>& target,
                              std::string_view action, std::string_view lead, int32_t price) {
    // The button must have a building. Cheapest passes over buttons without one, and the close-up
    // branch of PlayMap checks it before calling.
    const MetaUpgrade::Building& building = *button.building;
    const bool angel = AngelOf(building);
    return TryTap("map", fmt::format("{} {}", Number(building), action), SelectableOf(target),
                  fmt::format("{}, {} of {} {} coins", lead, price, Wallet(angel), CoinsOf(angel)));
}

// Nothing means that no create button is offered, Refused that one is but could not be tapped now.
// Callers end their step on the first and try again on the second.
PanelDriver::TapResult PanelDriver::TapCreate(MetaUpgradeUI& panel) {
    const Offer cheapest = Cheapest(panel, &MetaUpgradeButton::createButton, false);
    if (cheapest.button == nullptr) return TapResult::Nothing;
    if (!TapBuilding(*cheapest.button, cheapest.button->createButton, "create", "cheapest", cheapest.price))
        return TapResult::Refused;
    // Keeps the next choice from being made on buttons that do not yet show this purchase.
    mapSettleAt_ = Unscaled() + kMapRefresh;
    return TapResult::Tapped;
}

PanelDriver::TapResult PanelDriver::TapUpgrade(MetaUpgradeUI& panel, bool affordableOnly) {
    const Offer cheapest = Cheapest(panel, &MetaUpgradeButton::upgradeButton, affordableOnly);
    if (cheapest.button == nullptr) return TapResult::Nothing;
    if (!TapBuilding(*cheapest.button, cheapest.button->upgradeButton, "upgrade", "cheapest next level", cheapest.price))
        return TapResult::Refused;
    // Noted only after the tap was queued, for the close-up branch of PlayMap, which buys with
    // this button's create control.
    visit_.closeUp = engine::Ref<MetaUpgradeButton>(cheapest.button);
    visit_.closeUpBought = false;
    // The close-up offers its choice half a second after it opened.
    mapSettleAt_ = Unscaled() + kMapRefresh;
    return TapResult::Tapped;
}

// Takes the first reward button in the panel's order, as there is no price to compare. If that one
// is refused the scan stops there, and later buttons are not tried in its place.
PanelDriver::TapResult PanelDriver::TapVideo(MetaUpgradeUI& panel) {
    for (MetaUpgradeButton* button : panel.Buttons()) {
        if (button->building == nullptr || !ButtonOn(button->rewardButton)) continue;
        if (!TryTap("map", Number(*button->building) + " video", SelectableOf(button->rewardButton),
                    fmt::format("plan: a level for the \"{}\" video", MetaUpgradeButton::RewardedPlacement))) {
            return TapResult::Refused;
        }
        // No refresh time is added yet: PlayMap sets it when the video has ended, as the level
        // comes only then.
        mapSettleAt_ = Unscaled();
        return TapResult::Tapped;
    }
    return TapResult::Nothing;
}

// A control that Resolve did not find is null and is refused as not set, so a missing button leads
// to a logged refusal and no tap.
bool PanelDriver::TapControl(const engine::Ref<engine::Button>& control, std::string_view button, std::string_view why) {
    return TryTap("map", button, control.Get(), why);
}

} // namespace App
