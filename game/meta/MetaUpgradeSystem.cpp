/*
 * Runs the city map: opens and closes a side, sells building levels, shows and saves them, and
 * moves a finished map on to the next. MetaInit ties the current map of both sides to its panel
 * and save list and has to run before anything is shown or bought. After that, button events reach
 * UnlockItemID, which takes the payment and leaves the visible part and the save to CreateUpgrade.
 * isOpen_, isAngel_ and upgradeState_ describe what is on screen; several delayed calls test them
 * again, because the player may have closed or switched the map meanwhile.
 */
#include "game/meta/MetaUpgradeSystem.h"

#include "game/camera/CameraController.h"
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/liveops/AmbientSfxController.h"
#include "game/liveops/NewMapsScreenHook.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/player/PlayerController.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/wallet/Coin.h"

#include "foundation/kit/Collections.h"
#include "foundation/kit/HapticController.h"
#include "foundation/kit/SceneObjects.h"
#include "foundation/utilities/SaveManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <exception>
#include <limits>
#include <string>

ENGINE_TYPE(MetaUpgrade::MetaUpgradeSystem, "MetaUpgrade.MetaUpgradeSystem", engine::Component, FIELD(mapsAngel),
            FIELD(mapsDevil), FIELD(newMapsScreen), FIELD(cameraConfetti), FIELD(switchButtonImage),
            FIELD(buttonCanvas), FIELD(angelSwitch), FIELD(devilSwitch), FIELD(currencyPanel),
            FIELD(metaUpgradeUIDevil), FIELD(metaUpgradeUIAngel), FIELD(cameraController), FIELD(uiManager),
            FIELD(UICamera), METHOD(ShowAngel), METHOD(ShowDevil), METHOD(Close), METHOD(Swap),
            METHOD(DebugGoToNextMap));

namespace MetaUpgrade {

namespace {

using Ambient = Orvane::Optimisation::AmbientSfx::AmbientSfxController;
using Pellarin::Utilities::SaveManager;

// All waits are in seconds. The delayed calls that use them are marked unscaled; the intervals
// inside tween sequences are not.
constexpr float ShowMapAgainDelay = 0.5f;
constexpr float ShowButtonsDelay = 1.0f;
constexpr float ShowNoDelayButtonsDelay = 0.5f;
constexpr float RefreshButtonsDelay = 0.5f;
constexpr float CloseUpExitDelay = 0.4f;
constexpr float MoveCheckDelay = 1.0f;
constexpr float CloseUpAutoExitDelay = 3.5f;
constexpr float CloseUpMoveCheckDelay = 0.5f;
constexpr double AfterConfettiWait = 0.25;
constexpr double AfterCameraConfettiWait = 2.0;

std::string Now() { return engine::Time::GameTimeText(); }
const char* SideName(bool isAngel) { return isAngel ? "angel" : "devil"; }
const char* CoinName(bool isAngel) { return isAngel ? "angel" : "demon"; }

const char* CauseName(MetaUpgradeSystem::OpenCause cause) {
    using Cause = MetaUpgradeSystem::OpenCause;
    switch (cause) {
    case Cause::MenuButton: return "the menu button";
    case Cause::ByItself: return "by itself";
    case Cause::Reminder: return "the reminder";
    case Cause::Switch: return "the switch";
    case Cause::Move: return "the move";
    // Leaves the switch for the shared text below, which also answers for a value outside the
    // enum.
    case Cause::Call: break;
    }
    return "called";
}

int32_t BalanceOf(bool isAngel) { return isAngel ? Coin::GetAngelCoin() : Coin::GetDemonCoin(); }

// Returns the save class's own list by reference, so a write through it is what the next SaveClass
// stores.
std::vector<engine::Vector2Int>& SaveListOf(bool isAngel) {
    return isAngel ? MetaUpgradeSave::UpgradeSaveAngel : MetaUpgradeSave::UpgradeSaveDevil;
}

// The stored index grows by one, except at the limit of an int, where it stays.
int32_t NextIndex(int32_t index, const char* side) {
    // Tested before the addition, because overflowing a signed int is undefined.
    if (index == std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("MetaUpgradeSystem: the {} map index is at its limit and stays there", side);
        return index;
    }
    return index + 1;
}

// "#1 1/3, #2 0/2": each building's level of its count.
std::string LevelsOf(const Map& map) {
    std::string text;
    for (size_t i = 0; i < map.buildings.size(); ++i)
        text += fmt::format("{}#{} {}/{}", i == 0 ? "" : ", ", i + 1, map.buildings[i].Level, map.buildings[i].maxLevel);
    return text.empty() ? "no buildings" : text;
}

// What each building's button offers now: create and its price, upgrade, video, or none.
std::string ChoicesOf(const Map& map) {
    std::string text;
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        const Building& building = map.buildings[i];
        std::string choice = "none";
        // Asked first, so PriceAt below only gets a level index inside the levels and does not
        // throw for a finished building.
        if (building.IsComplete()) {
            choice = "complete";
        } else if (const UI::MetaUpgradeButton* button = building.UIElement.Get()) {
            auto on = [](const engine::Ref<engine::Button>& b) { return b != nullptr && b->Owner().IsActiveSelf(); };
            if (on(button->createButton))
                choice = fmt::format("create {}", building.PriceAt(building.Level));
            else if (on(button->upgradeButton))
                choice = "upgrade";
            else if (on(button->rewardButton))
                choice = "video";
        }
        text += fmt::format("{}#{} {}", i == 0 ? "" : ", ", i + 1, choice);
    }
    return text.empty() ? "no buildings" : text;
}

} // namespace

