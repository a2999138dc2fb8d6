#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Label;
class Object;
} // namespace engine
namespace Pellarin::UI::Widgets {
class CountdownClockWidget;
class NoThanksButton;
} // namespace Pellarin::UI::Widgets

// The fail panel (state FinishFail): why the run failed, a retry button, a skip paid by a
// rewarded video, and a 5-second countdown (game time) that retries by itself.
class FinishFailPanel : public UIPanel {
public:
    static constexpr const char* Skip = "Skip Level";
    static constexpr float CountdownSeconds = 5;

    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<Pellarin::UI::Widgets::NoThanksButton> nothanksButton;
    engine::Ref<Pellarin::UI::Widgets::CountdownClockWidget> clock;
    engine::Ref<engine::Label> skipText;
    // Why the run failed: shown by the panel.
    engine::Ref<engine::Object> wrongTargetAngel;
    engine::Ref<engine::Object> wrongTargetDevil;
    engine::Ref<engine::Object> almost;
    // Only ever hidden by the panel.
    engine::Ref<engine::Object> wrongTargetAngelLocalized;
    engine::Ref<engine::Object> wrongTargetDevilLocalized;

    // Both retry the same level (the countdown's end too).
    void RetryButtonClicked();
    void SkipButtonClicked();

    void OnCreate() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

private:
    void UnsubscribeCountdown();
};
