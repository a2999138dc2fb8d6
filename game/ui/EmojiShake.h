#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// The emoji's shake hook. The shake itself is not played; the flag only clears.
class EmojiShake : public engine::Component {
public:
    void OnFirstFrame() override;

    void Shake() {}
    void ShakeIsOver() { _isShaking = false; }

    bool IsShaking() const { return _isShaking; }
    engine::Animator* CachedAnimator() const;

private:
    engine::Ref<engine::Animator> _animator;
    bool _isShaking = false;
};
