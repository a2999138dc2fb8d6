#pragma once

#include "app/InputQueue.h"
#include "app/PlayPlan.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Selectable;
} // namespace engine
class GameManager;
class UIManager;
class UIPanel;
class MenuPanel;
class FinishSuccessPanel;
class FinishFailPanel;
class StorePanel;
class StoreItem;
class StorePageItem;
class StoreTab;
namespace MetaUpgrade {
class MetaUpgradeSystem;
namespace UI {
class MetaUpgradeButton;
class MetaUpgradeUI;
} // namespace UI
} // namespace MetaUpgrade
namespace Orvane::Optimisation::Popup_Reminder_City_Building {
class PopupReminderCityBuildingController;
}

namespace App {

class Transcript;

// Why a tap on `target` would not reach it now; empty when it would. A tap reaches a button
// that is active and enabled, interactable (its own flag and every canvas group above it),
// visible (no canvas group above it at alpha 0), past a no-thanks fade-in, and the top-most hit
// of the event system's ray cast at its rectangle's centre (or a child of it is). `centre`
// receives that point in screen pixels.
std::string TapRefusal(const engine::Selectable* target, engine::Vector2& centre);

// Why the driver would not act on the city map now; empty when it would. It acts only while
// the current map's container is on, its side's panel is shown, the UI camera is on and no
// new-maps screen is up (its blocker takes every tap during the move to the next map).
std::string MapRefusal(MetaUpgrade::MetaUpgradeSystem& system);

// Plays everything outside the run the way a player would, through taps on the panels'
// buttons: the menu's actions and the start tap, the win panel's chart and the progression
// bar, the fail panel's choice and the offline popup. It only reads the game (state, panels,
// buttons, the wallet, ads on screen) and writes taps into the input queue. After a panel shows
// it waits the think time; it never taps while an ad is on screen.
class PanelDriver {
public:
    struct Settings {
        // Seconds of unscaled time after a panel shows before a tap.
        double think = 0.6;
        // Seconds of unscaled time between try-again taps at the offline popup.
        double retryEvery = 2;
    };

    PanelDriver(Transcript& transcript, InputQueue& queue, Settings settings);
    // A new visit of the menu with `entry`'s actions still to do, then the start tap.
    void BeginMenu(const PlanEntry& entry);
    // One look in the menu; true once the game has left the menu for the run.
    bool PlayMenu();
    // The finish panels of `entry`; call once the run reached FinishSuccess or FinishFail.
    void BeginFinish(const PlanEntry& entry);
    // One look at the finish panels; true once the game is back in the menu.
    bool PlayFinish();
    // One look at what may cover the menu: the city map (driven by the entry's map policy),
    // the reminder's popup (its reminder choice) and the new-maps screen (waited out). True
    // once none of them is on screen. The menu's own steps call it first; the host calls it
    // on the way back to the menu, with the entry whose run just ended.
    bool PlayOverlays();

    // Something moved on since the last call (a tap, a panel or a state): the watchdog restarts.
    bool TakeProgress();
    // What the driver waits for now.
    const std::string& Waiting() const { return waiting_; }

private:
    // The menu's steps; the finish panels keep theirs in sub_.
    enum class Step { Idle, MenuAction, Start, StartSent, OfflinePopup };

    // Handles found once after load.
    void Resolve();
    UIPanel* Shown(UIPanel* panel, std::string_view name);
    bool Thought(const UIPanel* panel) const;
    // The menu once it is shown and thought about; null, waiting, before.
    MenuPanel* ThoughtMenu();
    bool AdOnScreen() const;
    // Queues a tap when the target can take it; logs the tap, or the refusal when it changes.
    bool TryTap(std::string_view panel, std::string_view button, const engine::Selectable* target, std::string_view why);
    void Wait(std::string what);
    // Once per reason: a step the game's content cannot serve (no city map) is skipped.
    void FallBack(const std::string& what);