const engine::AnalyticsProviders& MetaUpgradeSystem::AnalyticsProviders() {
    static const engine::AnalyticsProviders providers{1, 0, 3};
    return providers;
}

void MetaUpgradeSystem::OnFirstFrame() {
    initialized_ = false;
    ABTestController::ABStateUpdated.Add(this, &MetaUpgradeSystem::ChangeState);
    MetaInit();
}

// The event is static, so a handler left behind would be called on a destroyed component.
void MetaUpgradeSystem::OnDestroy() { ABTestController::ABStateUpdated.Remove(this, &MetaUpgradeSystem::ChangeState); }

// initialized_ turns true only at the end of MetaInit, so an initialisation that threw is tried
// again at the next state change; after a successful one this does nothing.
void MetaUpgradeSystem::ChangeState(ABTestState) {
    if (!initialized_) MetaInit();
}

// The stored index grows by one with each move regardless of how many maps there are, so it is not
// a position in the list. Where a position is needed, it is worked out from the map's address. The
// list must not be empty, which MetaInit checks.
Map& MetaUpgradeSystem::CurrentAngelMap() { return Orvane::Kit::Collections::GetLooped(mapsAngel, angelMapIndex); }
Map& MetaUpgradeSystem::CurrentDevilMap() { return Orvane::Kit::Collections::GetLooped(mapsDevil, devilMapIndex); }
Map& MetaUpgradeSystem::CurrentMap() { return isAngel_ ? CurrentAngelMap() : CurrentDevilMap(); }

// Throws instead of returning null, so callers use the result without a test.
UI::MetaUpgradeUI* MetaUpgradeSystem::PanelOf(bool isAngel) const {
    UI::MetaUpgradeUI* panel = isAngel ? metaUpgradeUIAngel.Get() : metaUpgradeUIDevil.Get();
    if (panel == nullptr)
        throw engine::ReferenceError(std::string("MetaUpgradeSystem: no ") + (isAngel ? "angel" : "devil") + " panel");
    return panel;
}

// A scene without the test hub counts as switched off, here and in AmbientOn.
bool MetaUpgradeSystem::NewMapsOn() {
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    return hub != nullptr && hub->NewMaps();
}

bool MetaUpgradeSystem::AmbientOn() {
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    return hub != nullptr && hub->AmbientSfx();
}

// Null means that the caller goes on without the screen. The flag keeps the error to one line per
// component, although a single move asks several times.
NewMapsScreenHook* MetaUpgradeSystem::Screen() {
    if (NewMapsScreenHook* screen = newMapsScreen.Get()) return screen;
    if (!missingScreenLogged_) {
        missingScreenLogged_ = true;
        engine::Log::Error("MetaUpgradeSystem: no new-maps screen is set; the maps move on without it");
    }
    return nullptr;
}

void MetaUpgradeSystem::SetUICameraOn(bool on) {
    if (UICamera != nullptr) UICamera->SetEnabled(on);
}

// Copies the pose once; the UI camera does not follow by itself, so this is called at each change
// between the overview and the close-up.
void MetaUpgradeSystem::PlaceUICamera(const engine::Object& pose) {
    if (UICamera != nullptr) UICamera->Owner().SetPositionAndRotation(pose.Position(), pose.Rotation());
}

// Any link from the active gameplay to the character may be missing; the map still opens and
// closes then, with a warning.
void MetaUpgradeSystem::SetPlayerVisible(bool isVisible) {
    const GameplayController* gameplay = GameplayController::Active();
    const LevelController* levels = gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
    PlayerController* player = levels != nullptr ? levels->playerController.Get() : nullptr;
    if (player == nullptr) {
        engine::Log::Warning("MetaUpgradeSystem: no character to {}", isVisible ? "show" : "hide");
        return;
    }
    player->SetPlayerVisible(isVisible);
}

