/*
 * Drives the labels of one object from LocalizationManager: they are gathered once at creation,
 * get their font then and their text at the first frame. A language change repeats both steps
 * through UpdateLocalization.
 */
#include "game/localization/LocalizeTextMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/localization/LocalizationManager.h"

ENGINE_TYPE(LocalizeTextMesh, "LocalizeTextMesh", engine::Component, FIELD(materialType), FIELD(localizedTextKey),
            FIELD(staticTextBeforeLocalized), FIELD(staticTextAfterLocalized), METHOD(UpdateLocalization));

void LocalizeTextMesh::OnCreate() {
    // Labels added to the object after this point are not driven.
    for (engine::Label* label : Owner().GetComponents<engine::Label>()) texts_.emplace_back(label);
    ApplyFont();
}

void LocalizeTextMesh::OnFirstFrame() { ApplyText(); }

void LocalizeTextMesh::UpdateLocalization() {
    ApplyFont();
    ApplyText();
}

void LocalizeTextMesh::ApplyFont() {
    for (const engine::Ref<engine::Label>& label : texts_) {
        if (label != nullptr) LocalizationManager::ApplyFont(*label, materialType);
    }
}

void LocalizeTextMesh::ApplyText() {
    // English leaves before the key lookup, so a missing key is not reported in that language.
    if (LocalizationManager::CurrentLanguage() == Language::EN) return;
    if (!LocalizationManager::HasKey(localizedTextKey)) {
        engine::Log::Warning("{0} not found at {1}.", localizedTextKey, Owner().Name());
        return;
    }
    // With "+" before, "!" after and the translation "Or", each label shows "+Or!".
    const std::string text = staticTextBeforeLocalized + LocalizationManager::GetText(localizedTextKey) +
                             staticTextAfterLocalized;
    for (const engine::Ref<engine::Label>& label : texts_) {
        if (label != nullptr) label->SetText(text);
    }
}
