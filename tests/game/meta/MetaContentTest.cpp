// The city map as it ships in the game scene: the maps and their prices, what is off at start,
// every building button reachable through the UI camera at the map's pose and at the building's
// close-up, the canvases' order, the meta cameras' priority, and the two screens' wiring.

#include "../ContentRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/kit/FadeAnimationView.h"
#include "foundation/kit/UiScaleAnimationView.h"
#include "foundation/utilities/AutoAnimation.h"
#include "game/camera/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeFollowSystem.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/offline/PlaneModeController.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Coin.h"
#include "retention/newmaps/NewMapsScreen.h"
#include "retention/reminder/PopupReminderCityBuildingController.h"
#include "retention/reminder/PopupReminderCityBuildingScreen.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using MetaUpgrade::Building;
using MetaUpgrade::Map;
using MetaUpgrade::MetaUpgradeSystem;
using MetaUpgrade::UI::MetaUpgradeButton;
using Orvane::Optimisation::NewMaps::NewMapsScreen;
using Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController;
using Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingScreen;

namespace {

// Every wait in these tests is counted in whole steps of this length, so 0.5 s is 30 steps.
constexpr double kFrame = 1.0 / 60.0;

// The game booted to its first menu on the default remote configuration, with the current map
// of each side chosen by the stored indices.
class Boot {
public:
    // The indices go into the preferences after the engine exists and before scene 0 loads, so the
    // map system finds them already stored when it comes up. The scripted services backend with
    // its remote configuration is put in place before the load for the same reason.
    explicit Boot(int32_t angelMapIndex = 0, int32_t devilMapIndex = 0) {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(settings);
        engine::Prefs::SetInt(MetaUpgradeSystem::AngelMapIndexKey, angelMapIndex);
        engine::Prefs::SetInt(MetaUpgradeSystem::DevilMapIndexKey, devilMapIndex);
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The pointer is taken before the move two lines down, which hands ownership away. From
        // then on sdk only borrows the backend.
        sdk = backend.get();
        GameTests::ServeRemoteConfig(*sdk);
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Scenes::LoadImmediate(0);
        // Booting takes as long as the menu takes to appear, up to 3600 steps, a simulated minute.
        // The manager doesn't exist until the scene has run, so it is searched for after each step
        // until found. Running out of steps raises nothing here, and the constructor simply goes
        // on.
        for (int i = 0; i < 60 * 60 && (manager == nullptr || manager->CurrentGameState() != GameState::Menu); ++i) {
            engine_->Step(kFrame);
            if (manager == nullptr) manager = engine::FindFirst<GameManager>();
        }
        // Looked up once booting is over. Either search can come back null, which is why each test
        // asserts on map before it dereferences anything.
        map = engine::FindFirst<MetaUpgradeSystem>();
        ui = engine::FindFirst<UIManager>();
    }
    // The engine is shut down explicitly while all members still exist, and only afterwards is the
    // object behind engine_ destroyed.
    ~Boot() { engine_->Shutdown(); }
    void Seconds(double seconds) {
        // Rounding rather than truncating keeps the count right when the division lands just below
        // a whole number: 1.2 s must give 72 steps even if it comes out as 71.999.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine_->Step(kFrame);
    }

