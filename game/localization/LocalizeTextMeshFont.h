#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizedFont.h"

#include <vector>

// Switches only the font (and styled material) of the texts on its object to the current
// language's; never changes a text. English leaves the scene's font. Every engine::Label on
// the object counts, on a screen or a world canvas alike.
class LocalizeTextMeshFont : public engine::Component {
public:
    LocalizedFont::MaterialType materialType = LocalizedFont::MaterialType::Default;

    // Applies the font again.
    void UpdateLocalization();
    const std::vector<engine::Ref<engine::Label>>& Texts() const { return texts_; }

    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::Label>> texts_;
};
