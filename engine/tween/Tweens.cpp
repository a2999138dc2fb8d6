/*
 * Advances tweens, sequences and delayed calls once per frame and implements the handles that
 * configure and kill them. Tweens::Update adds the frame's delta to each playing top-level node
 * and calls RenderAt, which locates the play and progress; RenderPlay then writes a value through
 * the driver or moves a sequence's timeline over its steps. Handles share nodes with running_, and
 * a node's state decides whether its handle still acts. A child that joins a sequence gets a
 * parent and is from then on driven by it, not by the update loop. While busy_ is above zero
 * nothing is removed from running_ or released, because callbacks may add or kill tweens in the
 * middle of a pass.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace engine {

// --- TweenKey ------------------------------------------------------------------------------------

std::string TweenKey::Describe() const {
    // Never throws for a dead handle: it falls back to the last name kept by the anchor, so error
    // messages can describe targets that are already destroyed.
    switch (kind_) {
    case Kind::None:
        return "no target";
    case Kind::Text:
        return fmt::format("id '{}'", text_);
    case Kind::Number:
        return fmt::format("id {}", number_);
    case Kind::Address:
        return "a custom target";
    case Kind::Object:
    case Kind::Component: {
        if (auto* target = handle_.Get()) {
            // The kind decides the static_cast, so kind_ and the type behind handle_ must always
            // agree.
            if (kind_ == Kind::Object) return fmt::format("'{}'", static_cast<Object*>(target)->Path());
            return static_cast<Component*>(target)->Describe();
        }
        const auto* anchor = handle_.AnchorOf();
        return anchor != nullptr && !anchor->lastName.empty() ? anchor->lastName : "a destroyed target";
    }
    }
    return "?";
}

void TweenKey::CheckAlive() const {
    if (IsDead())
        detail::ThrowDeadReference(handle_.AnchorOf(),
                                   kind_ == Kind::Object ? "engine::Object" : "engine::Component");
}

// Keys of different kinds never match, so the number 5 and the text '5' are separate ids. Two
// empty keys are equal, which is why the kill and query functions turn an empty key away before
// they compare.
bool TweenKey::operator==(const TweenKey& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::None:
        return true;
    case Kind::Text:
        return text_ == other.text_;
    case Kind::Number:
        return number_ == other.number_;
    case Kind::Address:
        return address_ == other.address_;
    case Kind::Object:
    case Kind::Component:
        return handle_ == other.handle_;
    }
    return false;
}

// --- the runtime ---------------------------------------------------------------------------------

namespace detail {

double TweenNode::Total() const {
    // Endless loops have an infinite total, so the clock's completion test never succeeds for
    // them.
    if (plays < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per play: delay 0.5, duration 2 and 3 plays give 6.5 seconds.
    return delay + duration * static_cast<double>(plays);
}

namespace {

// A copy runs, so a callback may replace or clear its own slot.
void Call(const std::function<void()>& slot, const char* what) {
    if (!slot) return;
    std::function<void()> callback = slot;
    // Exceptions stop here, so one failing callback neither skips the steps after it nor
    // unbalances the caller's busy_ count.
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Exception("{} (in a tween's {} callback)", error.what(), what);
    } catch (...) {
        Log::Exception("unknown exception (in a tween's {} callback)", what);
    }
}

struct PlayPoint {
    int64_t play = 0;
    double progress = 0; // within the play, before yoyo reversal
};

// A sequence's time on its own timeline at a progress through a play. Linear sequences keep the
// clock's exact seconds, so steps end exactly on binary-exact frame boundaries.
double TimelineAt(const TweenNode& n, double position) {
    if (n.ease == EaseKind::Linear && !n.curve)
        return position >= 1 ? n.duration : position <= 0 ? 0.0 : position * n.duration;
    return static_cast<double>(n.Eased(position)) * n.duration;
}

// Turns the time since the delay ended into a play index and the progress in it. With duration 2
// and 3 plays, 5 seconds give play 2 at 0.5, and 6 or more give play 2 at exactly 1.0 rather than
// a play 3 at 0.
PlayPoint Locate(const TweenNode& n, double sinceStart) {
    const double length = n.duration;
    if (n.plays > 0 && (length <= 0 || sinceStart >= length * static_cast<double>(n.plays)))
        return {n.plays - 1, 1.0};
    // An endless tween of no length would divide by zero below, so it stays at the end of play 0.
    if (length <= 0) return {0, 1.0};
    double whole = std::floor(sinceStart / length);
    const double progress = (sinceStart - whole * length) / length;
    // Far-off plays of an endless loop: keep the parity, which is all yoyo needs.
    constexpr double kCap = 4.0e15;
    // The cap is even, so adding the remainder keeps whole's parity. Both results are integers a
    // double holds exactly and fit in int64_t.
    if (whole > kCap) whole = kCap + std::fmod(whole, 2.0);
    return {static_cast<int64_t>(whole), progress};
}

// Even plays run forward and odd ones backward, so a yoyo of 2 plays ends back at its start
// values.
bool Reversed(const TweenNode& n, int64_t play) {
    return n.loopMode == LoopMode::Yoyo && play % 2 == 1;
}

double ItemLength(const SequenceItem& item) {
    return item.node ? item.node->Total() : 0.0;
}

void RenderPlay(TweenNode& n, int64_t play, double progress);
void Rewind(TweenNode& n);

// Renders a node at `time` from its own start, delay included, clamped to its total.
void RenderAt(TweenNode& n, double time) {
    if (time < n.delay) {
        // A node that has not started is left alone during its delay, so its start value is not
        // captured before the delay is over.
        if (n.lastPlay >= 0) RenderPlay(n, 0, 0.0); // moved back into the delay: the start values
        return;
    }
    const PlayPoint point = Locate(n, time - n.delay);
    RenderPlay(n, point.play, point.progress);
}

// Moves a sequence's timeline from where it was to `x`, rendering the steps crossed.
void StepSequence(TweenNode& n, double x) {
    const double x0 = n.lastInner;
    if (x == x0) return;
    // Stored before any callback runs. The old position stays in x0, and the crossing tests below
    // need both ends of the move.
    n.lastInner = x;
    auto& items = n.items;
    if (x > x0) {
        // The state is tested before each step, since a callback may kill the whole sequence.
        // Killing a child also ends its root.
        for (size_t i = 0; i < items.size() && n.state != TweenState::Ended; ++i) {
            SequenceItem& item = items[i];
            if (!item.node) {
                // The interval is open at the old position and closed at the new one, so a
                // callback lying exactly on a frame boundary fires once, not in both frames.
                if (x0 < item.at && item.at <= x) Call(item.callback, "sequence");
                continue;
            }
            const double length = ItemLength(item);
            const double end = item.at + length;
            // Skips steps not reached yet and steps finished in an earlier move. For a step at 1
            // with length 2, moving from 0.5 to 4 renders it at its full 2 seconds and completes
            // it; the next move starts from 4, past its end at 3, and leaves it alone.
            if (x < item.at || x0 >= end) continue;
            TweenNode& child = *item.node;
            RenderAt(child, std::min(x - item.at, length));
            // A step whose target is gone skips its callbacks, but the steps after it still run.
            if (child.target.IsDead()) continue;
            Call(child.onUpdate, "update");
            if (x >= end) Call(child.onComplete, "completion");
        }
    } else {
        // Backward moves go through the steps in reverse, so where steps overlap on one property
        // the earliest added writes last, as an undo must.
        for (size_t i = items.size(); i-- > 0 && n.state != TweenState::Ended;) {
            SequenceItem& item = items[i];
            if (!item.node) {
                if (x <= item.at && item.at < x0) Call(item.callback, "sequence");
                continue;
            }
            const double end = item.at + ItemLength(item);
            if (x >= end || x0 <= item.at) continue;
            TweenNode& child = *item.node;
            if (child.lastPlay < 0) continue; // never started: nothing to take back
            // Clamped at the step's start, so a move past it puts the start values back.
            // Completion callbacks fire only on forward moves.
            RenderAt(child, std::max(x - item.at, 0.0));
            if (!child.target.IsDead()) Call(child.onUpdate, "update");
        }
    }
}

void RenderPlay(TweenNode& n, int64_t play, double progress) {
    if (!n.isSequence) {
        n.lastPlay = play;
        if (n.target.IsDead() || !n.driver) return;
        // Generic getters and setters are the caller's code: an exception ends that write only.
        try {
            // The flag is set before the call, so Capture runs at most once per node. From sets
            // the same flag to keep its own start value from being captured over.
            if (!n.captured) {
                n.captured = true;
                n.driver->Capture();
            }
            // Reversal is applied before easing, so a backward play retraces the same curve
            // instead of easing anew from the far end.
            n.driver->Apply(n.Eased(Reversed(n, play) ? 1.0 - progress : progress));
        } catch (const std::exception& error) {
            Log::Exception("{} (in a tween's getter or setter on {})", error.what(), n.target.Describe());
        }
        return;
    }
    if (n.lastPlay >= 0 && play > n.lastPlay) {
        // Skipped plays change nothing visible; keep the parity for yoyo.
        if (play - n.lastPlay > 3) n.lastPlay += ((play - n.lastPlay - 2) / 2) * 2;
        while (n.lastPlay < play && n.state != TweenState::Ended) {
            // Finishing the play first fires the callbacks left in it, even when one long frame
            // spans several plays.
            StepSequence(n, Reversed(n, n.lastPlay) ? 0.0 : n.duration); // finish the play
            // Only Restart rewinds. A yoyo play begins where the last one ended, so its timeline
            // position stays valid.
            if (n.loopMode == LoopMode::Restart) Rewind(n);
            ++n.lastPlay;
        }
    }
    // Set before stepping, so a callback that tries to add a step meets the already started check
    // and throws, instead of growing items while StepSequence holds a reference into it.
    n.lastPlay = play;
    StepSequence(n, TimelineAt(n, Reversed(n, play) ? 1.0 - progress : progress));
}

// Puts a sequence's tweens back at their first start values, last step first, for a new play.
void Rewind(TweenNode& n) {
    // Undoing the last step first leaves the value from before the earliest step when several
    // steps animate one property.
    for (size_t i = n.items.size(); i-- > 0;) {
        if (!n.items[i].node) continue;
        TweenNode& child = *n.items[i].node;
        if (child.lastPlay < 0) continue;
        if (child.isSequence) {
            Rewind(child);
        } else if (child.captured && child.driver && !child.target.IsDead()) {
            try {
                // The captured start is kept and written back, so each new play begins from the
                // values of the first one.
                child.driver->Apply(0.0f);
            } catch (const std::exception& error) {
                Log::Exception("{} (in a tween's setter on {})", error.what(), child.target.Describe());
            }
        }
        // Marks the step as never started, so a later backward move does not touch it until it has
        // run again.
        child.lastPlay = -1;
    }
    // A position before 0 makes steps and callbacks placed at exactly 0 count as crossed again.
    n.lastInner = -1;
}

// Ends the children too, so handles to tweens inside the sequence turn inactive together with it.
void MarkEnded(TweenNode& n) {
    n.state = TweenState::Ended;
    for (auto& item : n.items) {
        if (item.node) MarkEnded(*item.node);
    }
}

// Drops what an ended node holds, so callbacks that capture handles to it leave no cycle.
// Never while tween code runs: a driver or callback may be on the stack.
void ReleaseNode(TweenNode& n) {
    // The node must be marked ended beforehand: once items is cleared, MarkEnded can no longer
    // reach the children.
    n.onUpdate = nullptr;
    n.onComplete = nullptr;
    n.driver.reset();
    for (auto& item : n.items) {
        if (item.node) ReleaseNode(*item.node);
    }
    n.items.clear();
}

void RewindIfRestarted(TweenNode& n) {
    if (!n.rewindPending) return;
    n.rewindPending = false;
    Rewind(n);
    n.lastPlay = -1;
}

// Ends a node; with `complete`, first at its end values and with its completion callback.
void Finish(TweenNode& n, bool complete) {
    if (n.state == TweenState::Ended) return;
    // Completion needs a playing node with its target still there. A paused or orphaned one just
    // ends, with no end values and no callback.
    if (complete && n.state == TweenState::Playing && !n.Gone()) {
        RewindIfRestarted(n);
        if (n.plays > 0) {
            RenderAt(n, n.Total());
        } else {
            // An endless tween has no final play, so it completes at the end of the play it is in,
            // or of play 0 while still in its delay.
            const int64_t play = n.elapsed < n.delay ? 0 : Locate(n, n.elapsed - n.delay).play;
            RenderPlay(n, play, 1.0);
        }
        if (n.state == TweenState::Ended) return; // killed by one of its own callbacks
        // Ended before the callback runs, so a kill from inside that callback finds no live node
        // and cannot complete it twice.
        MarkEnded(n);
        Call(n.onComplete, "completion");
    } else {
        MarkEnded(n);
    }
    n.onUpdate = nullptr;
    n.onComplete = nullptr;
}

// The completion reached by the clock.
void Complete(TweenNode& n) {
    if (n.recyclable) {
        // Paused before the callback, so a Restart made inside it sets Playing and that state
        // stands. The node remains live and keeps its callbacks for the next run.
        n.state = TweenState::Paused;
        Call(n.onComplete, "completion");
        return;
    }
    MarkEnded(n);
    Call(n.onComplete, "completion");
    n.onUpdate = nullptr;
    n.onComplete = nullptr;
}

TweenNode& Root(TweenNode& n) {
    TweenNode* node = &n;
    while (node->parent != nullptr)
        node = node->parent;
    return *node;
}

// Searches the node and everything nested in it, so a match deep in a sequence selects the
// top-level node. The member pointer lets one walk serve targets, owners and ids.
bool Reaches(const TweenNode& n, const TweenKey TweenNode::*field, const TweenKey& key) {
    if (n.*field == key) return true;
    for (const auto& item : n.items) {
        if (item.node && Reaches(*item.node, field, key)) return true;
    }
    return false;
}

[[noreturn]] void Refuse(const TweenNode& n, const std::string& what) {
    throw ArgumentError(
        fmt::format("tween on {}: {}", n.target.IsEmpty() ? n.owner.Describe() : n.target.Describe(), what));
}

void CheckTime(const TweenNode& n, const char* what, double seconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        Refuse(n, fmt::format("the {} must be finite and not negative, got {}", what, seconds));
}

void CheckNotNested(const TweenNode& n, const char* setting) {
    // The sequence's duration was worked out from the child's total when it was added, so a later
    // change of delay or loops would leave the two out of step.
    if (n.parent != nullptr)
        throw StateError(fmt::format("tween on {}: its {} can't change once it is in a sequence",
                                     n.target.Describe(), setting));
}

} // namespace
} // namespace detail

// --- the handle ----------------------------------------------------------------------------------

using detail::TweenNode;
using detail::TweenState;

// The setters go through this, so calls on an empty or ended handle do nothing and still chain.
TweenNode* Tween::Live() const {
    return node_ && node_->state != TweenState::Ended ? node_.get() : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
bool Tween::IsPlaying() const {
    return node_ && node_->state == TweenState::Playing;
}

Tween& Tween::Ease(EaseKind kind) {
    if (auto* n = Live()) {
        n->ease = kind;
        // A curve left from an earlier call would keep a Linear sequence off the exact-seconds
        // path in TimelineAt.
        n->curve.reset();
    }
    return *this;
}

Tween& Tween::Ease(const Curve& curve) {
    if (auto* n = Live()) n->curve = std::make_shared<const Curve>(curve);
    return *this;
}

Tween& Tween::Ease(std::string_view name) {
    if (auto* n = Live()) {
        try {
            // The name is parsed only for a live tween; the error is thrown again with the
            // target's name in front.
            return Ease(ParseEase(name));
        } catch (const ContentError& error) {
            throw ContentError(fmt::format("tween on {}: {}", n->target.Describe(), error.what()));
        }
    }
    return *this;
}

Tween& Tween::Delay(float seconds) {
    if (auto* n = Live()) {
        detail::CheckTime(*n, "delay", seconds);
        detail::CheckNotNested(*n, "delay");
        n->delay = seconds;
    }
    return *this;
}

Tween& Tween::Loops(int plays, LoopMode mode) {
    if (auto* n = Live()) {
        if (plays < -1)
            detail::Refuse(*n, fmt::format("the loop count must be -1 (forever) or more, got {}", plays));
        detail::CheckNotNested(*n, "loops");
        // 0 is taken as one play, so plays is either -1 or at least 1.
        n->plays = plays == 0 ? 1 : plays;
        n->loopMode = mode;
    }
    return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
    if (auto* n = Live()) n->unscaled = unscaled;
    return *this;
}

Tween& Tween::Id(TweenKey id) {
    if (auto* n = Live()) n->id = std::move(id);
    return *this;
}

Tween& Tween::Target(TweenKey target) {
    if (auto* n = Live()) {
        target.CheckAlive();
        n->target = std::move(target);
    }
    return *this;
}

Tween& Tween::Owner(TweenKey owner) {
    if (auto* n = Live()) {
        owner.CheckAlive();
        n->owner = std::move(owner);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* n = Live()) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* n = Live()) n->onComplete = std::move(callback);
    return *this;
}

std::function<void()> Tween::CompletionCallback() const {
    if (auto* n = Live()) return n->onComplete;
    return {};
}

Tween& Tween::From() {
    if (auto* n = Live()) {
        if (n->captured || !n->driver)
            throw StateError(
                fmt::format("tween on {}: From is for a tween not yet started", n->target.Describe()));
        n->driver->ReverseFrom();
        // Keeps RenderPlay from capturing again at the first write, which would replace the start
        // set here.
        n->captured = true;
    }
    return *this;
}

Tween& Tween::From(TweenValue start) {
    if (auto* n = Live()) {
        if (n->captured || !n->driver)
            throw StateError(
                fmt::format("tween on {}: From is for a tween not yet started", n->target.Describe()));
        if (!n->driver->StartFrom(start)) detail::Refuse(*n, "the From value is not of the property's type");
        n->captured = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto* n = Live();
    if (n == nullptr) return;
    // A tween inside a sequence cannot end alone: killing it kills the outermost sequence that
    // holds it.
    TweenNode& root = detail::Root(*n);
    if (!Engine::Exists()) {
        detail::Finish(root, complete);
        return;
    }
    Tweens& tweens = Tweens::Current();
    // Held while Finish runs callbacks, so tweens they make or kill cannot cause this node to be
    // released under it. It drops again before NoteEnded, which may remove the node at once if no
    // other tween code is running.
    ++tweens.busy_;
    detail::Finish(root, complete);
    --tweens.busy_;
    tweens.NoteEnded(root);
}

float Tween::Duration() const {
    return node_ ? static_cast<float>(node_->duration) : 0.0f;
}
float Tween::Elapsed() const {
    return node_ ? static_cast<float>(node_->elapsed) : 0.0f;
}

// --- sequences -----------------------------------------------------------------------------------

void TweenSequence::Add(double at, const Tween& tween, bool join) {
    TweenNode* n = Live();
    if (n == nullptr) return;
    // The checks all come before the first change, so a refused tween leaves both the sequence and
    // the tween as they were.
    if (n->lastPlay >= 0) throw StateError("a sequence can't change once it has started");
    TweenNode* child = tween.Live();
    if (child == nullptr) throw ArgumentError("an ended tween can't be added to a sequence");
    if (child->parent != nullptr)
        throw StateError(fmt::format("tween on {} is already in a sequence", child->target.Describe()));
    if (child->captured && child->driver == nullptr)
        throw StateError("a started tween can't be added to a sequence");
    // Elapsed time alone counts as started, which catches a tween still waiting in its delay.
    if (child->lastPlay >= 0 || child->elapsed > 0)
        throw StateError(fmt::format("tween on {} has started; only new tweens join a sequence",
                                     child->target.Describe()));
    if (child->plays < 0) detail::Refuse(*child, "a tween in a sequence can't loop forever");
    // Walking up from this sequence finds the child if it is the sequence itself or one that
    // already contains it. Either would make the recursive walks endless.
    for (TweenNode* up = n; up != nullptr; up = up->parent) {
        if (up == child) throw ArgumentError("a sequence can't contain itself");
    }
    // Join reuses the start of the last tween added. Append A of 2 seconds, join B of 3, and both
    // start at 0; the duration becomes 3, and the next Append starts there.
    if (join) at = n->lastStepAt;
    child->parent = n;
    n->items.push_back({at, tween.node_, nullptr});
    n->lastStepAt = at;
    n->duration = std::max(n->duration, at + child->Total());
    Tweens::Current().NoteEnded(*child); // it leaves the top level
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (auto* n = Live()) Add(n->duration, tween, false);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    Add(0, tween, true);
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    if (auto* n = Live()) {
        detail::CheckTime(*n, "insert time", seconds);
        Add(seconds, tween, false);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* n = Live()) {
        detail::CheckTime(*n, "interval", seconds);
        if (n->lastPlay >= 0) throw StateError("a sequence can't change once it has started");
        // Only the duration grows. lastStepAt stays, so a Join after an interval still starts with
        // the last tween, not after the gap.
        n->duration += seconds;
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto* n = Live()) InsertCallback(static_cast<float>(n->duration), std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* n = Live()) {
        detail::CheckTime(*n, "callback time", seconds);
        if (n->lastPlay >= 0) throw StateError("a sequence can't change once it has started");
        n->items.push_back({seconds, nullptr, std::move(callback)});
        // Stretches the sequence to reach the callback, as the timeline never moves past its
        // duration.
        n->duration = std::max(n->duration, static_cast<double>(seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::Recyclable(bool recyclable) {
    if (auto* n = Live()) n->recyclable = recyclable;
    return *this;
}

void TweenSequence::Restart() {
    TweenNode* n = Live();
    if (n == nullptr || n->parent != nullptr) return;
    // The rewind is only requested here and done at the next render, since Restart may be called
    // from a callback while the steps are still being walked.
    n->rewindPending = n->lastPlay >= 0;
    n->elapsed = 0;
    n->state = TweenState::Playing;
    // Makes the clock start with the next frame, as for a new tween.
    n->startFrame = Tweens::Current().Frame();
}

// --- the module ----------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine)
    : world_(&engine.World()), random_(uint64_t{engine.Settings().seed ^ 0x7477'65656e'73ULL}) {
    engine.AddHook(FrameHook::Tweens, [this] { Update(); });
}

Tweens::~Tweens() {
    for (auto& node : running_) {
        // Handles may outlive the module. Ending the nodes makes those handles inactive, and
        // releasing them drops callbacks that may hold handles back to their own node.
        detail::MarkEnded(*node);
        detail::ReleaseNode(*node);
    }
}

Tweens& Tweens::Current() {
    return Engine::Current().Module<Tweens>();
}

int64_t Tweens::Frame() const {
    return world_->frame;
}

std::shared_ptr<TweenNode> Tweens::Add(std::shared_ptr<TweenNode> node) {
    node->startFrame = world_->frame;
    // Compacts only when more than half the list is dead, which keeps the cost per added tween
    // low: 33 ended out of 60 triggers it, 33 out of 70 does not. It never does so while tween
    // code runs.
    if (busy_ == 0 && ended_ > 32 && ended_ * 2 > running_.size()) Compact();
    running_.push_back(node);
    return node;
}

void Tweens::NoteEnded(TweenNode& node) {
    if (busy_ == 0 && !running_.empty() && running_.back().get() == &node) {
        // A node that has just joined a sequence comes through here as well. It only leaves the
        // list and must keep its driver and callbacks.
        if (node.parent == nullptr) detail::ReleaseNode(node);
        running_.pop_back(); // the common create-then-kill case stays cheap
        return;
    }
    ++ended_;
}

void Tweens::Compact() {
    std::erase_if(running_, [](const std::shared_ptr<TweenNode>& node) {
        // Tested before the state, so a child is dropped from the list without being released,
        // even if it has ended; its sequence does that.
        if (node->parent != nullptr) return true; // now held by its sequence
        if (node->state != TweenState::Ended) return false;
        detail::ReleaseNode(*node);
        return true;
    });
    ended_ = 0;
}

void Tweens::Update() {
    const int64_t frame = world_->frame;
    const double scaled = world_->deltaTime;
    const double unscaled = world_->unscaledDelta;
    ++busy_;
    // Tweens made during the pass wait for the next one.
    for (size_t i = 0, count = running_.size(); i < count; ++i) {
        TweenNode& n = *running_[i];
        if (n.state != TweenState::Playing || n.parent != nullptr) continue;
        if (n.Gone()) {
            detail::Finish(n, false);
            ++ended_;
            continue;
        }
        // A tween made or restarted in this frame gains no time yet and renders at 0.
        if (n.startFrame != frame) n.elapsed += n.unscaled ? unscaled : scaled;
        const double total = n.Total();
        const bool done = n.elapsed >= total;
        if (n.elapsed >= n.delay || done) {
            detail::RewindIfRestarted(n);
            // The overshoot of the last frame is cut off, so the end value is written exactly.
            detail::RenderAt(n, done ? total : n.elapsed);
            if (n.state == TweenState::Playing) detail::Call(n.onUpdate, "update");
        }
        // The render or the update callback may have killed the node, in which case it must not
        // complete.
        if (n.state != TweenState::Playing) {
            if (n.state == TweenState::Ended) ++ended_;
            continue;
        }
        if (done) {
            detail::Complete(n);
            if (n.state == TweenState::Ended) ++ended_;
        }
    }
    if (--busy_ == 0 && ended_ > 0) Compact();
}

int Tweens::KillMatching(const std::function<bool(const TweenNode&)>& match, bool complete) {
    // Collected first: completion callbacks may make or kill tweens.
    std::vector<std::shared_ptr<TweenNode>> found;
    for (const auto& node : running_) {
        if (node->state != TweenState::Ended && node->parent == nullptr && match(*node))
            found.push_back(node);
    }
    int killed = 0;
    ++busy_;
    for (const auto& node : found) {
        // An earlier completion callback may have killed this one already; it is then not counted.
        if (node->state == TweenState::Ended) continue;
        detail::Finish(*node, complete);
        ++ended_;
        ++killed;
    }
    --busy_;
    if (busy_ == 0 && ended_ > 0) Compact();
    return killed;
}

int Tweens::KillTarget(const TweenKey& target, bool complete) {
    // An empty key equals the empty target or owner of unrelated tweens, so without this test it
    // would kill all of those.
    if (target.IsEmpty()) return 0;
    return Current().KillMatching(
        [&](const TweenNode& n) {
            return detail::Reaches(n, &TweenNode::target, target) ||
                   detail::Reaches(n, &TweenNode::owner, target);
        },
        complete);
}

int Tweens::KillId(const TweenKey& id, bool complete) {
    // Tweens without an id would all match an empty one.
    if (id.IsEmpty()) return 0;
    return Current().KillMatching([&](const TweenNode& n) { return detail::Reaches(n, &TweenNode::id, id); },
                                  complete);
}

int Tweens::KillAll(bool complete) {
    return Current().KillMatching([](const TweenNode&) { return true; }, complete);
}

bool Tweens::IsTweening(const TweenKey& target) {
    if (target.IsEmpty()) return false;
    for (const auto& node : Current().running_) {
        if (node->state == TweenState::Playing && node->parent == nullptr &&
            detail::Reaches(*node, &TweenNode::target, target))
            return true;
    }
    return false;
}

int Tweens::PlayingCount() {
    int count = 0;
    for (const auto& node : Current().running_) {
        // Tweens that joined a sequence can stay in running_ until the next Compact, so the parent
        // test keeps them from being counted separately.
        if (node->state == TweenState::Playing && node->parent == nullptr) ++count;
    }
    return count;
}

TweenSequence Tweens::NewSequence(TweenKey owner) {
    owner.CheckAlive();
    auto node = std::make_shared<TweenNode>();
    node->isSequence = true;
    // Linear keeps the timeline on the clock's own seconds, so steps start and end at the times
    // they were given.
    node->ease = EaseKind::Linear;
    node->owner = std::move(owner);
    return TweenSequence(Current().Add(std::move(node)));
}

Tween Tweens::DelayedCall(TweenKey owner, float seconds, std::function<void()> callback) {
    if (!owner.IsHandle()) throw ArgumentError("a delayed call's owner must be an object or a component");
    owner.CheckAlive();
    auto node = std::make_shared<TweenNode>();
    // Set before the time check, so that the error can name the owner.
    node->owner = std::move(owner);
    detail::CheckTime(*node, "delay", seconds);
    // The wait is the duration of a tween with no driver: nothing is written, and the callback is
    // its completion. Killing it with complete set therefore runs the callback early, and a plain
    // kill drops it.
    node->duration = seconds;
    node->onComplete = std::move(callback);
    return Tween(Current().Add(std::move(node)));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    auto node = std::make_shared<TweenNode>();
    detail::CheckTime(*node, "delay", seconds);
    node->duration = seconds;
    node->onComplete = std::move(callback);
    return Tween(Current().Add(std::move(node)));
}

} // namespace engine