    // Declared first, so it is built before the engine and destroyed after it. The IsQuiet checks
    // therefore cover the whole boot as well as the test's own steps.
    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;
    GameManager* manager = nullptr;
    MetaUpgradeSystem* map = nullptr;
    UIManager* ui = nullptr;

private:
    std::unique_ptr<engine::Engine> engine_;
};

// The fallback lets a trace be named before the test has asserted that the container exists.
std::string Named(const Map& map) { return map.container != nullptr ? map.container->Name() : "a map"; }

// Every particle system below a root, inactive ones included.
std::vector<engine::ParticleSystem*> SystemsBelow(engine::Object& root) {
    // Inactive objects must be included because the map containers are off when the content is
    // checked, and a search of active objects could miss what is below them.
    return root.GetComponentsInChildren<engine::ParticleSystem>(engine::Include::Inactive);
}

// The button's rectangle centre as the UI camera sees it.
engine::Vector3 ScreenCentre(const engine::Object& object, const engine::Camera& camera) {
    // x and y are compared with the screen's size, and z is the depth in front of the camera.
    return camera.WorldToScreenPoint(GameTests::RectCentre(object));
}

// The button is on screen through the camera and the top-most UI hit at its centre.
testing::AssertionResult ReachableThrough(const engine::Button* button, const engine::Camera& camera,
                                          const std::string& what) {
    // The checks run from cheapest to most specific and each protects the next: a null button has
    // no owner to ask, and a hidden or off-screen one would give a misleading raycast result. The
    // first that fails names its own cause.
    if (button == nullptr) return testing::AssertionFailure() << what << ": no button";
    if (!button->Owner().IsActiveInHierarchy()) return testing::AssertionFailure() << what << ": not shown";
    const engine::Vector3 centre = ScreenCentre(button->Owner(), camera);
    // Depth is tested along with x and y because a point behind the camera can still project to
    // coordinates inside the screen.
    if (centre.z <= 0 || centre.x < 0 || centre.y < 0 || centre.x > engine::Screen::Width() ||
        centre.y > engine::Screen::Height())
        return testing::AssertionFailure() << what << ": centre (" << centre.x << ", " << centre.y << ", " << centre.z
                                           << ") is off screen";
    // The first hit is taken as the top-most. It may be something inside the button, such as its
    // label, so belonging to the button is enough. Anything else in front fails, and the message
    // gives that object's path.
    const std::vector<engine::UiRaycastHit> hits = engine::EventSystem::RaycastAll({centre.x, centre.y});
    if (hits.empty()) return testing::AssertionFailure() << what << ": nothing is hit at its centre";
    if (!hits.front().object->IsChildOf(button->Owner()))
        return testing::AssertionFailure() << what << ": covered by " << hits.front().object->Path();
    return testing::AssertionSuccess();
}

// Reads the order of the root canvas, which is what ranks whole screens against each other. An
// object under no canvas yields the lowest int, so it can never pass for one drawn on top.
int SortingOrderOf(const engine::Object& object) {
    const engine::Canvas* canvas = engine::Canvas::RootOf(object);
    return canvas != nullptr ? canvas->SortingOrder() : std::numeric_limits<int>::min();
}

} // namespace

