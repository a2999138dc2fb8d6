/*
 * Recolours the sky, the water and the fog as the state of the level changes. Initialise puts
 * private material copies in place and reads the source materials into colour arrays indexed by
 * slot; SkyboxColorChange and WaterColorChange then write or blend one slot onto those copies.
 * Wall and player events choose the slot and the fog, and they are connected only after Initialise
 * has run. SetWater and SetLightTransform stand apart: one places the water sheets, the other
 * takes over a light.
 */
#include "game/level/EnvironmentController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/FinishController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

ENGINE_TYPE(EnvironmentController, "EnvironmentController", engine::Component, FIELD(changeTime),
            FIELD(directionalLight), FIELD(neutralMaterialSky), FIELD(angelMaterialSky), FIELD(demonMaterialSky),
            FIELD(waterRenderer), FIELD(finishWaterRenderer), FIELD(bonusWaterRenderer), FIELD(neutralMaterialWater),
            FIELD(angelMaterialWater), FIELD(demonMaterialWater), FIELD(finishMaterialWater), FIELD(finishMaterialSky),
            FIELD(finishFogColor), FIELD(levelWater), FIELD(finishWater), FIELD(finishWaterDepth),
            FIELD(levelWaterDepth), FIELD(bonusSkyGood), FIELD(bonusSkyBad), FIELD(bonusWaterBad),
            FIELD(bonusWaterGood), FIELD(bonusFogGood), FIELD(bonusFogBad), FIELD(feverSkyGood), FIELD(feverSkyBad),
            FIELD(feverWaterBad), FIELD(feverWaterGood), FIELD(feverFogGood), FIELD(feverFogBad));

namespace {

constexpr float kFogStart = 50;
constexpr float kFogEnd = 150;
constexpr float kBonusFogEnd = 60;
constexpr float kFeverFogStart = 25;
constexpr float kFeverFogEnd = 50;
// Together with the blend time below, the sky reaches its finish colours 2.5 seconds after the
// finish event.
constexpr float kFinishDelay = 1.5f;
constexpr float kFinishBlend = 1;
constexpr float kDebugWaterBlend = 3;

} // namespace

void EnvironmentController::OnCreate() {
    // Connected at creation, so a light announced before this component's first frame is not
    // missed.
    PlayerController::OnAwake.Add(this, &EnvironmentController::SetLightTransform);
}

void EnvironmentController::OnFirstFrame() {
    // Kept so that ResetFinishFogColor can return to the scene's value after SetFinishFogColor.
    savedFinishFogColor_ = finishFogColor;
    // Has to come first: both colour changes return without effect until initialised_ is set.
    Initialise();
    SkyboxColorChange(Neutral, 0);
    WaterColorChange(Neutral, 0);
    // The handlers are added only now, when the material copies and the slot colours are ready for
    // them.
    WallTriggerEventSender::Triggered.Add(this, &EnvironmentController::UpdateEnvironment);
    PlayerController::OnFinishStarted.Add(this, &EnvironmentController::SetFinishSky);
    PlayerController::OnFinishStarted.Add(this, &EnvironmentController::SetFinishWaterLevel);
    PlayerController::OnBonusStart.Add(this, &EnvironmentController::ChangeBonusEnvironment);
    PlayerController::OnBonusEnd.Add(this, &EnvironmentController::ReturnBonusEnvironment);
    PlayerController::OnFeverStart.Add(this, &EnvironmentController::FeverChanges);
    PlayerController::OnFeverEnd.Add(this, &EnvironmentController::ReturnBonusEnvironment);
}

void EnvironmentController::OnDestroy() {
    // These events are static and outlive the component, so its handlers must not stay on them.
    // RemoveAll takes off several at once, such as the two on OnFinishStarted.
    PlayerController::OnAwake.RemoveAll(*this);
    WallTriggerEventSender::Triggered.RemoveAll(*this);
    PlayerController::OnFinishStarted.RemoveAll(*this);
    PlayerController::OnBonusStart.RemoveAll(*this);
    PlayerController::OnBonusEnd.RemoveAll(*this);
    PlayerController::OnFeverStart.RemoveAll(*this);
    PlayerController::OnFeverEnd.RemoveAll(*this);
}