// The order matters. Initialize sets maxLevel, which RestoreLevels needs for its clamp, and the
// last loop needs both the restored levels and the buttons the buildings hold by then. It runs at
// the start and again after each move to a new map.
void MetaUpgradeSystem::MetaInit() {
    if (mapsAngel.empty() || mapsDevil.empty())
        throw engine::ContentError("MetaUpgradeSystem: each side needs at least one map");
    // Read back from the preferences each time, so a caller that changes an index has to store it
    // before calling.
    angelMapIndex = engine::Prefs::GetInt(AngelMapIndexKey, 0);
    devilMapIndex = engine::Prefs::GetInt(DevilMapIndexKey, 0);
    Map& angel = CurrentAngelMap();
    Map& devil = CurrentDevilMap();
    angel.Initialize();
    devil.Initialize();
    PanelOf(false)->InitUI(devil);
    PanelOf(true)->InitUI(angel);
    RestoreLevels(MetaUpgradeSave::UpgradeSaveAngel, angel);
    RestoreLevels(MetaUpgradeSave::UpgradeSaveDevil, devil);
    for (Map* map : {&devil, &angel}) {
        for (Building& building : map->buildings) {
            // A restored level takes the same path as a bought one, which brings the visible
            // building and the save list to the same level.
            if (building.Level != 0) CreateUpgrade(building, map->isAngel);
            // A complete building has nothing left to sell, so it gets no handlers.
            if (building.Level < building.maxLevel && building.UIElement != nullptr) {
                building.UIElement->createButtonClicked.Add(this, &MetaUpgradeSystem::UnlockItemID);
                building.UIElement->upgradeButtonClicked.Add(this, &MetaUpgradeSystem::OpenUpgrade);
            }
        }
    }
    initialized_ = true;
    engine::Log::Info("map: angel {} \"{}\" ({}): {}; devil {} \"{}\" ({}): {} at {}",
                      &angel - mapsAngel.data(), angel.container != nullptr ? angel.container->Name() : "",
                      angel.isByReference ? "reference" : "template", LevelsOf(angel), &devil - mapsDevil.data(),
                      devil.container != nullptr ? devil.container->Name() : "",
                      devil.isByReference ? "reference" : "template", LevelsOf(devil), Now());
}

// Brings the world, the save list and the panel in line with item.Level, which the caller has
// already set. The level shown has index Level - 1: Level 3 shows index 2, and Level 0 returns at
// once without saving. The item must belong to the side's current map, because its place in the
// save list is found by address in that map.
void MetaUpgradeSystem::CreateUpgrade(Building& item, bool isAngel) {
    const int32_t end = item.Level - 1;
    if (end < 0) return;
    Map& map = isAngel ? CurrentAngelMap() : CurrentDevilMap();
    if (item.IsReferenced) {
        // Switches on each part not shown yet. With ActivatedLevel -1 and end 2 these are parts 0,
        // 1 and 2; after a single purchase it is only the new one.
        for (int32_t i = item.ActivatedLevel + 1; i <= end && static_cast<size_t>(i) < item.buildings.size(); ++i) {
            const engine::Ref<engine::Object>& part = item.buildings[static_cast<size_t>(i)].buildingReference;
            if (part != nullptr) part->SetActive(true);
        }
        const engine::Ref<engine::Object>& part = item.buildings[static_cast<size_t>(end)].buildingReference;
        // A step of one level is animated and a larger jump simply appears. Restoring Level 3
        // gives 2 - (-1) = 3 and no animation; restoring Level 1 gives 0 - (-1) = 1 and is
        // animated like a purchase.
        if (end - item.ActivatedLevel <= 1 && part != nullptr) {
            // Scale and place are read before the part is shrunk to zero, since they are the
            // targets the tweens return to.
            const engine::Vector3 scale = part->LocalScale();
            const engine::Vector3 place = part->LocalPosition();
            part->SetLocalScale(engine::Vector3::Zero());
            engine::Tweens::NewSequence(*this)
                .Append(engine::Tweens::Scale(*part, scale, 0.6f))
                .AppendInterval(0.1f)
                .AppendCallback([part, place] {
                    // Lifts the part 5 units once it has grown, so the next tween can drop it back
                    // to its own height with a bounce. The part is tested because it may have been
                    // destroyed before this step runs.
                    if (part != nullptr) part->SetLocalPosition(place + engine::Vector3(0, 5, 0));
                })
                .Append(engine::Tweens::LocalMoveY(*part, place.y, 0.9f).Ease(engine::EaseKind::OutBounce));
        }
    } else {
        // One copy stands for the whole building in template mode, so the former level's copy goes
        // before the new one is spawned.
        if (item.activeSpawnedBuilding != nullptr) item.activeSpawnedBuilding->Destroy();
        const engine::Asset<engine::Template>& level = item.buildings[static_cast<size_t>(end)].buildingTemplate;
        if (level == nullptr)
            throw engine::ReferenceError("MetaUpgradeSystem: building " + std::to_string(item.ID) + " has no template for level " +
                                         std::to_string(end));
        item.activeSpawnedBuilding = &engine::Spawn(level->Root(), map.container.Get());
    }
    // Updated only now, because the loop and the animation test above compare against the old
    // value.
    item.ActivatedLevel = end;
    if (item.line != nullptr) item.line->SetActive(false);

    std::vector<engine::Vector2Int>& list = SaveListOf(isAngel);
    // The save list follows the order of the buildings, so the position comes from the address and
    // not from the ID. The list is grown first if it ends before that position.
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        if (&map.buildings[i] != &item) continue;
        if (list.size() <= i) list.resize(i + 1);
        list[i] = {item.ID, item.Level};
    }
    // During a close-up the panel's buttons are left alone; Hide brings them back when the
    // close-up ends.
    if (!upgradeState_) {
        UI::MetaUpgradeUI* panel = PanelOf(isAngel);
        panel->HideButtons();
        // The panel may be destroyed within the half second, so the delayed call holds a Ref and
        // tests it.
        engine::Ref<UI::MetaUpgradeUI> shown(panel);
        engine::Tweens::DelayedCall(*this, RefreshButtonsDelay, [shown] {
            if (shown != nullptr) shown->ShowButtons();
        }).Unscaled();
    }
    SaveManager::SaveClass<MetaUpgradeSave>();
}