TEST(MetaContent, MapsLevelsAndPricesHoldWhatTheMapAndTheRunsRelyOn) {
    Boot boot;
    ASSERT_NE(boot.map, nullptr);
    MetaUpgradeSystem& system = *boot.map;
    EXPECT_GE(system.mapsAngel.size(), 2u) << "the live run moves to a second angel map";
    EXPECT_GE(system.mapsDevil.size(), 1u);
    const auto* follow = engine::FindFirst<MetaUpgradeFollowSystem>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->metaUpgradeSystem.Get(), &system);
    // This is the number of levels that must pass before the map opens by itself again. The follow
    // system's own tests stand on both sides of it, with distances of 4 and 5.
    EXPECT_EQ(follow->minLevelToOpenUpgradePanel, 5);

    // Both sets start empty for each side and collect across its maps. The counts after the inner
    // loop then speak about the side as a whole: two entries in modes mean both kinds of map
    // occur, one entry in places means a common parent.
    for (const std::vector<Map>* side : {&system.mapsAngel, &system.mapsDevil}) {
        std::set<bool> modes;
        std::set<const engine::Object*> places;
        for (const Map& map : *side) {
            const std::string name = Named(map);
            SCOPED_TRACE(name);
            // The flag on each map must agree with the list that holds it, since nothing else ties
            // the two together here.
            EXPECT_EQ(map.isAngel, side == &system.mapsAngel);
            ASSERT_NE(map.container, nullptr);
            ASSERT_NE(map.cameraPosition, nullptr);
            EXPECT_TRUE(map.cameraPosition->IsChildOf(*map.container));
            EXPECT_FALSE(map.container->IsActiveSelf()) << "only an open map's container is on";
            EXPECT_TRUE(map.container->GetComponentsInChildren<engine::Collider>(engine::Include::Inactive).empty())
                << "the map takes no part in the runs' physics";
            modes.insert(map.isByReference);
            places.insert(map.container->Parent());
            // The maps stand well away from the track, which runs along z near x = 0.
            EXPECT_GT(std::fabs(map.container->Position().x), 300.0f);
            EXPECT_GE(map.priceMultiplier, 1);
            ASSERT_GE(map.buildings.size(), 1u);
            std::set<int32_t> ids;
            for (const Building& building : map.buildings) {
                SCOPED_TRACE("building " + std::to_string(building.ID));
                EXPECT_TRUE(ids.insert(building.ID).second) << "IDs are unique within a map";
                ASSERT_NE(building.line, nullptr);
                EXPECT_TRUE(building.line->IsChildOf(*map.container));
                ASSERT_GE(building.buildings.size(), 1u);
                // Starting from zero also rules out a negative first price. Equal neighbours pass,
                // so 100, 100, 150 is fine while 150, 100 fails at level 1.
                int32_t previous = 0;
                for (size_t i = 0; i < building.buildings.size(); ++i) {
                    const MetaUpgrade::BuildingData& level = building.buildings[i];
                    EXPECT_GE(level.buyAmount, previous) << "level " << i << ": prices never fall within a building";
                    previous = level.buyAmount;
                    // One factor is widened before multiplying, so the product is formed in 64
                    // bits. A price of 30000 with a multiplier of 100000 gives 3000000000, above
                    // the 32-bit limit of 2147483647, and is reported instead of overflowing
                    // inside the check.
                    const int64_t price = int64_t{level.buyAmount} * map.priceMultiplier;
                    EXPECT_LE(price, int64_t{std::numeric_limits<int32_t>::max()}) << "level " << i;
                    // Plots and levels are compared by local x and z. The height is left free, so
                    // a part or a template may sit higher or lower than its plot without failing.
                    const engine::Vector3 plot = building.line->LocalPosition();
                    if (map.isByReference) {
                        ASSERT_NE(level.buildingReference, nullptr) << "level " << i;
                        // Being a direct child of the container matters for the next lines,
                        // because a part's local position is only measured from the container if
                        // nothing stands between them.
                        EXPECT_EQ(level.buildingReference->Parent(), map.container.Get()) << "level " << i;
                        const engine::Vector3 part = level.buildingReference->LocalPosition();
                        EXPECT_NEAR(part.x, plot.x, 1e-4f) << "level " << i << " stands over its plot";
                        EXPECT_NEAR(part.z, plot.z, 1e-4f) << "level " << i << " stands over its plot";
                    } else {
                        // In this mode a level has no object in the scene yet, so the position
                        // stored on the template's root is what must match the plot. The collider
                        // search is repeated for the template because the one on the container
                        // can't see it.
                        ASSERT_NE(level.buildingTemplate, nullptr) << "level " << i;
                        engine::Object& root = level.buildingTemplate->Root();
                        EXPECT_NEAR(root.LocalPosition().x, plot.x, 1e-4f) << "level " << i << " is spawned over its plot";
                        EXPECT_NEAR(root.LocalPosition().z, plot.z, 1e-4f) << "level " << i << " is spawned over its plot";
                        EXPECT_TRUE(root.GetComponentsInChildren<engine::Collider>(engine::Include::Inactive).empty());
                    }
                }
            }
        }
        EXPECT_EQ(modes.size(), 2u) << "each side has a map of each mode";
        EXPECT_EQ(places.size(), 1u) << "a side's maps share one place";
    }

    // The first angel map's confetti: four systems side by side, two sharing a z; the first
    // devil map has none, so its move goes on at once.
    const Map& heaven = system.mapsAngel.front();
    ASSERT_NE(heaven.confetti, nullptr);
    std::vector<engine::ParticleSystem*> confetti = SystemsBelow(*heaven.confetti);
    ASSERT_EQ(confetti.size(), 4u);
    // Four systems giving three distinct depths means exactly one pair shares a value. The set
    // compares floats exactly, so the pair must match to the last bit.
    std::set<float> depths;
    for (engine::ParticleSystem* particles : confetti) {
        EXPECT_EQ(particles->Owner().Parent(), heaven.confetti.Get()) << "none below another";
        EXPECT_FALSE(particles->main.loop);
        depths.insert(particles->Owner().Position().z);
    }
    EXPECT_EQ(depths.size(), 3u) << "two of the four at one z";
    EXPECT_EQ(system.mapsDevil.front().confetti, nullptr);
    ASSERT_NE(system.cameraConfetti, nullptr);
    EXPECT_EQ(SystemsBelow(*system.cameraConfetti).size(), 2u);
    EXPECT_TRUE(boot.log.IsQuiet()) << "the map's content is fully wired";
}

