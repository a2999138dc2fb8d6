/*
 * Passes colour, visibility and size to one image, reached through Image(), which throws when the
 * reference is unset.
 */
#include "game/debug/LevelSlot.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(LevelSlot, "LevelSlot", engine::Component, FIELD(levelImage));

engine::Image& LevelSlot::Image() const {
    engine::Image* image = levelImage.Get();
    if (image == nullptr) throw engine::StateError(Describe() + ": levelImage is not set");
    return *image;
}

void LevelSlot::SetColor(engine::Color color) { Image().SetColor(color); }

// Switches the object that holds the image, which need not be the slot's own.
void LevelSlot::Activate() { Image().Owner().SetActive(true); }

void LevelSlot::UnActivate() { Image().Owner().SetActive(false); }

// Each axis is set separately; x is the width and y the height.
void LevelSlot::SetSize(engine::Vector2 size) {
    engine::RectTransform& rect = Image().GetRectTransform();
    rect.SetSizeKeepingAnchors(engine::RectAxis::Horizontal, size.x);
    rect.SetSizeKeepingAnchors(engine::RectAxis::Vertical, size.y);
}
