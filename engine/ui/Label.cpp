/*
 * Lays text out as a fixed grid of square quads, one per visible character. ForEachGlyph walks the
 * bytes once and reports column and line; both the character count and the mesh are built on it,
 * so they agree on what is visible. Setters only store the value and mark the graphic dirty.
 */
#include "engine/ui/Label.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    SetVerticesDirty();
}

void Label::SetFontSize(float size) {
    if (!std::isfinite(size) || size <= 0) throw ArgumentError("Label: the font size must be finite and > 0");
    if (size == fontSize) return;
    fontSize = size;
    SetVerticesDirty();
}

void Label::SetFont(std::string name) {
    if (name == font) return;
    font = std::move(name);
    SetAllDirty();
}

namespace {

// Calls visit(column, line) for each character that makes a quad. UTF-8 continuation bytes
// belong to the character before them.
template <typename F>
void ForEachGlyph(const std::string& text, F&& visit) {
    int column = 0, line = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the bit pattern 10xxxxxx. Skipping them makes a two-byte
        // character such as C3 A9 take one column and one quad.
        if ((c & 0xC0) == 0x80) continue;
        if (c == '\n') {
            column = 0;
            ++line;
            continue;
        }
        // Blanks emit nothing but still advance, a tab by a single column: in "a b" the letters
        // get columns 0 and 2.
        if (c != ' ' && c != '\t' && c != '\r') visit(column, line);
        ++column;
    }
}

} // namespace

int Label::VisibleCharacterCount() const {
    int count = 0;
    ForEachGlyph(text, [&](int, int) { ++count; });
    return count;
}

void Label::OnPopulateMesh(VertexHelper& helper) {
    engine::Rect r = GetRectTransform().LocalRect();
    // With the default fields the size is 36, the column step 21.6 and the line step 43.2.
    float size = fontSize, step = fontSize * advance, lineStep = fontSize * lineSpacing;
    Color32 c(color);
    ForEachGlyph(text, [&](int column, int line) {
        float x = r.x + step * static_cast<float>(column);
        // Local y grows upward, so lines descend from the rectangle's top edge. Nothing wraps or
        // clips: long text runs past the rectangle.
        float top = r.y + r.height - lineStep * static_cast<float>(line);
        UiVertex quad[4] = {{Vector3(x, top - size, 0), c, Vector2(0, 0)},
                            {Vector3(x, top, 0), c, Vector2(0, 1)},
                            {Vector3(x + size, top, 0), c, Vector2(1, 1)},
                            {Vector3(x + size, top - size, 0), c, Vector2(1, 0)}};
        helper.AddQuad(quad);
    });
}

} // namespace engine

ENGINE_TYPE(engine::Label, "Engine.Label", engine::Graphic, FIELD(text), FIELD(font), FIELD(fontSize), FIELD(advance),
            FIELD(lineSpacing));