TEST(MetaContent, AtStartTheMapItsPanelsControlsAndScreensAreHidden) {
    Boot boot;
    ASSERT_NE(boot.map, nullptr);
    MetaUpgradeSystem& system = *boot.map;
    EXPECT_FALSE(system.IsOpen());
    for (const auto* maps : {&system.mapsAngel, &system.mapsDevil})
        for (const Map& map : *maps) EXPECT_FALSE(map.container->IsActiveSelf()) << Named(map);
    // Invisible isn't enough for a hidden panel: with an alpha of 0 it could still swallow taps
    // meant for what lies beneath, so raycast blocking is checked separately.
    for (MetaUpgrade::UI::MetaUpgradeUI* panel : {system.metaUpgradeUIAngel.Get(), system.metaUpgradeUIDevil.Get()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->IsShown());
        ASSERT_NE(panel->CanvasGroup(), nullptr);
        EXPECT_EQ(panel->CanvasGroup()->Alpha(), 0.0f) << panel->Owner().Name();
        EXPECT_FALSE(panel->CanvasGroup()->BlocksRaycasts()) << panel->Owner().Name();
        const engine::Canvas* canvas = panel->Owner().GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetRenderMode(), engine::Canvas::RenderMode::World);
        EXPECT_EQ(canvas->EventCamera(), system.UICamera.Get()) << "the buttons are hit through the UI camera";
        ASSERT_NE(panel->buttonTemplate, nullptr);
        EXPECT_EQ(panel->buttonTemplate.Path(), "Meta/UpgradeButton");
        // The buttons already exist while the panel is hidden, one for each building of that
        // side's current map. Which map to count is picked by comparing the panel with the angel
        // one.
        EXPECT_EQ(panel->Buttons().size(), (panel == system.metaUpgradeUIAngel.Get() ? system.CurrentAngelMap()
                                                                                     : system.CurrentDevilMap())
                                               .buildings.size());
    }
    ASSERT_NE(system.buttonCanvas, nullptr);
    EXPECT_EQ(system.buttonCanvas->Alpha(), 0.0f);
    EXPECT_FALSE(system.buttonCanvas->BlocksRaycasts());
    EXPECT_FALSE(system.buttonCanvas->Interactable());
    ASSERT_NE(system.UICamera, nullptr);
    EXPECT_FALSE(system.UICamera->IsEnabled()) << "only the map switches the UI camera on";
    // The system holds the camera component and the manager holds the object, so the component's
    // owner is what can be compared.
    EXPECT_EQ(&system.UICamera->Owner(), boot.manager->UICamera.Get()) << "one UI camera";
    ASSERT_NE(system.newMapsScreen, nullptr);
    EXPECT_FALSE(system.newMapsScreen->Owner().IsActiveSelf());
    const auto* reminder = PopupReminderCityBuildingController::Instance();
    ASSERT_NE(reminder, nullptr);
    ASSERT_NE(reminder->popupReminderCityBuildingScreen, nullptr);
    EXPECT_FALSE(reminder->popupReminderCityBuildingScreen->Owner().IsActiveSelf());
    ASSERT_NE(reminder->indicatorHeaven, nullptr);
    ASSERT_NE(reminder->indicatorHell, nullptr);
    EXPECT_FALSE(reminder->indicatorHeaven->IsActiveSelf());
    EXPECT_FALSE(reminder->indicatorHell->IsActiveSelf());
}

// Each side's maps in turn: every button over its plot, shown and top-most through the UI
// camera at the map's pose, and again in its building's close-up.
class MetaButtons : public ::testing::TestWithParam<int32_t> {};

