#pragma once

// A small overlay-canvas scene for the controls' tests: rectangles placed in screen pixels.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace controlstest {

// Only these frame lengths are exact in binary.
constexpr double kFrame = 1.0 / 64.0;

struct UiScene {
    engine::Engine engine;
    engine::Object& canvas;

    UiScene() : canvas(engine::Object::Create("Canvas")) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    }

    // A rectangle covering [x, x + w] x [y, y + h] in screen pixels when placed on the canvas
    // (bottom-left anchors and pivot), or at (x, y) in its parent's anchored space otherwise.
    engine::RectTransform& Box(const char* name, engine::Object& parent, float x, float y, float w, float h,
                                engine::Vector2 pivot = engine::Vector2::Zero()) {
        engine::Object& object = engine::Object::Create(name, &parent);
        engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
        rect.SetPivot(pivot);
        rect.SetSizeDelta(engine::Vector2(w, h));
        rect.SetAnchoredPosition(engine::Vector2(x, y));
        return rect;
    }

    void Play(const engine::InputTimeline& timeline) { engine::Input::Play(timeline); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
};

} // namespace controlstest
