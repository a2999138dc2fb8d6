#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/promise/Promise.h"
#include "foundation/kit/AbstractAnimationView.h"

#include <cstdint>
#include <vector>

namespace Orvane::Kit {

// Plays a list of animation views one after another: each next view starts when the one
// before resolves its promise (at its blockModifier), so consecutive motions overlap a little.
//
//     sequenceController.Play().Then([&] { closeButton.SetInteractable(true); });
//
// A new Play takes over from a sequence still running: the older one stops where it is and
// its promise stays pending.
class AnimationSequenceController : public engine::Component {
public:
    // Forward: rewinds every view, then plays first to last. Backward: plays last to first from
    // wherever the views are. Resolves after the last view (at once for an empty list). A
    // missing view throws ReferenceError when its turn comes.
    engine::Promise<> Play(bool forward = true);
    // Replaces the list and plays it forward.
    void Play(std::vector<engine::Ref<AbstractAnimationView>> views);
    // Every view of the list into its start state, without switching objects on.
    void Rewind();

    // The position in the list of the view being played.
    int Index() const { return index_; }

    std::vector<engine::Ref<AbstractAnimationView>> sequence;

private:
    void Step(uint64_t run, bool forward);

    int index_ = 0;
    uint64_t run_ = 0; // the current Play; steps of an older one stop
    engine::Resolver<> playPromise_;
};

} // namespace Orvane::Kit
