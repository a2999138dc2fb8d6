#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Material;
class Renderer;
}

// The look of a stair: the side's material once the side is chosen, and its animation when
// the player steps on it.
class StairTransperency : public engine::Component {
public:
    engine::Ref<engine::Animator> stairAnimator;
    engine::Ref<engine::Renderer> renderer;
    engine::Asset<engine::Material> goodMat;
    engine::Asset<engine::Material> badMat;

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ChangeMat(bool isGood);
};