// Handles the purchase event of the buttons. buyAmount is the price the button showed, and 0
// stands for a watched video, which needs no balance. The level goes up before CreateUpgrade is
// called, because both the part shown and the saved value are taken from it.
void MetaUpgradeSystem::UnlockItemID(Building* building, int32_t buyAmount) {
    if (building == nullptr || building->GetMap() == nullptr) {
        engine::Log::Error("Doesnt find");
        return;
    }
    // Keeps Level from passing maxLevel if a request arrives for a building that is already
    // complete.
    if (building->IsComplete()) return;
    const bool isAngel = building->GetMap()->isAngel;
    // The buttons priced this level when they were shown; the balance may have changed since.
    if (buyAmount > 0 && BalanceOf(isAngel) < buyAmount) {
        engine::Log::Warning("MetaUpgradeSystem: building {} costs {} but the {} balance is {}; nothing bought",
                             building->ID, buyAmount, isAngel ? "angel" : "demon", BalanceOf(isAngel));
        return;
    }
    building->Level += 1;
    // The last level is bought: with maxLevel 3, the third purchase makes Level 3, nothing is left
    // to offer, and the button goes.
    if (building->Level >= building->maxLevel && building->UIElement != nullptr) {
        building->UIElement->createButtonClicked.Remove(this, &MetaUpgradeSystem::UnlockItemID);
        PanelOf(isAngel)->DestroyButton(building->UIElement.Get());
    }
    if (currencyPanel == nullptr) throw engine::ReferenceError("MetaUpgradeSystem: no currency panel");
    // Read before the coins are taken, for the log line that shows the balance going from one
    // value to the other.
    const int32_t before = BalanceOf(isAngel);
    if (isAngel)
        currencyPanel->DecreaseAngelCoin(buyAmount, true);
    else
        currencyPanel->DecreaseDevilCoin(buyAmount, true);
    CreateUpgrade(*building, isAngel);
    const Map& map = *building->GetMap();
    // The distance from the first building plus one, since the log counts buildings from 1.
    const auto number = building - map.buildings.data() + 1;
    if (buyAmount > 0)
        engine::Log::Info("map: #{} level {}/{} for {} {} coins, {} -> {}; saved at {}", number, building->Level,
                          building->maxLevel, buyAmount, CoinName(isAngel), before, BalanceOf(isAngel), Now());
    else
        engine::Log::Info("map: #{} level {}/{} for the \"{}\" video; saved at {}", number, building->Level,
                          building->maxLevel, UI::MetaUpgradeButton::RewardedPlacement, Now());
    // Blocks the screen at once when this purchase completes the map, because the move itself
    // starts only after one of the delays below.
    if (ShouldTransitionToNextMap())
        if (NewMapsScreenHook* screen = Screen()) screen->SetBlockerEnabled();
    if (!upgradeState_) {
        // With no close-up to leave, only the check for a move remains, one second later.
        engine::Tweens::NewSequence(*this).AppendInterval(MoveCheckDelay).AppendCallback([this] { TryMoveToNextMap(); });
    } else {
        // One close-up sequence at a time, so a full close always reaches the live one.
        tween_.Kill(false);
        tween_ = engine::Tweens::NewSequence(*this)
                     .AppendInterval(CloseUpAutoExitDelay)
                     .AppendCallback([this] {
                         // The player may have left the close-up during the wait. Hide(false)
                         // without an open close-up closes the whole map, so it must not run then.
                         if (!upgradeState_) return;
                         engine::Log::Info("map: close-up closes by itself after the purchase at {}", Now());
                         Hide(false);
                     })
                     .AppendInterval(CloseUpMoveCheckDelay)
                     .AppendCallback([this] { TryMoveToNextMap(); });
    }
}

