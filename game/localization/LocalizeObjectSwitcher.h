#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Shows a localized object in place of the English one: whenever it is enabled, a language
// other than English activates localizedObject and deactivates initialObject; English the
// reverse. Either object may be left unset.
class LocalizeObjectSwitcher : public engine::Component {
public:
    engine::Ref<engine::Object> initialObject;
    engine::Ref<engine::Object> localizedObject;

    void UpdateLocalization();

    void OnEnable() override;
};
