/*
 * Plays a list of views one after another, each starting when the promise of the one before
 * resolves. Play sets the index and a new promise, and Step plays one view and chains the next
 * Step. The run_ counter ties each callback to its play, so a newer play silences the older chain,
 * whose promise then stays pending.
 */
#include "foundation/kit/AnimationSequenceController.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"

#include <utility>

namespace Orvane::Kit {

namespace {

AbstractAnimationView& Require(const engine::Ref<AbstractAnimationView>& view, size_t index) {
    AbstractAnimationView* live = view.Get();
    if (live == nullptr) {
        throw engine::ReferenceError("AnimationSequenceController: the view at position " + std::to_string(index) +
                                     " is missing or destroyed");
    }
    return *live;
}

} // namespace

engine::Promise<> AnimationSequenceController::Play(bool forward) {
    const uint64_t run = ++run_;
    const int count = static_cast<int>(sequence.size());
    // An empty sequence gives 0 or -1, both out of range, so Step resolves at once.
    index_ = forward ? 0 : count - 1;
    playPromise_ = engine::Resolver<>();
    engine::Promise<> promise = playPromise_.GetPromise();
    // Puts all views into their start state before the first moves. A missing view throws here,
    // before any has played.
    if (forward) Rewind();
    Step(run, forward);
    return promise;
}

void AnimationSequenceController::Play(std::vector<engine::Ref<AbstractAnimationView>> views) {
    sequence = std::move(views);
    Play(true);
}

void AnimationSequenceController::Rewind() {
    for (size_t i = 0; i < sequence.size(); ++i) Require(sequence[i], i).Rewind(false);
}

void AnimationSequenceController::Step(uint64_t run, bool forward) {
    const int count = static_cast<int>(sequence.size());
    // Three views step through 0, 1, 2 and finish at 3; backward they finish at -1.
    if (index_ < 0 || index_ >= count) {
        engine::Resolver<> done = playPromise_;
        if (done.IsPending()) done.Resolve();
        return;
    }
    AbstractAnimationView& view = Require(sequence[static_cast<size_t>(index_)], static_cast<size_t>(index_));
    engine::Ref<AnimationSequenceController> self(this);
    view.Play(false, forward).Then([self, run, forward] {
        AnimationSequenceController* controller = self.Get();
        // Stops if the controller is gone or a newer play has taken over index_.
        if (controller == nullptr || controller->run_ != run) return;
        controller->index_ += forward ? 1 : -1;
        controller->Step(run, forward);
    });
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::AnimationSequenceController, "Orvane.Kit.AnimationSequenceController", engine::Component,
            FIELD(sequence));
