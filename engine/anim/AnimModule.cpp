/*
 * Advances the enabled animators and then the legacy animations once per TimedState hook. The pass
 * walks each list by index, so nothing may shift under it: a removal writes null in place, and an
 * addition waits in a side list that is merged once both walks are over. The null entries are
 * squeezed out by the next addition to that list.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <typename T>
void AnimModule::List<T>::Add(T& item) {
    // Holes must go first, since the search below reads CreationOrder through the entries it
    // visits and would follow a null.
    Compact();
    auto at = std::lower_bound(entries.begin(), entries.end(), item.CreationOrder(),
                               [](const T* entry, uint64_t order) { return entry->CreationOrder() < order; });
    // An item already listed finds its own slot here, so adding it twice leaves one entry.
    if (at == entries.end() || *at != &item) entries.insert(at, &item);
}

template <typename T>
void AnimModule::List<T>::Remove(T& item) {
    auto found = std::find(entries.begin(), entries.end(), &item);
    if (found == entries.end()) return;
    *found = nullptr;
    ++holes;
}

template <typename T>
void AnimModule::List<T>::Compact() {
    if (holes == 0) return;
    std::erase(entries, nullptr);
    holes = 0;
}

AnimModule::AnimModule(Engine& engine) {
    engine.AddHook(FrameHook::TimedState, [this] { Advance(); });
}

AnimModule& AnimModule::Current() {
    return Engine::Current().Module<AnimModule>();
}

void AnimModule::Add(Animator& animator) {
    if (advancing_) {
        addedAnimators_.push_back(&animator);
        return;
    }
    animators_.Add(animator);
}

void AnimModule::Remove(Animator& animator) {
    // An item enabled and then disabled within one pass is still in the side list, so both places
    // are searched.
    std::erase(addedAnimators_, &animator);
    animators_.Remove(animator);
}

void AnimModule::Add(Animation& animation) {
    if (advancing_) {
        addedAnimations_.push_back(&animation);
        return;
    }
    animations_.Add(animation);
}

void AnimModule::Remove(Animation& animation) {
    std::erase(addedAnimations_, &animation);
    animations_.Remove(animation);
}

size_t AnimModule::AnimatorCount() const {
    // With 5 entries, 2 of them holes, and 1 animator waiting, the count is 4.
    return animators_.entries.size() - animators_.holes + addedAnimators_.size();
}

// Events and behaviours may enable, disable or destroy animators during the pass: removals
// leave holes, additions wait in their own list until the pass is over.
void AnimModule::Advance() {
    const double seconds = detail::World::Get().deltaTime;
    advancing_ = true;
    for (size_t i = 0; i < animators_.entries.size(); ++i) {
        Animator* animator = animators_.entries[i];
        if (animator == nullptr) continue;
        // An invalid speed counts as 0, yet Tick still runs and delivers owed enter and exit
        // calls.
        const double rate = std::isfinite(animator->speed) && animator->speed > 0 ? animator->speed : 0.0;
        animator->Tick(seconds * rate, -1);
    }
    for (size_t i = 0; i < animations_.entries.size(); ++i) {
        if (Animation* animation = animations_.entries[i]) animation->Advance(seconds);
    }
    advancing_ = false;
    for (Animator* animator : addedAnimators_) animators_.Add(*animator);
    addedAnimators_.clear();
    for (Animation* animation : addedAnimations_) animations_.Add(*animation);
    addedAnimations_.clear();
}

} // namespace engine
