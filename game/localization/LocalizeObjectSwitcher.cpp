/*
 * Activates one of two objects according to the current language, checked again at each enable.
 * The language is read from LocalizationManager's static state, so no manager object is needed
 * here.
 */
#include "game/localization/LocalizeObjectSwitcher.h"

#include "engine/core/Registration.h"
#include "game/localization/LocalizationManager.h"

ENGINE_TYPE(LocalizeObjectSwitcher, "LocalizeObjectSwitcher", engine::Component, FIELD(initialObject),
            FIELD(localizedObject), METHOD(UpdateLocalization));

void LocalizeObjectSwitcher::OnEnable() { UpdateLocalization(); }

void LocalizeObjectSwitcher::UpdateLocalization() {
    const bool localized = LocalizationManager::CurrentLanguage() != Language::EN;
    // Each reference is checked separately, so one unset object does not stop the other from
    // switching.
    if (engine::Object* initial = initialObject.Get()) initial->SetActive(!localized);
    if (engine::Object* other = localizedObject.Get()) other->SetActive(localized);
}
