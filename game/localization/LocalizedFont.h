#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Material.h"
#include "game/localization/Language.h"

#include <cstdint>
#include <string>

// The font of one language and its styled materials, set in the scene in the manager's
// allFonts. Fonts are named, not loaded, in this engine (Label::SetFont takes a name), so
// fontAsset is the font's name; the materials are material assets.
class LocalizedFont {
public:
    // Which styled material a text uses.
    enum class MaterialType : int32_t { Default = 0, BlueOutline = 1, RedOutline = 2, BlackUnderlay = 3, OrangeOutline = 4 };

    Language languageType = Language::EN;
    std::string fontAsset;
    engine::Asset<engine::Material> defaultFontMaterial;
    engine::Asset<engine::Material> blueOutlineFontMaterial;
    engine::Asset<engine::Material> redOutlineFontMaterial;
    engine::Asset<engine::Material> blackUnderlayFontMaterial;
    engine::Asset<engine::Material> orangeOutlineFontMaterial;

    // The material of a type; Default and any value outside the enum give defaultFontMaterial.
    // May be null when the record leaves that material unset.
    engine::Material* MaterialOf(MaterialType materialType) const;
};
