#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Material;
class ParticleSystem;
class Texture;
}

namespace Pellarin::UI::Widgets {

// A particle burst of a random positive or negative emoji: the emoji becomes the main texture
// of the system's shared material. K and L on a keyboard trigger the two kinds while testing.
class EmojiFeedbackWidget : public engine::Component {
public:
    enum class Feedback { Positive = 0, Negative = 1 };

    void PlayPositiveFeedback();
    void PlayNegativeFeedback();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    std::vector<engine::Asset<engine::Texture>> positiveEmojis;
    std::vector<engine::Asset<engine::Texture>> negativeEmojis;
    bool playOnEnable = false;
    Feedback awakeFeedback = Feedback::Positive;

private:
    void PlayFeedback(const std::vector<engine::Asset<engine::Texture>>& emojis, const char* kind);

    engine::ParticleSystem* particleSystem_ = nullptr;
    engine::Material* particleMaterial_ = nullptr;
};

} // namespace Pellarin::UI::Widgets