// Runs at the first frame and again from UpdateWaterColor. A second run copies the current copies,
// reads the slots anew and puts the fog distances back to 50 and 150.
void EnvironmentController::Initialise() {
    // Private copies, so that the colour changes never reach the shared source materials.
    for (const engine::Ref<engine::Renderer>* renderer : {&waterRenderer, &finishWaterRenderer, &bonusWaterRenderer}) {
        engine::Renderer* water = renderer->Get();
        if (water == nullptr) continue;
        // The copy becomes the renderer's shared material, so WaterOf later returns the private
        // one.
        if (engine::Material* shared = water->SharedMaterial()) water->SetSharedMaterial(engine::Material::CreateCopy(*shared));
    }
    if (engine::Material* sky = engine::RenderSettings::Skybox())
        engine::RenderSettings::SetSkybox(engine::Material::CreateCopy(*sky));
    engine::RenderSettings::SetFogStartDistance(kFogStart);
    engine::RenderSettings::SetFogEndDistance(kFogEnd);

    std::vector<std::string> missing;
    // Each call fills one slot across the colour arrays and adds up to two names to the missing
    // list, one for the sky and one for the water.
    ReadSlot(Neutral, neutralMaterialSky, neutralMaterialWater, missing);
    ReadSlot(Angel, angelMaterialSky, angelMaterialWater, missing);
    ReadSlot(Demon, demonMaterialSky, demonMaterialWater, missing);
    ReadSlot(Finish, finishMaterialSky, finishMaterialWater, missing);
    ReadSlot(BonusGood, bonusSkyGood, bonusWaterGood, missing);
    ReadSlot(BonusBad, bonusSkyBad, bonusWaterBad, missing);
    ReadSlot(FeverGood, feverSkyGood, feverWaterGood, missing);
    ReadSlot(FeverBad, feverSkyBad, feverWaterBad, missing);
    // An environment given no colour sets at all changes nothing and says nothing; one given
    // some names what it lacks.
    const bool configured = missing.size() < 2 * SlotCount;
    // The list reaches two names per slot only when nothing was assigned; a single material makes
    // it shorter and turns both warnings on.
    if (configured && engine::RenderSettings::Skybox() == nullptr)
        engine::Log::Warning("{}: the scene has no skybox material; the sky keeps its colours", Describe());
    if (configured && !missing.empty())
        engine::Log::Warning("{}: no source material for {}; those colours are clear black", Describe(),
                             fmt::format("{}", fmt::join(missing, ", ")));
    // Set last, because the colour changes take it as the sign that copies and colours exist.
    initialised_ = true;
}

// Copies three sky and five water colours from the sources into the arrays at the slot's index. A
// null source leaves its entries untouched and is reported through missing. The slot is not range
// checked, since Initialise passes named constants.
void EnvironmentController::ReadSlot(int32_t slot, const engine::Asset<engine::Material>& sky,
                                     const engine::Asset<engine::Material>& water, std::vector<std::string>& missing) {
    const auto index = static_cast<size_t>(slot);
    if (const engine::Material* source = sky.Get()) {
        skyColor_[index] = source->GetColor(Skycolor);
        equatorColor_[index] = source->GetColor(Equatorcolor);
        groundColor_[index] = source->GetColor(Groundcolor);
    } else {
        missing.push_back(fmt::format("the sky of slot {}", slot));
    }
    if (const engine::Material* source = water.Get()) {
        hColor_[index] = source->GetColor(HColor);
        color_[index] = source->GetColor(Color);
        depthColor_[index] = source->GetColor(Depthcolor);
        rimColor_[index] = source->GetColor(RimColor);
        sColor_[index] = source->GetColor(SColor);
    } else {
        missing.push_back(fmt::format("the water of slot {}", slot));
    }
}

