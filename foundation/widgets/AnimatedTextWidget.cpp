/*
 * Reveals a label's text character by character over game time, then raises an event. OnCreate
 * takes the label's text as the full text, records where each character ends and blanks the label;
 * Update turns elapsed time into an index and shows the text up to that end. animationStartTime
 * doubles as the running flag, since Update returns at once while it is negative.
 */
#include "foundation/widgets/AnimatedTextWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"

#include <cmath>

namespace Pellarin::UI::Widgets {

engine::Label& AnimatedTextWidget::Text() {
    if (textMesh == nullptr)
        throw engine::ReferenceError("AnimatedTextWidget: no text component on '" + Owner().Name() + "'");
    return *textMesh;
}

void AnimatedTextWidget::OnCreate() {
    textMesh = Owner().GetComponent<engine::Label>();
    engine::Label& label = Text();
    fullText = label.Text();
    characterEnds_.clear();
    for (size_t i = 0; i < fullText.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so an end is recorded only where a new
        // character starts. "aé" is three bytes with ends 1 and 3, and no prefix cuts a character
        // in half.
        bool continuation = (static_cast<unsigned char>(fullText[i]) & 0xC0) == 0x80;
        if (!continuation && i > 0) characterEnds_.push_back(i);
    }
    if (!fullText.empty()) characterEnds_.push_back(fullText.size());
    label.SetText(std::string());
}

void AnimatedTextWidget::OnEnable() {
    if (startOnEnable) StartAnimation();
}

void AnimatedTextWidget::StartAnimation() {
    animationStartTime = engine::Time::GameTime();
    currentCharacterIndex = -1;
    Text().SetText(std::string());
}

void AnimatedTextWidget::Update() {
    if (animationStartTime < 0.0f) return;
    engine::Label& label = Text();
    const int n = static_cast<int>(characterEnds_.size());
    const float elapsed = engine::Time::GameTime() - animationStartTime;
    // The index of the last visible character: -1 is blank, n - 1 the whole text, and n means
    // finished.
    int k;
    if (elapsed < startDelay) {
        k = -1;
    } else if (elapsed > startDelay + endDelay + timePerCharacter * static_cast<float>(n + 1)) {
        k = n;
    } else {
        // A zero or negative time per character shows everything at once (no division fault).
        float steps = (elapsed - startDelay) / timePerCharacter;
        // The first character appears one timePerCharacter after the delay: with startDelay 1 and
        // 0.1 s each, 1.25 s elapsed is 2.5 steps, so k = 1 and two characters show.
        k = (steps >= 0.0f && steps < static_cast<float>(n + 1)) ? static_cast<int>(std::floor(steps)) - 1 : n - 1;
        if (k > n - 1) k = n - 1;
    }
    // Sets the label only when the index changes, not every frame.
    if (k < n && k != currentCharacterIndex) {
        currentCharacterIndex = k;
        label.SetText(k < 0 ? std::string() : fullText.substr(0, characterEnds_[static_cast<size_t>(k)]));
    }
    if (k == n) {
        if (loop) {
            StartAnimation();
        } else {
            animationStartTime = -1.0f;
            currentCharacterIndex = -1;
        }
        // Raised after the state is settled, so a listener that calls StartAnimation is not undone
        // by the reset above.
        OnAnimationFinished.Raise();
    }
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::AnimatedTextWidget, "Pellarin.UI.Widgets.AnimatedTextWidget", engine::Component,
            FIELD(timePerCharacter), FIELD(startDelay), FIELD(endDelay), FIELD(loop), FIELD(startOnEnable),
            FIELD(OnAnimationFinished));
