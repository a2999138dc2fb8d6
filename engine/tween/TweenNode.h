#pragma once

// The inner state of tweens, shared by the library's sources; not part of its interface.

#include "engine/core/Curve.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// Reads and writes one property. Capture takes the start value; Apply writes the value at an
// eased progress, where 0 must give the start and 1 the end value exactly.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;
    // From(): the end value becomes the start, written at once, and the current value the end.
    virtual void ReverseFrom() { throw StateError("this tween kind has no from form"); }
    // From(value): false when the value is not of the property's type.
    virtual bool StartFrom(const TweenValue& /*start*/) { return false; }
};

enum class TweenState : uint8_t {
    Playing,
    Paused, // a recyclable sequence that completed
    Ended,
};

struct TweenNode;

// One step of a sequence: a nested tween or a callback at a time on its timeline.
struct SequenceItem {
    double at = 0;
    std::shared_ptr<TweenNode> node;
    std::function<void()> callback;
};

struct TweenNode {
    // --- settings ---
    double duration = 0; // one play; for a sequence, the length of its steps
    double delay = 0;
    int64_t plays = 1; // -1: forever
    LoopMode loopMode = LoopMode::Restart;
    bool unscaled = false;
    bool isSequence = false;
    bool recyclable = false;
    EaseKind ease = DefaultEase;
    std::shared_ptr<const Curve> curve;
    TweenKey id;
    TweenKey target;
    TweenKey owner;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::unique_ptr<TweenDriver> driver; // none for sequences and delayed calls
    std::vector<SequenceItem> items;
    double lastStepAt = 0; // where Join places a tween

    // --- state ---
    TweenState state = TweenState::Playing;
    TweenNode* parent = nullptr; // the sequence holding it
    bool captured = false;
    bool rewindPending = false; // restarted: back to the start values at the next update
    int64_t startFrame = 0;     // the frame of creation or restart: it adds no delta
    double elapsed = 0;
    int64_t lastPlay = -1; // the play last rendered; -1 before the first
    double lastInner = -1; // a sequence's last rendered time on its timeline; -1 before its start

    // Delay plus every play; infinite for a loop forever.
    double Total() const;
    float Eased(double progress) const {
        if (progress <= 0) return 0.0f;
        if (progress >= 1) return 1.0f;
        if (curve) return curve->Evaluate(static_cast<float>(progress));
        return ApplyEase(ease, static_cast<float>(progress));
    }
    bool Gone() const { return target.IsDead() || owner.IsDead(); }
};

} // namespace engine::detail
