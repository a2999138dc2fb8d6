/*
 * Passes fill and colour changes to one image. Every method reaches it through Image(), which
 * throws when the reference is unset, so none of them checks for null.
 */
#include "game/debug/LevelSeparator.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(LevelSeparator, "LevelSeparator", engine::Component, FIELD(separatorImage));

engine::Image& LevelSeparator::Image() const {
    engine::Image* image = separatorImage.Get();
    if (image == nullptr) throw engine::StateError(Describe() + ": separatorImage is not set");
    return *image;
}

void LevelSeparator::SetFill(float fill) { Image().SetFillAmount(fill); }

void LevelSeparator::DoFill(float duration, std::function<void()> onComplete) {
    engine::Tween tween = engine::Tweens::Fill(Image(), 1.0f, duration);
    // An empty function is not attached, since calling one would throw.
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void LevelSeparator::SetColor(engine::Color color) { Image().SetColor(color); }