// Each pose is checked in its own pass over the buildings. The first pass finishes at the map's
// pose before the second moves the view into any close-up, so a button hidden only by a neighbour
// in the overview is still caught.
TEST_P(MetaButtons, EachButtonIsOnScreenAndTheTopMostHitAtTheMapAndCloseUpPoses) {
    const int32_t index = GetParam();
    // The same index goes to both sides, so one run covers the first maps of both and the other
    // run the second maps.
    Boot boot(index, index);
    ASSERT_NE(boot.map, nullptr);
    MetaUpgradeSystem& system = *boot.map;
    // Both wallets are filled because the loop opens both sides, and they are set after booting so
    // that nothing done at start can change the amounts.
    Coin::SetAngelCoin(1000000);
    Coin::SetDemonCoin(1000000);
    for (const bool isAngel : {true, false}) {
        Map& map = isAngel ? system.CurrentAngelMap() : system.CurrentDevilMap();
        SCOPED_TRACE(Named(map));
        // Addresses are compared, which proves that the stored index picked this very entry of the
        // list. If a side had too few maps, at() would throw rather than read past the end.
        ASSERT_EQ(&map, &(isAngel ? system.mapsAngel : system.mapsDevil).at(static_cast<size_t>(index)));
        system.ShowNoDelay(isAngel);
        boot.Seconds(1.0); // the short reveal and the buttons' pop
        ASSERT_TRUE(map.container->IsActiveSelf());
        const engine::Camera& camera = *system.UICamera;
        EXPECT_TRUE(camera.IsEnabled());
        for (Building& building : map.buildings) {
            const std::string what = "building " + std::to_string(building.ID);
            MetaUpgradeButton* button = building.UIElement.Get();
            ASSERT_NE(button, nullptr) << what;
            ASSERT_NE(button->moneyText, nullptr) << what;
            // A building nobody has upgraded asks for its first level, hence index 0. PriceAt is
            // used as the expected value, so the label is held to the same figure the building
            // itself reports.
            EXPECT_EQ(button->moneyText->Text(), std::to_string(building.PriceAt(0))) << what;
            // The button sits over its plot.
            const engine::Vector3 place = button->Owner().Position();
            // World positions are compared here, more than 300 units from the origin, where
            // neighbouring floats are about 0.00003 apart. The tolerance is therefore wider than
            // the one used for local positions.
            EXPECT_NEAR(place.x, building.line->Position().x, 1e-3f) << what;
            EXPECT_NEAR(place.z, building.line->Position().z, 1e-3f) << what;
            EXPECT_TRUE(ReachableThrough(button->createButton.Get(), camera, what + " create at the map's pose"));
        }
        for (Building& building : map.buildings) {
            const std::string what = "building " + std::to_string(building.ID);
            // Opened through the button itself, so the link from button to building to camera is
            // exercised too.
            building.UIElement->OpenUpgrade();
            boot.Seconds(0.8); // the close-up's choice and its pop
            ASSERT_TRUE(system.IsInCloseUp()) << what;
            EXPECT_TRUE(ReachableThrough(building.UIElement->createButton.Get(), camera, what + " create in the close-up"));
            // Called from a close-up, Close leads back to the map's overview. The wait and the
            // assertion make sure that has happened before the next building is opened, so each
            // close-up starts from the same pose.
            system.Close();
            boot.Seconds(0.6);
            ASSERT_FALSE(system.IsInCloseUp()) << what;
        }
        // The open side is put away before the loop turns to the other, so ShowNoDelay starts from
        // a closed map both times.
        system.Hide(true);
        boot.Seconds(0.2);
    }
    EXPECT_TRUE(boot.log.IsQuiet());
}

// Each value boots its own game, so nothing bought, opened or stored in one run reaches the other.
INSTANTIATE_TEST_SUITE_P(FirstAndSecondMaps, MetaButtons, ::testing::Values(0, 1));