// Must run before a slot is cast to size_t and used as an array index: -1 and SlotCount throw,
// while 0 and SlotCount - 1 pass.
void EnvironmentController::CheckSlot(int32_t slot, const char* what) {
    if (slot < 0 || slot >= SlotCount)
        throw engine::ArgumentError(fmt::format("{} slot {} is outside 0..{}", what, slot, SlotCount - 1));
}

// Maps a shader property name to its colour array, or to null for a name that has none. The
// pointer refers to a member, so it is valid only as long as the component.
const EnvironmentController::Colors* EnvironmentController::ColorsOf(std::string_view property) const {
    if (property == Skycolor) return &skyColor_;
    if (property == Equatorcolor) return &equatorColor_;
    if (property == Groundcolor) return &groundColor_;
    if (property == HColor) return &hColor_;
    if (property == Color) return &color_;
    if (property == Depthcolor) return &depthColor_;
    if (property == RimColor) return &rimColor_;
    if (property == SColor) return &sColor_;
    return nullptr;
}

// Both a slot out of range and an unknown property name end in an ArgumentError, so a returned
// colour is always a stored one.
engine::Color EnvironmentController::SlotColor(std::string_view property, int32_t slot) const {
    CheckSlot(slot, "a colour");
    const Colors* colors = ColorsOf(property);
    if (colors == nullptr) throw engine::ArgumentError(fmt::format("no colour slot list for \"{}\"", property));
    return (*colors)[static_cast<size_t>(slot)];
}

// Gives the material Initialise put on the renderer, or null when the renderer or its material is
// missing. SetWaterColors and SetRimColors accept that null and do nothing.
engine::Material* EnvironmentController::WaterOf(const engine::Ref<engine::Renderer>& renderer) const {
    engine::Renderer* water = renderer.Get();
    return water != nullptr ? water->SharedMaterial() : nullptr;
}

// Writes the slot at once, without a blend. With all set to false the rim and SColor values keep
// what they had, which is how WaterColorChange treats the finish water.
void EnvironmentController::SetWaterColors(engine::Material* water, int32_t slot, bool all) const {
    if (water == nullptr) return;
    const auto index = static_cast<size_t>(slot);
    water->SetColor(HColor, hColor_[index]);
    water->SetColor(Color, color_[index]);
    water->SetColor(Depthcolor, depthColor_[index]);
    if (all) SetRimColors(water, slot);
}

// Kept apart from SetWaterColors because a blend in WaterColorChange leaves these two colours
// alone; the fever and return handlers set them on the level water through here.
void EnvironmentController::SetRimColors(engine::Material* water, int32_t slot) const {
    if (water == nullptr) return;
    const auto index = static_cast<size_t>(slot);
    water->SetColor(RimColor, rimColor_[index]);
    water->SetColor(SColor, sColor_[index]);
}

// A time of 0 writes the three sky colours and the neutral fog at once; another value blends the
// sky and leaves the fog to the caller. The slot is checked first, so a bad one throws even before
// the first frame.
void EnvironmentController::SkyboxColorChange(int32_t newSky, float time) {
    CheckSlot(newSky, "a sky");
    // Before the first frame the sky is still the shared source: it is set neutral then.
    if (!initialised_) return;
    // Recorded before the skybox is looked up, so it holds the requested slot even when there is
    // no material to colour.
    skySlot_ = newSky;
    const auto index = static_cast<size_t>(newSky);
    engine::Material* sky = engine::RenderSettings::Skybox();
    if (time != 0) {
        if (sky == nullptr) return;
        engine::Tweens::ToColor(*sky, std::string(Skycolor), skyColor_[index], time).Owner(*this);
        engine::Tweens::ToColor(*sky, std::string(Equatorcolor), equatorColor_[index], time).Owner(*this);
        engine::Tweens::ToColor(*sky, std::string(Groundcolor), groundColor_[index], time).Owner(*this);
        return;
    }
    if (sky != nullptr) {
        sky->SetColor(Skycolor, skyColor_[index]);
        sky->SetColor(Equatorcolor, equatorColor_[index]);
        sky->SetColor(Groundcolor, groundColor_[index]);
    }
    engine::RenderSettings::SetFogColor(fogNeutral_);
}

