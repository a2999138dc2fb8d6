/*
 * Writes colours and textures straight into the shared material assets, after the first frame has
 * copied the originals. Destruction writes the saved values back and then destroys the copies, in
 * that order because the copies are the source. Water changes go one step further than the others:
 * each is followed by SetColor, which passes all four water materials to the environment
 * controller. The copies also serve during the run, as the source for putting a road texture back.
 */
#include "game/debug/ColorController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "game/level/EnvironmentController.h"

ENGINE_TYPE(ColorController, "ColorController", engine::Component, FIELD(angelWater), FIELD(neutralWater),
            FIELD(devilWater), FIELD(finishWater), FIELD(road), FIELD(finishRoad), FIELD(activeProp), FIELD(propangel),
            FIELD(propneutral), FIELD(propdevil));

void ColorController::OnFirstFrame() {
    environmentController = Owner().GetComponent<EnvironmentController>();
    angelWater_ = Copy(angelWater);
    neutralWater_ = Copy(neutralWater);
    devilWater_ = Copy(devilWater);
    finishWater_ = Copy(finishWater);
    propangel_ = Copy(propangel);
    propneutral_ = Copy(propneutral);
    propdevil_ = Copy(propdevil);
    road_ = Copy(road);
    finishRoad_ = Copy(finishRoad);
    // Set last, and true even if some copies are null: it says that saving has run, not that every
    // material was there.
    saved_ = true;
}

void ColorController::OnDestroy() {
    // A component destroyed before its first frame has saved nothing, so there is nothing to put
    // back.
    if (!saved_) return;
    RestoreColor(road, road_);
    RestoreColor(finishRoad, finishRoad_);
    RestoreColor(angelWater, angelWater_);
    RestoreColor(neutralWater, neutralWater_);
    RestoreColor(devilWater, devilWater_);
    RestoreColor(finishWater, finishWater_);
    // Textures are restored for the two roads alone, since no method here changes the texture of a
    // water or a prop.
    RestoreTexture(finishRoad, finishRoad_);
    RestoreTexture(road, road_);
    RestoreColor(propangel, propangel_);
    RestoreColor(propneutral, propneutral_);
    RestoreColor(propdevil, propdevil_);
    // The list holds the addresses of the members, so that the loop clears the members themselves
    // and not copies of their pointers.
    for (engine::Material** copy : {&road_, &finishRoad_, &angelWater_, &devilWater_, &neutralWater_, &finishWater_,
                                    &propangel_, &propneutral_, &propdevil_}) {
        engine::Material::Destroy(*copy);
        *copy = nullptr;
    }
    saved_ = false;
}

// Null for an unset or already destroyed material; the restore functions take a null copy as
// "nothing saved" and skip it. A copy made here belongs to this component, which destroys it in
// OnDestroy.
engine::Material* ColorController::Copy(const engine::Asset<engine::Material>& material) const {
    if (material == nullptr || material->IsDestroyed()) return nullptr;
    return engine::Material::CreateCopy(*material);
}

// Puts back the main colour only; other properties of the material stay as they are.
void ColorController::RestoreColor(const engine::Asset<engine::Material>& material, const engine::Material* copy) {
    if (material == nullptr || copy == nullptr) return;
    material->SetColor(copy->GetColor());
}

void ColorController::RestoreTexture(const engine::Asset<engine::Material>& material, const engine::Material* copy) {
    if (material == nullptr || copy == nullptr) return;
    material->SetMainTexture(copy->MainTexture());
}

// `field` serves only to name the material in the warning. A skipped write does not stop the
// caller, so a water setter still goes on to SetColor and hands over the other waters.
void ColorController::Write(const engine::Asset<engine::Material>& material, const char* field, engine::Color value) {
    if (material == nullptr) {
        engine::Log::Warning("{0}: {1} is not set; the colour is not applied", Describe(), field);
        return;
    }
    material->SetColor(value);
}

void ColorController::SetRoadColor(engine::Color value) { Write(road, "road", value); }
void ColorController::SetFinishRoadColor(engine::Color value) { Write(finishRoad, "finishRoad", value); }

void ColorController::SetAngelWaterColor(engine::Color value) {
    Write(angelWater, "angelWater", value);
    SetColor();
}

void ColorController::SetDevilWaterColor(engine::Color value) {
    Write(devilWater, "devilWater", value);
    SetColor();
}

void ColorController::SetNeutralWaterColor(engine::Color value) {
    Write(neutralWater, "neutralWater", value);
    SetColor();
}

void ColorController::SetFinishWaterColor(engine::Color value) {
    Write(finishWater, "finishWater", value);
    SetColor();
}

void ColorController::SetPropAngelColor(engine::Color color) { Write(propangel, "propangel", color); }
void ColorController::SetPropDevilColor(engine::Color color) { Write(propdevil, "propdevil", color); }
void ColorController::SetPropNeutralColor(engine::Color color) { Write(propneutral, "propneutral", color); }
void ColorController::SetActivePropColor(engine::Color value) { Write(activeProp, "activeProp", value); }

// Needs only the material, not the saved copy: the texture is dropped from the shared asset, while
// the copy keeps its own reference to it for SetDefaultRoadTexture.
void ColorController::RemoveRoadTexture() {
    if (road == nullptr) {
        engine::Log::Warning("{0}: road is not set; no texture to remove", Describe());
        return;
    }
    road->SetMainTexture(nullptr);
}

void ColorController::SetDefaultRoadTexture() {
    // Before the first frame there is no copy yet, so the call logs and leaves the current texture
    // in place. Afterwards it can be repeated freely, as it only reads from the copy.
    if (road == nullptr || road_ == nullptr) {
        engine::Log::Warning("{0}: no saved road texture to put back", Describe());
        return;
    }
    road->SetMainTexture(road_->MainTexture());
}

void ColorController::RemoveFinishRoadTexture() {
    if (finishRoad == nullptr) {
        engine::Log::Warning("{0}: finishRoad is not set; no texture to remove", Describe());
        return;
    }
    finishRoad->SetMainTexture(nullptr);
}

void ColorController::SetDefaultFinishRoadTexture() {
    if (finishRoad == nullptr || finishRoad_ == nullptr) {
        engine::Log::Warning("{0}: no saved finish road texture to put back", Describe());
        return;
    }
    finishRoad->SetMainTexture(finishRoad_->MainTexture());
}

// Passes the materials themselves, not the colour just written, so one call covers a change to any
// of the four. An unset water is passed on as null. The order is neutral, angel, devil, finish; as
// all four have the same type, the compiler would not notice a swap.
void ColorController::SetColor() {
    EnvironmentController* environment = environmentController.Get();
    if (environment == nullptr) {
        engine::Log::Warning("{0}: no environment controller on its object; the water keeps its colours", Describe());
        return;
    }
    environment->UpdateWaterColor(neutralWater.Get(), angelWater.Get(), devilWater.Get(), finishWater.Get());
}