// Aims the close-up camera from the position of the empty plot, which still serves as the anchor
// after CreateUpgrade has switched the plot off; a building without one cannot be opened.
void MetaUpgradeSystem::OpenUpgrade(Building* building) {
    if (building == nullptr || building->GetMap() == nullptr || building->line == nullptr) {
        engine::Log::Error("MetaUpgradeSystem: a close-up without its building");
        return;
    }
    const Map& map = *building->GetMap();
    if (cameraController != nullptr) {
        cameraController->ActivateMetaCameraClosed(building->line->Position() + map.upgradeCameraOffset,
                                                   map.upgradeCameraRotation);
        if (cameraController->metaCameraInside != nullptr) PlaceUICamera(cameraController->metaCameraInside->Owner());
    }
    // From here on a purchase takes the close-up path, and Hide(false) leaves the close-up instead
    // of closing the map.
    upgradeState_ = true;
    // Hides the buttons on the map; the one that was clicked brings its own offer back after its
    // delay.
    PanelOf(map.isAngel)->HideButtons();
    engine::Log::Info("map: close-up of #{} at {}", building - map.buildings.data() + 1, Now());
}

// Only the side on screen counts; the other side may be unfinished.
bool MetaUpgradeSystem::ShouldTransitionToNextMap() { return NewMapsOn() && CurrentMap().IsComplete(); }

// Several delayed calls can arrive for the same finished map, one from each late purchase or slow
// opening. The flag keeps them from starting a second move while one runs.
void MetaUpgradeSystem::TryMoveToNextMap() {
    if (NewMapsOn() && !isTransitioningToNewMap && ShouldTransitionToNextMap()) MoveToNextMap();
}

// Moves on whether or not the map is complete, unlike TryMoveToNextMap.
void MetaUpgradeSystem::DebugGoToNextMap() { MoveToNextMap(); }

void MetaUpgradeSystem::MoveToNextMap() { StartSequence(MoveToNextMapSteps()); }

// Plays the confetti on the finished map, covers it with clouds, and only behind them changes the
// index, clears the progress and sets up the next map, so the exchange is not seen. The panel
// returns once the clouds have gone. A failure at any step ends in the block at the bottom, which
// gives the screen back.
engine::Sequence MetaUpgradeSystem::MoveToNextMapSteps() {
    // Fixed for the whole sequence, because isAngel_ is shared state that could change during the
    // waits.
    const bool side = isAngel_;
    bool failed = false;
    try {
        isTransitioningToNewMap = true;
        if (NewMapsScreenHook* screen = Screen()) screen->SetBlockerEnabled();
        engine::Log::Info("map: move ({}): blocker on at {}", SideName(side), Now());
        co_await CurrentMap().PlayConfetti(*this);
        co_await engine::WaitSeconds(AfterConfettiWait);
        PlayCameraConfetti();
        co_await engine::WaitSeconds(AfterCameraConfettiWait);
        if (NewMapsScreenHook* screen = Screen()) co_await screen->ShowClouds(side);
        engine::Log::Info("map: move ({}): clouds cover the map at {}", SideName(side), Now());
        // Ends the old view behind the clouds: the close-up if one is open, otherwise the whole
        // map. ShowPanel below opens the new map on the same side.
        Hide(false);
        if (side)
            angelMapIndex = NextIndex(angelMapIndex, "angel");
        else
            devilMapIndex = NextIndex(devilMapIndex, "devil");
        // Stored before MetaInit, which reads both indexes back from the preferences; without this
        // the old map would return.
        engine::Prefs::SetInt(AngelMapIndexKey, angelMapIndex);
        engine::Prefs::SetInt(DevilMapIndexKey, devilMapIndex);
        // Has to come before MetaInit too: RestoreLevels then finds empty lists and each building
        // starts at level 0.
        ClearProgress();
        engine::Log::Info("map: move ({}): index {} saved (angel {}, devil {}); progress cleared on both sides at {}",
                          SideName(side), side ? angelMapIndex : devilMapIndex, angelMapIndex, devilMapIndex, Now());
        // Stays false until MetaInit reaches its end, so ChangeState can try again if it throws.
        initialized_ = false;
        MetaInit();
        ShowPanel(side, OpenCause::Move, "new map");
        if (NewMapsScreenHook* screen = Screen()) co_await screen->Hide(side);
        // ShowPanel has left the UI camera off and this side's panel unshown; both come on only
        // now that the clouds are gone.
        UI::MetaUpgradeUI* panel = PanelOf(side);
        panel->ShowPanel();
        SetUICameraOn(true);
        panel->ShowButtons();
        isTransitioningToNewMap = false;
        engine::Log::Info("map: move ({}): clouds gone, blocker off; {} panel: {} at {}", SideName(side), SideName(side),
                          ChoicesOf(CurrentMap()), Now());
        const std::vector<Map>& maps = side ? mapsAngel : mapsDevil;
        // Reports the place in the list, not the stored index, which may be larger than the number
        // of maps.
        const auto position = static_cast<int32_t>(&(side ? CurrentAngelMap() : CurrentDevilMap()) - maps.data());
        engine::OrvanePlume::TrackCustomEvent(UnlockMapEvent, {{"is_angel", side}, {"map_index", position}}, {},
                                              AnalyticsProviders());
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        failed = true;
    }
    if (failed) {
        // A move that stopped half-way must not leave the screen blocked.
        isTransitioningToNewMap = false;
        // Takes the reference directly, since a missing screen needs no further error at this
        // point.
        if (NewMapsScreenHook* screen = newMapsScreen.Get()) {
            try {
                // Hide can fail in two ways: a rejected promise is swallowed here, and an
                // exception thrown by the call itself is logged below.
                screen->Hide(side).Catch([](std::exception_ptr) {});
            } catch (const std::exception& error) {
                engine::Log::Exception(error);
            }
        }
    }
}

