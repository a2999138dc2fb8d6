/*
 * Builds an engine, one canvas and four sprites cut from a shared 64 x 32 atlas, so a test can
 * place images at known pixels and tell by pointer which sprite is shown. A test adds its boxes
 * under the canvas, hands over an input timeline with Play and moves time on with Step, which runs
 * frames of one fixed length.
 */
#pragma once

// A small overlay-canvas scene for the button, toggle and progress widget tests.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace buttonstest {

// Binary-exact frames, so game times and eased values are exact.
constexpr double kFrame = 1.0 / 64.0;

struct UiScene {
    // Stays the first member, so the engine exists before the constructor creates the canvas,
    // atlas and sprites, and is destroyed after the other members.
    engine::Engine engine;
    engine::Object& canvas;
    engine::Texture* atlas;
    engine::Sprite* own;
    engine::Sprite* other;
    engine::Sprite* disabled;
    engine::Sprite* selected;

    UiScene()
        : canvas(engine::Object::Create("Canvas")),
          atlas(engine::Texture::New("Atlas", 64, 32)),
          own(engine::Sprite::New("Own", atlas, engine::Rect(0, 0, 16, 16))),
          other(engine::Sprite::New("Other", atlas, engine::Rect(16, 0, 16, 16))),
          disabled(engine::Sprite::New("Disabled", atlas, engine::Rect(32, 0, 16, 16))),
          selected(engine::Sprite::New("Selected", atlas, engine::Rect(48, 16, 16, 16))) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    }

    // A 200 x 100 rectangle at (x, y) in screen pixels, with an image showing `sprite`.
    engine::Object& ImageBox(const char* name, engine::Object& parent, float x, float y, engine::Sprite* sprite) {
        engine::Object& object = engine::Object::Create(name, &parent);
        engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
        // With anchors and pivot at zero, the position is the offset between the zero corners of
        // box and parent: a box at (10, 20) spans x 10 to 210 and y 20 to 120.
        rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
        rect.SetPivot(engine::Vector2::Zero());
        rect.SetSizeDelta(engine::Vector2(200, 100));
        rect.SetAnchoredPosition(engine::Vector2(x, y));
        object.AddComponent<engine::Image>().SetSprite(sprite);
        return object;
    }

    void Play(const engine::InputTimeline& timeline) { engine::Input::Play(timeline); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
};

} // namespace buttonstest
