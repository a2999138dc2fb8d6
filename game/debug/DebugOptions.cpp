/*
 * Fills the console model with named actions and properties that act on the running game. Small
 * accessor functions look up the live objects afresh on every call and give null when a link in
 * the chain is absent. The Add... templates wrap an accessor and a reader, writer or action in
 * closures, so the null check and the warning live in one place. Register lists all options,
 * mostly through these helpers. The closures stay in the model after Register returns, so they
 * must hold values and function pointers, never references to its locals or to a scene object.
 */
#include "game/debug/DebugOptions.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Vector3.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/DebugConsole.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraController.h"
#include "game/debug/ColorController.h"
#include "game/flow/ABTestState.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/EnvironmentController.h"
#include "game/level/GameSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/PropController.h"
#include "game/player/PlayerController.h"
#include "game/store/StoreManager.h"
#include "game/ui/InGameAdSettings.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// Has no FIELD entries, because the component has no state that a scene could set.
ENGINE_TYPE(DebugOptions, "DebugOptions", engine::Component);

namespace {

// --- the live objects, each null when the scene lacks it ---

GameManager* Manager() { return GameManager::Instance(); }

// Takes the controller from its own static Active(), not from the game manager, so options built
// on it do not need a manager to exist.
GameplayController* Gameplay() { return GameplayController::Active(); }

// The settings belong to the gameplay controller's smart pointer. The raw pointer is meant for the
// current call only and must not be stored.
Game::GameSettings* Settings() {
    GameplayController* gameplay = Gameplay();
    return gameplay != nullptr ? gameplay->activeGameSettings.get() : nullptr;
}

// First step to the level, player, environment and props. A null here makes all four of those
// accessors null too, so a single missing gameplay controller disables their options together.
LevelController* Levels() {
    GameplayController* gameplay = Gameplay();
    return gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
}

// Follows the level controller's current reference, so after a level change the same option acts
// on the new level.
LevelManager* ActiveLevel() {
    LevelController* levels = Levels();
    return levels != nullptr ? levels->activeLevel.Get() : nullptr;
}

// Null is a normal result here: ForwardSpeedMultiplier treats the player as optional and still
// stores its value without one.
PlayerController* Player() {
    LevelController* levels = Levels();
    return levels != nullptr ? levels->playerController.Get() : nullptr;
}

// Shared by the fog actions, FinishFogColor and the side-fog half of FogColor.
EnvironmentController* Environment() {
    LevelController* levels = Levels();
    return levels != nullptr ? levels->environmentController.Get() : nullptr;
}

PropController* Props() {
    LevelController* levels = Levels();
    return levels != nullptr ? levels->propController.Get() : nullptr;
}

// Hangs directly off the gameplay controller, so colour options work even when there is no level
// controller.
ColorController* Colors() {
    GameplayController* gameplay = Gameplay();
    return gameplay != nullptr ? gameplay->colorController.Get() : nullptr;
}

// Two links can be missing, the camera controller or its game camera. Both end as null, and the
// warning names only the game camera.
engine::VirtualCamera* GameCamera() {
    GameplayController* gameplay = Gameplay();
    CameraController* cameras = gameplay != nullptr ? gameplay->cameraController.Get() : nullptr;
    return cameras != nullptr ? cameras->gameCamera.Get() : nullptr;
}

// Reached through the game manager, unlike the level accessors, so this option does not depend on
// an active gameplay controller.
ABTestController* Cohort() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->abTestController.Get() : nullptr;
}

// The AdActive setter relies on this path: a non-null result proves that the manager was there as
// well.
InGameAdSettings* Ads() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->adSettings.Get() : nullptr;
}

// Typed as a plain object because UIEnable only switches its active flag.
engine::Object* UICamera() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->UICamera.Get() : nullptr;
}

AudioManager* Audio() { return AudioManager::Instance(); }

// Shared wording for every option that finds no target. For LevelMultiplier without a level it
// logs "DebugOptions: LevelMultiplier changes nothing: there is no level".
void Missing(const std::string& option, const char* what) {
    engine::Log::Warning("DebugOptions: {0} changes nothing: there is no {1}", option, what);
}