// Blends or writes the level water, but sets the finish water at once whatever the time. A blend
// moves three colours, while a time of 0 writes all five.
void EnvironmentController::WaterColorChange(int32_t newWater, float time) {
    CheckSlot(newWater, "a water");
    if (!initialised_) return;
    const auto index = static_cast<size_t>(newWater);
    engine::Material* level = WaterOf(waterRenderer);
    if (time != 0) {
        if (level != nullptr) {
            engine::Tweens::ToColor(*level, std::string(HColor), hColor_[index], time).Owner(*this);
            engine::Tweens::ToColor(*level, std::string(Color), color_[index], time).Owner(*this);
            engine::Tweens::ToColor(*level, std::string(Depthcolor), depthColor_[index], time).Owner(*this);
        }
    } else {
        SetWaterColors(level, newWater, true);
    }
    SetWaterColors(WaterOf(finishWaterRenderer), newWater, false);
}

void EnvironmentController::ResetSkybox() {
    SkyboxColorChange(Neutral, 0);
    WaterColorChange(Neutral, 0);
    // Before Initialise has run, the two calls above return early and this line alone sets the
    // fog.
    engine::RenderSettings::SetFogColor(fogNeutral_);
}

void EnvironmentController::UpdateEnvironment(bool isGood) { UpdateSkybox(isGood); }

void EnvironmentController::UpdateSkybox(bool isGood) {
    const int32_t slot = isGood ? Angel : Demon;
    SkyboxColorChange(slot, changeTime);
    WaterColorChange(slot, changeTime);
    // Comes after the sky change on purpose: with a changeTime of 0 that call has just set the
    // neutral fog. The fog colour jumps, while the sky blends over changeTime.
    engine::RenderSettings::SetFogColor(isGood ? fogAngel_ : fogDemon_);
}

void EnvironmentController::ChangeBonusEnvironment(bool isGood) {
    const int32_t slot = isGood ? BonusGood : BonusBad;
    SkyboxColorChange(slot, changeTime);
    WaterColorChange(slot, changeTime);
    engine::RenderSettings::SetFogColor(isGood ? bonusFogGood : bonusFogBad);
    // Only the far end moves: a fog that ran from 50 to 150 now runs from 50 to 60.
    engine::RenderSettings::SetFogEndDistance(kBonusFogEnd);
    // WaterColorChange does not reach the bonus water, so its five colours are written here.
    SetWaterColors(WaterOf(bonusWaterRenderer), slot, true);
}

// Answers the end of a bonus flight and of a fever alike, so it restores what either may have
// changed, including both fog distances. The look it goes to follows isGood, not the one shown
// before the event.
void EnvironmentController::ReturnBonusEnvironment(bool isGood) {
    const int32_t slot = isGood ? Angel : Demon;
    SkyboxColorChange(slot, changeTime);
    WaterColorChange(slot, changeTime);
    engine::RenderSettings::SetFogColor(isGood ? fogAngel_ : fogDemon_);
    engine::RenderSettings::SetFogStartDistance(kFogStart);
    engine::RenderSettings::SetFogEndDistance(kFogEnd);
    SetWaterColors(WaterOf(bonusWaterRenderer), slot, true);
    // The blend leaves the rim colours out, so without this the fever values would stay on the
    // level water.
    SetRimColors(WaterOf(waterRenderer), slot);
}

