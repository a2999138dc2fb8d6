/*
 * Looks up the sibling animator once, on the first frame, and clears the shaking flag;
 * CachedAnimator only hands out that reference.
 */
#include "game/ui/EmojiShake.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(EmojiShake, "EmojiShake", engine::Component, METHOD(Shake), METHOD(ShakeIsOver));

void EmojiShake::OnFirstFrame() {
    _animator = engine::Ref<engine::Animator>(Owner().GetComponent<engine::Animator>());
    _isShaking = false;
}

engine::Animator* EmojiShake::CachedAnimator() const { return _animator.Get(); }
