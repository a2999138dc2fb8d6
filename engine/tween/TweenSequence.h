#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// A timeline of tweens and callbacks played as one tween. Steps are added in the frame the
// sequence is made, before it first updates; a tween added to it stops playing on its own.
// A tween's start values are taken when its step starts, so each step starts where the one
// before left; a sequence that restarts a loop puts its tweens back to the start values of
// its first loop. Sequences ease linearly unless told otherwise. A nested tween keeps its ease,
// delay, loops (never forever) and callbacks, but runs on the sequence's clock; set its delay
// and loops before adding it.
//
//     Tweens::NewSequence(owner)
//         .Append(Tweens::Scale(icon, 1.2f, 0.2f))
//         .AppendInterval(0.1f)
//         .Append(Tweens::Scale(icon, 1.0f, 0.2f))
//         .Join(Tweens::Fade(label, 0, 0.2f))
//         .OnComplete(next);
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // After everything added so far.
    TweenSequence& Append(const Tween& tween);
    // At the start of the previously added tween.
    TweenSequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start.
    TweenSequence& Insert(float seconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float seconds, std::function<void()> callback);
    // Kept, paused, when it completes, so Restart can play it again; ends only when killed.
    TweenSequence& Recyclable(bool recyclable = true);
    // Plays again from the beginning, its tweens back at their first start values; the new
    // cycle starts at the next update (also when called from its own completion callback).
    void Restart();

    // The handle setters, returning the sequence so that building chains on.
    TweenSequence& Ease(EaseKind kind) { return Self(Tween::Ease(kind)); }
    TweenSequence& Ease(const Curve& curve) { return Self(Tween::Ease(curve)); }
    TweenSequence& Ease(std::string_view name) { return Self(Tween::Ease(name)); }
    TweenSequence& Delay(float seconds) { return Self(Tween::Delay(seconds)); }
    TweenSequence& Loops(int plays, LoopMode mode = LoopMode::Restart) {
        return Self(Tween::Loops(plays, mode));
    }
    TweenSequence& Unscaled(bool unscaled = true) { return Self(Tween::Unscaled(unscaled)); }
    TweenSequence& Id(TweenKey id) { return Self(Tween::Id(std::move(id))); }
    TweenSequence& Target(TweenKey target) { return Self(Tween::Target(std::move(target))); }
    TweenSequence& Owner(TweenKey owner) { return Self(Tween::Owner(std::move(owner))); }
    TweenSequence& OnUpdate(std::function<void()> callback) {
        return Self(Tween::OnUpdate(std::move(callback)));
    }
    TweenSequence& OnComplete(std::function<void()> callback) {
        return Self(Tween::OnComplete(std::move(callback)));
    }

private:
    friend class Tweens;
    explicit TweenSequence(std::shared_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}
    TweenSequence& Self(Tween&) { return *this; }
    void Add(double at, const Tween& tween, bool join);
};

} // namespace engine
