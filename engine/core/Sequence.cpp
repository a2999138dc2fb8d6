/*
 * Runs coroutines on behalf of components: starts them, parks them on waits, resumes them and
 * frees their frames. Suspend files a sequence under its wait's wake point, and ResumeAt later
 * polls that list and passes those that are ready to Resume. An inner sequence is linked to the
 * outer one by parent and child, and Resume goes on with the parent when the child ends. Finish
 * destroys a frame; Stop leaves that to Resume while the coroutine is executing.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Suspend calls this, so time counts from the suspension: 2.5 seconds begun at 10 end once
// gameTime reaches 12.5. A length of 0 or less ends at the first poll.
void WaitSeconds::Begin() { until_ = detail::World::Get().gameTime + seconds_; }
bool WaitSeconds::KeepWaiting() { return seconds_ > 0 && detail::World::Get().gameTime < until_; }

void WaitUnscaledSeconds::Begin() { until_ = detail::World::Get().unscaledTime + seconds_; }
bool WaitUnscaledSeconds::KeepWaiting() { return seconds_ > 0 && detail::World::Get().unscaledTime < until_; }

void SequenceHandle::Stop() {
    if (state_ == nullptr || state_->ended) return;
    detail::World::Get().sequences.Stop(*state_);
}

namespace detail {

void SuspendOn(SequenceState& state, Wait& wait) { World::Get().sequences.Suspend(state, wait); }

bool StartNested(SequenceState& outer, Sequence inner) { return World::Get().sequences.StartNested(outer, std::move(inner)); }

// Takes the coroutine frame over from the Sequence. The owner's list shares ownership of the
// state, while the promise points back to it without owning it. Nothing runs until Resume.
std::shared_ptr<SequenceState> SequenceScheduler::Create(Component& owner, Sequence sequence) {
    auto state = std::make_shared<SequenceState>();
    Sequence::Handle handle = sequence.Release();
    handle.promise().state = state.get();
    state->handle = handle;
    state->owner = &owner;
    owner.sequences_.push_back(state);
    return state;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    std::shared_ptr<SequenceState> state = Create(owner, std::move(sequence));
    // The first step runs inside this call, so the returned handle may belong to a sequence that
    // has already ended.
    Resume(state);
    return SequenceHandle(state);
}

// Returns true when the outer sequence must stay suspended and false when it can carry on at once.
bool SequenceScheduler::StartNested(SequenceState& outer, Sequence inner) {
    if (outer.ended) return true; // stopped meanwhile: stay suspended until the frame is freed
    if (outer.owner == nullptr) return true;
    std::shared_ptr<SequenceState> child = Create(*outer.owner, std::move(inner));
    Resume(child);
    // The inner sequence's first step may have stopped the outer one.
    if (outer.ended) return true;
    if (child->ended) return false; // the inner one ended in its first step: carry on at once
    child->parent = &outer;
    outer.child = child;
    return true;
}

void SequenceScheduler::Suspend(SequenceState& state, Wait& wait) {
    // Keeps just the address, so the wait must live until the sequence is resumed or stopped.
    state.wait = &wait;
    state.suspendFrame = World::Get().frame;
    wait.Begin();
    waiting_[static_cast<size_t>(wait.Point())].push_back(state.shared_from_this());
}

// Takes the pointer by value, so the state survives its removal from the owner's list in Finish.
// Parents are resumed by looping, not by recursion.
void SequenceScheduler::Resume(std::shared_ptr<SequenceState> state) {
    World& world = World::Get();
    while (state != nullptr) {
        state->executing = true;
        state->wait = nullptr;
        state->handle.resume();
        state->executing = false;

        // An error is logged and ends this sequence; a parent that awaited it is still resumed
        // below.
        if (state->error) {
            world.LogException(state->owner, "sequence", state->error);
            state->error = nullptr;
        } else if (state->ended) {
            Finish(*state); // stopped while it ran: free the frame now that it is suspended
            return;
        } else if (!state->handle.done()) {
            return; // suspended on a wait or an inner sequence
        }
        SequenceState* parent = state->parent;
        Finish(*state);
        if (parent == nullptr || parent->ended) return;
        // Resume the sequence that awaited this one, in this same step.
        std::shared_ptr<SequenceState> next = parent->shared_from_this();
        parent->child.reset();
        state = std::move(next);
    }
}

// The caller must hold a shared reference, since the erase may drop the owner's one.
void SequenceScheduler::Finish(SequenceState& state) {
    state.ended = true;
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
    if (state.owner != nullptr) std::erase_if(state.owner->sequences_, [&](const auto& s) { return s.get() == &state; });
}

void SequenceScheduler::Stop(SequenceState& state) {
    if (state.ended) return;
    std::shared_ptr<SequenceState> keep = state.shared_from_this(); // Finish drops the owner's reference
    // Set before the child is stopped, so a repeated Stop returns at once. Suspended chains are
    // freed from the inside out: with A awaiting B awaiting C, the order is C, B, A.
    state.ended = true;
    if (state.child != nullptr) Stop(*state.child);
    if (state.executing) return; // Resume frees it when its step returns
    Finish(state);
}

void SequenceScheduler::StopAll(Component& owner) {
    // A copy, because Finish erases from owner.sequences_ during the loop.
    std::vector<std::shared_ptr<SequenceState>> running = owner.sequences_;
    for (const auto& state : running) Stop(*state);
}

void SequenceScheduler::ResumeAt(WakePoint point) {
    World& world = World::Get();
    auto& list = waiting_[static_cast<size_t>(point)];
    if (list.empty()) return;
    std::vector<std::shared_ptr<SequenceState>> batch;
    // The list is emptied first, so sequences that suspend again during the pass do not disturb
    // the iteration.
    batch.swap(list);
    std::vector<std::shared_ptr<SequenceState>> keep;
    for (size_t i = 0; i < batch.size(); ++i) {
        std::shared_ptr<SequenceState>& state = batch[i];
        // Stop leaves its entry in the waiting list; it is dropped here.
        if (state->ended || state->wait == nullptr) continue;
        // A sequence suspended in frame 7 is first polled at the Update point of frame 8.
        if (point == WakePoint::Update && state->suspendFrame >= world.frame) {
            keep.push_back(std::move(state));
            continue;
        }
        bool waiting;
        try {
            waiting = state->wait->KeepWaiting();
        } catch (...) {
            world.LogException(state->owner, "sequence wait", std::current_exception());
            Stop(*state);
            continue;
        }
        if (waiting) {
            keep.push_back(std::move(state));
        } else {
            Resume(std::move(state));
        }
    }
    // Sequences that suspended during this pass were added to `list`; keep the order stable.
    keep.insert(keep.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.swap(keep);
}

size_t SequenceScheduler::WaitingCount() const {
    size_t count = 0;
    for (const auto& list : waiting_) {
        // Stopped sequences may remain listed until the next ResumeAt, so they are not counted.
        for (const auto& state : list) count += state->ended ? 0 : 1;
    }
    return count;
}

} // namespace detail
} // namespace engine