TEST(MetaContent, ControlsMenuButtonsAndTheButtonTemplateAreWired) {
    Boot boot;
    ASSERT_NE(boot.map, nullptr);
    MetaUpgradeSystem& system = *boot.map;
    ASSERT_NE(system.currencyPanel, nullptr);
    ASSERT_NE(system.uiManager, nullptr);
    EXPECT_EQ(system.uiManager.Get(), boot.ui);
    ASSERT_NE(system.cameraController, nullptr);
    ASSERT_NE(system.angelSwitch, nullptr);
    ASSERT_NE(system.devilSwitch, nullptr);
    ASSERT_NE(system.switchButtonImage, nullptr);

    // The menu's heaven and hell buttons open their sides; the reminder's indicators are theirs.
    MenuPanel& menu = *boot.ui->menuPanel;
    const auto* reminder = PopupReminderCityBuildingController::Instance();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->startLevelIndex, 3);
    EXPECT_EQ(reminder->skipsUntilNeverShow, 3);
    ASSERT_NE(menu.heavenButton, nullptr);
    ASSERT_NE(menu.hellButton, nullptr);
    // The indicators must hang directly on the buttons they mark, so they move and hide together
    // with them.
    EXPECT_EQ(reminder->indicatorHeaven->Parent(), menu.heavenButton.Get());
    EXPECT_EQ(reminder->indicatorHell->Parent(), menu.hellButton.Get());
    EXPECT_EQ(reminder->metaUpgradeSystem.Get(), &system);
    // The button is held by reference, so the table reads the menu's own field. The menu outlives
    // the loop, which keeps the reference valid.
    struct Side {
        const engine::Ref<engine::Object>& button;
        bool isAngel;
    };
    for (const Side& side : {Side{menu.heavenButton, true}, Side{menu.hellButton, false}}) {
        // Raising the event stands in for a tap and skips the raycast, so this part is about what
        // the button is connected to and not whether it can be reached.
        side.button->GetComponent<engine::Button>()->onClick.Raise();
        EXPECT_TRUE(system.IsOpen());
        EXPECT_EQ(system.IsAngel(), side.isAngel);
        // The switch shows where it leads, not where the player is: with the angel side open it
        // carries the devil sprite, and the other way round. No step has run since the click, so
        // this holds at once.
        EXPECT_EQ(system.switchButtonImage->GetSprite(), (side.isAngel ? system.devilSwitch : system.angelSwitch).Get());
        boot.Seconds(1.2);
        EXPECT_TRUE((side.isAngel ? system.metaUpgradeUIAngel : system.metaUpgradeUIDevil)->IsShown());
        // The controls: the switch goes to the other side, the close button closes.
        auto buttons = system.buttonCanvas->Owner().GetComponentsInChildren<engine::Button>();
        // Exactly two is relied on further down, where the close button is found as the one that
        // isn't the switch.
        ASSERT_EQ(buttons.size(), 2u);
        for (engine::Button* control : buttons) EXPECT_TRUE(control->IsInteractable()) << control->Owner().Name();
        system.switchButtonImage->Owner().GetComponent<engine::Button>()->onClick.Raise();
        EXPECT_TRUE(system.IsOpen());
        // The map stays open while the sides change, so one press must flip the side without
        // passing through the menu.
        EXPECT_EQ(system.IsAngel(), !side.isAngel);
        EXPECT_EQ(system.switchButtonImage->GetSprite(), (side.isAngel ? system.angelSwitch : system.devilSwitch).Get());
        EXPECT_TRUE(system.switchButtonImage->VerticesDirty()) << "the switch redraws with its new sprite";
        // Nothing names the close button, so it is picked by elimination: the control whose owner
        // differs from the switch's.
        for (engine::Button* control : buttons)
            if (&control->Owner() != &system.switchButtonImage->Owner()) control->onClick.Raise();
        EXPECT_FALSE(system.IsOpen());
        EXPECT_TRUE(menu.IsShown());
        // Closing and the menu's return are already checked without a step. The half second lets
        // any running animation settle before the next side is opened.
        boot.Seconds(0.5);
    }

    // The button template: three choices, each an image popping to full size within 0.3 s once.
    const engine::Template* buttonTemplate = engine::Resources::Load<engine::Template>("Meta/UpgradeButton");
    ASSERT_NE(buttonTemplate, nullptr);
    // The component is read from the template's root without making a copy, so these are the
    // stored settings that new buttons start from.
    const auto* button = buttonTemplate->Root().GetComponent<MetaUpgradeButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->moneyText, nullptr);
    // References again, so each row points at the template's own fields and a null one is caught
    // by the assertions in the loop.
    struct Choice {
        const char* name;
        const engine::Ref<engine::Button>& button;
        const engine::Ref<AutoAnimation>& animation;
    };
    for (const Choice& choice : {Choice{"upgrade", button->upgradeButton, button->upgradeButtonAnimation},
                                 Choice{"reward", button->rewardButton, button->rewardButtonAnimation},
                                 Choice{"create", button->createButton, button->createButtonAnimation}}) {
        SCOPED_TRACE(choice.name);
        ASSERT_NE(choice.button, nullptr);
        ASSERT_NE(choice.animation, nullptr);
        EXPECT_NE(choice.button->Owner().GetComponent<engine::Image>(), nullptr);
        // The animation must sit on the button's own object, otherwise the pop would scale
        // something else.
        EXPECT_EQ(&choice.animation->Owner(), &choice.button->Owner());
        const AutoAnimation& pop = *choice.animation;
        EXPECT_FALSE(pop.loop);
        EXPECT_FALSE(pop.pingpong);
        EXPECT_TRUE(pop.scale.all);
        EXPECT_FLOAT_EQ(pop.scale.allAnim.Evaluate(1), 1.0f) << "ends at full size";
        // The pop lasts one over its speed: a speed of 4 gives 0.25 s and passes, a speed of 3
        // gives about 0.33 s and fails.
        EXPECT_LE(1.0f / pop.speed, 0.3f);
        EXPECT_FALSE(choice.button->Owner().IsActiveSelf()) << "a choice shows only when the map offers it";
    }
}