// A property on one live object: `get` reads it, `set` writes it; with no object the getter
// gives `fallback` and the setter warns.
template <typename Value, typename Holder>
void AddProperty(engine::DebugOptions& options, const std::string& name, const char* category, Holder* (*holder)(),
                 const char* what, Value fallback, std::function<Value(Holder&)> get,
                 std::function<void(Holder&, Value)> set) {
    // Captures the accessor, not the object it returns, so each read finds the current object and
    // no pointer is left dangling after a level is rebuilt.
    auto read = [holder, fallback, get]() -> Value {
        Holder* object = holder();
        return object != nullptr ? get(*object) : fallback;
    };
    // `name` is copied as a string, but `what` is kept as a bare pointer, so callers must pass a
    // string literal or other text that outlives the console model.
    auto write = [holder, name, what, set](Value value) {
        Holder* object = holder();
        if (object == nullptr) {
            Missing(name, what);
            return;
        }
        set(*object, value);
    };
    // The console method is chosen at compile time from Value. The final static_assert depends on
    // Value, so it fires only when a property of an unsupported type is instantiated; a double,
    // for example, stops the build instead of being silently converted.
    if constexpr (std::is_same_v<Value, bool>) options.AddBool(name, read, write, category);
    else if constexpr (std::is_same_v<Value, int32_t>) options.AddInt(name, read, write, category);
    else if constexpr (std::is_same_v<Value, float>) options.AddFloat(name, read, write, category);
    else if constexpr (std::is_same_v<Value, engine::Color>) options.AddColor(name, read, write, category);
    else if constexpr (std::is_enum_v<Value>) options.AddEnum<Value>(name, read, write, category);
    else static_assert(!sizeof(Value), "no console kind for this value");
}

// An action that needs the gameplay controller and the game manager.
void AddRunAction(engine::DebugOptions& options, const char* name, std::function<void(GameplayController&)> end) {
    // The closure keeps `name` as a pointer, so it has to be a literal. Both objects are looked up
    // when the action runs, not when it is registered.
    options.AddAction(
        name,
        [name, end] {
            GameManager* manager = Manager();
            GameplayController* gameplay = Gameplay();
            // Both are checked before anything happens, so a run is never ended halfway. When both
            // are missing, the warning names the game manager.
            if (manager == nullptr || gameplay == nullptr) {
                Missing(name, manager == nullptr ? "game manager" : "gameplay controller");
                return;
            }
            // `end` decides how the run closes and must come first; the manager's full finish then
            // follows for every run action.
            end(*gameplay);
            manager->FullyFinishGameplay();
        },
        DebugOptions::LevelCategory);
}

// An action on one live object; a warning without it.
template <typename Holder>
void AddObjectAction(engine::DebugOptions& options, const char* name, const char* category, Holder* (*holder)(),
                     const char* what, std::function<void(Holder&)> act) {
    // Unlike AddRunAction, this leaves the run going: it only calls `act` on the object found at
    // that moment.
    options.AddAction(
        name,
        [name, holder, what, act] {
            Holder* object = holder();
            if (object == nullptr) {
                Missing(name, what);
                return;
            }
            act(*object);
        },
        category);
}

// One component of a camera offset, the other two kept.
using Offset = engine::Vector3 (engine::VirtualCamera::*)() const;
using SetOffset = void (engine::VirtualCamera::*)(engine::Vector3);

// The camera exposes whole vectors only, so a getter and setter pair is passed as member pointers
// and one axis is picked out: 0 is x, 1 is y, and any other number is z.
void AddOffset(engine::DebugOptions& options, const char* name, Offset offset, SetOffset setOffset, int axis,
               float fallback) {
    AddProperty<float, engine::VirtualCamera>(
        options, name, DebugOptions::CameraCategory, &GameCamera, "game camera", fallback,
        [offset, axis](engine::VirtualCamera& camera) {
            const engine::Vector3 value = (camera.*offset)();
            return axis == 0 ? value.x : axis == 1 ? value.y : value.z;
        },
        [offset, setOffset, axis](engine::VirtualCamera& camera, float component) {
            // Reads the current vector, replaces one component and writes it all back. With an
            // offset of (0, 1.85, 0), setting axis 1 to 2 stores (0, 2, 0), so edits made through
            // the other two options survive.
            engine::Vector3 value = (camera.*offset)();
            (axis == 0 ? value.x : axis == 1 ? value.y : value.z) = component;
            (camera.*setOffset)(value);
        });
}

// The main colour of one of the colour controller's materials.
using MaterialField = engine::Asset<engine::Material> ColorController::*;
using ColorSetter = void (ColorController::*)(engine::Color);

