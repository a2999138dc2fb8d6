#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace Pellarin::UI::Widgets {

// Types the text of the label on its object out one character at a time, optionally looping.
// The first character shows startDelay + timePerCharacter after the start; the whole text stays
// endDelay + timePerCharacter before the animation ends (or starts over).
//
// animationStartTime is 0 until the first start, so with startOnEnable off the widget types as
// if started at game time 0 anyway; the game never places it that way.
class AnimatedTextWidget : public engine::Component {
public:
    void StartAnimation();

    engine::Event<> OnAnimationFinished;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    float timePerCharacter = 0.1f;
    float startDelay = 0.0f;
    float endDelay = 0.0f;
    bool loop = true;
    bool startOnEnable = true;

    engine::Label* textMesh = nullptr;
    std::string fullText;
    int currentCharacterIndex = -1; // last character shown, -1 for none
    float animationStartTime = 0.0f; // below 0 when stopped

private:
    engine::Label& Text();
    // Byte offset where each character (UTF-8 code point) of fullText ends.
    std::vector<size_t> characterEnds_;
};

} // namespace Pellarin::UI::Widgets
