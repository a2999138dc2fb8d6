#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Material;

// A text, on a canvas or in the world. Glyphs are not shaped: every character (UTF-8 code
// point) other than spaces and line breaks is one quad of fontSize x fontSize at a fixed advance
// of fontSize * advance, lines fontSize * lineSpacing apart from the rect's top-left. Rich-text
// tags are kept as text and laid out like any other characters.
class Label : public Graphic {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    // ArgumentError unless finite and > 0.
    void SetFontSize(float size);
    // The font asset's name (fonts are named, not loaded: nothing is drawn).
    const std::string& Font() const { return font; }
    void SetFont(std::string name);
    // The font material: the graphic's material.
    Material* FontMaterial() const { return GetMaterial(); }
    void SetFontMaterial(Material* value) { SetMaterial(value); }

    // The characters that make quads.
    int VisibleCharacterCount() const;

    std::string text;
    std::string font;
    float fontSize = 36.0f;
    float advance = 0.6f;
    float lineSpacing = 1.2f;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;
};

} // namespace engine