TEST(MetaContent, CanvasesSortAndTheMetaCamerasTakeTheView) {
    Boot boot;
    ASSERT_NE(boot.map, nullptr);
    MetaUpgradeSystem& system = *boot.map;
    const auto* reminder = PopupReminderCityBuildingController::Instance();
    ASSERT_NE(reminder, nullptr);
    const auto* offline = Orvane::Distribution::PlaneModeController::Instance();
    ASSERT_NE(offline, nullptr);

    // Low to high: panels, the map's side panels, the map's controls, the reminder, the new-maps
    // screen, the offline popup. The currency panel shares the panels' canvas and draws over them.
    const int panels = SortingOrderOf(boot.ui->menuPanel->Owner());
    const int sides = SortingOrderOf(system.metaUpgradeUIAngel->Owner());
    const int controls = SortingOrderOf(system.buttonCanvas->Owner());
    const int popup = SortingOrderOf(reminder->popupReminderCityBuildingScreen->Owner());
    const int screen = SortingOrderOf(system.newMapsScreen->Owner());
    const int blocker = SortingOrderOf(offline->Owner());
    // Both side panels share one order. That lets the chain below use the angel panel for the two
    // of them.
    EXPECT_EQ(SortingOrderOf(system.metaUpgradeUIDevil->Owner()), sides);
    // Each comparison is strict, because two canvases with equal orders would leave it open which
    // one is drawn on top. Checking neighbours is enough, as the rest follows from the chain.
    EXPECT_LT(panels, sides);
    EXPECT_LT(sides, controls);
    EXPECT_LT(controls, popup);
    EXPECT_LT(popup, screen);
    EXPECT_LT(screen, blocker);
    // Under a common root canvas the sorting order can't tell these two apart, so their place
    // among the siblings decides, which the next loop checks.
    EXPECT_EQ(engine::Canvas::RootOf(system.currencyPanel->Owner()), engine::Canvas::RootOf(boot.ui->menuPanel->Owner()));
    // Only panels with the same parent as the currency panel are compared, since a sibling index
    // means nothing across different parents.
    for (UIPanel* panel : engine::FindAll<UIPanel>(engine::Include::Inactive))
        if (panel->Owner().Parent() == system.currencyPanel->Owner().Parent() && panel != system.currencyPanel.Get()) {
            EXPECT_LT(panel->Owner().SiblingIndex(), system.currencyPanel->Owner().SiblingIndex()) << panel->Owner().Name();
        }
    // Canvases of other scenes are left out on purpose. The offline popup must rank above the
    // new-maps screen, so it would fail here if its canvas belonged to this scene.
    for (const engine::Canvas* canvas : engine::FindAll<engine::Canvas>(engine::Include::Inactive))
        if (canvas->IsRootCanvas() && &canvas->Owner().GetScene() == &system.Owner().GetScene() &&
            &canvas->Owner() != &system.newMapsScreen->Owner()) {
            EXPECT_LT(canvas->SortingOrder(), screen) << canvas->Owner().Name();
        }

    // The meta cameras outrank every other virtual camera, the close-up at least the overview.
    CameraController& rig = *system.cameraController;
    // The overview's priority is the measure for all the others. If it were 20, the close-up would
    // need 20 or more and every other virtual camera 19 or less. Inactive ones count too, as they
    // may be switched on later.
    const int meta = rig.metaCamera->priority;
    EXPECT_GE(rig.metaCameraInside->priority, meta);
    for (const engine::VirtualCamera* camera : engine::FindAll<engine::VirtualCamera>(engine::Include::Inactive))
        if (camera != rig.metaCamera.Get() && camera != rig.metaCameraInside.Get()) {
            EXPECT_LT(camera->priority, meta) << camera->Owner().Name();
        }
}