void EnvironmentController::FeverChanges(bool isGood) {
    const int32_t slot = isGood ? FeverGood : FeverBad;
    SkyboxColorChange(slot, changeTime);
    WaterColorChange(slot, changeTime);
    engine::RenderSettings::SetFogColor(isGood ? feverFogGood : feverFogBad);
    // Both ends move in, from 50 and 150 to 25 and 50, so the fog starts nearer and thickens over
    // a shorter stretch.
    engine::RenderSettings::SetFogStartDistance(kFeverFogStart);
    engine::RenderSettings::SetFogEndDistance(kFeverFogEnd);
    SetRimColors(WaterOf(waterRenderer), slot);
}

// The number sent with the event is not used. Nothing changes until the delay ends, and the finish
// slot then replaces whatever look was set in the meantime.
void EnvironmentController::SetFinishSky(int32_t) {
    // Real time: a slowed or paused game still shows the finish look on time.
    engine::Tweens::DelayedCall(*this, kFinishDelay, [this] {
        SkyboxColorChange(Finish, kFinishBlend);
        WaterColorChange(Finish, kFinishBlend);
        // Read when the delay ends, so a SetFinishFogColor call made during the wait still counts.
        engine::RenderSettings::SetFogColor(finishFogColor);
    }).Unscaled();
}

void EnvironmentController::SetWater(FinishController* finishController) {
    if (finishController == nullptr) {
        engine::Log::Warning("{}: the level has no finish area; the water sheets stay where they are", Describe());
        return;
    }
    const engine::Object& finish = finishController->Owner();
    // A finish at z 100 that faces along +z puts the sheets at z 111.5. Only x and z of this point
    // are used; the height comes from each sheet's depth field.
    const engine::Vector3 p = finish.Position() + finish.Forward() * 11.5f;
    const engine::Quaternion rotation = finish.Rotation();
    if (engine::Object* sheet = levelWater.Get()) {
        sheet->SetPosition({p.x, levelWaterDepth, p.z});
        sheet->SetRotation(rotation);
    }
    if (engine::Object* sheet = finishWater.Get()) {
        sheet->SetPosition({p.x, finishWaterDepth, p.z});
        sheet->SetRotation(rotation);
    }
}

// Replaces the light assigned in the scene with the one that OnAwake brings, and
// SetDirectionalLight then turns that one.
void EnvironmentController::SetLightTransform(engine::Object* directionalLightTransform) {
    directionalLight = engine::Ref<engine::Object>(directionalLightTransform);
}

void EnvironmentController::SetDirectionalLight() {
    if (engine::Object* light = directionalLight.Get()) light->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    else engine::Log::Warning("{0} has no directional light to turn", Describe());
}

// Swaps four of the water sources and blends the level water to the new neutral colours over 3
// seconds. Initialise has to run in between, since the blend reads the slot arrays and not the
// materials.
void EnvironmentController::UpdateWaterColor(engine::Material* neutral, engine::Material* angel,
                                             engine::Material* demon, engine::Material* finish) {
    const auto asset = [](engine::Material* material) {
        return engine::Asset<engine::Material>(material, material != nullptr ? material->Name() : std::string());
    };
    neutralMaterialWater = asset(neutral);
    angelMaterialWater = asset(angel);
    demonMaterialWater = asset(demon);
    finishMaterialWater = asset(finish);
    Initialise();
    WaterColorChange(Neutral, kDebugWaterBlend);
}

// Changes the stored colours only; the fog on screen follows when a later look change applies one
// of them.
void EnvironmentController::SetFogColors(engine::Color color) {
    fogNeutral_ = color;
    fogAngel_ = color;
    fogDemon_ = color;
}

// Like SetFogColors, this leaves the current fog as it is until the next change of look.
void EnvironmentController::ResetFogColors() {
    fogNeutral_ = savedFogNeutral_;
    fogAngel_ = savedFogAngel_;
    fogDemon_ = savedFogDemon_;
}

// Used by the delayed finish callback. The saved colour is not touched, so the reset below still
// works.
void EnvironmentController::SetFinishFogColor(engine::Color value) { finishFogColor = value; }

// Relies on the copy made in OnFirstFrame, so it belongs after that call.
void EnvironmentController::ResetFinishFogColor() { finishFogColor = savedFinishFogColor_; }