// Plays all the camera's systems at once with a single haptic, where the map's own confetti goes
// off one by one. The map's systems are only counted here, for the log.
void MetaUpgradeSystem::PlayCameraConfetti() {
    const Map& map = CurrentMap();
    const size_t confetti =
        map.confetti != nullptr
            ? Orvane::Kit::SceneObjects::GetComponentsInChildrenRecursive<engine::ParticleSystem>(*map.confetti, true).size()
            : 0;
    engine::Log::Info("map: confetti ({} systems) and {} at {}", confetti,
                      cameraConfetti != nullptr ? "camera confetti" : "no camera confetti", Now());
    if (cameraConfetti == nullptr) return;
    // Moved to the map's camera point before playing, because the same camera confetti is used for
    // each map.
    if (map.cameraPosition != nullptr) cameraConfetti->SetPosition(map.cameraPosition->Position());
    for (engine::ParticleSystem* system :
         Orvane::Kit::SceneObjects::GetComponentsInChildrenRecursive<engine::ParticleSystem>(*cameraConfetti, true))
        system->Play();
    if (auto* haptics = Orvane::Kit::HapticController::Instance()) haptics->DoHapticMedium();
}

// Goes through all maps of both sides and not just the current ones, so a map that comes round
// again starts empty. The empty lists are saved straight away.
void MetaUpgradeSystem::ClearProgress() {
    for (std::vector<Map>* maps : {&mapsAngel, &mapsDevil}) {
        for (Map& map : *maps) {
            for (Building& building : map.buildings) {
                if (building.line != nullptr) building.line->SetActive(true);
                // These two values belong together: nothing bought and nothing shown. With an old
                // ActivatedLevel left in place, CreateUpgrade would skip parts that have just been
                // switched off.
                building.Level = 0;
                building.ActivatedLevel = -1;
                for (BuildingData& level : building.buildings)
                    if (level.buildingReference != nullptr) level.buildingReference->SetActive(false);
                if (building.activeSpawnedBuilding != nullptr) building.activeSpawnedBuilding->Destroy();
                building.activeSpawnedBuilding = nullptr;
            }
        }
    }
    MetaUpgradeSave::UpgradeSaveAngel.clear();
    MetaUpgradeSave::UpgradeSaveDevil.clear();
    SaveManager::SaveClass<MetaUpgradeSave>();
}

