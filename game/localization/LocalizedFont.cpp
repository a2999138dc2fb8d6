/*
 * Describes one language's font and picks its material for a requested style.
 */
#include "game/localization/LocalizedFont.h"

#include "engine/core/Registration.h"

// A new style needs its name here, a material field in the record below and a case in MaterialOf;
// without the case it falls back to the default material.
ENGINE_ENUM(LocalizedFont::MaterialType, "LocalizedFont.MaterialType", Default, BlueOutline, RedOutline, BlackUnderlay,
            OrangeOutline);
ENGINE_RECORD(LocalizedFont, "LocalizedFont", FIELD(languageType), FIELD(fontAsset), FIELD(defaultFontMaterial),
              FIELD(blueOutlineFontMaterial), FIELD(redOutlineFontMaterial), FIELD(blackUnderlayFontMaterial),
              FIELD(orangeOutlineFontMaterial));

// A style whose own material is unset gives null, not the default material.
engine::Material* LocalizedFont::MaterialOf(MaterialType materialType) const {
    switch (materialType) {
    case MaterialType::BlueOutline: return blueOutlineFontMaterial.Get();
    case MaterialType::RedOutline: return redOutlineFontMaterial.Get();
    case MaterialType::BlackUnderlay: return blackUnderlayFontMaterial.Get();
    case MaterialType::OrangeOutline: return orangeOutlineFontMaterial.Get();
    case MaterialType::Default: break;
    }
    return defaultFontMaterial.Get();
}
