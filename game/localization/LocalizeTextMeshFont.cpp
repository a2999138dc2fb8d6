/*
 * Applies the current language's font to the labels found on the object at creation, and again
 * whenever UpdateLocalization is called.
 */
#include "game/localization/LocalizeTextMeshFont.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/localization/LocalizationManager.h"

ENGINE_TYPE(LocalizeTextMeshFont, "LocalizeTextMeshFont", engine::Component, FIELD(materialType),
            METHOD(UpdateLocalization));

void LocalizeTextMeshFont::OnCreate() {
    for (engine::Label* label : Owner().GetComponents<engine::Label>()) texts_.emplace_back(label);
    UpdateLocalization();
}

void LocalizeTextMeshFont::UpdateLocalization() {
    for (const engine::Ref<engine::Label>& label : texts_) {
        // LocalizationManager::ApplyFont holds the English check, so none is needed here.
        if (label != nullptr) LocalizationManager::ApplyFont(*label, materialType);
    }
}