// Reads come from the material, but writes go through the controller's own setter. `field` and
// `setter` have to name the same material: the types would accept a mismatched pair, and the
// console would then show one colour while changing another.
void AddMaterialColor(engine::DebugOptions& options, const char* name, MaterialField field, ColorSetter setter) {
    AddProperty<engine::Color, ColorController>(
        options, name, DebugOptions::ColoursCategory, &Colors, "colour controller", engine::Color{},
        [field](ColorController& colors) {
            // The controller can exist with this material unset. That case reads as a default
            // colour, the same value shown when the controller itself is missing.
            const engine::Asset<engine::Material>& material = colors.*field;
            return material != nullptr ? material->GetColor() : engine::Color{};
        },
        [setter](ColorController& colors, engine::Color value) { (colors.*setter)(value); });
}

// Value is deduced from the member pointer, so the field's own type picks the console kind. It
// must be one that AddProperty supports.
template <typename Value>
void AddSetting(engine::DebugOptions& options, const char* name, Value Game::GameSettings::*field) {
    // Supplies the value shown while no settings are live. It is copied into the getter, so this
    // local may end with the call.
    const Game::GameSettings defaults;
    AddProperty<Value, Game::GameSettings>(
        options, name, DebugOptions::TuningCategory, &Settings, "gameplay controller", defaults.*field,
        [field](Game::GameSettings& settings) { return settings.*field; },
        [field](Game::GameSettings& settings, Value value) { settings.*field = value; });
}

} // namespace

// Registration needs no game objects yet, since every lookup waits until an option is used.
void DebugOptions::OnCreate() { Register(engine::DebugConsole::Options()); }

// Clears the shared model as a whole, not just the entries added by Register. It also drops the
// closures, so none of them is called after the component has gone.
void DebugOptions::OnDestroy() { engine::DebugConsole::Options().Clear(); }

