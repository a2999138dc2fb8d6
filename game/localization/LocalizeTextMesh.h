#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizedFont.h"

#include <string>
#include <vector>

// Replaces the text of its object by the translation of a key, framed by fixed texts, and
// switches the font to the current language's. English changes nothing: the scene's text and
// font stay. The engine has one text component for canvases and the world (engine::Label, on a
// screen or a world canvas), so every Label on the object is a text this component drives.
//
// The font is applied at creation, the text at the first frame (a missing key is logged and
// leaves the text alone).
class LocalizeTextMesh : public engine::Component {
public:
    LocalizedFont::MaterialType materialType = LocalizedFont::MaterialType::Default;
    std::string localizedTextKey;
    std::string staticTextBeforeLocalized;
    std::string staticTextAfterLocalized;

    // Font, then text.
    void UpdateLocalization();
    void ApplyFont();
    void ApplyText();
    // The texts found on the object at creation.
    const std::vector<engine::Ref<engine::Label>>& Texts() const { return texts_; }

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    std::vector<engine::Ref<engine::Label>> texts_;
};