    bool PlaySettings();
    bool PlayStore();
    // True on `tab`'s page; else a tap on the tab.
    bool GoToTab(StorePanel& store, StoreTab& tab, std::string_view why);
    bool PlayBoost();
    void PlayStart();
    bool PlayOfflinePopup();
    bool PlayWin();
    bool PlayFail();
    bool PlayMapAction(bool isAngel);
    // The city map, open; the reminder's popup, shown.
    void PlayMap(MetaUpgrade::MetaUpgradeSystem& system);
    void PlayReminder(Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController& reminder);
    // A step's tap on the open side's panel.
    enum class TapResult { Tapped, Refused, Nothing };
    TapResult TapCreate(MetaUpgrade::UI::MetaUpgradeUI& panel);
    TapResult TapUpgrade(MetaUpgrade::UI::MetaUpgradeUI& panel, bool affordableOnly);
    TapResult TapVideo(MetaUpgrade::UI::MetaUpgradeUI& panel);
    // A tap on a building's `target` button, "#2 create", its reason "<lead>, price of wallet coins".
    bool TapBuilding(const MetaUpgrade::UI::MetaUpgradeButton& button, const engine::Ref<engine::Button>& target,
                     std::string_view action, std::string_view lead, int32_t price);
    // The map's close or switch button.
    bool TapControl(const engine::Ref<engine::Button>& control, std::string_view button, std::string_view why);

    Transcript& transcript_;
    InputQueue& queue_;
    Settings settings_;
    PlanEntry entry_;
    Step step_ = Step::Idle;
    size_t action_ = 0; // index into entry_.menu
    int sub_ = 0;       // the current action's own step
    double stepAt_ = 0; // unscaled time the current sub-step began
    std::string waiting_ = "nothing";
    bool progress_ = false;
    std::string lastRefusal_;
    std::set<std::string> fellBack_;

    engine::Ref<UIManager> ui_;
    engine::Ref<MenuPanel> menu_;
    engine::Ref<FinishSuccessPanel> win_;
    engine::Ref<FinishFailPanel> fail_;
    engine::Ref<StorePanel> store_;
    // Unscaled time each panel was last seen shown (the think time counts from there).
    struct Seen {
        engine::Ref<UIPanel> panel;
        bool shown = false;
        double since = 0;
    };
    std::vector<Seen> seen_;
    // The win panel's chart: the pin's last angle and its swing in one frame.
    std::optional<float> lastPin_;
    float swing_ = 0;
    bool noVideoSaid_ = false;
    // The store visit: the tab and group of the random unlock, its side and price, the
    // group's last winner before the tap, and the tab of the selection.
    engine::Ref<StoreTab> buyTab_;
    engine::Ref<StorePageItem> buyGroup_;
    bool buyAngel_ = true;
    int32_t buyPrice_ = 0;
    engine::Ref<StoreItem> buyWinner_;
    engine::Ref<StoreTab> selectTab_;

    // The screens over the menu, found once with the panels.
    engine::Ref<MetaUpgrade::MetaUpgradeSystem> map_;
    engine::Ref<Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController> reminder_;
    // The map's controls: the buttons the content binds to its Close and Swap.
    engine::Ref<engine::Button> closeControl_;
    engine::Ref<engine::Button> swapControl_;
    bool overlaysFound_ = false;
    // One stay of the map on screen, from its opening to its close (a switch of side or a
    // move to the next map stays within it).
    struct MapVisit {
        bool active = false;
        size_t step = 0;      // index into entry_.map.buy
        bool swapped = false;
        // The close-up the driver opened, and whether it bought there.
        engine::Ref<MetaUpgrade::UI::MetaUpgradeButton> closeUp;
        bool closeUpBought = false;
        // An "all" step: the side and map index it began on.
        bool allBegun = false;
        bool allAngel = true;
        int32_t allIndex = 0;
        bool adSeen = false;
        bool closing = false;
    };
    MapVisit visit_;
    int mapOpenings_ = 0;       // visits begun, so a menu action knows its tap opened the map
    int mapActionOpenings_ = 0; // the count when the menu action tapped
    double mapReadySince_ = -1; // unscaled time the map began to take taps; -1 while it does not
    double mapSettleAt_ = 0;    // unscaled time the last tap's effect has settled
    double popupSince_ = -1;    // unscaled time the reminder's popup showed, or its no-thanks appeared
    bool popupNoThanksSeen_ = false;
};

// The pin's band for a z angle in degrees (taken as z - 360 above 180): 8, 4, 2 or 1.
int PinBand(float degrees);
// Whether the pin at `degrees` lies `margin` degrees or more inside the band of `aim`.
bool PinInside(float degrees, int aim, float margin);
// The pin angle in (-180, 180].
float PinAngle(float degrees);

} // namespace App