// Works on whichever model it is given and touches no member, which is why it can be static. Names
// are passed as literals, as the helpers require.
void DebugOptions::Register(engine::DebugOptions& options) {
    const Game::GameSettings defaults;

    // --- actions ---
    AddRunAction(options, "NextLevel", [](GameplayController& gameplay) { gameplay.FinishGameplay(true); });
    // Passes false, the same argument with which a cohort change fails a run; NextLevel passes
    // true.
    AddRunAction(options, "RestartLevel", [](GameplayController& gameplay) { gameplay.FinishGameplay(false); });
    // PrevLevel stands in place of FinishGameplay here, and the full finish by the manager still
    // follows.
    AddRunAction(options, "PrevLevel", [](GameplayController& gameplay) { gameplay.PrevLevel(); });
    // The SDK's count of games played is not a preference, so it stays.
    options.AddAction("ClearPreferenceStore", [] { engine::Prefs::DeleteAll(); }, GameCategory);
    // The store is looked up through its static instance when the action is used, independent of
    // the manager and the gameplay controller.
    options.AddAction(
        "OpenAllCharacters",
        [] {
            if (StoreManager* store = StoreManager::instance) store->UnlockAllCharacters();
            else Missing("OpenAllCharacters", "store manager");
        },
        StoreCategory);
    // Writes both vectors whole: the aim offset becomes (0, 1.85, 0) and the follow offset (0,
    // 3.8, -5.5). Sideways edits made through X and Xx are therefore undone too.
    AddObjectAction<engine::VirtualCamera>(options, "CameraReset", CameraCategory, &GameCamera, "game camera",
                                           [](engine::VirtualCamera& camera) {
                                               camera.SetTrackedObjectOffset({0, AimOffsetY, 0});
                                               camera.SetFollowOffset({0, BodyOffsetY, BodyOffsetZ});
                                           });
    // Covers the environment's fog colours only; the finish fog has its own action below.
    AddObjectAction<EnvironmentController>(options, "ResetFogColor", EnvironmentCategory, &Environment,
                                           "environment controller",
                                           [](EnvironmentController& environment) { environment.ResetFogColors(); });
    AddObjectAction<EnvironmentController>(
        options, "ResetFinishFogColor", EnvironmentCategory, &Environment, "environment controller",
        [](EnvironmentController& environment) { environment.ResetFinishFogColor(); });
    // The road and the finish road each have a remove and a restore action, and each acts on its
    // own surface.
    AddObjectAction<ColorController>(options, "RemoveRoadTexture", ColoursCategory, &Colors, "colour controller",
                                     [](ColorController& colors) { colors.RemoveRoadTexture(); });
    AddObjectAction<ColorController>(options, "SetDefaultRoadTexture", ColoursCategory, &Colors, "colour controller",
                                     [](ColorController& colors) { colors.SetDefaultRoadTexture(); });
    AddObjectAction<ColorController>(options, "RemoveFinishRoadTexture", ColoursCategory, &Colors,
                                     "colour controller", [](ColorController& colors) { colors.RemoveFinishRoadTexture(); });
    AddObjectAction<ColorController>(options, "SetDefaultFinishRoadTexture", ColoursCategory, &Colors,
                                     "colour controller",
                                     [](ColorController& colors) { colors.SetDefaultFinishRoadTexture(); });

    // --- properties ---
    // The switch only: the stored choice and the analytics stay as the player left them.
    AddProperty<bool, AudioManager>(
        options, "AudioEnabled", GameCategory, &Audio, "audio manager", true,
        [](AudioManager& audio) { return audio.Enabled(); },
        [](AudioManager& audio, bool enabled) { audio.SetEnabled(enabled); });
    // Setting it ends the current run.
    AddProperty<ABTestState, ABTestController>(
        options, "ABTestState", GameCategory, &Cohort, "cohort holder", ABTestState::Control,
        [](ABTestController& cohort) { return cohort.ABState; },
        [](ABTestController& cohort, ABTestState state) { cohort.UpdateABState(state); });
    // The multiplier is a field of the level object, so an edit belongs to the active level and
    // another level shows its own value. Without a level it reads 1.
    AddProperty<float, LevelManager>(
        options, "LevelMultiplier", TuningCategory, &ActiveLevel, "level", 1.0f,
        [](LevelManager& level) { return level.levelCollectableMultiplier; },
        [](LevelManager& level, float value) { level.levelCollectableMultiplier = value; });
    // The point values are plain settings fields: an edit is stored directly, with no call to a
    // controller.
    AddSetting(options, "GatePoint", &Game::GameSettings::gatePoint);
    AddSetting(options, "ComboPoint", &Game::GameSettings::comboPoint);
    AddSetting(options, "NegativePoint", &Game::GameSettings::negativePoint);
    // The running character keeps its speed until its next start.
    AddSetting(options, "ForwardSpeed", &Game::GameSettings::forwardSpeed);
    // The console name differs from the field: this is the settings' `sensitivity`. It is read
    // from the settings but changed through the controller's method, so a direct AddSetting would
    // bypass that method.
    AddProperty<float, GameplayController>(
        options, "HorizontalSpeed", TuningCategory, &Gameplay, "gameplay controller", defaults.sensitivity,
        [](GameplayController& gameplay) { return gameplay.activeGameSettings->sensitivity; },
        [](GameplayController& gameplay, float value) { gameplay.UpdateSensitivity(value); });
    // Same split as HorizontalSpeed: read from the field, written through the controller.
    AddProperty<float, GameplayController>(
        options, "BalanceBoardSensitivity", TuningCategory, &Gameplay, "gameplay controller",
        defaults.balanceSensitivity,
        [](GameplayController& gameplay) { return gameplay.activeGameSettings->balanceSensitivity; },
        [](GameplayController& gameplay, float value) { gameplay.BalanceSensitivity(value); });
    // One edit has two targets, the live player and the settings, so it cannot be a plain
    // AddSetting.
    AddProperty<float, GameplayController>(
        options, "ForwardSpeedMultiplier", TuningCategory, &Gameplay, "gameplay controller",
        defaults.speedMultiplierAB,
        [](GameplayController& gameplay) { return gameplay.activeGameSettings->speedMultiplierAB; },
        [](GameplayController& gameplay, float value) {
            // A missing player is skipped without a warning, because the settings below still take
            // the value and the edit is not lost.
            if (PlayerController* player = Player()) player->UpdateSpeedMultiplier(value);
            gameplay.activeGameSettings->speedMultiplierAB = value;
        });
    // Only stored in the settings; unlike ForwardSpeedMultiplier, nothing is passed on to the
    // player here.
    AddSetting(options, "AnimationSpeedMultiplier", &Game::GameSettings::animationMultiplierAB);
    // Reads and writes the camera object's own active flag. It shows false when there is no UI
    // camera.
    AddProperty<bool, engine::Object>(
        options, "UIEnable", GameCategory, &UICamera, "UI camera", false,
        [](engine::Object& camera) { return camera.IsActiveSelf(); },
        [](engine::Object& camera, bool on) { camera.SetActive(on); });
    // X, Y and Z edit the tracked-object offset, the one CameraReset sets to (0, 1.85, 0). They
    // read 0 while there is no camera.
    AddOffset(options, "X", &engine::VirtualCamera::TrackedObjectOffset, &engine::VirtualCamera::SetTrackedObjectOffset, 0, 0);
    AddOffset(options, "Y", &engine::VirtualCamera::TrackedObjectOffset, &engine::VirtualCamera::SetTrackedObjectOffset, 1, 0);
    AddOffset(options, "Z", &engine::VirtualCamera::TrackedObjectOffset, &engine::VirtualCamera::SetTrackedObjectOffset, 2, 0);
    // A temporary camera supplies the engine's default follow offset as the fallback, so without a
    // game camera the console shows those numbers and not the ones CameraReset applies.
    const engine::Vector3 body = engine::VirtualCamera().FollowOffset();
    // Xx, Yy and Zz edit the follow offset. The doubled letters keep their names distinct from the
    // aim offset's.
    AddOffset(options, "Xx", &engine::VirtualCamera::FollowOffset, &engine::VirtualCamera::SetFollowOffset, 0, body.x);
    AddOffset(options, "Yy", &engine::VirtualCamera::FollowOffset, &engine::VirtualCamera::SetFollowOffset, 1, body.y);
    AddOffset(options, "Zz", &engine::VirtualCamera::FollowOffset, &engine::VirtualCamera::SetFollowOffset, 2, body.z);
    // Reads the flag from the ad settings but changes it through the manager. Manager() needs no
    // check in the setter, because the settings were reached through that same manager just
    // before.
    AddProperty<bool, InGameAdSettings>(
        options, "AdActive", AdsCategory, &Ads, "ad settings", false,
        [](InGameAdSettings& ads) { return ads.bannerActive; },
        [](InGameAdSettings& /*ads*/, bool active) { Manager()->AdjustAds(active); });
    // Reads true without a prop controller. The setter only changes the flag and does not itself
    // add or remove props.
    AddProperty<bool, PropController>(
        options, "EnvironmentPropEnable", EnvironmentCategory, &Props, "prop controller", true,
        [](PropController& props) { return props.propGenerationEnabled; },
        [](PropController& props, bool enabled) { props.propGenerationEnabled = enabled; });
    // In each of these lines the material and the setter must belong together; check both when
    // adding or renaming one.
    AddMaterialColor(options, "RoadColor", &ColorController::road, &ColorController::SetRoadColor);
    AddMaterialColor(options, "FinishRoadColor", &ColorController::finishRoad, &ColorController::SetFinishRoadColor);
    AddMaterialColor(options, "AngelWaterColor", &ColorController::angelWater, &ColorController::SetAngelWaterColor);
    AddMaterialColor(options, "DevilWaterColor", &ColorController::devilWater, &ColorController::SetDevilWaterColor);
    AddMaterialColor(options, "NeutralWaterColor", &ColorController::neutralWater,
                     &ColorController::SetNeutralWaterColor);
    AddMaterialColor(options, "PropAngelColor", &ColorController::propangel, &ColorController::SetPropAngelColor);
    AddMaterialColor(options, "PropDevilColor", &ColorController::propdevil, &ColorController::SetPropDevilColor);
    AddMaterialColor(options, "PropNeutralColor", &ColorController::propneutral, &ColorController::SetPropNeutralColor);
    // Here the word order differs: the option is PropActiveColor, the field activeProp and the
    // setter SetActivePropColor.
    AddMaterialColor(options, "PropActiveColor", &ColorController::activeProp, &ColorController::SetActivePropColor);
    // The engine's fog itself, and the environment's three side fogs with it.
    options.AddColor(
        "FogColor", [] { return engine::RenderSettings::FogColor(); },
        [](engine::Color color) {
            // Registered without AddProperty because half of it needs no object: the engine's fog
            // changes even with no environment, and the warning then concerns the side fogs alone.
            engine::RenderSettings::SetFogColor(color);
            if (EnvironmentController* environment = Environment()) environment->SetFogColors(color);
            else Missing("FogColor", "environment controller for the side fogs");
        },
        EnvironmentCategory);
    // Sets the stored colour directly, without a call to the environment controller.
    AddProperty<engine::Color, EnvironmentController>(
        options, "FinishFogColor", EnvironmentCategory, &Environment, "environment controller", engine::Color{},
        [](EnvironmentController& environment) { return environment.finishFogColor; },
        [](EnvironmentController& environment, engine::Color value) { environment.finishFogColor = value; });
}