TEST(MetaContent, TheNewMapsAndReminderScreensAreWired) {
    Boot boot;
    ASSERT_NE(boot.map, nullptr);
    // The system's field has a more general type, so the cast also checks which kind of screen is
    // wired. A different kind gives null and stops the test at the assertion.
    auto* clouds = dynamic_cast<NewMapsScreen*>(boot.map->newMapsScreen.Get());
    ASSERT_NE(clouds, nullptr);
    ASSERT_NE(clouds->angelAnimator, nullptr);
    ASSERT_NE(clouds->devilAnimator, nullptr);
    const engine::AnimatorController* controller = clouds->angelAnimator->Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(clouds->devilAnimator->Controller(), controller) << "the two sides share one controller";
    // The result is a position in the parameter list, negative when the name isn't there. It must
    // be checked before it is cast to an unsigned index two lines on.
    const int show = controller->FindParameter(NewMapsScreen::ShowParameter);
    ASSERT_GE(show, 0);
    EXPECT_EQ(controller->Parameters()[static_cast<size_t>(show)].type, engine::AnimatorParameterType::Bool);
    EXPECT_EQ(controller->States().size(), 2u);
    EXPECT_GE(clouds->showDuration, 0.5f);
    EXPECT_LE(clouds->showDuration, 2.0f);
    EXPECT_GE(clouds->hideDuration, 0.5f);
    EXPECT_LE(clouds->hideDuration, 2.0f);
    ASSERT_NE(clouds->blocker, nullptr);
    // An image that accepts raycasts is what lets the blocker stop taps, so the object alone
    // wouldn't do.
    const auto* cover = clouds->blocker->GetComponent<engine::Image>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->raycastTarget);

    const auto* reminder = PopupReminderCityBuildingController::Instance();
    ASSERT_NE(reminder, nullptr);
    PopupReminderCityBuildingScreen& popup = *reminder->popupReminderCityBuildingScreen;
    EXPECT_NE(popup.iconImage, nullptr);
    EXPECT_NE(popup.angelIcon, nullptr);
    EXPECT_NE(popup.devilIcon, nullptr);
    EXPECT_NE(popup.titleText, nullptr);
    // The popup has one title for building and one for upgrading. Both need text, and they must
    // differ or the player couldn't tell the two offers apart.
    EXPECT_FALSE(popup.buildingTitle.empty());
    EXPECT_FALSE(popup.upgradeTitle.empty());
    EXPECT_NE(popup.buildingTitle, popup.upgradeTitle);
    ASSERT_NE(popup.buildButton, nullptr);
    ASSERT_NE(popup.noThanksButton, nullptr);
    ASSERT_NE(popup.panel, nullptr);
    ASSERT_NE(popup.background, nullptr);
    const auto* noThanks = popup.noThanksButton->Owner().GetComponent<Orvane::Kit::FadeAnimationView>();
    ASSERT_NE(noThanks, nullptr);
    EXPECT_EQ(noThanks->from, 0.0f) << "the no-thanks button appears from nothing";
    ASSERT_NE(popup.background->Owner().GetComponent<engine::Image>(), nullptr);
    EXPECT_TRUE(popup.background->Owner().GetComponent<engine::Image>()->raycastTarget);

    // Both full-screen covers take every tap, the menu's start button's included.
    const engine::Vector2 start = [&] {
        engine::Vector3 corners[4];
        boot.ui->menuPanel->startButton->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }();
    // The cover has to work from the moment the popup is shown, so the raycast follows with no
    // step in between.
    popup.Show();
    auto hits = engine::EventSystem::RaycastAll(start);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().object->IsChildOf(popup.background->Owner()));
    // The reminder is put away first, so that the second raycast judges the new-maps blocker on
    // its own.
    popup.Hide();
    clouds->SetBlockerEnabled();
    hits = engine::EventSystem::RaycastAll(start);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, clouds->blocker.Get());
}