// Holds what both reveals share. The state, the map and the main camera change at once, while the
// UI camera goes off and this side's panel waits for the caller's later step. isAngel_ is set
// early because CurrentMap depends on it. A map without a cameraPosition throws.
void MetaUpgradeSystem::ShowPanel(bool isAngel, OpenCause cause, const char* reveal) {
    isOpen_ = true;
    isAngel_ = isAngel;
    // The switch button shows the side it leads to, so on the angel side it carries the devil
    // sprite.
    if (switchButtonImage != nullptr) switchButtonImage->SetSprite((isAngel ? devilSwitch : angelSwitch).Get());
    if (uiManager != nullptr) uiManager->HideAllPanels(false);
    if (currencyPanel != nullptr) currencyPanel->ShowPanel();
    CanvasUpdate(true);
    Map& map = CurrentMap();
    SetMapEnabled(&map);
    if (map.cameraPosition == nullptr) throw engine::ReferenceError("MetaUpgradeSystem: the map has no cameraPosition");
    if (cameraController != nullptr) cameraController->ActivateMetaCamera(map.cameraPosition.Get());
    PlaceUICamera(*map.cameraPosition);
    // Turns each button of a reference map to look along the UI camera's direction. It reads the
    // camera's rotation, so it must come after PlaceUICamera.
    if (map.isByReference && UICamera != nullptr) {
        const engine::Vector3 forward = UICamera->Owner().Forward();
        for (UI::MetaUpgradeButton* button : PanelOf(isAngel)->Buttons())
            button->Owner().SetRotation(engine::Quaternion::LookRotation(forward, UICamera->Owner().Up()));
    }
    PanelOf(!isAngel)->HidePanel();
    SetUICameraOn(false);
    SetPlayerVisible(false);
    engine::Log::Info("map: open {} {} \"{}\" ({}, {}); character hidden at {}", SideName(isAngel),
                      &map - (isAngel ? mapsAngel : mapsDevil).data(), map.container != nullptr ? map.container->Name() : "",
                      CauseName(cause), reveal, Now());
}

// The slow reveal: the map is enabled once more after 0.5 s, and the panel follows after 1 s.
void MetaUpgradeSystem::Show(bool isAngel, OpenCause cause) {
    ShowPanel(isAngel, cause, "slow reveal");
    // Only while still open on that side: a map closed meanwhile must stay hidden.
    engine::Tweens::DelayedCall(*this, ShowMapAgainDelay, [this, isAngel] {
        if (isOpen_ && isAngel_ == isAngel) SetMapEnabled(&CurrentMap());
    }).Unscaled();
    engine::Tweens::DelayedCall(*this, ShowButtonsDelay, [this, isAngel] {
        // If the map was closed or switched within the second, this side's panel must not appear
        // over what is open now.
        if (!isOpen_ || isAngel_ != isAngel) return;
        SetUICameraOn(true);
        PanelOf(isAngel)->ShowPanel();
        engine::Log::Info("map: {} panel (slow reveal): {} at {}", SideName(isAngel), ChoicesOf(CurrentMap()), Now());
        // A map that was completed earlier but has not moved on yet starts its move here.
        TryMoveToNextMap();
    }).Unscaled();
    StartAmbient(isAngel, false);
}

// Silent when the sound feature is off; when it is on, a scene without the controller is reported
// as an error.
void MetaUpgradeSystem::StartAmbient(bool isAngel, bool fastFade) {
    if (!AmbientOn()) return;
    if (Ambient* ambient = Ambient::Instance())
        ambient->StartAmbient(isAngel, fastFade);
    else
        engine::Log::Error("MetaUpgradeSystem: AmbientSfx is switched on but the scene has no AmbientSfxController");
}

// The short reveal, used by Swap and by the automatic opening after a won level: the panel comes
// after 0.5 s instead of 1 s.
void MetaUpgradeSystem::ShowNoDelay(bool isAngel, OpenCause cause) {
    ShowPanel(isAngel, cause, "short reveal");
    engine::Tweens::DelayedCall(*this, ShowNoDelayButtonsDelay, [this, isAngel] {
        SetUICameraOn(true);
        if (!isOpen_ || isAngel_ != isAngel) return;
        PanelOf(isAngel)->ShowPanel();
        engine::Log::Info("map: {} panel (short reveal): {} at {}", SideName(isAngel), ChoicesOf(CurrentMap()), Now());
    }).Unscaled();
    StartAmbient(isAngel, true);
}

