#pragma once

#include "engine/core/Ref.h"
#include "foundation/widgets/GenericButton.h"

namespace engine {
class ShineEffect;
}

namespace Pellarin::UI::Widgets {

// The rewarded-video button: a GenericButton with a shine sweeping across it, one sweep per
// 1 / ShinyEffectSpeed seconds while it can be pressed. Disabled, the shine rests at the start
// of its sweep, so it starts from there again when re-enabled.
class RewardedButton : public GenericButton {
public:
    static constexpr float ShinyEffectSpeed = 0.5f;

    // Finds the shine effect on the same object.
    void OnFirstFrame() override;

protected:
    void Tick() override;

private:
    engine::Ref<engine::ShineEffect> shinyEffect_;
};

} // namespace Pellarin::UI::Widgets