// The close-up lies over the map as a second layer. Hide(false) takes off the top one: the
// close-up if it is open, otherwise the map. Hide(true) takes off both.
void MetaUpgradeSystem::Hide(bool isFull) {
    isOpen_ = false;
    if (isFull || !upgradeState_) {
        SetMapEnabled(nullptr);
        SetUICameraOn(false);
        CanvasUpdate(false);
        if (cameraController != nullptr) cameraController->DeActivateMetaCamera();
        PanelOf(true)->HidePanel();
        PanelOf(false)->HidePanel();
        if (currencyPanel != nullptr) currencyPanel->HidePanel();
        if (uiManager != nullptr && uiManager->menuPanel != nullptr) uiManager->ShowPanel(uiManager->menuPanel.Get());
        // Stops the steps still waiting after a close-up purchase, which would otherwise act on a
        // closed map.
        tween_.Kill(false);
        tween_ = {};
        // Runs the menu hooks that were held back when the map opened by itself after a won level.
        if (GameManager* manager = GameManager::Instance()) manager->OnMainMenuOpened();
        SetPlayerVisible(true);
        engine::Log::Info("map: closed; character shown at {}", Now());
    }
    if (upgradeState_) {
        engine::Log::Info("map: close-up left at {}", Now());
        if (cameraController != nullptr) {
            cameraController->DeActivateMetaCameraClosed();
            // Takes the UI camera back from the close-up's pose to that of the overview.
            if (cameraController->metaCamera != nullptr) PlaceUICamera(cameraController->metaCamera->Owner());
        }
        upgradeState_ = false;
        SetUICameraOn(false);
        // Held as a Ref because the panel is used again only after the delay and may be gone by
        // then.
        engine::Ref<UI::MetaUpgradeUI> panel(PanelOf(isAngel_));
        engine::Tweens::DelayedCall(*this, CloseUpExitDelay, [this, panel] {
            if (panel != nullptr) panel->ShowButtons();
            SetUICameraOn(true);
        }).Unscaled();
    }
    // A full hide leaves the sound running; Swap follows it at once with StartAmbient for the
    // other side.
    if (!isFull && AmbientOn()) {
        if (Ambient* ambient = Ambient::Instance()) ambient->StopAmbient(true);
    }
}

// isAngel_ keeps its value through Hide, so its opposite is the side to open. The full hide also
// ends a close-up, so the other side starts in the overview.
void MetaUpgradeSystem::Swap() {
    Hide(true);
    ShowNoDelay(!isAngel_, OpenCause::Switch);
}

// Compares addresses, so at most one map stays on and null switches off each one that has a
// container.
void MetaUpgradeSystem::SetMapEnabled(const Map* enableMap) {
    for (std::vector<Map>* maps : {&mapsAngel, &mapsDevil})
        for (Map& map : *maps)
            if (map.container != nullptr) map.SetEnabled(&map == enableMap);
}

void MetaUpgradeSystem::CanvasUpdate(bool isOpen) {
    if (buttonCanvas == nullptr) return;
    // Through the setters: the ray casts and the buttons cache what the groups allow.
    SetCanvasGroupShown(*buttonCanvas.Get(), isOpen);
}

// Complete buildings are passed over, and a price equal to the side's balance counts as
// affordable.
bool MetaUpgradeSystem::HasPurchaseOptions(bool isAngel) {
    const Map& map = isAngel ? CurrentAngelMap() : CurrentDevilMap();
    const int32_t balance = BalanceOf(isAngel);
    for (const Building& building : map.buildings) {
        if (building.IsComplete()) continue;
        for (int32_t i = building.Level; i < building.maxLevel; ++i)
            if (building.PriceAt(i) <= balance) return true;
    }
    return false;
}

// The outputs are reset first, so a false result leaves a null map, level 0 and the int limit as
// the price. Each side's prices are held against that side's own balance.
bool MetaUpgradeSystem::GetCheapestPurchase(Map*& lowestPriceMap, int32_t& buildingLevel, int32_t& lowestPrice) {
    lowestPrice = std::numeric_limits<int32_t>::max();
    buildingLevel = 0;
    lowestPriceMap = nullptr;
    const std::vector<Map*> current{&CurrentAngelMap(), &CurrentDevilMap()};
    for (Map* map : Orvane::Kit::Collections::GetRandoms(current)) {
        const int32_t balance = BalanceOf(map->isAngel);
        for (const Building& building : map->buildings) {
            if (building.IsComplete()) continue;
            for (int32_t i = building.Level; i < building.maxLevel; ++i) {
                const int32_t price = building.PriceAt(i);
                // The strict comparison keeps the first of equal prices, so on a tie between the
                // sides the map visited first wins. A price at the int limit is never chosen, as
                // it is not below the starting value.
                if (price < lowestPrice && price <= balance) {
                    lowestPriceMap = map;
                    buildingLevel = i;
                    lowestPrice = price;
                }
            }
        }
    }
    return lowestPriceMap != nullptr;
}

// Leaves the map one purchase short of complete: three buildings of two levels each end at 2/2,
// 2/2 and 1/2.
void MetaUpgradeSystem::DebugAlmostCompleteMap() {
    Map& map = CurrentMap();
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        Building& building = map.buildings[i];
        building.Level = i + 1 == map.buildings.size() ? building.maxLevel - 1 : building.maxLevel;
        // Makes CreateUpgrade go through the parts from the first one again, whatever was shown
        // before.
        building.ActivatedLevel = -1;
        CreateUpgrade(building, map.isAngel);
    }
}

// Leaves an open close-up and nothing more; without the test, Hide(false) would close the map
// itself.
void MetaUpgradeSystem::CheckUpgradeState() {
    if (upgradeState_) Hide(false);
}

} // namespace MetaUpgrade
